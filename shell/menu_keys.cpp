// The menus by keyboard and gamepad: a highlight moves among the visible
// buttons in reading order and is pressed as a click would press it; Esc
// (and the gamepad's B) works the screen's Back button. The highlight is the
// button's own glow: the menu frame samples the pointer at the highlighted
// button instead of where the mouse is, until the mouse moves.
#include <algorithm>
#include <vector>

#include "shell/game_window.h"

namespace zerant {

namespace {

constexpr int kBackButtons[] = {5, 10, 12};

bool BoxScreen(const TGameWindow& g) {
  return g.MenuButtons[10].Visible || g.MenuButtons[12].Visible;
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
    case 0x26:  // up
      if (box) {
        About.ScrollTo(About.TopRow() - 1);
      } else {
        MoveMenuHighlight(-1);
      }
      break;
    case 0x28:  // down
      if (box) {
        About.ScrollTo(About.TopRow() + 1);
      } else {
        MoveMenuHighlight(+1);
      }
      break;
    case 0x21:  // page up
      if (box) About.ScrollTo(About.TopRow() - std::max(About.PageRows() - 1, 1));
      break;
    case 0x22:  // page down
      if (box) About.ScrollTo(About.TopRow() + std::max(About.PageRows() - 1, 1));
      break;
    case 0x25:  // left
      MoveMenuHighlight(-1);
      break;
    case 0x27:  // right
      MoveMenuHighlight(+1);
      break;
    case 0x0D:  // enter
      PressMenuHighlight();
      break;
    case 0x1B:  // esc
      MenuBack();
      break;
    default:
      break;
  }
}

}  // namespace zerant
