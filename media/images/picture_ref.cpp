/*
 * Keeps one name lookup in a picture collection, reused while the collection, the name and the
 * collection's names generation stay unchanged.
 */
#include "media/images/picture_ref.h"

namespace zerant {

TPictureCollectionItem* TPictureRef::TryFind(TPictureCollection& items, std::string_view name) {
  // Renaming, adding or destroying an item bumps the generation, forcing a fresh lookup.
  if (item_ && owner_ == &items && generation_ == items.NamesGeneration() && name_ == name) {
    return item_;
  }
  name_.assign(name);
  item_ = items.TryFind(name_);
  owner_ = &items;
  generation_ = items.NamesGeneration();
  return item_;
}

TPictureCollectionItem& TPictureRef::Find(TPictureCollection& items, std::string_view name) {
  if (TPictureCollectionItem* item = TryFind(items, name)) return *item;
  return items.Find(name_);  // raises the list's own error
}

}  // namespace zerant
