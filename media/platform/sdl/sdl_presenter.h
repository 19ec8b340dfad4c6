// Puts the back surface on the screen. With a graphics card the frame goes
// through a streaming texture (scaled by the card, vsync when asked); when
// the only OpenGL is a software rasterizer (a virtual X server, a machine
// without drivers) the pixels are copied straight into the window instead,
// which costs a fraction of the processor time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zerant {

class TDirectDrawSurface;

class SdlPresenter {
 public:
  explicit SdlPresenter(SDL_Window* window);
  ~SdlPresenter();
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  // Full screen shows the 800 x 600 frame at the top left of the surface,
  // as large as the screen allows, centred; a window shows the surface 1:1.
  void Present(const TDirectDrawSurface& back, bool waitVBlank, bool fullScreen);
  // Black window before the first frame.
  void Clear();
  // Window coordinates back to the surface's (through the letterbox).
  void ToClient(int windowX, int windowY, int& x, int& y) const;
  bool Accelerated() const { return renderer_ != nullptr; }

 private:
  void PlaceFrame(int surfaceWidth, int surfaceHeight, bool fullScreen);
  const void* PixelsFor(const TDirectDrawSurface& back, Uint32& format, int& pitch);
  void PresentWithRenderer(const TDirectDrawSurface& back, bool waitVBlank);
  void PresentToWindowSurface(const TDirectDrawSurface& back);

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Uint32 textureFormat_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool vsync_ = false;
  bool vsyncKnown_ = false;
  SDL_Rect source_{0, 0, 0, 0};
  SDL_Rect destination_{0, 0, 0, 0};  // window coordinates
  std::vector<uint32_t> widened_;     // indexed frames as XRGB
};

}  // namespace zerant
