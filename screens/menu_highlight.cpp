// The highlight the keyboard and gamepad move among the visible menu
// buttons, in reading order. It is the button's own glow: the menu frame
// samples the pointer at the highlighted button instead of where the mouse
// is, until the mouse moves.
#include <algorithm>
#include <vector>

#include "screens/screens.h"

namespace zerant {

namespace {

// The visible buttons from the top left, row by row.
std::vector<int> ReadingOrder(const TScreens& g) {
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
int FirstHighlight(const TScreens& g) {
  if (g.MenuButtons[kButtonStart].Visible) return kButtonStart;
  for (int back : {kButtonBackFromAbout, kButtonBackFromInformation}) {
    if (g.MenuButtons[back].Visible) return back;
  }
  const std::vector<int> order = ReadingOrder(g);
  return order.empty() ? -1 : order.front();
}

}  // namespace

void TScreens::PointAtMenuButton(int button) {
  const TRect& b = MenuButtons[button].Bounds;
  MouseX = b.Left;
  MouseY = (b.Top + b.Bottom) / 2;
}

void TScreens::SampleMenuPointer() {
  if (MenuHighlight >= 0 && !MenuButtons[MenuHighlight].Visible) {
    MenuHighlight = FirstHighlight(*this);
  }
  if (MenuHighlight < 0) {
    platform_.CursorPosition(MouseX, MouseY);
  } else {
    PointAtMenuButton(MenuHighlight);
  }
}

void TScreens::MoveMenuHighlight(int step) {
  if (MenuHighlight < 0 || !MenuButtons[MenuHighlight].Visible) {
    MenuHighlight = FirstHighlight(*this);
  } else {
    const std::vector<int> order = ReadingOrder(*this);
    const auto at = std::find(order.begin(), order.end(), MenuHighlight);
    const int count = static_cast<int>(order.size());
    const int index = static_cast<int>(at - order.begin());
    MenuHighlight = order[static_cast<size_t>(((index + step) % count + count) % count)];
  }
  if (MenuHighlight >= 0) PointAtMenuButton(MenuHighlight);
}

}  // namespace zerant
