#include "media/platform/sdl/sdl_presenter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "media/display/surface.h"
#include "shell/capacities.h"

namespace zerant {

namespace {

// True when the renderer draws with OpenGL done on the processor: every
// frame would then be scaled and composed in software at a high cost.
bool SoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  const std::string name = info.name ? info.name : "";
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  if (!text) return false;
  const std::string glRenderer = reinterpret_cast<const char*>(text);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (glRenderer.find(soft) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

SdlPresenter::SdlPresenter(SDL_Window* window) : window_(window) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ && SoftwareOpenGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (!renderer_) {
    // The window's own pixel buffer, without a detour through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

SdlPresenter::~SdlPresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlPresenter::Clear() {
  if (renderer_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return;
  }
  if (SDL_Surface* target = SDL_GetWindowSurface(window_)) {
    SDL_FillRect(target, nullptr, 0);
    SDL_UpdateWindowSurface(window_);
  }
}

void SdlPresenter::ToClient(int windowX, int windowY, int& x, int& y) const {
  if (destination_.w <= 0 || destination_.h <= 0) {
    x = windowX;
    y = windowY;
    return;
  }
  x = source_.x + (windowX - destination_.x) * source_.w / destination_.w;
  y = source_.y + (windowY - destination_.y) * source_.h / destination_.h;
}

void SdlPresenter::PlaceFrame(int surfaceWidth, int surfaceHeight, bool fullScreen) {
  if (!fullScreen) {
    source_ = {0, 0, surfaceWidth, surfaceHeight};
    destination_ = source_;
    return;
  }
  source_ = {0, 0, std::min(surfaceWidth, kDisplayWidth), std::min(surfaceHeight, kDisplayHeight)};
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0 || source_.w <= 0 || source_.h <= 0) {
    destination_ = source_;
    return;
  }
  int width = windowWidth;
  int height = static_cast<int>(static_cast<int64_t>(windowWidth) * source_.h / source_.w);
  if (height > windowHeight) {
    height = windowHeight;
    width = static_cast<int>(static_cast<int64_t>(windowHeight) * source_.w / source_.h);
  }
  destination_ = {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

// The surface's pixels in a layout SDL knows; only indexed frames need a
// copy, widened through the fixed palette.
const void* SdlPresenter::PixelsFor(const TDirectDrawSurface& back, Uint32& format, int& pitch) {
  const TPixelFormat& f = back.Format();
  pitch = back.Pitch();
  if (f == TPixelFormat::ForBitCount(32)) {
    format = SDL_PIXELFORMAT_RGB888;  // XRGB
    return back.Bits();
  }
  if (f == TPixelFormat::ForBitCount(16)) {
    format = SDL_PIXELFORMAT_RGB565;
    return back.Bits();
  }
  if (f == TPixelFormat::ForBitCount(24)) {
    format = SDL_PIXELFORMAT_BGR24;  // bytes B, G, R
    return back.Bits();
  }
  widened_.resize(static_cast<size_t>(back.Width()) * back.Height());
  for (int y = 0; y < back.Height(); ++y) {
    uint32_t* row = widened_.data() + static_cast<size_t>(y) * back.Width();
    for (int x = 0; x < back.Width(); ++x) row[x] = back.RGBFromNative(back.GetPixel(x, y));
  }
  format = SDL_PIXELFORMAT_RGB888;
  pitch = back.Width() * 4;
  return widened_.data();
}

void SdlPresenter::Present(const TDirectDrawSurface& back, bool waitVBlank, bool fullScreen) {
  if (back.Width() <= 0 || back.Height() <= 0) return;
  PlaceFrame(back.Width(), back.Height(), fullScreen);
  if (renderer_) {
    PresentWithRenderer(back, waitVBlank);
  } else {
    PresentToWindowSurface(back);
  }
}

void SdlPresenter::PresentWithRenderer(const TDirectDrawSurface& back, bool waitVBlank) {
  Uint32 format = 0;
  int pitch = 0;
  const void* pixels = PixelsFor(back, format, pitch);
  if (!texture_ || textureFormat_ != format || textureWidth_ != back.Width() ||
      textureHeight_ != back.Height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, back.Width(),
                                 back.Height());
    if (!texture_) return;
    textureFormat_ = format;
    textureWidth_ = back.Width();
    textureHeight_ = back.Height();
  }
  SDL_UpdateTexture(texture_, nullptr, pixels, pitch);
  if (!vsyncKnown_ || vsync_ != waitVBlank) {
    SDL_RenderSetVSync(renderer_, waitVBlank ? 1 : 0);
    vsync_ = waitVBlank;
    vsyncKnown_ = true;
  }
  // The renderer may count in real pixels on a high-density screen.
  int outputWidth = 0;
  int outputHeight = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_Rect target = destination_;
  if (windowWidth > 0 && windowHeight > 0 &&
      (outputWidth != windowWidth || outputHeight != windowHeight)) {
    target.x = target.x * outputWidth / windowWidth;
    target.w = target.w * outputWidth / windowWidth;
    target.y = target.y * outputHeight / windowHeight;
    target.h = target.h * outputHeight / windowHeight;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, &source_, &target);
  SDL_RenderPresent(renderer_);
}

// No vertical-blank wait on this path: there is no display to wait for.
void SdlPresenter::PresentToWindowSurface(const TDirectDrawSurface& back) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  Uint32 format = 0;
  int pitch = 0;
  const void* pixels = PixelsFor(back, format, pitch);
  SDL_Surface* frame =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), back.Width(), back.Height(),
                                         SDL_BITSPERPIXEL(format), pitch, format);
  if (!frame) return;
  const bool fills = destination_.x <= 0 && destination_.y <= 0 && destination_.w >= target->w &&
                     destination_.h >= target->h;
  if (!fills) SDL_FillRect(target, nullptr, 0);
  SDL_Rect source = source_;
  SDL_Rect destination = destination_;
  if (source.w == destination.w && source.h == destination.h) {
    SDL_BlitSurface(frame, &source, target, &destination);
  } else {
    SDL_BlitScaled(frame, &source, target, &destination);
  }
  SDL_FreeSurface(frame);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace zerant
