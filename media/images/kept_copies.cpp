#include "media/images/kept_copies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/capacities.h"

namespace zerant {

namespace {

constexpr int64_t kOne = 65536;  // 1.0 in 16.16, as the renderer steps

// The colour bits of a pixel of the format (all but the unused top byte of
// 32-bit pixels).
uint32_t ColorBitsOf(const TPixelFormat& format) {
  return format.BitCount >= 24 ? 0x00FFFFFFu : (1u << format.BitCount) - 1u;
}

// The renderer draws nothing from a cell outside its surface; neither is it kept.
bool CellInside(const TSpriteSource& src) {
  const TRect& c = src.Cell;
  return src.Surface && c.Left >= 0 && c.Top >= 0 && c.Left < c.Right && c.Top < c.Bottom &&
         c.Right <= src.Surface->Width() && c.Bottom <= src.Surface->Height();
}

bool FitsInt(int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

struct TKeptCopies::TTurned {
  int Pattern, Width, Height, Angle;
  double CenterX, CenterY;
  TTurnedBox Box;
  std::unique_ptr<TDirectDrawSurface> Surface;  // null: nothing to draw
};

struct TKeptCopies::TScaled {
  int Pattern, Width, Height, Alpha;
  bool Keyed;
  // Null when a see-through pixel of the picture falls inside: the direct
  // drawing must skip it, which a plain subtraction cannot.
  std::unique_ptr<TDirectDrawSurface> Surface;
};

TKeptCopies::TKeptCopies(TPictureBudget* budget) : budget_(budget) {}

TKeptCopies::~TKeptCopies() {
  RefundAll();
}

void TKeptCopies::Clear() {
  turned_.clear();
  scaled_.reset();
  RefundAll();
}

void TKeptCopies::RefundAll() {
  if (budget_) budget_->Refund(charged_);
  charged_ = 0;
}

void TKeptCopies::GiveBack(const TDirectDrawSurface& copy) {
  const int64_t bytes = int64_t{copy.Width()} * copy.Height() * 4;
  if (budget_) budget_->Refund(bytes);
  charged_ -= bytes;
}

std::unique_ptr<TDirectDrawSurface> TKeptCopies::NewCopy(int width, int height,
                                                         const TPixelFormat& format) {
  // Charged as four bytes a pixel, as the budget counts every surface.
  const int64_t bytes = int64_t{width} * height * 4;
  if (budget_ && !budget_->TryCharge(bytes)) return nullptr;
  charged_ += bytes;
  return std::make_unique<TDirectDrawSurface>(width, height, format);
}

bool TKeptCopies::DrawTurned(TDirectDrawSurface& dest, const TSpriteSource& src, int patternIndex,
                             int x, int y, int width, int height, double centerX, double centerY,
                             int angle) {
  // The kept copy marks the pixels not drawn with the key, so only keyed
  // drawings in the source's own format can be kept.
  if (!CellInside(src)) return false;
  const TDirectDrawSurface& from = *src.Surface;
  if (!src.Transparent || !from.HasColorKey() || dest.Format() != from.Format() ||
      FormatKind(dest.Format()) == TFormatKind::Other || width <= 0 || height <= 0 ||
      std::isnan(centerX) || std::isnan(centerY)) {
    return false;
  }
  angle &= 255;
  TTurned* kept = nullptr;
  for (TTurned& t : turned_) {
    if (t.Pattern == patternIndex && t.Width == width && t.Height == height && t.Angle == angle &&
        t.CenterX == centerX && t.CenterY == centerY) {
      kept = &t;
      break;
    }
  }
  if (!kept) {
    const TTurnedBox box = TurnedBox(width, height, centerX, centerY, angle);
    const int64_t w = box.MaxX - box.MinX, h = box.MaxY - box.MinY;
    // A far centre can put the box's corner past an int however small the box.
    if (w > kMaxKeptTurnSide || h > kMaxKeptTurnSide || !FitsInt(-box.MinX) ||
        !FitsInt(-box.MinY) || static_cast<int>(turned_.size()) >= kKeptTurnsPerPicture) {
      return false;
    }
    std::unique_ptr<TDirectDrawSurface> surface;
    if (w > 0 && h > 0) {
      surface = NewCopy(static_cast<int>(w), static_cast<int>(h), from.Format());
      if (!surface) return false;  // no room left: drawn directly
      const uint32_t key = from.ColorKey() & ColorBitsOf(from.Format());
      surface->Fill(key);
      surface->SetColorKey(key);
      // The same drawing with its box at the copy's origin: pixels depend on
      // the position only by that shift.
      RenderRotated(*surface, src, static_cast<int>(-box.MinX), static_cast<int>(-box.MinY), width,
                    height, centerX, centerY, angle, {TBlendMode::Copy, 255});
    }
    turned_.push_back(
        {patternIndex, width, height, angle, centerX, centerY, box, std::move(surface)});
    kept = &turned_.back();
  }
  if (!kept->Surface) return true;
  const int64_t left = int64_t{x} + kept->Box.MinX, top = int64_t{y} + kept->Box.MinY;
  if (!FitsInt(left) || !FitsInt(top)) {
    // Far off the surface: the direct drawing clips in 64 bits.
    RenderRotated(dest, src, x, y, width, height, centerX, centerY, angle, {TBlendMode::Copy, 255});
    return true;
  }
  const TSpriteSource copy{
      kept->Surface.get(), {0, 0, kept->Surface->Width(), kept->Surface->Height()}, true};
  CopyCell(dest, copy, static_cast<int>(left), static_cast<int>(top));
  return true;
}

bool TKeptCopies::DrawScaledSubtract(TDirectDrawSurface& dest, const TSpriteSource& src,
                                     int patternIndex, const TRect& destRect, int alpha) {
  // Only 32-bit pixels: there (d - s * a div 256) is a plain per-byte
  // subtraction of the kept product; short channels truncate differently.
  if (!CellInside(src)) return false;
  const TDirectDrawSurface& from = *src.Surface;
  if (FormatKind(dest.Format()) != TFormatKind::XRGB32 || dest.Format() != from.Format()) {
    return false;
  }
  const int64_t destW = int64_t{destRect.Right} - destRect.Left;
  const int64_t destH = int64_t{destRect.Bottom} - destRect.Top;
  if (destW <= 0 || destH <= 0 || destW > kMaxKeptScaledPixels || destH > kMaxKeptScaledPixels ||
      destW * destH > kMaxKeptScaledPixels) {
    return false;
  }
  alpha = std::clamp(alpha, 0, 255);
  const bool keyed = src.Transparent && from.HasColorKey();
  if (!scaled_ || scaled_->Keyed != keyed || scaled_->Pattern != patternIndex ||
      scaled_->Width != destW || scaled_->Height != destH || scaled_->Alpha != alpha) {
    if (scaled_ && scaled_->Surface) GiveBack(*scaled_->Surface);
    auto surface = NewCopy(static_cast<int>(destW), static_cast<int>(destH), from.Format());
    if (!surface) {
      scaled_.reset();
      return false;  // no room left: drawn directly
    }
    scaled_ = std::make_unique<TScaled>(TScaled{patternIndex, static_cast<int>(destW),
                                                static_cast<int>(destH), alpha, keyed, nullptr});
    // The source pixel of each destination pixel, stepped as the renderer
    // steps: 16.16 from the cell's corner.
    const TRect& cell = src.Cell;
    const int64_t du = (int64_t{cell.Right} - cell.Left) * kOne / destW;
    const int64_t dv = (int64_t{cell.Bottom} - cell.Top) * kOne / destH;
    const uint32_t key = from.ColorKey() & 0x00FFFFFF;
    int64_t v = cell.Top * kOne;
    for (int j = 0; j < destH; ++j, v += dv) {
      const uint8_t* row = from.Row(static_cast<int>(v >> 16));
      uint8_t* out = surface->Row(j);
      int64_t u = cell.Left * kOne;
      for (int i = 0; i < destW; ++i, u += du) {
        uint32_t s;
        std::memcpy(&s, row + (u >> 16) * 4, 4);
        s &= 0x00FFFFFF;
        if (keyed && s == key) {  // kept as unusable
          GiveBack(*surface);
          return false;
        }
        const uint32_t r = (((s >> 16) & 0xFF) * static_cast<uint32_t>(alpha)) >> 8;
        const uint32_t g = (((s >> 8) & 0xFF) * static_cast<uint32_t>(alpha)) >> 8;
        const uint32_t b = ((s & 0xFF) * static_cast<uint32_t>(alpha)) >> 8;
        const uint32_t product = (r << 16) | (g << 8) | b;
        std::memcpy(out + static_cast<size_t>(i) * 4, &product, 4);
      }
    }
    scaled_->Surface = std::move(surface);
  }
  if (!scaled_->Surface) return false;
  const TSpriteSource copy{scaled_->Surface.get(), {0, 0, scaled_->Width, scaled_->Height}, false};
  RenderRect(dest, copy, destRect, {TBlendMode::Subtract, 255});
  return true;
}

}  // namespace zerant
