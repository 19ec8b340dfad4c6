// A picture found by name once and kept: it is looked up again only when
// another name is asked for or the list's names have changed since.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "media/images/image_list.h"

namespace zerant {

class TPictureRef {
 public:
  // nullptr for a name no item has; a miss is not kept, so an item named
  // later is found.
  TPictureCollectionItem* TryFind(TPictureCollection& items, std::string_view name);
  // Raises EPictureCollectionError "Image '%s' not found", as the list does.
  TPictureCollectionItem& Find(TPictureCollection& items, std::string_view name);

 private:
  const TPictureCollection* owner_ = nullptr;
  uint64_t generation_ = 0;
  std::string name_;
  TPictureCollectionItem* item_ = nullptr;
};

}  // namespace zerant
