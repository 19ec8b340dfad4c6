// Puts the back surface on the screen, scaled to the window: by the largest
// whole factor (sharp) or to fill it (filtered), centred on black. With a
// graphics card the frame goes through a streaming texture (scaled by the
// card, vsync when asked); without one, or when the only OpenGL is a
// software rasterizer, the pixels go straight into the window's own buffer,
// which costs a fraction of the processor time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "media/platform/platform.h"
#include "media/platform/sdl/frame_layout.h"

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
  // The frame's rectangle in output pixels, as last laid out.
  const FrameRect& Destination() const { return destination_; }

 private:
  void OutputSize(int& width, int& height);
  const void* PixelsFor(const TDirectDrawSurface& back, Uint32& format, int& pitch);
  void PresentWithRenderer(const TDirectDrawSurface& back, bool waitVBlank, FrameScaling scaling);
  void PresentToWindowSurface(const TDirectDrawSurface& back, FrameScaling scaling);
  void FillBorders(SDL_Surface* target) const;
  void StretchSmooth(SDL_Surface* frame, SDL_Surface* target);

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Uint32 textureFormat_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool vsync_ = false;
  bool vsyncKnown_ = false;
  FrameRect source_;       // frame pixels
  FrameRect destination_;  // output pixels
  int windowWidth_ = 0;    // points
  int windowHeight_ = 0;
  int outputWidth_ = 0;  // pixels
  int outputHeight_ = 0;
  std::vector<uint32_t> widened_;   // indexed frames as XRGB
  SDL_Surface* staging_ = nullptr;  // the frame in the window's format, for smooth scaling
};

}  // namespace zerant
