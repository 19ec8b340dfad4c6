// The graphics adapters of a Windows machine: any but the software one
// Windows lists when no driver is installed (the Basic Render Driver), whose
// Direct3D is slower at our frame than SDL's own copy into the window.
#include <dxgi.h>
#include <windows.h>

#include "media/platform/sdl/gpu_probe.h"

namespace zerant {

namespace {

constexpr UINT kMicrosoftVendor = 0x1414;
constexpr UINT kBasicRenderDevice = 0x8c;

bool HardwareAdapter(IDXGIAdapter1* adapter) {
  DXGI_ADAPTER_DESC1 description{};
  if (FAILED(adapter->GetDesc1(&description))) return false;
  if ((description.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0) return false;
  return !(description.VendorId == kMicrosoftVendor && description.DeviceId == kBasicRenderDevice);
}

}  // namespace

bool GpuDeviceFound() {
  IDXGIFactory1* factory = nullptr;
  if (FAILED(CreateDXGIFactory1(IID_IDXGIFactory1, reinterpret_cast<void**>(&factory)))) {
    return false;
  }
  bool found = false;
  IDXGIAdapter1* adapter = nullptr;
  for (UINT i = 0; !found && factory->EnumAdapters1(i, &adapter) != DXGI_ERROR_NOT_FOUND; ++i) {
    found = HardwareAdapter(adapter);
    adapter->Release();
  }
  factory->Release();
  return found;
}

}  // namespace zerant
