// Where the player's input goes: the settings panel takes everything while
// it is open; a game the player paused takes nothing but the click (or
// Start) that goes on; otherwise the menus' keys and the gamepad's commands
// come first, then the game's own handlers. A press the panel or the pause
// took is theirs whole: its typed characters and its release go nowhere,
// and the flight sees its key as up until it is let go.
#include "shell/game_window.h"

namespace zerant {

namespace {

bool IsMouse(PlatformEvent::Type type) {
  return type == PlatformEvent::Type::MouseDown || type == PlatformEvent::Type::MouseUp ||
         type == PlatformEvent::Type::MouseMove || type == PlatformEvent::Type::MouseWheel;
}

}  // namespace

bool TGameWindow::ChosenFlightKey(int virtualKey) const {
  if (virtualKey == 0) return false;
  for (int a = 0; a < kFlightActionCount; ++a) {
    if (Input.Keyboard.Remap.Chosen(static_cast<TFlightAction>(a)) == virtualKey) return true;
  }
  return false;
}

void TGameWindow::TakePress(const PlatformEvent& event) {
  takenPresses_.Take(event);
  if (event.type == PlatformEvent::Type::KeyDown) {
    Input.Keyboard.HoldBackUntilReleased(event.Key);
  } else if (event.type == PlatformEvent::Type::GamepadButton && event.Key != 0) {
    Input.Keyboard.HoldBackControllerKeyUntilReleased(
        PadButtonFlightKey(static_cast<PadButton>(event.Button), PadFlightButtons));
  }
}

void TGameWindow::InputEvent(const PlatformEvent& event) {
  using Type = PlatformEvent::Type;
  // A line the panel types into takes the characters of the keys it took.
  if (event.type == Type::Char && SettingsPanel.IsOpen() && SettingsPanel.Typed(event.Char)) {
    takenPresses_.RestOfTakenPress(event);
    RefreshWindow();
    return;
  }
  if (takenPresses_.RestOfTakenPress(event)) return;
  // A watched flight takes everything but the settings panel's keys.
  if (Watch.Active() && !SettingsPanel.IsOpen()) {
    TakePress(event);
    WatchInput(event);
    return;
  }
  if (SettingsPanel.IsOpen() || PlayerPaused) {
    TakePress(event);
  } else if (event.type == Type::KeyDown) {
    Input.Keyboard.PressedAnew(event.Key);
  } else if (event.type == Type::GamepadButton && event.Key != 0) {
    Input.Keyboard.PressedAnew(
        PadButtonFlightKey(static_cast<PadButton>(event.Button), PadFlightButtons));
  }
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
      // A key the player chose to fly with does only that, whatever it types
      // (a letter of a cheat key on another keyboard layout).
      if (!MenuActive && ChosenFlightKey(takenPresses_.TypingKey())) break;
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
