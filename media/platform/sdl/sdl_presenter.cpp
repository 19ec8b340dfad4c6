#include "media/platform/sdl/sdl_presenter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/capacities.h"
#include "media/display/surface.h"
#include "media/platform/sdl/server_window_size.h"

namespace zerant {

namespace {

// True when the renderer draws with OpenGL done on the processor: every
// frame would then be scaled and composed in software at a high cost.
// `name` gets the renderer's name (OpenGL's own where it says).
bool SoftwareOpenGl(SDL_Renderer* renderer, std::string& name) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  name = info.name ? info.name : "";
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  if (!text) return false;
  const std::string glRenderer = reinterpret_cast<const char*>(text);
  name += " (" + glRenderer + ")";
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
    std::string name;
    if (renderer_ && SoftwareOpenGl(renderer_, name)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      refusedRenderer_ = name;
    }
  }
  if (renderer_) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr) {
      rendererCountsFromBottom_ = std::string(info.name).rfind("opengl", 0) == 0;
    }
  } else {
    // The window's own pixel buffer, without a detour through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

SdlPresenter::~SdlPresenter() {
  if (staging_) SDL_FreeSurface(staging_);
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::string SdlPresenter::PathDescription() const {
  if (renderer_) {
    SDL_RendererInfo info;
    const std::string name =
        SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
    return "the graphics card draws the frame (SDL renderer " + name + ")";
  }
  std::string text = std::string("the processor draws the frame into the window's own buffer (") +
                     SimdLevelName(BestSimdLevel()) + " loops)";
  if (!refusedRenderer_.empty()) {
    text += "; the renderer " + refusedRenderer_ + " was turned down as software";
  }
  return text;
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
    shownValid_ = false;
    SDL_UpdateWindowSurface(window_);
  }
}

// In pixels: on a high-density screen the window counts fewer points than
// the frame gets pixels. Where the display server is asked, its size wins
// over SDL's (only the part of SDL's area inside the real window shows).
void SdlPresenter::MeasureOutput() {
  int width = 0;
  int height = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  } else if (SDL_Surface* target = SDL_GetWindowSurface(window_)) {
    width = target->w;
    height = target->h;
  }
  if (width <= 0 || height <= 0) SDL_GetWindowSizeInPixels(window_, &width, &height);
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  outputWidth_ = width;
  outputHeight_ = height;
  believedHeight_ = height;
  int realWidth = 0;
  int realHeight = 0;
  if (ServerWindowSize(window_, realWidth, realHeight)) {
    // X11 counts points and pixels alike.
    outputWidth_ = std::min(width, realWidth);
    outputHeight_ = std::min(height, realHeight);
    windowWidth_ = outputWidth_;
    windowHeight_ = outputHeight_;
  }
}

void SdlPresenter::Place(int frameWidth, int frameHeight, FrameScaling scaling) {
  source_ = {0, 0, frameWidth, frameHeight};
  MeasureOutput();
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

SDL_Texture* SdlPresenter::SharpTexture(int prescale, SDL_Rect& source) {
  const int width = source_.w * prescale;
  const int height = source_.h * prescale;
  if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
  if (!enlarged_ || enlargedWidth_ != width || enlargedHeight_ != height) {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
    enlargedWidth_ = width;
    enlargedHeight_ = height;
    if (!enlarged_) return nullptr;
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  if (SDL_SetRenderTarget(renderer_, enlarged_) != 0) return nullptr;
  SDL_RenderCopy(renderer_, texture_, &source, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  source = {0, 0, width, height};
  return enlarged_;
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
  SDL_Rect source = ToSdl(source_);
  SDL_Texture* shown = texture_;
  const int prescale = SharpPrescale(source_.w, source_.h, destination_);
  const bool whole =
      destination_.w == source_.w * prescale && destination_.h == source_.h * prescale;
  if (scaling == FrameScaling::Integer || (scaling == FrameScaling::Sharp && whole)) {
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  } else if (scaling == FrameScaling::Sharp && prescale > 1) {
    shown = SharpTexture(prescale, source);
    if (!shown) {  // no render targets: plain filtering still fills the window
      shown = texture_;
      SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }
  } else {
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  if (!vsyncKnown_ || vsync_ != waitVBlank) {
    SDL_RenderSetVSync(renderer_, waitVBlank ? 1 : 0);
    vsync_ = waitVBlank;
    vsyncKnown_ = true;
  }
  SDL_Rect target = ToSdl(destination_);  // the renderer counts in output pixels
  if (rendererCountsFromBottom_) target.y += believedHeight_ - outputHeight_;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, &source, &target);
  SDL_RenderPresent(renderer_);
}

// Only the letterbox is painted black: the frame covers the rest. A window
// buffer keeps what was drawn in it, so the borders are painted once per
// buffer and layout: SDL makes a new surface whenever the window's size
// changes, and a new surface does not carry our mark in its user data.
void SdlPresenter::FillBorders(SDL_Surface* target) {
  const FrameRect& d = destination_;
  const int width = std::min(outputWidth_, target->w);
  const int height = std::min(outputHeight_, target->h);
  if (target->userdata == this && bordersFor_ == d && bordersWidth_ == width &&
      bordersHeight_ == height) {
    return;
  }
  const SDL_Rect borders[] = {
      {0, 0, width, std::max(d.y, 0)},
      {0, d.y + d.h, width, height - (d.y + d.h)},
      {0, d.y, std::max(d.x, 0), d.h},
      {d.x + d.w, d.y, width - (d.x + d.w), d.h},
  };
  for (const SDL_Rect& border : borders) {
    if (border.w > 0 && border.h > 0) SDL_FillRect(target, &border, 0);
  }
  target->userdata = this;
  bordersFor_ = d;
  bordersWidth_ = width;
  bordersHeight_ = height;
}

// The frame enlarged by our own loops (sharp_stretch.h), straight from the
// frame's pixels into the window's buffer: for frames of four bytes
// (XRGB) or three (B, G, R) into a buffer of XRGB. False for any other pair
// of formats, and for an integer layout that is not a whole multiple (a
// window smaller than the frame), which SDL's own blits keep.
//
// The buffer keeps what was written into it (sameBuffer: it is the one we
// wrote before, not a new one SDL made after a resize): of a frame laid out
// as the last one, only the band from the first to the last changed row is
// written again, and nothing when no row changed (a menu waiting).
bool SdlPresenter::StretchDirect(const void* pixels, Uint32 format, int pitch, SDL_Surface* target,
                                 bool sameBuffer, FrameScaling scaling) {
  StretchSource from = StretchSource::XRGB32;
  if (format == SDL_PIXELFORMAT_BGR24) {
    from = StretchSource::BGR24;
  } else if (format != SDL_PIXELFORMAT_RGB888) {
    return false;
  }
  if (target->format->format != SDL_PIXELFORMAT_RGB888) return false;
  const FrameRect& s = source_;
  const FrameRect& d = destination_;
  int prescale = 1;
  if (d.w != s.w || d.h != s.h) {
    if (scaling == FrameScaling::Integer) {
      prescale = d.w / s.w;
      if (d.w != s.w * prescale || d.h != s.h * prescale) return false;
    } else if (scaling == FrameScaling::Sharp) {
      prescale = SharpPrescale(s.w, s.h, d);
    }
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
    shownValid_ = false;
    return true;
  }
  const int bytes = from == StretchSource::BGR24 ? 3 : 4;
  const auto* first = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(s.y) * pitch +
                      static_cast<size_t>(s.x) * bytes;
  auto* out = static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(d.y) * target->pitch +
              static_cast<size_t>(d.x) * 4;
  const size_t rowBytes = static_cast<size_t>(s.w) * bytes;
  auto frameRow = [&](int y) { return first + static_cast<size_t>(y) * pitch; };
  auto shownRow = [&](int y) { return shownRows_.data() + static_cast<size_t>(y) * rowBytes; };
  const ShownFrame layout{target->pixels, target->pitch, format, s, d, prescale};
  int top = 0;
  int bottom = s.h - 1;
  const bool compared = sameBuffer && shownValid_ && shown_ == layout;
  if (compared) {
    while (top <= bottom && std::memcmp(frameRow(top), shownRow(top), rowBytes) == 0) ++top;
    while (bottom > top && std::memcmp(frameRow(bottom), shownRow(bottom), rowBytes) == 0) {
      --bottom;
    }
  }
  // A frame changed from its first row to its last (a flight) is likely
  // followed by more of them: the next few are enlarged whole without
  // keeping their rows (the copy would be wasted), then the comparison is
  // tried again.
  bool keep = true;
  if (top <= bottom) {
    keep = untrackedFrames_ == 0;
    if (!keep) --untrackedFrames_;
    stretch_.Stretch(first, pitch, s.w, s.h, out, target->pitch, d.w, d.h, prescale, from, top,
                     bottom);
    if (keep) {
      shownRows_.resize(rowBytes * static_cast<size_t>(s.h));
      for (int y = top; y <= bottom; ++y) std::memcpy(shownRow(y), frameRow(y), rowBytes);
    }
    if (compared && top == 0 && bottom == s.h - 1) untrackedFrames_ = kUntrackedAfterWholeChange;
  }
  shown_ = layout;
  shownValid_ = keep;
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

// Filtering works on 32-bit pixels of the window's own channel order; a
// frame of another format is brought to it first. A window of another depth
// gets the frame enlarged without filtering.
void SdlPresenter::StretchFiltered(SDL_Surface* frame, SDL_Surface* target, int prescale) {
  SDL_Rect source = ToSdl(source_);
  SDL_Rect destination = ToSdl(destination_);
  SDL_Surface* from = frame;
  if (target->format->BytesPerPixel != 4) {
    SDL_BlitScaled(frame, &source, target, &destination);
    return;
  }
  if (frame->format->format != target->format->format) {
    if (!staging_ || staging_->w != source.w || staging_->h != source.h ||
        staging_->format->format != target->format->format) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, target->format->BitsPerPixel,
                                                target->format->format);
    }
    if (!staging_ || SDL_BlitSurface(frame, &source, staging_, nullptr) != 0) {
      SDL_BlitScaled(frame, &source, target, &destination);
      return;
    }
    from = staging_;
    source = {0, 0, staging_->w, staging_->h};
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const auto* pixels = static_cast<const uint8_t*>(from->pixels) +
                       static_cast<size_t>(source.y) * from->pitch + source.x * 4;
  auto* out = static_cast<uint8_t*>(target->pixels) +
              static_cast<size_t>(destination.y) * target->pitch + destination.x * 4;
  stretch_.Stretch(pixels, from->pitch, source.w, source.h, out, target->pitch, destination.w,
                   destination.h, prescale);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

// No vertical-blank wait on this path: there is no display to wait for.
void SdlPresenter::PresentToWindowSurface(const TDirectDrawSurface& back, FrameScaling scaling) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  Uint32 format = 0;
  int pitch = 0;
  const void* pixels = PixelsFor(back, format, pitch);
  const bool sameBuffer = target->userdata == this;  // before FillBorders marks it
  FillBorders(target);
  // The window's buffer is the one copy this path needs: the frame is read
  // where it is, row by row, and written there once.
  if (!StretchDirect(pixels, format, pitch, target, sameBuffer, scaling)) {
    shownValid_ = false;  // SDL's blits write the frame below
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), back.Width(), back.Height(),
                                           SDL_BITSPERPIXEL(format), pitch, format);
    if (!frame) return;
    SDL_Rect source = ToSdl(source_);
    SDL_Rect destination = ToSdl(destination_);
    if (source.w == destination.w && source.h == destination.h) {
      SDL_BlitSurface(frame, &source, target, &destination);
    } else if (scaling == FrameScaling::Integer) {
      SDL_BlitScaled(frame, &source, target, &destination);
    } else {
      const int prescale =
          scaling == FrameScaling::Sharp ? SharpPrescale(source_.w, source_.h, destination_) : 1;
      StretchFiltered(frame, target, prescale);
    }
    SDL_FreeSurface(frame);
  }
  // Only what the real window shows goes to the display server.
  const SDL_Rect shown{0, 0, std::min(outputWidth_, target->w), std::min(outputHeight_, target->h)};
  SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
}

}  // namespace zerant
