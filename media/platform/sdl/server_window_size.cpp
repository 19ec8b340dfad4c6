/*
 * Asks the X11 server for the window's size through XGetGeometry and returns false wherever the
 * window is not an X11 one or the query fails.
 */
#include "media/platform/sdl/server_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace zerant {

bool ServerWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo requires the version field to be filled in first.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  ::Window root = 0;
  int x = 0;
  int y = 0;
  unsigned int w = 0;
  unsigned int h = 0;
  unsigned int border = 0;
  unsigned int depth = 0;
  if (!XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border,
                    &depth)) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  // A zero size also returns false, though width and height have already been overwritten.
  return width > 0 && height > 0;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}

}  // namespace zerant
