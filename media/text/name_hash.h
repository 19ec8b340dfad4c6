// Names of pictures and sounds: letter case is ignored when they are looked up, and the name
// index spreads them over 256 buckets.
#pragma once

#include <string>

namespace zerant {

// Lower-cases a Windows-1250 name: A-Z and the accented capitals.
std::string LowerName(const std::string& name);
// Compares two names without regard to case.
bool SameName(const std::string& a, const std::string& b);
// The bucket of a name: with n the length of the lower-cased name,
// (n * 16 + (n >= 2 ? its second-to-last + its first character : 0)) mod 256.
int NameHash(const std::string& name);

}  // namespace zerant
