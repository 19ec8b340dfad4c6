#include "media/images/kept_copies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/capacities.h"
#include "media/images/span_kernels.h"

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

bool Scaled(TBlendMode mode) {
  return mode == TBlendMode::ScaledAdd || mode == TBlendMode::ScaledSubtract;
}

// The plain blend that draws a kept product as the scaled blend draws the
// picture.
TBlend PlainBlendOf(TBlendMode mode) {
  const bool subtract = mode == TBlendMode::Subtract || mode == TBlendMode::ScaledSubtract;
  return {subtract ? TBlendMode::Subtract : TBlendMode::Add, 255};
}

// How a kept copy reads, writes and multiplies the pixels of a format.
struct TProductPixels {
  int Bytes;
  uint32_t (*Load)(const uint8_t* p);  // the colour bits
  void (*Store)(uint8_t* p, uint32_t v);
  // Each channel as the blends unpack it, times alpha div 256.
  uint32_t (*Product)(uint32_t color, int alpha);
  // A colour no product takes (a channel times an alpha below 255 never
  // fills it), which marks the pixels the drawing skips.
  uint32_t Skipped;
};

template <class F>
uint32_t LoadAs(const uint8_t* p) {
  return F::Load(p) & F::kColorMask;
}

template <class F>
uint32_t ProductAs(uint32_t color, int alpha) {
  int r, g, b;
  F::Unpack(color, r, g, b);
  return F::Pack((r * alpha) >> 8, (g * alpha) >> 8, (b * alpha) >> 8);
}

template <class F>
constexpr TProductPixels ProductPixelsAs() {
  return {F::kBytes, &LoadAs<F>, &F::Store, &ProductAs<F>, F::kColorMask};
}

// The pixels of a format where a blend with alpha gives what the plain
// blend of the kept product gives; null where it does not.
const TProductPixels* ProductPixelsOf(const TPixelFormat& format, TBlendMode mode) {
  static constexpr TProductPixels k32 = ProductPixelsAs<TFormatXRGB32>();
  static constexpr TProductPixels k24 = ProductPixelsAs<TFormatRGB24>();
  static constexpr TProductPixels k16 = ProductPixelsAs<TFormatRGB565>();
  switch (FormatKind(format)) {
    case TFormatKind::XRGB32:
      return &k32;
    case TFormatKind::RGB24:
      return &k24;
    case TFormatKind::RGB565:
      // Channels of 5 and 6 bits are added in their top bits with nothing
      // below, so a product truncated first adds the same; taken away, it
      // would borrow differently.
      return mode == TBlendMode::Add || mode == TBlendMode::ScaledAdd ? &k16 : nullptr;
    default:
      return nullptr;
  }
}

// The copy's drawn pixels multiplied by alpha, its see-through ones (in
// key) marked as skipped instead.
void MultiplyDrawn(TDirectDrawSurface& copy, const TProductPixels& px, uint32_t key, int alpha) {
  for (int y = 0; y < copy.Height(); ++y) {
    uint8_t* p = copy.Row(y);
    for (int x = 0; x < copy.Width(); ++x, p += px.Bytes) {
      const uint32_t s = px.Load(p);
      px.Store(p, s == key ? px.Skipped : px.Product(s, alpha));
    }
  }
  copy.SetColorKey(px.Skipped);
}

}  // namespace

// A turned drawing kept as the runs of pixels it writes, row by row, in one
// stream read front to back: a table of where each row starts, then for
// each row its number of runs and, for each run, its first column, its
// length and its pixels. Drawn run by run it needs no key test, reads no
// destination for a copy, and neither reads nor keeps the corners the turn
// leaves empty; one block per angle keeps a tick's cold reads few.
struct TKeptCopies::TTurned {
  enum class TState : uint8_t { Unmade, Refused, Empty, Kept };
  TState State = TState::Unmade;
  TTurnedBox Box;
  int Width = 0, Height = 0;
  std::vector<uint8_t> Stream;

  static uint32_t Read(const uint8_t* p, size_t bytes) {
    uint32_t v = 0;
    std::memcpy(&v, p, bytes);
    return v;
  }
  // Takes the runs of the drawing's pixels, those not in key, from copy.
  void TakeRuns(const TDirectDrawSurface& copy, uint32_t key) {
    switch (copy.Format().BytesPerPixel()) {
      case 4:
        return TakeRunsAs<4>(copy, key);
      case 3:
        return TakeRunsAs<3>(copy, key);
      case 2:
        return TakeRunsAs<2>(copy, key);
      default:
        return TakeRunsAs<1>(copy, key);
    }
  }

  template <int kBytes>
  void TakeRunsAs(const TDirectDrawSurface& copy, uint32_t key) {
    Width = copy.Width();
    Height = copy.Height();
    const uint32_t colorBits = ColorBitsOf(copy.Format());
    const size_t w = static_cast<size_t>(Width), h = static_cast<size_t>(Height);
    // Written into room for the most a row can hold (a run every other
    // pixel), then cut to what was written.
    Stream.resize(h * 4 + h * (2 + (w / 2 + 1) * 4 + w * kBytes) + kSurfaceTailBytes);
    uint8_t* out = Stream.data() + h * 4;
    bool any = false;
    for (int y = 0; y < Height; ++y) {
      const uint32_t start = static_cast<uint32_t>(out - Stream.data());
      std::memcpy(Stream.data() + static_cast<size_t>(y) * 4, &start, 4);
      const uint8_t* row = copy.Row(y);
      const auto keyedAt = [row, key, colorBits](int at) {
        uint32_t v = 0;
        std::memcpy(&v, row + static_cast<size_t>(at) * kBytes, kBytes);
        return (v & colorBits) == key;
      };
      uint8_t* count = out;
      out += 2;
      uint16_t runs = 0;
      for (int x = 0; x < Width;) {
        while (x < Width && keyedAt(x)) ++x;
        const int left = x;
        while (x < Width && !keyedAt(x)) ++x;
        if (x == left) continue;
        const uint16_t place[2] = {static_cast<uint16_t>(left), static_cast<uint16_t>(x - left)};
        std::memcpy(out, place, 4);
        const size_t bytes = static_cast<size_t>(x - left) * kBytes;
        std::memcpy(out + 4, row + static_cast<size_t>(left) * kBytes, bytes);
        out += 4 + bytes;
        ++runs;
      }
      std::memcpy(count, &runs, 2);
      any = any || runs > 0;
    }
    // Room for loops that read a whole pixel group past the last one.
    Stream.resize(static_cast<size_t>(out - Stream.data()) + kSurfaceTailBytes);
    Stream.shrink_to_fit();
    State = any ? TState::Kept : TState::Empty;
    if (!any) Stream = {};
  }

  // Copies n bytes between buffers apart: most runs are a few dozen pixels,
  // where a call per run cost more than the copying.
  static void CopyBytes(uint8_t* to, const uint8_t* from, size_t n) {
    if (n >= 16) {
      // The last 16 bytes last, over what the loop may have written: the same values.
      for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
      std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
      for (size_t i = 0; i < n; ++i) to[i] = from[i];
    }
  }

  // The runs with the box's corner at (left, top), clipped to dest, each
  // drawn by kernel or, without one, copied.
  void Draw(TDirectDrawSurface& dest, int left, int top, TSpanKernel kernel) const {
    // The box's columns and rows x0..x1-1, y0..y1-1 land on dest.
    const int x0 = static_cast<int>(std::max<int64_t>(0, -int64_t{left}));
    const int x1 = static_cast<int>(std::min<int64_t>(Width, int64_t{dest.Width()} - left));
    const int y0 = static_cast<int>(std::max<int64_t>(0, -int64_t{top}));
    const int y1 = static_cast<int>(std::min<int64_t>(Height, int64_t{dest.Height()} - top));
    if (x0 >= x1 || y0 >= y1) return;
    dest.MarkDrawn(left + x0, top + y0, left + x1, top + y1);
    const TSpanParams params;
    const size_t bytes = static_cast<size_t>(dest.Format().BytesPerPixel());
    const uint8_t* p = Stream.data() + Read(Stream.data() + static_cast<size_t>(y0) * 4, 4);
    for (int y = y0; y < y1; ++y) {
      uint8_t* to = dest.DrawingRow(top + y);
      const uint32_t runs = Read(p, 2);
      p += 2;
      for (uint32_t r = 0; r < runs; ++r) {
        const int runLeft = static_cast<int>(Read(p, 2));
        const int length = static_cast<int>(Read(p + 2, 2));
        const uint8_t* pixels = p + 4;
        p = pixels + static_cast<size_t>(length) * bytes;
        const int a = std::max(runLeft, x0), b = std::min(runLeft + length, x1);
        if (a >= b) continue;
        uint8_t* out = to + static_cast<size_t>(left + a) * bytes;
        const uint8_t* in = pixels + static_cast<size_t>(a - runLeft) * bytes;
        if (kernel) {
          kernel(out, in, b - a, params);
        } else {
          CopyBytes(out, in, static_cast<size_t>(b - a) * bytes);
        }
      }
    }
  }
};

// One way a picture is turned: the angles differ, all else is the same.
struct TKeptCopies::TTurnKind {
  int Pattern, Width, Height;
  double CenterX, CenterY;
  TBlendMode Mode;
  int Alpha;
  // Within the runs every pixel is drawn: copied as it is kept (null), or
  // added plainly where the product is kept.
  TSpanKernel Kernel;
  std::array<TTurned, 256> ByAngle;
};

struct TKeptCopies::TScaled {
  TScaledKey Key;
  std::unique_ptr<TDirectDrawSurface> Surface;
  bool HasKeyPixels = false;  // some pixel of the copy is skipped
};

TKeptCopies::TKeptCopies(TPictureBudget* budget) : budget_(budget) {}

TKeptCopies::~TKeptCopies() {
  RefundAll();
}

void TKeptCopies::Clear() {
  turnKinds_.clear();
  scaled_.clear();
  asked_.clear();
  RefundAll();
}

void TKeptCopies::RefundAll() {
  if (budget_) budget_->Refund(charged_);
  charged_ = 0;
  turnedBytes_ = 0;
}

void TKeptCopies::GiveBack(const TDirectDrawSurface& copy) {
  const int64_t bytes = int64_t{copy.Width()} * copy.Height() * 4;
  if (budget_) budget_->Refund(bytes);
  charged_ -= bytes;
}

bool TKeptCopies::HasRoom(int64_t bytes) const {
  // Kept copies leave a quarter of the budget to pictures loaded later.
  return !budget_ || budget_->Used() + bytes <= budget_->Limit() / 4 * 3;
}

bool TKeptCopies::Charge(int64_t bytes) {
  if (!HasRoom(bytes) || (budget_ && !budget_->TryCharge(bytes))) return false;
  charged_ += bytes;
  return true;
}

std::unique_ptr<TDirectDrawSurface> TKeptCopies::NewCopy(int width, int height,
                                                         const TPixelFormat& format) {
  // Charged as four bytes a pixel, as the budget counts every surface.
  if (!Charge(int64_t{width} * height * 4)) return nullptr;
  return std::make_unique<TDirectDrawSurface>(width, height, format);
}

TKeptCopies::TTurnKind* TKeptCopies::TurnKindOf(int patternIndex, int width, int height,
                                                double centerX, double centerY, const TBlend& blend,
                                                const TPixelFormat& format) {
  const int alpha = blend.Mode == TBlendMode::Copy ? 255 : blend.Alpha;
  for (const auto& kind : turnKinds_) {
    if (kind->Pattern == patternIndex && kind->Width == width && kind->Height == height &&
        kind->CenterX == centerX && kind->CenterY == centerY && kind->Mode == blend.Mode &&
        kind->Alpha == alpha) {
      return kind.get();
    }
  }
  if (static_cast<int>(turnKinds_.size()) >= kKeptTurnKindsPerPicture) return nullptr;
  // Kept copies are copied as they are; kept products are added plainly.
  const TSpanKernel kernel = blend.Mode == TBlendMode::Copy
                                 ? nullptr
                                 : SpanKernel(FormatKind(format), TBlendMode::Add, false);
  turnKinds_.push_back(std::make_unique<TTurnKind>(
      TTurnKind{patternIndex, width, height, centerX, centerY, blend.Mode, alpha, kernel, {}}));
  return turnKinds_.back().get();
}

const TKeptCopies::TTurned* TKeptCopies::MakeTurned(TTurnKind& kind, const TSpriteSource& src,
                                                    int angle) {
  const TDirectDrawSurface& from = *src.Surface;
  TTurned& turned = kind.ByAngle[static_cast<size_t>(angle)];
  turned.Box = TurnedBox(kind.Width, kind.Height, kind.CenterX, kind.CenterY, angle);
  const int64_t w = turned.Box.MaxX - turned.Box.MinX, h = turned.Box.MaxY - turned.Box.MinY;
  // A far centre can put the box's corner past an int however small the box.
  if (w > kMaxKeptTurnSide || h > kMaxKeptTurnSide || !FitsInt(-turned.Box.MinX) ||
      !FitsInt(-turned.Box.MinY)) {
    turned.State = TTurned::TState::Refused;
    return &turned;
  }
  if (w <= 0 || h <= 0) {
    turned.State = TTurned::TState::Empty;
    return &turned;
  }
  // Made on a surface of the box's size, then kept as runs, never more than
  // the box: with no room for that, drawn directly without making it first
  // (a full budget would otherwise have every later frame make and drop it).
  if (turnedBytes_ + w * h * 4 > kKeptTurnBytesPerPicture || !HasRoom(w * h * 4)) return nullptr;
  TDirectDrawSurface copy(static_cast<int>(w), static_cast<int>(h), from.Format());
  const uint32_t key = from.ColorKey() & ColorBitsOf(from.Format());
  copy.Fill(key);
  copy.SetColorKey(key);
  // The same drawing with its box at the copy's origin: pixels depend on
  // the position only by that shift. Pixels the drawing skips keep the key.
  RenderRotated(copy, src, static_cast<int>(-turned.Box.MinX), static_cast<int>(-turned.Box.MinY),
                kind.Width, kind.Height, kind.CenterX, kind.CenterY, angle,
                {TBlendMode::Copy, 255});
  if (kind.Mode == TBlendMode::ScaledAdd) {
    MultiplyDrawn(copy, *ProductPixelsOf(copy.Format(), kind.Mode), key, kind.Alpha);
  }
  turned.TakeRuns(copy, copy.ColorKey());
  const int64_t bytes = static_cast<int64_t>(turned.Stream.capacity());
  if (!Charge(bytes)) {  // no room left: drawn directly
    turned = TTurned{};
    return nullptr;
  }
  turnedBytes_ += bytes;
  return &turned;
}

bool TKeptCopies::DrawTurned(TDirectDrawSurface& dest, const TSpriteSource& src, int patternIndex,
                             int x, int y, int width, int height, double centerX, double centerY,
                             int angle, const TBlend& blend) {
  // The kept copy marks the pixels not drawn with a key, so only keyed
  // drawings in the source's own format can be kept.
  if (!CellInside(src)) return false;
  const TDirectDrawSurface& from = *src.Surface;
  if (!src.Transparent || !from.HasColorKey() || dest.Format() != from.Format() ||
      FormatKind(dest.Format()) == TFormatKind::Other || width <= 0 || height <= 0 ||
      std::isnan(centerX) || std::isnan(centerY)) {
    return false;
  }
  const bool additive = blend.Mode == TBlendMode::Add || blend.Mode == TBlendMode::ScaledAdd;
  if (blend.Mode != TBlendMode::Copy && !(additive && ProductPixelsOf(dest.Format(), blend.Mode))) {
    return false;
  }
  TTurnKind* kind = TurnKindOf(patternIndex, width, height, centerX, centerY, blend, from.Format());
  if (!kind) return false;
  angle &= 255;
  const TTurned* kept = &kind->ByAngle[static_cast<size_t>(angle)];
  if (kept->State == TTurned::TState::Unmade) kept = MakeTurned(*kind, src, angle);
  if (!kept || kept->State == TTurned::TState::Refused) return false;
  if (kept->State == TTurned::TState::Empty) return true;  // nothing to draw
  const int64_t left = int64_t{x} + kept->Box.MinX, top = int64_t{y} + kept->Box.MinY;
  // Far off the surface the direct drawing clips in 64 bits.
  if (!FitsInt(left) || !FitsInt(top)) return false;
  kept->Draw(dest, static_cast<int>(left), static_cast<int>(top), kind->Kernel);
  return true;
}

const TKeptCopies::TScaled* TKeptCopies::MakeScaled(const TSpriteSource& src, const TScaledKey& key,
                                                    const TBlend& blend) {
  const TDirectDrawSurface& from = *src.Surface;
  const bool keyed = key.Keyed;
  const int width = key.Width, height = key.Height;
  // Full: the oldest copy makes room.
  if (static_cast<int>(scaled_.size()) >= kKeptScalesPerPicture) {
    GiveBack(*scaled_.front()->Surface);
    scaled_.erase(scaled_.begin());
  }
  auto surface = NewCopy(width, height, from.Format());
  if (!surface) return nullptr;  // no room left: drawn directly
  auto kept = std::make_unique<TScaled>(TScaled{key, nullptr});
  const TProductPixels& px = *ProductPixelsOf(from.Format(), blend.Mode);
  const bool scaled = Scaled(blend.Mode);
  const uint32_t colorKey = from.ColorKey() & ColorBitsOf(from.Format());
  // Skipped pixels: marked with a colour no drawn pixel of the copy has.
  const uint32_t skipped = scaled ? px.Skipped : colorKey;
  const int bytes = px.Bytes;
  // The source pixel of each destination pixel, stepped as the renderer
  // steps: 16.16 from the cell's corner.
  const TRect& cell = src.Cell;
  const int64_t du = (int64_t{cell.Right} - cell.Left) * kOne / width;
  const int64_t dv = (int64_t{cell.Bottom} - cell.Top) * kOne / height;
  int64_t v = cell.Top * kOne;
  for (int j = 0; j < height; ++j, v += dv) {
    const uint8_t* row = from.Row(static_cast<int>(v >> 16));
    uint8_t* out = surface->Row(j);
    int64_t u = cell.Left * kOne;
    for (int i = 0; i < width; ++i, u += du, out += bytes) {
      const uint32_t s = px.Load(row + (u >> 16) * bytes);
      if (keyed && s == colorKey) {
        kept->HasKeyPixels = true;
        px.Store(out, skipped);
      } else {
        px.Store(out, scaled ? px.Product(s, blend.Alpha) : s);
      }
    }
  }
  if (kept->HasKeyPixels) surface->SetColorKey(skipped);
  kept->Surface = std::move(surface);
  scaled_.push_back(std::move(kept));
  return scaled_.back().get();
}

bool TKeptCopies::DrawScaled(TDirectDrawSurface& dest, const TSpriteSource& src, int patternIndex,
                             const TRect& destRect, const TBlend& blend) {
  if (!CellInside(src)) return false;
  const TDirectDrawSurface& from = *src.Surface;
  TBlend kept = blend;
  if (kept.Mode == TBlendMode::Add) kept.Alpha = 255;  // a plain add takes no alpha
  if (!ProductPixelsOf(dest.Format(), kept.Mode) || dest.Format() != from.Format()) return false;
  const bool exact = (Scaled(kept.Mode) && kept.Alpha > 0 && kept.Alpha < 255) ||
                     (kept.Mode == TBlendMode::Add && blend.Alpha >= 255);
  if (!exact) return false;
  const int64_t destW = int64_t{destRect.Right} - destRect.Left;
  const int64_t destH = int64_t{destRect.Bottom} - destRect.Top;
  if (destW <= 0 || destH <= 0 || destW > kMaxKeptScaledPixels || destH > kMaxKeptScaledPixels ||
      destW * destH > kMaxKeptScaledPixels) {
    return false;
  }
  const bool keyed = src.Transparent && from.HasColorKey();
  const TScaledKey key{
      patternIndex, static_cast<int>(destW), static_cast<int>(destH), kept.Mode, kept.Alpha, keyed};
  const TScaled* copy = nullptr;
  for (const auto& s : scaled_) {
    if (s->Key == key) {
      copy = s.get();
      break;
    }
  }
  if (!copy) {
    // Made on the second asking: a fade that never repeats its alpha (the
    // intro's flash) would make a copy every frame and use each once.
    const auto asked = std::find(asked_.begin(), asked_.end(), key);
    if (asked == asked_.end()) {
      if (static_cast<int>(asked_.size()) >= kKeptScalesPerPicture) asked_.erase(asked_.begin());
      asked_.push_back(key);
      return false;
    }
    asked_.erase(asked);
    copy = MakeScaled(src, key, kept);
  }
  if (!copy) return false;
  const TSpriteSource whole{
      copy->Surface.get(), {0, 0, copy->Key.Width, copy->Key.Height}, copy->HasKeyPixels};
  RenderRect(dest, whole, destRect, PlainBlendOf(kept.Mode));
  return true;
}

}  // namespace zerant
