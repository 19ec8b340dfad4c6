// The window's size as the display server has it. SDL keeps its own idea of
// it, which a full-screen request sets to the screen's size at once; a
// window manager that refuses the request (or no window manager at all)
// leaves the real window as it was, and nothing tells SDL.
#pragma once

struct SDL_Window;

namespace zerant {

// False where the display server is not asked (only X11 is): SDL's size is
// right there.
bool ServerWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace zerant
