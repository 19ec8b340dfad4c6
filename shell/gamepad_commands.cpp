// What the gamepad's buttons do outside the flight controls (which the
// flight tick reads as key states): in the intro Start, A, B and Back end
// it; in the menus the d-pad moves the highlight, A presses it (or clicks
// where the stick put the pointer), Start presses it too, B is Back and Back
// opens the settings; in flight Start pauses and B or Back leave the
// mission, as Esc does.
#include "shell/game_window.h"

namespace zerant {

namespace {

constexpr int kReturn = 13;
constexpr int kEscape = 27;

}  // namespace

void TGameWindow::GamepadCommand(PadButton button, bool down) {
  if (IntroRunning) {
    if (!down) return;
    if (button == PadButton::Start || button == PadButton::A) FormKeyPress(kReturn);
    if (button == PadButton::B || button == PadButton::Back) FormKeyPress(kEscape);
    return;
  }
  if (!MenuActive) {
    // A button the player gave to firing or thrusting does only that.
    if (!down || button == PadFlightButtons.Fire || button == PadFlightButtons.Thrust) return;
    if (button == PadButton::Start) TogglePause();
    if (button == PadButton::B || button == PadButton::Back) FormKeyPress(kEscape);
    return;
  }
  if (button == PadButton::A && MenuHighlight < 0) {
    // A click where the stick put the pointer, the box's scroll bar too.
    PlatformEvent click;
    click.type = down ? PlatformEvent::Type::MouseDown : PlatformEvent::Type::MouseUp;
    click.Button = 1;
    platform_.CursorPosition(click.X, click.Y);
    MouseEvent(click);
    return;
  }
  if (!down) return;
  switch (button) {
    case PadButton::DPadUp:
    case PadButton::DPadLeft:
      MenuKeyDown(button == PadButton::DPadUp ? 0x26 : 0x25);
      break;
    case PadButton::DPadDown:
    case PadButton::DPadRight:
      MenuKeyDown(button == PadButton::DPadDown ? 0x28 : 0x27);
      break;
    case PadButton::A:
    case PadButton::Start:
      PressMenuHighlight();
      break;
    case PadButton::B:
      MenuBack();
      break;
    case PadButton::Back:
      ToggleSettingsPanel();
      break;
    default:
      break;
  }
}

}  // namespace zerant
