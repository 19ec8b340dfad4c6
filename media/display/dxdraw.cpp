#include "media/display/dxdraw.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/capacities.h"
#include "media/errors.h"

namespace zerant {

namespace {

// The options the window's design gives the control before start-up
// replaces them.
constexpr TDXDrawOptions kDesignOptions = OptionBit(doFullScreen) | OptionBit(doAllowReboot) |
                                          OptionBit(doWaitVBlank) | OptionBit(doCenter) |
                                          OptionBit(doDirectX7Mode) | OptionBit(doHardware) |
                                          OptionBit(doSelectDriver);

constexpr TDXDrawOptions Without(TDXDrawOptions set, TDXDrawOptions removed) {
  return static_cast<TDXDrawOptions>(set & ~removed);
}

}  // namespace

TDXDraw::TDXDraw(Platform& platform)
    : platform_(platform), designWidth_(kWindowClientWidth), designHeight_(kWindowClientHeight) {
  SetOptions(kDesignOptions);
}

// Listeners are told nothing here: the picture list, a later field of the
// window, is already gone when the display goes.
TDXDraw::~TDXDraw() = default;

TDXDrawOptions TDXDraw::DeriveOptions(TDXDrawOptions requested) const {
  TDXDrawOptions set = requested;
  if (!HasOption(set, doFullScreen)) {
    set = Without(set, OptionBit(doNoWindowChange) | OptionBit(doAllowReboot) |
                           OptionBit(doAllowPalette256) | OptionBit(doFlip));
  }
  if (!HasOption(set, do3D)) {
    set =
        Without(set, OptionBit(doDirectX7Mode) | OptionBit(doRetainedMode) | OptionBit(doHardware) |
                         OptionBit(doSelectDriver) | OptionBit(doZBuffer));
  }
  if (HasOption(set, doSystemMemory)) set = Without(set, OptionBit(doFlip));
  if (HasOption(set, doDirectX7Mode)) set = Without(set, OptionBit(doRetainedMode));
  return Without(set, OptionBit(doHardware));
}

void TDXDraw::SetOptions(TDXDrawOptions options) {
  requestedOptions_ = options;
  if (!initialized_) {
    effectiveOptions_ = DeriveOptions(options);
    return;
  }
  // Once the surfaces exist only the presentation switches can change.
  constexpr TDXDrawOptions live =
      OptionBit(doWaitVBlank) | OptionBit(doStretch) | OptionBit(doCenter);
  TDXDrawOptions set = static_cast<TDXDrawOptions>((effectiveOptions_ & ~live) | (options & live));
  if (!HasOption(set, do3D)) {
    set = Without(set, OptionBit(doRetainedMode) | OptionBit(doHardware) |
                           OptionBit(doSelectDriver) | OptionBit(doZBuffer));
  }
  effectiveOptions_ = set;
}

void TDXDraw::SetDisplayBitCount(int bitCount) {
  if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    throw EDirectDrawError("It should be either of 8 or 16 or 24 or 32");
  }
  display_.BitCount = bitCount;
}

// In a window the surface has the desktop's format, which we fix at 32-bit
// XRGB; full screen uses the depth the options file asked for.
TPixelFormat TDXDraw::BackSurfaceFormat() const {
  if (HasOption(effectiveOptions_, doFullScreen)) {
    return TPixelFormat::ForBitCount(display_.BitCount);
  }
  return TPixelFormat::ForBitCount(32);
}

template <typename Notify>
void TDXDraw::NotifyListeners(Notify notify) {
  // A listener may unregister itself while it is told.
  const std::vector<Listener*> listeners = listeners_;
  for (Listener* listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
      notify(*listener);
    }
  }
}

void TDXDraw::Initialize() {
  initializeCalled_ = true;
  Finalize();
  updating_ = true;
  try {
    zerant::WindowSettings settings = WindowSettings;
    settings.ClientWidth = designWidth_;
    settings.ClientHeight = designHeight_;
    settings.FullScreen = HasOption(effectiveOptions_, doFullScreen);
    if (platform_.WindowOpen()) {
      platform_.ApplyWindowSettings(settings);
    } else {
      platform_.OpenWindow(settings);
    }
    // AutoSize: the back surface takes the control's size, the client area.
    const int width = std::max(designWidth_, 1);
    const int height = std::max(designHeight_, 1);
    back_ = std::make_unique<TDirectDrawSurface>(width, height, BackSurfaceFormat());
    back_->Fill(0);
    presented_ = std::make_unique<TDirectDrawSurface>(width, height, back_->Format());
    shown_ = std::make_unique<TDirectDrawSurface>(width, height, back_->Format());
    presentedOnce_ = false;
  } catch (...) {
    updating_ = false;
    Finalize();
    throw;
  }
  updating_ = false;
  initialized_ = true;
  NotifyListeners([this](Listener& l) { l.DisplayInitialized(*this); });
  // The first restore is where the picture list builds its surfaces.
  NotifyListeners([this](Listener& l) { l.DisplayRestored(*this); });
}

void TDXDraw::Finalize() {
  if (initialized_) {
    NotifyListeners([this](Listener& l) { l.DisplayFinalizing(*this); });
  }
  back_.reset();
  presented_.reset();
  shown_.reset();
  presentedOnce_ = false;
  initialized_ = false;
  effectiveOptions_ = DeriveOptions(requestedOptions_);
}

bool TDXDraw::SurfacesReady() {
  // Our surfaces live in memory and are never taken away by the system, so
  // there is nothing to restore.
  return initialized_ && !updating_ && back_ != nullptr;
}

TDirectDrawSurface& TDXDraw::Surface() {
  if (!back_) throw EDXDrawError("The display is not initialized");
  return *back_;
}

int TDXDraw::SurfaceWidth() const {
  return back_ ? back_->Width() : designWidth_;
}

int TDXDraw::SurfaceHeight() const {
  return back_ ? back_->Height() : designHeight_;
}

void TDXDraw::Flip() {
  if (!SurfacesReady()) return;
  const bool overlay = PresentOverlay && (!PresentOverlayVisible || PresentOverlayVisible());
  if (overlay) {
    const size_t bytes = static_cast<size_t>(back_->Pitch()) * back_->Height();
    // Read through the const pixels: the back surface still holds only
    // what the tick drew on it.
    std::memcpy(presented_->Bits(), std::as_const(*back_).Bits(), bytes);
    PresentOverlay(*presented_);
  }
  lastPresented_ = overlay ? presented_.get() : back_.get();
  presentedOnce_ = true;
  platform_.Present(WithWindowOverlay(*lastPresented_), HasOption(effectiveOptions_, doWaitVBlank));
}

void TDXDraw::Repaint() {
  if (!SurfacesReady()) return;
  const TDirectDrawSurface* frame = LastPresented();
  platform_.Present(WithWindowOverlay(frame ? *frame : *back_), false);
}

const TDirectDrawSurface& TDXDraw::WithWindowOverlay(const TDirectDrawSurface& frame) {
  if (!WindowOverlay || (WindowOverlayVisible && !WindowOverlayVisible())) return frame;
  const size_t bytes = static_cast<size_t>(frame.Pitch()) * frame.Height();
  std::memcpy(shown_->Bits(), frame.Bits(), bytes);
  WindowOverlay(*shown_);
  return *shown_;
}

const TDirectDrawSurface* TDXDraw::LastPresented() const {
  return presentedOnce_ ? lastPresented_ : nullptr;
}

void TDXDraw::AddListener(Listener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void TDXDraw::RemoveListener(Listener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace zerant
