// What touches what: points and rectangles as the collision rules test them.
#pragma once

#include "media/images/image_list.h"

namespace zerant {

// Left and Top are inside, Right and Bottom outside.
inline bool PointInRect(int x, int y, const TRect& r) {
  return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}

// Rectangles that only share an edge do not touch.
inline bool RectsTouch(const TRect& a, const TRect& b) {
  const int left = a.Left > b.Left ? a.Left : b.Left;
  const int right = a.Right < b.Right ? a.Right : b.Right;
  const int top = a.Top > b.Top ? a.Top : b.Top;
  const int bottom = a.Bottom < b.Bottom ? a.Bottom : b.Bottom;
  return left < right && top < bottom;
}

}  // namespace zerant
