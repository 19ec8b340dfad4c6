// Whether the window should try a graphics-card renderer at all. Loading
// OpenGL (Direct3D on Windows) costs about a tenth of a second at start, and
// on a machine without a graphics card what it finds is a software
// rasterizer, slower at our frame than SDL's own copy into the window: so
// the libraries are only loaded where a card can answer.
#pragma once

#include <string>

namespace zerant {

struct GpuProbe {
  std::string VideoDriver;        // SDL's current video driver ("x11", "windows", "dummy"...)
  std::string RenderDriverHint;   // SDL_RENDER_DRIVER as the player set it, or empty
  bool SoftwareGlForced = false;  // LIBGL_ALWAYS_SOFTWARE asks Mesa for its rasterizer
  bool GpuDeviceFound = false;    // a graphics device this user may open (GpuDeviceFound())
};

bool GpuRendererWorthTrying(const GpuProbe& probe);

// Why GpuRendererWorthTrying says what it says, in words for --verbose.
std::string GpuProbeReason(const GpuProbe& probe);

// Whether this machine has a graphics device this user may open: one file
// per system (media/platform/linux, windows, web).
bool GpuDeviceFound();

// The probe filled in from this machine (SDL's video must be initialised).
GpuProbe ProbeThisMachine();

}  // namespace zerant
