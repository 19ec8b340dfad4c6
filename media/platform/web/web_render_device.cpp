// A page draws into its canvas through SDL's own copy: no graphics device
// is looked for.
#include "media/platform/sdl/gpu_probe.h"

namespace zerant {

bool GpuDeviceFound() {
  return false;
}

}  // namespace zerant
