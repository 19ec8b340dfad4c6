#include "media/text/name_hash.h"

namespace zerant {

int NameHash(const std::string& name) {
  // Two characters of the lower-cased name, without making it: a lookup a
  // draw costs no copy of the name.
  const size_t n = name.size();
  unsigned hash = static_cast<unsigned>(n) * 16u;
  if (n >= 2) {
    hash += LowerByte(static_cast<unsigned char>(name[n - 2])) +
            LowerByte(static_cast<unsigned char>(name[0]));
  }
  return static_cast<int>(hash % 256u);
}

}  // namespace zerant
