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

constexpr int kStartButton = 4;
constexpr int kBackButtons[] = {5, 10, 12};

bool BoxScreen(const TGameWindow& g) {
  return g.MenuButtons[10].Visible || g.MenuButtons[12].Visible;
}

// The visible buttons from the top left, row by row.
std::vector<int> ReadingOrder(const TGameWindow& g) {
  std::vector<int> order;
  for (int b = 0; b < kMenuButtonCount; ++b) {
    if (g.MenuButtons[b].Visible) order.push_back(b);
  }
  std::sort(order.begin(), order.end(), [&g](int a, int b) {
    const TRect& ra = g.MenuButtons[a].Bounds;
    const TRect& rb = g.MenuButtons[b].Bounds;
    return ra.Top != rb.Top ? ra.Top < rb.Top : ra.Left < rb.Left;
  });
  return order;
}

// Where a screen's highlight starts: on the choice screen at Start, on a
// text screen at Back, else at the first button.
int FirstHighlight(const TGameWindow& g) {
  if (g.MenuButtons[kStartButton].Visible) return kStartButton;
  for (int back : {10, 12}) {
    if (g.MenuButtons[back].Visible) return back;
  }
  const std::vector<int> order = ReadingOrder(g);
  return order.empty() ? -1 : order.front();
}

void PointAt(TGameWindow& g, int button) {
  const TRect& b = g.MenuButtons[button].Bounds;
  g.MouseX = b.Left;
  g.MouseY = (b.Top + b.Bottom) / 2;
}

}  // namespace

void TGameWindow::SampleMenuPointer() {
  if (MenuHighlight >= 0 && !MenuButtons[MenuHighlight].Visible) {
    MenuHighlight = FirstHighlight(*this);
  }
  if (MenuHighlight < 0) {
    platform_.CursorPosition(MouseX, MouseY);
  } else {
    PointAt(*this, MenuHighlight);
  }
}

void TGameWindow::MoveMenuHighlight(int step) {
  if (MenuHighlight < 0 || !MenuButtons[MenuHighlight].Visible) {
    MenuHighlight = FirstHighlight(*this);
  } else {
    const std::vector<int> order = ReadingOrder(*this);
    const auto at = std::find(order.begin(), order.end(), MenuHighlight);
    const int count = static_cast<int>(order.size());
    const int index = static_cast<int>(at - order.begin());
    MenuHighlight = order[static_cast<size_t>(((index + step) % count + count) % count)];
  }
  if (MenuHighlight >= 0) PointAt(*this, MenuHighlight);
}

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
  PointAt(*this, button);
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
