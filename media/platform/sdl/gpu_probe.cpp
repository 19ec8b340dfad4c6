#include "media/platform/sdl/gpu_probe.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zerant {

namespace {

bool UsableDevice(const std::filesystem::path& path) {
  return ::access(path.c_str(), R_OK | W_OK) == 0;
}

bool GpuDeviceFound() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0 && UsableDevice(entry.path())) {
      return true;
    }
  }
  return UsableDevice("/dev/nvidiactl");
}

}  // namespace

bool GpuRendererWorthTrying(const GpuProbe& probe) {
  if (probe.RenderDriverHint == "software") return false;
  // A player who names a renderer gets it.
  if (!probe.RenderDriverHint.empty()) return true;
  if (probe.VideoDriver != "x11" && probe.VideoDriver != "wayland" &&
      probe.VideoDriver != "kmsdrm") {
    return false;
  }
  return probe.GpuDeviceFound && !probe.SoftwareGlForced;
}

GpuProbe ProbeThisMachine() {
  GpuProbe probe;
  if (const char* driver = SDL_GetCurrentVideoDriver()) probe.VideoDriver = driver;
  if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) probe.RenderDriverHint = hint;
  const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  probe.SoftwareGlForced = soft != nullptr && *soft != '\0' && std::string(soft) != "0";
  probe.GpuDeviceFound = GpuDeviceFound();
  return probe;
}

}  // namespace zerant
