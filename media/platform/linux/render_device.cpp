// The graphics devices of a Linux machine: a DRM render node, or NVIDIA's
// own device, that this user may open.
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "media/platform/sdl/gpu_probe.h"

namespace zerant {

namespace {

bool UsableDevice(const std::filesystem::path& path) {
  return ::access(path.c_str(), R_OK | W_OK) == 0;
}

}  // namespace

bool GpuDeviceFound() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0 && UsableDevice(entry.path())) {
      return true;
    }
  }
  return UsableDevice("/dev/nvidiactl");
}

}  // namespace zerant
