#include "media/platform/sdl/sdl_presenter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/capacities.h"
#include "media/display/surface.h"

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

SDL_Rect ToSdl(const FrameRect& r) {
  return {r.x, r.y, r.w, r.h};
}

}  // namespace

SdlPresenter::SdlPresenter(SDL_Window* window, bool tryGpu) : window_(window) {
  if (tryGpu) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ && SoftwareOpenGl(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) {
    // The window's own pixel buffer, without a detour through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

SdlPresenter::~SdlPresenter() {
  if (staging_) SDL_FreeSurface(staging_);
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

// In pixels: on a high-density screen the window counts fewer points than
// the frame gets pixels.
void SdlPresenter::OutputSize(int& width, int& height) {
  width = 0;
  height = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  } else if (SDL_Surface* target = SDL_GetWindowSurface(window_)) {
    width = target->w;
    height = target->h;
  }
  if (width <= 0 || height <= 0) SDL_GetWindowSizeInPixels(window_, &width, &height);
}

void SdlPresenter::Place(int frameWidth, int frameHeight, FrameScaling scaling) {
  source_ = {0, 0, frameWidth, frameHeight};
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  OutputSize(outputWidth_, outputHeight_);
  destination_ = PlaceFrame(frameWidth, frameHeight, outputWidth_, outputHeight_, scaling);
}

void SdlPresenter::ToClient(int windowX, int windowY, int& x, int& y) const {
  if (destination_.w <= 0 || destination_.h <= 0) {
    x = windowX;
    y = windowY;
    return;
  }
  const int pixelX = PointsToPixels(windowX, windowWidth_, outputWidth_);
  const int pixelY = PointsToPixels(windowY, windowHeight_, outputHeight_);
  x = source_.x + OutputToFrame(pixelX, destination_.x, destination_.w, source_.w);
  y = source_.y + OutputToFrame(pixelY, destination_.y, destination_.h, source_.h);
}

void SdlPresenter::ToWindow(int x, int y, int& windowX, int& windowY) const {
  if (destination_.w <= 0 || destination_.h <= 0) {
    windowX = x;
    windowY = y;
    return;
  }
  const int pixelX = FrameToOutput(x - source_.x, destination_.x, destination_.w, source_.w);
  const int pixelY = FrameToOutput(y - source_.y, destination_.y, destination_.h, source_.h);
  windowX = PixelsToPoints(pixelX, windowWidth_, outputWidth_);
  windowY = PixelsToPoints(pixelY, windowHeight_, outputHeight_);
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

void SdlPresenter::Present(const TDirectDrawSurface& back, bool waitVBlank, bool fullScreen,
                           FrameScaling scaling) {
  if (back.Width() <= 0 || back.Height() <= 0) return;
  const int frameWidth = fullScreen ? std::min(back.Width(), kDisplayWidth) : back.Width();
  const int frameHeight = fullScreen ? std::min(back.Height(), kDisplayHeight) : back.Height();
  Place(frameWidth, frameHeight, scaling);
  if (renderer_) {
    PresentWithRenderer(back, waitVBlank, scaling);
  } else {
    PresentToWindowSurface(back, scaling);
  }
}

void SdlPresenter::PresentWithRenderer(const TDirectDrawSurface& back, bool waitVBlank,
                                       FrameScaling scaling) {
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
  // The upload is the one copy this path needs: the card scales from it.
  SDL_UpdateTexture(texture_, nullptr, pixels, pitch);
  SDL_SetTextureScaleMode(
      texture_, scaling == FrameScaling::Integer ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (!vsyncKnown_ || vsync_ != waitVBlank) {
    SDL_RenderSetVSync(renderer_, waitVBlank ? 1 : 0);
    vsync_ = waitVBlank;
    vsyncKnown_ = true;
  }
  const SDL_Rect source = ToSdl(source_);
  const SDL_Rect target = ToSdl(destination_);  // the renderer counts in output pixels
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, &source, &target);
  SDL_RenderPresent(renderer_);
}

// Only the letterbox is painted black: the frame covers the rest.
void SdlPresenter::FillBorders(SDL_Surface* target) const {
  const FrameRect& d = destination_;
  const SDL_Rect borders[] = {
      {0, 0, target->w, std::max(d.y, 0)},
      {0, d.y + d.h, target->w, target->h - (d.y + d.h)},
      {0, d.y, std::max(d.x, 0), d.h},
      {d.x + d.w, d.y, target->w - (d.x + d.w), d.h},
  };
  for (const SDL_Rect& border : borders) {
    if (border.w > 0 && border.h > 0) SDL_FillRect(target, &border, 0);
  }
}

// Linear filtering works between surfaces of one 32-bit format; a frame of
// another depth is brought to the window's format first.
void SdlPresenter::StretchSmooth(SDL_Surface* frame, SDL_Surface* target) {
  SDL_Rect source = ToSdl(source_);
  SDL_Rect destination = ToSdl(destination_);
  SDL_Surface* from = frame;
  if (frame->format->format != target->format->format) {
    if (!staging_ || staging_->w != source.w || staging_->h != source.h ||
        staging_->format->format != target->format->format) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, target->format->BitsPerPixel,
                                                target->format->format);
    }
    if (staging_ && SDL_BlitSurface(frame, &source, staging_, nullptr) == 0) {
      from = staging_;
      source = {0, 0, staging_->w, staging_->h};
    }
  }
  if (from->format->format != target->format->format ||
      SDL_SoftStretchLinear(from, &source, target, &destination) != 0) {
    source = ToSdl(source_);
    destination = ToSdl(destination_);
    SDL_BlitScaled(frame, &source, target, &destination);
  }
}

// No vertical-blank wait on this path: there is no display to wait for.
void SdlPresenter::PresentToWindowSurface(const TDirectDrawSurface& back, FrameScaling scaling) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  Uint32 format = 0;
  int pitch = 0;
  const void* pixels = PixelsFor(back, format, pitch);
  // The window's buffer is the one copy this path needs; the frame is only
  // described to SDL, not copied.
  SDL_Surface* frame =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), back.Width(), back.Height(),
                                         SDL_BITSPERPIXEL(format), pitch, format);
  if (!frame) return;
  FillBorders(target);
  SDL_Rect source = ToSdl(source_);
  SDL_Rect destination = ToSdl(destination_);
  if (source.w == destination.w && source.h == destination.h) {
    SDL_BlitSurface(frame, &source, target, &destination);
  } else if (scaling == FrameScaling::Integer) {
    SDL_BlitScaled(frame, &source, target, &destination);
  } else {
    StretchSmooth(frame, target);
  }
  SDL_FreeSurface(frame);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace zerant
