// One picture item: its picture, the surface built from it, the cells cut
// from that surface, and the drawing operations on one cell.
#include <memory>

#include "media/decode/picture.h"
#include "media/images/image_list.h"
#include "media/images/kept_copies.h"
#include "media/images/sprite_renderer.h"

namespace zerant {

struct TPictureCollectionItem::Impl {
  TPicture Picture;
  bool Initialized = false;
  // System-memory surfaces: the whole picture on one surface, in the display
  // back surface's format.
  std::unique_ptr<TDirectDrawSurface> Surface;
  uint64_t SurfaceVersion = 0;  // the picture's version the surface was made from
  std::vector<TRect> Patterns;  // numbered row by row
  TKeptCopies Kept;             // drawings of the surface kept ready
};

TPictureCollectionItem::TPictureCollectionItem(TPictureCollection& owner)
    : owner_(owner), impl_(std::make_unique<Impl>()) {
  owner_.Chain(this);
}

TPictureCollectionItem::~TPictureCollectionItem() {
  owner_.Unchain(this);
}

void TPictureCollectionItem::SetName(const std::string& name) {
  if (name == name_) return;
  owner_.Unchain(this);
  name_ = name;
  owner_.Chain(this);
}

void TPictureCollectionItem::SetTransparentColor(TColor color) {
  transparentColor_ = color;
  impl_->Kept.Clear();
  if (impl_->Surface) impl_->Surface->SetColorKey(impl_->Surface->NativeFromColor(color));
}

TPicture& TPictureCollectionItem::Picture() {
  return impl_->Picture;
}
const TPicture& TPictureCollectionItem::Picture() const {
  return impl_->Picture;
}

int TPictureCollectionItem::Width() const {
  return PatternWidth > 0 ? PatternWidth : impl_->Picture.Width();
}

int TPictureCollectionItem::Height() const {
  return PatternHeight > 0 ? PatternHeight : impl_->Picture.Height();
}

int TPictureCollectionItem::PatternCount() const {
  return static_cast<int>(impl_->Patterns.size());
}

TRect TPictureCollectionItem::PatternRect(int patternIndex) const {
  if (patternIndex < 0 || patternIndex >= PatternCount()) return {};
  return impl_->Patterns[static_cast<size_t>(patternIndex)];
}

const TDirectDrawSurface* TPictureCollectionItem::Surface() const {
  return impl_->Surface.get();
}

bool TPictureCollectionItem::Initialized() const {
  return impl_->Initialized;
}

void TPictureCollectionItem::Initialize() {
  FreeSurfaces();
  impl_->Initialized = true;
}

void TPictureCollectionItem::Finalize() {
  FreeSurfaces();
  impl_->Initialized = false;
}

void TPictureCollectionItem::FreeSurfaces() {
  impl_->Patterns.clear();
  impl_->Kept.Clear();
  impl_->Surface.reset();
}

void TPictureCollectionItem::Restore() {
  if (!impl_->Initialized) {
    if (!owner_.Initialized()) return;
    Initialize();
  }
  TPicture& picture = impl_->Picture;
  // A surface made from this very picture in this format is kept: a load
  // pass restores every item loaded before it, and each picture is
  // converted once.
  const bool current = impl_->Surface && impl_->SurfaceVersion == picture.Version() &&
                       impl_->Surface->Format() == owner_.SurfaceFormat();
  std::unique_ptr<TDirectDrawSurface> surface;
  if (current) surface = std::move(impl_->Surface);
  FreeSurfaces();
  // An empty picture (an empty JPEG file) has nothing to put on a surface.
  if (picture.Empty()) return;
  const int pictureW = picture.Width();
  const int pictureH = picture.Height();
  if (!surface) {
    const std::vector<uint32_t>& pixels = picture.Pixels();
    surface = std::make_unique<TDirectDrawSurface>(pictureW, pictureH, owner_.SurfaceFormat());
    surface->CopyFromRGB(pixels.data(), pictureW, pictureW, pictureH, 0, 0);
  }
  // The key goes through the same conversion as the pixels, so a pixel stored
  // in the key colour is keyed out at every depth.
  surface->SetColorKey(surface->NativeFromColor(transparentColor_));

  std::vector<TRect> patterns;
  const int w = Width();
  const int h = Height();
  if (w == pictureW && h == pictureH) {
    patterns.push_back({0, 0, pictureW, pictureH});
  } else {
    const int cellW = w + SkipWidth;
    const int cellH = h + SkipHeight;
    // A gap that swallows the whole cell leaves no cells at all.
    if (cellW > 0 && cellH > 0) {
      const int columns = (pictureW + SkipWidth) / cellW;
      const int rows = (pictureH + SkipHeight) / cellH;
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
          patterns.push_back({cellW * c, cellH * r, cellW * c + w, cellH * r + h});
        }
      }
    }
  }
  impl_->Surface = std::move(surface);
  impl_->SurfaceVersion = picture.Version();
  impl_->Patterns = std::move(patterns);
}

namespace {

bool SourceOf(bool initialized, const TDirectDrawSurface* surface,
              const std::vector<TRect>& patterns, int patternIndex, bool transparent,
              TSpriteSource& out) {
  if (!initialized || !surface || patternIndex < 0 ||
      patternIndex >= static_cast<int>(patterns.size())) {
    return false;
  }
  out = {surface, patterns[static_cast<size_t>(patternIndex)], transparent};
  return true;
}

TBlendMode AdditiveMode(int alpha) {
  return alpha >= 255 ? TBlendMode::Add : TBlendMode::ScaledAdd;
}

}  // namespace

void TPictureCollectionItem::Draw(TDirectDrawSurface& dest, int x, int y, int patternIndex) {
  TSpriteSource src;
  if (!SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns, patternIndex,
                Transparent, src)) {
    return;
  }
  CopyCell(dest, src, x, y);
}

void TPictureCollectionItem::DrawAdditive(TDirectDrawSurface& dest, const TRect& destRect,
                                          int patternIndex, int alpha) {
  TSpriteSource src;
  if (alpha <= 0 || !SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns,
                              patternIndex, Transparent, src)) {
    return;
  }
  RenderRect(dest, src, destRect, BlendFor(dest, AdditiveMode(alpha), alpha));
}

void TPictureCollectionItem::DrawSubtractive(TDirectDrawSurface& dest, const TRect& destRect,
                                             int patternIndex, int alpha) {
  TSpriteSource src;
  if (alpha <= 0 || !SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns,
                              patternIndex, Transparent, src)) {
    return;
  }
  const TBlendMode mode = alpha >= 255 ? TBlendMode::Subtract : TBlendMode::ScaledSubtract;
  // The darkening repeats every frame with the same picture, size and alpha.
  if (mode == TBlendMode::ScaledSubtract &&
      impl_->Kept.DrawScaledSubtract(dest, src, patternIndex, destRect, alpha)) {
    return;
  }
  RenderRect(dest, src, destRect, BlendFor(dest, mode, alpha));
}

void TPictureCollectionItem::DrawRotated(TDirectDrawSurface& dest, int x, int y, int width,
                                         int height, int patternIndex, double centerX,
                                         double centerY, int angle) {
  TSpriteSource src;
  if (!SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns, patternIndex,
                Transparent, src)) {
    return;
  }
  RenderRotated(dest, src, x, y, width, height, centerX, centerY, angle,
                BlendFor(dest, TBlendMode::Copy, 255));
}

void TPictureCollectionItem::DrawRotatedStill(TDirectDrawSurface& dest, int x, int y, int width,
                                              int height, int patternIndex, double centerX,
                                              double centerY, int angle) {
  TSpriteSource src;
  if (!SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns, patternIndex,
                Transparent, src)) {
    return;
  }
  if (impl_->Kept.DrawTurned(dest, src, patternIndex, x, y, width, height, centerX, centerY,
                             angle)) {
    return;
  }
  RenderRotated(dest, src, x, y, width, height, centerX, centerY, angle,
                BlendFor(dest, TBlendMode::Copy, 255));
}

void TPictureCollectionItem::DrawRotatedAdditive(TDirectDrawSurface& dest, int x, int y, int width,
                                                 int height, int patternIndex, double centerX,
                                                 double centerY, int angle, int alpha) {
  TSpriteSource src;
  if (alpha <= 0 || !SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns,
                              patternIndex, Transparent, src)) {
    return;
  }
  RenderRotated(dest, src, x, y, width, height, centerX, centerY, angle,
                BlendFor(dest, AdditiveMode(alpha), alpha));
}

void TPictureCollectionItem::DrawWaved(TDirectDrawSurface& dest, int x, int y, int width,
                                       int height, int patternIndex, int amplitude, int length,
                                       int phase, int alpha) {
  TSpriteSource src;
  if (alpha <= 0 || !SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns,
                              patternIndex, Transparent, src)) {
    return;
  }
  const TBlendMode mode = alpha < 255 ? TBlendMode::Blend : TBlendMode::Copy;
  RenderWaved(dest, src, x, y, width, height, amplitude, length, phase,
              BlendFor(dest, mode, alpha));
}

}  // namespace zerant
