/*
 * Turns a list-moving key into the index it would choose, unclamped, so each page can keep it
 * within its own list.
 */
#include "shell/overlay/list_keys.h"

#include "media/input/dxinput.h"

namespace zerant {

std::optional<int> ListLineAfterKey(int virtualKey, int selected, int count, int shown) {
  switch (virtualKey) {
    case VK_UP:
      return selected - 1;
    case VK_DOWN:
      return selected + 1;
    case VK_PRIOR:
      return selected - shown;
    case VK_NEXT:
      return selected + shown;
    case VK_HOME:
      return 0;
    // With count zero this gives -1; the page's clamp is what keeps it at a real line.
    case VK_END:
      return count - 1;
    default:
      return std::nullopt;
  }
}

}  // namespace zerant
