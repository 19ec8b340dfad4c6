// The name index of the sound list: 256 buckets chained by the same name hash
// the picture list uses, so a name is found whatever its letter case.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "media/text/name_hash.h"

namespace zerant::sound {

template <typename Item>
class TNameIndex {
 public:
  // A newly chained item goes to the front of its chain, so among equal
  // names the one named last is found.
  void Insert(Item* item, const std::string& name) {
    auto& chain = buckets_[NameHash(name)];
    chain.insert(chain.begin(), item);
  }
  void Remove(Item* item, const std::string& name) { std::erase(buckets_[NameHash(name)], item); }
  template <typename NameOf>
  Item* Find(const std::string& name, NameOf nameOf) const {
    for (Item* item : buckets_[NameHash(name)]) {
      if (SameName(nameOf(*item), name)) return item;
    }
    return nullptr;
  }

 private:
  std::array<std::vector<Item*>, 256> buckets_;
};

}  // namespace zerant::sound
