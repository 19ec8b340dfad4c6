// The display component: owns the back surface every frame is composed on and
// presents it in the window (or full screen).
#pragma once

#include <cstdint>
#include <memory>

#include "media/display/surface.h"

namespace zerant {

class Platform;

enum TDXDrawOption {
  doFullScreen,
  doNoWindowChange,
  doAllowReboot,
  doWaitVBlank,
  doAllowPalette256,
  doSystemMemory,
  doStretch,
  doCenter,
  doFlip,
  do3D,
  doDirectX7Mode,
  doRetainedMode,
  doHardware,
  doSelectDriver,
  doZBuffer,
};

// A set of options, bit n for option n.
using TDXDrawOptions = uint16_t;
constexpr TDXDrawOptions OptionBit(TDXDrawOption o) { return static_cast<TDXDrawOptions>(1u << o); }

class TDXDraw {
 public:
  explicit TDXDraw(Platform& platform);
  ~TDXDraw();

  // Requested options; the effective set is derived from them.
  void SetOptions(TDXDrawOptions options);
  TDXDrawOptions Options() const { return requestedOptions_; }
  TDXDrawOptions NowOptions() const { return effectiveOptions_; }

  struct TDXDrawDisplay {
    int Width = 800;
    int Height = 600;
    int BitCount = 16;
  };
  const TDXDrawDisplay& Display() const { return display_; }
  // Raises EDirectDrawError "It should be either of 8 or 16 or 24 or 32".
  void SetDisplayBitCount(int bitCount);

  void Initialize();
  void Finalize();
  bool Initialized() const { return initialized_; }
  bool SurfacesReady();
  TDirectDrawSurface& Surface();
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  void Flip();

  // Listener hook for the picture list: called after the surfaces are
  // (re)built, with the back surface's pixel format.
  struct Listener {
    virtual ~Listener() = default;
    virtual void DisplayInitialized(TDXDraw& draw) = 0;
    virtual void DisplayFinalizing(TDXDraw& draw) = 0;
    virtual void DisplayRestored(TDXDraw& draw) = 0;
  };
  void AddListener(Listener* listener);
  void RemoveListener(Listener* listener);

 private:
  struct Impl;
  Platform& platform_;
  TDXDrawOptions requestedOptions_ = 0;
  TDXDrawOptions effectiveOptions_ = 0;
  TDXDrawDisplay display_;
  bool initialized_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zerant
