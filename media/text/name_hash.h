// The name index of pictures and sounds spreads names over 256 buckets;
// letter case is ignored when they are looked up.
#pragma once

#include <string>

#include "base/text/name_case.h"

namespace zerant {

// The bucket of a name: with n the length of the lower-cased name,
// (n * 16 + (n >= 2 ? its second-to-last + its first character : 0)) mod 256.
int NameHash(const std::string& name);

}  // namespace zerant
