// Where the player's input goes: the settings panel takes everything while
// it is open; a game the player paused takes nothing but the click (or
// Start) that goes on; otherwise the menus' keys and the gamepad's commands
// come first, then the game's own handlers.
#include "shell/game_window.h"

namespace zerant {

namespace {

bool IsMouse(PlatformEvent::Type type) {
  return type == PlatformEvent::Type::MouseDown || type == PlatformEvent::Type::MouseUp ||
         type == PlatformEvent::Type::MouseMove || type == PlatformEvent::Type::MouseWheel;
}

}  // namespace

void TGameWindow::InputEvent(const PlatformEvent& event) {
  using Type = PlatformEvent::Type;
  if (SettingsPanel.IsOpen()) {
    if (event.type == Type::KeyDown) SettingsPanel.KeyDown(event.Key);
    if (IsMouse(event.type)) SettingsPanel.MouseEvent(event);
    if (event.type == Type::GamepadButton && event.Key != 0) {
      SettingsPanel.PadButtonDown(static_cast<PadButton>(event.Button));
    }
    RefreshWindow();
    return;
  }
  if (PlayerPaused) {
    const bool start = event.type == Type::GamepadButton && event.Key != 0 &&
                       event.Button == static_cast<int>(PadButton::Start);
    if (event.type == Type::MouseDown || start) TogglePause();
    return;
  }
  switch (event.type) {
    case Type::Char:
      FormKeyPress(event.Char);
      break;
    case Type::KeyDown:
      MenuKeyDown(event.Key);
      break;
    case Type::GamepadButton:
      GamepadCommand(static_cast<PadButton>(event.Button), event.Key != 0);
      break;
    default:
      if (!IsMouse(event.type)) break;
      // The mouse leads again: the highlight goes, and a click is taken
      // where the pointer really is.
      if (MenuHighlight >= 0 && (event.type == Type::MouseMove || event.type == Type::MouseDown)) {
        MenuHighlight = -1;
        if (MenuActive && !IntroRunning) platform_.CursorPosition(MouseX, MouseY);
      }
      MouseEvent(event);
      break;
  }
}

}  // namespace zerant
