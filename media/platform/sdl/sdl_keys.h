// Which Windows virtual key each physical key is, as the keyboard reads it by
// position (scan code), whatever the layout.
#pragma once

#include <SDL.h>

namespace zerant {

// 0 for keys the game's keyboard does not know.
int VirtualKeyFromScancode(SDL_Scancode scancode);

// The character a key-down types when text input gives none: Esc 27,
// Backspace 8, Return 13 (both Enter keys), Tab 9; 0 for every other key.
int ControlCharFromKey(SDL_Keycode key);

// The player's own keys, taken by the window before the game sees them:
// Alt+Enter and F11 switch full screen, F12 saves a screenshot, M (the key
// that types m on the player's layout) mutes, P pauses, F1 opens the
// settings.
enum class PlayerKeyCommand { None, FullScreen, Screenshot, Mute, Pause, Settings };
PlayerKeyCommand PlayerCommandForKey(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers);

}  // namespace zerant
