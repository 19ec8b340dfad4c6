// What the gamepad's buttons do outside the flight controls (which the
// flight tick reads as key states): in the intro Start, A, B and Back end
// it; in the menus the d-pad moves the highlight, A presses it (or clicks
// where the stick put the pointer), Start presses it too, B is Back and Back
// opens the settings; in flight Start pauses and B or Back leave the
// mission, as Esc does.
#include "media/input/dxinput.h"
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::GamepadCommand(PadButton button, bool down) {
  // FormKeyPress takes typed characters: Enter types 13 and Esc 27, the
  // keys' own codes.
  if (IntroRunning) {
    if (!down) return;
    if (button == PadButton::Start || button == PadButton::A) FormKeyPress(VK_RETURN);
    if (button == PadButton::B || button == PadButton::Back) FormKeyPress(VK_ESCAPE);
    return;
  }
  if (!MenuActive) {
    // A button the player gave to firing or thrusting does only that.
    if (!down || button == PadFlightButtons.Fire || button == PadFlightButtons.Thrust) return;
    if (button == PadButton::Start) TogglePause();
    if (button == PadButton::B || button == PadButton::Back) FormKeyPress(VK_ESCAPE);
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
      MenuKeyDown(button == PadButton::DPadUp ? VK_UP : VK_LEFT);
      break;
    case PadButton::DPadDown:
    case PadButton::DPadRight:
      MenuKeyDown(button == PadButton::DPadDown ? VK_DOWN : VK_RIGHT);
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
