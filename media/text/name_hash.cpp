#include "media/text/name_hash.h"

namespace zerant {

int NameHash(const std::string& name) {
  const std::string lower = LowerName(name);
  const size_t n = lower.size();
  unsigned hash = static_cast<unsigned>(n) * 16u;
  if (n >= 2) {
    hash += static_cast<unsigned char>(lower[n - 2]) + static_cast<unsigned char>(lower[0]);
  }
  return static_cast<int>(hash % 256u);
}

}  // namespace zerant
