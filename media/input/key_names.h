// The names of the keys the keyboard reads, as the player sees them and as
// the settings file keeps a chosen flight key ("Up", "K", "Numpad 8").
#pragma once

#include <string>

namespace zerant {

// The name of a virtual key; "Key N" for a code without a name of its own.
std::string KeyName(int virtualKey);
// The key a name stands for (letter case does not matter; "Key N" and a
// plain decimal code are read too); 0 for a name no key has.
int KeyFromName(const std::string& name);

}  // namespace zerant
