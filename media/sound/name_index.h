// The name index of the sound list: 256 buckets chained by a hash of the
// lower-cased name, the same index the picture list keeps, so a name is found
// whatever its letter case.
#pragma once

#include <array>
#include <string>
#include <vector>

// Kept apart from the picture list's own index so the two never clash at link time.
namespace zerant::sound {

// Lower-cases the Windows-1250 letters of a name.
std::string LowerCaseName(const std::string& name);
// (length × 16 + second-to-last + first character of the lower-cased name) mod 256.
int NameHash(const std::string& name);
bool SameName(const std::string& a, const std::string& b);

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
