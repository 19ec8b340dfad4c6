// The display component: owns the back surface every frame is composed on and
// presents it in the window (or full screen).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "media/display/surface.h"
#include "media/platform/platform.h"

namespace zerant {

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
constexpr TDXDrawOptions OptionBit(TDXDrawOption o) {
  return static_cast<TDXDrawOptions>(1u << o);
}
constexpr bool HasOption(TDXDrawOptions set, TDXDrawOption o) {
  return (set & OptionBit(o)) != 0;
}

class TDXDraw {
 public:
  explicit TDXDraw(Platform& platform);
  ~TDXDraw();
  TDXDraw(const TDXDraw&) = delete;
  TDXDraw& operator=(const TDXDraw&) = delete;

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

  // What the game asks of its window: caption, border, stay-on-top. The
  // client size is the control's design size; FullScreen is taken from the
  // effective options at Initialize, whatever is set here.
  zerant::WindowSettings WindowSettings;

  // Opens (or reconfigures) the window and builds the back surface; the
  // picture list hears DisplayInitialized, then DisplayRestored.
  void Initialize();
  void Finalize();
  bool Initialized() const { return initialized_; }
  bool SurfacesReady();
  // The back surface; raises EDXDrawError before Initialize.
  TDirectDrawSurface& Surface();
  // The back surface's size once it exists, else the design size 805 x 625.
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  // Presents the back surface; does nothing while not initialized.
  void Flip();
  // The window's paint request: the last frame again, at once and without
  // the vertical-blank wait (the back surface, black, before the first Flip).
  void Repaint();

  // Drawn over each presented frame without touching the back surface (the
  // About text box lies over the game picture, not in it).
  std::function<void(TDirectDrawSurface& frame)> PresentOverlay;
  // Whether the overlay has anything to draw this frame; while it has not,
  // the back surface is presented as it is, without a full-frame copy.
  std::function<bool()> PresentOverlayVisible;
  // The picture last shown, overlay included; null before the first Flip.
  // Without an overlay it is the back surface itself, which holds the frame
  // until the next tick clears it.
  const TDirectDrawSurface* LastPresented() const;

  // Drawn over the picture only as the window shows it, after
  // LastPresented is made: the player's notices and settings panel. It
  // never reaches LastPresented, so screenshots and everything the game
  // composes stay without it.
  std::function<void(TDirectDrawSurface& shown)> WindowOverlay;
  std::function<bool()> WindowOverlayVisible;
  // Shows the last picture again with the window overlay as it is now (the
  // overlay changed while no tick draws: a pause, the settings panel).
  void RefreshWindow() { Repaint(); }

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
  TDXDrawOptions DeriveOptions(TDXDrawOptions requested) const;
  TPixelFormat BackSurfaceFormat() const;
  // The picture for the window: frame itself, or a copy with the window
  // overlay drawn on it.
  const TDirectDrawSurface& WithWindowOverlay(const TDirectDrawSurface& frame);
  template <typename Notify>
  void NotifyListeners(Notify notify);

  Platform& platform_;
  TDXDrawOptions requestedOptions_ = 0;
  TDXDrawOptions effectiveOptions_ = 0;
  TDXDrawDisplay display_;
  int designWidth_;
  int designHeight_;
  bool initialized_ = false;
  bool updating_ = false;
  bool initializeCalled_ = false;
  std::unique_ptr<TDirectDrawSurface> back_;
  std::unique_ptr<TDirectDrawSurface> presented_;
  std::unique_ptr<TDirectDrawSurface> shown_;  // with the window overlay
  bool presentedOnce_ = false;
  const TDirectDrawSurface* lastPresented_ = nullptr;
  std::vector<Listener*> listeners_;
};

}  // namespace zerant
