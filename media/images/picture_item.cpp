// One picture item: its picture, the surface built from it, the cells cut
// from that surface, and the drawing operations on one cell.
#include <algorithm>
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
  // Per pattern, whether its cell holds a pixel of the key colour: -1 not
  // yet known. A cell without one draws the same pixels unkeyed, by the
  // faster loops that skip the key test (and a copy that need not read
  // the destination).
  std::vector<int8_t> CellKeyed;
  TKeptCopies Kept;  // drawings of the surface kept ready, charged to the list's budget

  explicit Impl(TPictureBudget* budget) : Kept(budget) {}
};

TPictureCollectionItem::TPictureCollectionItem(TPictureCollection& owner)
    : owner_(owner), impl_(std::make_unique<Impl>(&owner.PictureBudget())) {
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
  std::fill(impl_->CellKeyed.begin(), impl_->CellKeyed.end(), int8_t{-1});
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
  impl_->CellKeyed.clear();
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
    const std::vector<uint32_t>& pixels = picture.Pixels(&owner_.decodeRoom_);
    surface = std::make_unique<TDirectDrawSurface>(pictureW, pictureH, owner_.SurfaceFormat());
    surface->CopyFromRGB(pixels.data(), pictureW, pictureW, pictureH, 0, 0);
    picture.ReleasePixels(&owner_.decodeRoom_);
    if (!owner_.restoringAll_) std::vector<uint32_t>().swap(owner_.decodeRoom_);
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
  impl_->CellKeyed.assign(impl_->Patterns.size(), -1);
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

// Whether a pixel of the cell has the key colour, row by row in blocks of
// 64 pixels without a branch inside a block.
template <class F>
bool CellHoldsKeyOf(const TDirectDrawSurface& surface, const TRect& cell, uint32_t key) {
  for (int y = cell.Top; y < cell.Bottom; ++y) {
    const uint8_t* row = surface.Row(y);
    for (int x = cell.Left; x < cell.Right; x += 64) {
      const int end = std::min(x + 64, cell.Right);
      bool found = false;
      for (int i = x; i < end; ++i) {
        found |= (F::Load(row + static_cast<size_t>(i) * F::kBytes) & F::kColorMask) == key;
      }
      if (found) return true;
    }
  }
  return false;
}

bool CellHoldsKey(const TDirectDrawSurface& surface, const TRect& cell) {
  const TPixelFormat& format = surface.Format();
  const uint32_t colorBits = format.BitCount >= 24 ? 0x00FFFFFFu : (1u << format.BitCount) - 1u;
  const uint32_t key = surface.ColorKey() & colorBits;
  switch (FormatKind(format)) {
    case TFormatKind::XRGB32:
      return CellHoldsKeyOf<TFormatXRGB32>(surface, cell, key);
    case TFormatKind::RGB24:
      return CellHoldsKeyOf<TFormatRGB24>(surface, cell, key);
    case TFormatKind::RGB565:
      return CellHoldsKeyOf<TFormatRGB565>(surface, cell, key);
    default:
      break;
  }
  for (int y = cell.Top; y < cell.Bottom; ++y) {
    for (int x = cell.Left; x < cell.Right; ++x) {
      if ((surface.GetPixel(x, y) & colorBits) == key) return true;
    }
  }
  return false;
}

TBlendMode AdditiveMode(int alpha) {
  return alpha >= 255 ? TBlendMode::Add : TBlendMode::ScaledAdd;
}

}  // namespace

// The source as drawn: a cell with no pixel of the key colour is drawn
// unkeyed, the same pixels by the faster loops.
TSpriteSource TPictureCollectionItem::Drawn(TSpriteSource src, int patternIndex) const {
  if (!src.Transparent || !src.Surface->HasColorKey()) return src;
  int8_t& keyed = impl_->CellKeyed[static_cast<size_t>(patternIndex)];
  if (keyed < 0) keyed = CellHoldsKey(*src.Surface, src.Cell) ? 1 : 0;
  src.Transparent = keyed != 0;
  return src;
}

void TPictureCollectionItem::Draw(TDirectDrawSurface& dest, int x, int y, int patternIndex) {
  TSpriteSource src;
  if (!SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns, patternIndex,
                Transparent, src)) {
    return;
  }
  CopyCell(dest, Drawn(src, patternIndex), x, y);
}

void TPictureCollectionItem::DrawAdditive(TDirectDrawSurface& dest, const TRect& destRect,
                                          int patternIndex, int alpha) {
  TSpriteSource src;
  if (alpha <= 0 || !SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns,
                              patternIndex, Transparent, src)) {
    return;
  }
  src = Drawn(src, patternIndex);
  const TBlend blend = BlendFor(dest, AdditiveMode(alpha), alpha);
  // Flashes and glows repeat with the same picture, size and alpha.
  if (impl_->Kept.DrawScaled(dest, src, patternIndex, destRect, blend)) return;
  RenderRect(dest, src, destRect, blend);
}

void TPictureCollectionItem::DrawSubtractive(TDirectDrawSurface& dest, const TRect& destRect,
                                             int patternIndex, int alpha) {
  TSpriteSource src;
  if (alpha <= 0 || !SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns,
                              patternIndex, Transparent, src)) {
    return;
  }
  src = Drawn(src, patternIndex);
  const TBlendMode mode = alpha >= 255 ? TBlendMode::Subtract : TBlendMode::ScaledSubtract;
  const TBlend blend = BlendFor(dest, mode, alpha);
  // The darkening repeats every frame with the same picture, size and alpha.
  if (impl_->Kept.DrawScaled(dest, src, patternIndex, destRect, blend)) return;
  RenderRect(dest, src, destRect, blend);
}

// Turned sprites come back at the same angles frame after frame (a
// meteorite spins through its 256, a pickup keeps one): each angle is
// turned once and kept.
void TPictureCollectionItem::DrawTurned(TDirectDrawSurface& dest, int x, int y, int width,
                                        int height, int patternIndex, double centerX,
                                        double centerY, int angle, const TBlend& blend) {
  TSpriteSource src;
  if (!SourceOf(impl_->Initialized, impl_->Surface.get(), impl_->Patterns, patternIndex,
                Transparent, src)) {
    return;
  }
  if (impl_->Kept.DrawTurned(dest, src, patternIndex, x, y, width, height, centerX, centerY, angle,
                             blend)) {
    return;
  }
  RenderRotated(dest, Drawn(src, patternIndex), x, y, width, height, centerX, centerY, angle,
                blend);
}

void TPictureCollectionItem::DrawRotated(TDirectDrawSurface& dest, int x, int y, int width,
                                         int height, int patternIndex, double centerX,
                                         double centerY, int angle) {
  DrawTurned(dest, x, y, width, height, patternIndex, centerX, centerY, angle,
             BlendFor(dest, TBlendMode::Copy, 255));
}

void TPictureCollectionItem::DrawRotatedAdditive(TDirectDrawSurface& dest, int x, int y, int width,
                                                 int height, int patternIndex, double centerX,
                                                 double centerY, int angle, int alpha) {
  if (alpha <= 0) return;
  DrawTurned(dest, x, y, width, height, patternIndex, centerX, centerY, angle,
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
  RenderWaved(dest, Drawn(src, patternIndex), x, y, width, height, amplitude, length, phase,
              BlendFor(dest, mode, alpha));
}

}  // namespace zerant
