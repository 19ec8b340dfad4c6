// The menus by keyboard and gamepad: a highlight moves among the visible
// buttons in reading order and is pressed as a click would press it; Esc
// (and the gamepad's B) works the screen's Back button. The highlight is the
// button's own glow: the menu frame samples the pointer at the highlighted
// button instead of where the mouse is, until the mouse moves.
#include <algorithm>
#include <vector>

#include "media/input/dxinput.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

constexpr TMenuButtonId kBackButtons[] = {kButtonBackFromChoice, kButtonBackFromAbout,
                                          kButtonBackFromInformation};

bool BoxScreen(const TGameWindow& g) {
  return g.MenuButtons[kButtonBackFromAbout].Visible ||
         g.MenuButtons[kButtonBackFromInformation].Visible;
}

}  // namespace

// Without a highlight the first press shows it, so nothing is pressed
// unseen.
void TGameWindow::PressMenuHighlight() {
  if (MenuHighlight < 0 || !MenuButtons[MenuHighlight].Visible) {
    MoveMenuHighlight(0);
    return;
  }
  PressMenuButton(MenuHighlight);
}

void TGameWindow::PressMenuButton(int button) {
  PointAtMenuButton(button);
  DrawMouseDown(1, MouseX, MouseY);
}

void TGameWindow::MenuBack() {
  for (int back : kBackButtons) {
    if (MenuButtons[back].Visible) {
      PressMenuButton(back);
      return;
    }
  }
}

void TGameWindow::MenuKeyDown(int key) {
  if (!MenuActive || IntroRunning) return;
  const bool box = BoxScreen(*this) && About.Visible;
  switch (key) {
    case VK_UP:
      if (box) {
        About.ScrollTo(About.TopRow() - 1);
      } else {
        MoveMenuHighlight(-1);
      }
      break;
    case VK_DOWN:
      if (box) {
        About.ScrollTo(About.TopRow() + 1);
      } else {
        MoveMenuHighlight(+1);
      }
      break;
    case VK_PRIOR:  // page up
      if (box) About.ScrollTo(About.TopRow() - std::max(About.PageRows() - 1, 1));
      break;
    case VK_NEXT:  // page down
      if (box) About.ScrollTo(About.TopRow() + std::max(About.PageRows() - 1, 1));
      break;
    case VK_LEFT:
      MoveMenuHighlight(-1);
      break;
    case VK_RIGHT:
      MoveMenuHighlight(+1);
      break;
    case VK_RETURN:
      PressMenuHighlight();
      break;
    case VK_ESCAPE:
      MenuBack();
      break;
    default:
      break;
  }
}

}  // namespace zerant
