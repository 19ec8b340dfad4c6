// Puts the back surface on the screen, scaled to the window as the scaling
// mode says (frame_layout.h), centred on black. With a graphics card the
// frame goes through a streaming texture (scaled by the card, vsync when
// asked); without one, or when the only OpenGL is a software rasterizer, the
// pixels go straight into the window's own buffer, which costs a fraction of
// the processor time: enlarged there by our own loops (sharp_stretch.h),
// only the rows that changed since the frame before.
//
// The frame is laid out anew at every presentation, from the size the
// display server gives the window: a full-screen request the window manager
// refused leaves the window as it was, while SDL believes it fills the screen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/platform/frame_layout.h"
#include "media/platform/platform.h"
#include "media/platform/sharp_stretch.h"

namespace zerant {

class TDirectDrawSurface;

class SdlPresenter {
 public:
  // tryGpu false: the window's own buffer from the start, no OpenGL loaded.
  SdlPresenter(SDL_Window* window, bool tryGpu);
  ~SdlPresenter();
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  // A window shows the whole surface; full screen the 800 x 600 frame at its
  // top left.
  void Present(const TDirectDrawSurface& back, bool waitVBlank, bool fullScreen,
               FrameScaling scaling);
  // Black window before the first frame.
  void Clear();
  // Lays a frame of this size out for the window's present size; Present
  // does it too, this is for the mouse in between (after a resize).
  void Place(int frameWidth, int frameHeight, FrameScaling scaling);
  // Window coordinates to the frame's and back (through the letterbox and
  // the scale; a window position on the border is outside the frame).
  void ToClient(int windowX, int windowY, int& x, int& y) const;
  void ToWindow(int x, int y, int& windowX, int& windowY) const;
  bool Accelerated() const { return renderer_ != nullptr; }
  // The way the frame reaches the screen, in words (for --verbose): the
  // graphics card's renderer, or the processor's loops into the window's
  // buffer, and why.
  std::string PathDescription() const;
  // The frame's rectangle in output pixels, as last laid out.
  const FrameRect& Destination() const { return destination_; }

 private:
  void MeasureOutput();
  const void* PixelsFor(const TDirectDrawSurface& back, Uint32& format, int& pitch);
  void PresentWithRenderer(const TDirectDrawSurface& back, bool waitVBlank, FrameScaling scaling);
  // The texture drawn to the window: the frame itself, or for a sharp
  // enlargement the frame enlarged by whole factors on the card.
  SDL_Texture* SharpTexture(int prescale, SDL_Rect& source);
  void PresentToWindowSurface(const TDirectDrawSurface& back, FrameScaling scaling);
  void FillBorders(SDL_Surface* target);
  bool StretchDirect(const void* pixels, Uint32 format, int pitch, SDL_Surface* target,
                     bool sameBuffer, FrameScaling scaling);
  void StretchFiltered(SDL_Surface* frame, SDL_Surface* target, int prescale);

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  // The OpenGL renderer turned down as one done by the processor, if any.
  std::string refusedRenderer_;
  // OpenGL counts rows from the bottom of the area it believes the window
  // has: when the real window is smaller, its visible part is the bottom of
  // the renderer's output, not the top.
  bool rendererCountsFromBottom_ = false;
  SDL_Texture* texture_ = nullptr;
  Uint32 textureFormat_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  SDL_Texture* enlarged_ = nullptr;  // render target of the sharp enlargement
  int enlargedWidth_ = 0;
  int enlargedHeight_ = 0;
  bool vsync_ = false;
  bool vsyncKnown_ = false;
  FrameRect source_;       // frame pixels
  FrameRect destination_;  // output pixels, from the visible window's top left
  int windowWidth_ = 0;    // points
  int windowHeight_ = 0;
  int outputWidth_ = 0;  // pixels the window really shows
  int outputHeight_ = 0;
  int believedHeight_ = 0;          // pixels SDL draws for, at least the real ones
  std::vector<uint32_t> widened_;   // indexed frames as XRGB
  SDL_Surface* staging_ = nullptr;  // the frame in the window's format, for filtering
  SharpStretch stretch_;
  // The frame's rows as our loops last wrote them into the window's buffer,
  // and what for: rows that have not changed since are not written again.
  struct ShownFrame {
    const void* buffer = nullptr;
    int bufferPitch = 0;
    Uint32 format = 0;
    FrameRect source, destination;
    int prescale = 0;
    bool operator==(const ShownFrame&) const = default;
  };
  bool shownValid_ = false;
  ShownFrame shown_;
  std::vector<uint8_t> shownRows_;
  // Frames still to be enlarged whole, their rows not kept, after a frame
  // that changed in every row.
  static constexpr int kUntrackedAfterWholeChange = 8;
  int untrackedFrames_ = 0;
  // The layout the window buffer's borders were last painted for.
  FrameRect bordersFor_;
  int bordersWidth_ = 0;
  int bordersHeight_ = 0;
};

}  // namespace zerant
