/*
 * Turns virtual-key codes into the names the player sees, and back again. KeyName works out
 * letters, digits, numpad digits and F1 to F24 by arithmetic. It then looks in the kNames table
 * and falls back to "Key N". KeyFromName first accepts a plain decimal code or "Key N". Otherwise
 * it asks KeyName for every code from 1 to 255 and compares the names, so the two directions
 * cannot disagree.
 */
#include "media/input/key_names.h"

#include <charconv>

#include "base/files/file_search.h"
#include "media/input/dxinput.h"

namespace zerant {

namespace {

struct TKeyName {
  int Key;
  const char* Name;
};

// Kept as the keyboard reads them: the apostrophe key reads as the right
// arrow (39), the full stop as Delete (46), the brackets and backslash as the
// system keys; such a key is named by what it reads as.
constexpr TKeyName kNames[] = {
    {VK_BACK, "Backspace"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},
    {VK_SHIFT, "Shift"},
    {VK_CONTROL, "Ctrl"},
    {VK_MENU, "Alt"},
    {VK_CAPITAL, "Caps Lock"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "Page Up"},
    {VK_NEXT, "Page Down"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Insert"},
    {VK_DELETE, "Delete"},
    {42, "*"},
    {44, ","},
    {47, "/"},
    {59, ";"},
    {61, "="},
    {VK_LWIN, "["},
    {VK_RWIN, "\\"},
    {VK_APPS, "]"},
    {VK_MULTIPLY, "Numpad *"},
    {VK_ADD, "Numpad +"},
    {VK_SUBTRACT, "Numpad -"},
    {VK_DECIMAL, "Numpad ."},
    {VK_DIVIDE, "Numpad /"},
    {VK_NUMLOCK, "Num Lock"},
    {VK_SCROLL, "Scroll Lock"},
};

// True only when the whole text is a decimal int: "12a", "" and a number too large for int all
// fail. A leading minus parses, so "-5" passes here and is rejected later by the range check.
bool Decimal(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

std::string KeyName(int key) {
  // Letters and digits are their own codes, so 65 gives "A" and 48 gives "0".
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
  if (key >= VK_NUMPAD(0) && key <= VK_NUMPAD(9)) {
    // VK_NUMPAD(0) is 0x60 = 96, so 104 gives "Numpad 8".
    return "Numpad " + std::to_string(key - VK_NUMPAD(0));
  }
  // VK_F(1) is 0x70 = 112, so 135 gives "F24".
  if (key >= VK_F(1) && key <= VK_F(24)) return "F" + std::to_string(key - VK_F(1) + 1);
  for (const TKeyName& entry : kNames) {
    if (entry.Key == key) return entry.Name;
  }
  return "Key " + std::to_string(key);
}

int KeyFromName(const std::string& name) {
  int code = 0;
  // A number outside 1..255, such as "Key 300" or "-5", gives 0 rather than going on to the name
  // search.
  if (Decimal(name, code) || (name.size() > 4 && SameTextAscii(name.substr(0, 4), "key ") &&
                              Decimal(name.substr(4), code))) {
    return code >= 1 && code <= 255 ? code : 0;
  }
  // Up to 255 calls to KeyName; the lowest code whose name matches wins.
  for (int key = 1; key <= 255; ++key) {
    if (SameTextAscii(KeyName(key), name)) return key;
  }
  return 0;
}

}  // namespace zerant
