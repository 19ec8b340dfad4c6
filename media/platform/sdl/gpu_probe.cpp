/*
 * Decides whether a graphics-card renderer is worth loading, and says why. ProbeThisMachine
 * gathers SDL's video driver, the SDL_RENDER_DRIVER hint, LIBGL_ALWAYS_SOFTWARE and the device
 * check into a GpuProbe. GpuRendererWorthTrying and GpuProbeReason then run the same tests in the
 * same order, so the words printed match the verdict; a change to one order needs the same change
 * in the other.
 */
#include "media/platform/sdl/gpu_probe.h"

#include <SDL.h>

#include <cstdlib>

namespace zerant {

bool GpuRendererWorthTrying(const GpuProbe& probe) {
  if (probe.RenderDriverHint == "software") return false;
  // A player who names a renderer gets it.
  if (!probe.RenderDriverHint.empty()) return true;
  // Any other driver, or none at all (an empty name), means no card, whatever the device check
  // found.
  if (probe.VideoDriver != "x11" && probe.VideoDriver != "wayland" &&
      probe.VideoDriver != "kmsdrm" && probe.VideoDriver != "windows") {
    return false;
  }
  return probe.GpuDeviceFound && !probe.SoftwareGlForced;
}

std::string GpuProbeReason(const GpuProbe& probe) {
  if (probe.RenderDriverHint == "software") return "SDL_RENDER_DRIVER asks for software";
  if (!probe.RenderDriverHint.empty()) {
    return "SDL_RENDER_DRIVER names the renderer " + probe.RenderDriverHint;
  }
  if (probe.VideoDriver != "x11" && probe.VideoDriver != "wayland" &&
      probe.VideoDriver != "kmsdrm" && probe.VideoDriver != "windows") {
    return "the video driver " + (probe.VideoDriver.empty() ? "(none)" : probe.VideoDriver) +
           " has no graphics card behind it";
  }
  if (!probe.GpuDeviceFound) return "no graphics device this user may open";
  if (probe.SoftwareGlForced) return "LIBGL_ALWAYS_SOFTWARE asks for software OpenGL";
  return "a graphics device was found";
}

GpuProbe ProbeThisMachine() {
  GpuProbe probe;
  if (const char* driver = SDL_GetCurrentVideoDriver()) probe.VideoDriver = driver;
  if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) probe.RenderDriverHint = hint;
  const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Any non-empty value but "0" forces software: "1" does, while "" and "0" do not.
  probe.SoftwareGlForced = soft != nullptr && *soft != '\0' && std::string(soft) != "0";
  probe.GpuDeviceFound = GpuDeviceFound();
  return probe;
}

}  // namespace zerant
