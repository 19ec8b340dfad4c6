/*
 * Maps SDL's position-based scan codes to Windows virtual-key numbers through a table built once
 * from kKeys. It also gives the control characters that text input does not deliver, and
 * recognises the window's own command keys. Scan codes missing from kKeys read as 0, which marks a
 * key the game does not know. Several scan codes share one number, so the game cannot tell those
 * keys apart.
 */
#include "media/platform/sdl/sdl_keys.h"

#include <array>

namespace zerant {

namespace {

// One row of the mapping: a physical key and the number the game reads for it.
struct KeyPair {
  SDL_Scancode Scancode;
  int VirtualKey;
};

// Kept: the punctuation keys read as the character codes of their symbols,
// so "'" shares 39 with the right arrow and "." shares 46 with Delete; the
// minus key, the key left of 1 and the extra key beside left Shift read as
// nothing.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_1, '1'},
    {SDL_SCANCODE_2, '2'},          {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'},          {SDL_SCANCODE_5, '5'},
    {SDL_SCANCODE_6, '6'},          {SDL_SCANCODE_7, '7'},
    {SDL_SCANCODE_8, '8'},          {SDL_SCANCODE_9, '9'},
    {SDL_SCANCODE_0, '0'},          {SDL_SCANCODE_EQUALS, 61},
    {SDL_SCANCODE_BACKSPACE, 8},    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_Q, 'Q'},          {SDL_SCANCODE_W, 'W'},
    {SDL_SCANCODE_E, 'E'},          {SDL_SCANCODE_R, 'R'},
    {SDL_SCANCODE_T, 'T'},          {SDL_SCANCODE_Y, 'Y'},
    {SDL_SCANCODE_U, 'U'},          {SDL_SCANCODE_I, 'I'},
    {SDL_SCANCODE_O, 'O'},          {SDL_SCANCODE_P, 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 91}, {SDL_SCANCODE_RIGHTBRACKET, 93},
    {SDL_SCANCODE_RETURN, 13},      {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_LCTRL, 17},       {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_A, 'A'},          {SDL_SCANCODE_S, 'S'},
    {SDL_SCANCODE_D, 'D'},          {SDL_SCANCODE_F, 'F'},
    {SDL_SCANCODE_G, 'G'},          {SDL_SCANCODE_H, 'H'},
    {SDL_SCANCODE_J, 'J'},          {SDL_SCANCODE_K, 'K'},
    {SDL_SCANCODE_L, 'L'},          {SDL_SCANCODE_SEMICOLON, 59},
    {SDL_SCANCODE_APOSTROPHE, 39},  {SDL_SCANCODE_LSHIFT, 16},
    {SDL_SCANCODE_RSHIFT, 16},      {SDL_SCANCODE_BACKSLASH, 92},
    {SDL_SCANCODE_Z, 'Z'},          {SDL_SCANCODE_X, 'X'},
    {SDL_SCANCODE_C, 'C'},          {SDL_SCANCODE_V, 'V'},
    {SDL_SCANCODE_B, 'B'},          {SDL_SCANCODE_N, 'N'},
    {SDL_SCANCODE_M, 'M'},          {SDL_SCANCODE_COMMA, 44},
    {SDL_SCANCODE_PERIOD, 46},      {SDL_SCANCODE_SLASH, 47},
    {SDL_SCANCODE_KP_MULTIPLY, 42}, {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_RALT, 18},        {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_CAPSLOCK, 20},    {SDL_SCANCODE_F1, 112},
    {SDL_SCANCODE_F2, 113},         {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, 115},         {SDL_SCANCODE_F5, 116},
    {SDL_SCANCODE_F6, 117},         {SDL_SCANCODE_F7, 118},
    {SDL_SCANCODE_F8, 119},         {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121},        {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145}, {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},       {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MINUS, 109},   {SDL_SCANCODE_KP_4, 100},
    {SDL_SCANCODE_KP_5, 101},       {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_PLUS, 107},    {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},        {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_0, 96},        {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_F11, 122},        {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_KP_DIVIDE, 111},  {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_UP, 38},          {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_END, 35},         {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PAGEDOWN, 34},    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},      {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},        {SDL_SCANCODE_APPLICATION, 93},
};

// Built on the first call; the array starts zeroed, so unlisted scan codes read 0. If a scan code
// were listed twice, the later row would win.
const std::array<int, SDL_NUM_SCANCODES>& KeyTable() {
  static const std::array<int, SDL_NUM_SCANCODES> table = [] {
    std::array<int, SDL_NUM_SCANCODES> t{};
    for (const KeyPair& pair : kKeys) t[pair.Scancode] = pair.VirtualKey;
    return t;
  }();
  return table;
}

}  // namespace

int VirtualKeyFromScancode(SDL_Scancode scancode) {
  // The bounds check keeps the lookup inside the table for any value cast to SDL_Scancode.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  // For example, both SDL_SCANCODE_RETURN and SDL_SCANCODE_KP_ENTER give 13.
  return KeyTable()[scancode];
}

// Works on the keycode, which follows the layout, not on the scan code, which follows the key's
// position.
int ControlCharFromKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_TAB:
      return 9;
    default:
      return 0;
  }
}

// The checks run in order, and only the Enter check looks at the modifiers, so Shift+M or Ctrl+P
// still count as commands. The function keys are matched by position, while M and P are matched by
// keycode and so follow the layout.
PlayerKeyCommand PlayerCommandForKey(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  // KMOD_ALT covers either Alt key.
  if (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) {
    return PlayerKeyCommand::FullScreen;
  }
  if (scancode == SDL_SCANCODE_F11) return PlayerKeyCommand::FullScreen;
  if (scancode == SDL_SCANCODE_F12) return PlayerKeyCommand::Screenshot;
  if (scancode == SDL_SCANCODE_F1) return PlayerKeyCommand::Settings;
  // SDL's letter keycodes are lowercase whatever Shift is doing, so a single test catches both m
  // and M.
  if (key == SDLK_m) return PlayerKeyCommand::Mute;
  if (key == SDLK_p) return PlayerKeyCommand::Pause;
  // None leaves the key to the game.
  return PlayerKeyCommand::None;
}

}  // namespace zerant
