// Letter case of Windows-1250 names: pictures, sounds and files are found
// whatever the case of the name asked for.
#pragma once

#include <string>

namespace zerant {

// Lower-cases a Windows-1250 name: A-Z and the accented capitals.
std::string LowerName(const std::string& name);
// Compares two names without regard to case.
bool SameName(const std::string& a, const std::string& b);

}  // namespace zerant
