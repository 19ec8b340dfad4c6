#include "media/display/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zerant {

namespace {

constexpr size_t kLineBytes = 64;  // a cache line of the processors we run on

// One channel's place in a native pixel, worked out once per surface.
struct TChannelPlace {
  explicit TChannelPlace(uint32_t m)
      : mask(m), shift(m ? __builtin_ctz(m) : 0), drop(m ? 8 - __builtin_popcount(m) : 8) {}
  uint32_t Pack(uint32_t value) const {
    if (mask == 0) return 0;
    return ((drop >= 0 ? value >> drop : value << -drop) << shift) & mask;
  }
  uint32_t mask;
  int shift;
  int drop;  // low bits of the 8-bit value that do not fit
};

// Moves an 8-bit channel value into a mask, keeping only its top bits.
uint32_t PackChannel(uint8_t value, uint32_t mask) {
  return TChannelPlace(mask).Pack(value);
}

// The channel's bits moved so that its top bit becomes bit 7.
uint8_t UnpackChannel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = __builtin_ctz(mask);
  const int bits = __builtin_popcount(mask);
  return static_cast<uint8_t>(((pixel & mask) >> shift) << (8 - bits));
}

// Stores the low bytes of a native value (little-endian) as one pixel.
inline void StorePixel(uint8_t* p, int bytes, uint32_t native) {
  switch (bytes) {
    case 1:
      p[0] = static_cast<uint8_t>(native);
      break;
    case 2:
      p[0] = static_cast<uint8_t>(native);
      p[1] = static_cast<uint8_t>(native >> 8);
      break;
    case 3:
      p[0] = static_cast<uint8_t>(native);
      p[1] = static_cast<uint8_t>(native >> 8);
      p[2] = static_cast<uint8_t>(native >> 16);
      break;
    default:
      std::memcpy(p, &native, 4);
      break;
  }
}

// Fills runs of kBytes-byte pixels with one native value by 16-byte stores
// of the pixel repeated: a store at byte offset i of the run takes the
// lane that starts with byte i mod kBytes of a pixel, so three-byte pixels
// line up too. The last store of a run ends with the run, over bytes
// already written; a run shorter than 16 bytes takes two overlapping
// stores of 8, 4 or 2 bytes (or single bytes), so no run loops pixel by
// pixel (the frame's clear writes thousands of short runs). The lanes are
// values kept in registers through a run: taken from a byte pattern in
// memory, they were loaded again after every store (the stores may write
// anywhere as far as the compiler knows), and three-byte pixels took a
// division per store as well.
template <int kBytes>
class TRowFiller {
 public:
  explicit TRowFiller(uint32_t native) {
    uint8_t pattern[kPattern] = {};
    for (int i = 0; i + kBytes <= kPattern; i += kBytes) StorePixel(pattern + i, kBytes, native);
    for (int phase = 0; phase < kPhases; ++phase) {
      std::memcpy(&lanes_[phase], pattern + phase, sizeof(TLane));
      std::memcpy(&words_[phase], pattern + phase, sizeof(uint64_t));
    }
  }
  // count pixels from p.
  void Fill(uint8_t* p, int count) const {
    const size_t bytes = static_cast<size_t>(count) * kBytes;
    if (bytes >= 16) {
      // Copied out first: the stores may reach the lanes as far as the
      // compiler knows, which would load them again after every store.
      const TLane first = lanes_[0];
      size_t i = 0;
      if constexpr (kPhases == 3) {
        // Offsets 0, 16 and 32 of every 48 bytes start at pixel bytes 0, 1, 2.
        const TLane second = lanes_[1], third = lanes_[2];
        for (; i + 48 < bytes; i += 48) {
          Put(p + i, first);
          Put(p + i + 16, second);
          Put(p + i + 32, third);
        }
        if (i + 16 < bytes) Put(p + i, first);
        if (i + 32 < bytes) Put(p + i + 16, second);
        const size_t last = bytes - 16;
        const size_t phase = last % kBytes;
        Put(p + last, phase == 0 ? first : phase == 1 ? second : third);
      } else {
        for (; i + 32 < bytes; i += 32) {
          Put(p + i, first);
          Put(p + i + 16, first);
        }
        if (i + 16 < bytes) Put(p + i, first);
        Put(p + bytes - 16, first);
      }
    } else if (bytes >= 8) {
      std::memcpy(p, &words_[0], 8);
      std::memcpy(p + bytes - 8, &words_[(bytes - 8) % kBytes % kPhases], 8);
    } else if (bytes >= 4) {
      std::memcpy(p, &words_[0], 4);
      std::memcpy(p + bytes - 4, &words_[(bytes - 4) % kBytes % kPhases], 4);
    } else {
      for (size_t i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(words_[0] >> (8 * (i % kBytes)));
    }
  }

 private:
  using TLane = uint8_t __attribute__((vector_size(16)));
  // Lanes starting at each byte of a pixel that a 16-byte step can reach.
  static constexpr int kPhases = kBytes == 3 ? 3 : 1;
  static constexpr int kPattern = 32;
  static void Put(uint8_t* p, TLane lane) { std::memcpy(p, &lane, sizeof(lane)); }
  TLane lanes_[kPhases];
  uint64_t words_[kPhases];
};

// The part of left..right-1, top..bottom-1 on a surface of width x height;
// false when nothing is left.
bool ClipBox(int64_t& left, int64_t& top, int64_t& right, int64_t& bottom, int width, int height) {
  left = std::max<int64_t>(left, 0);
  right = std::min<int64_t>(right, width);
  top = std::max<int64_t>(top, 0);
  bottom = std::min<int64_t>(bottom, height);
  return left < right && top < bottom;
}

// A row of 0x00RRGGBB pixels in the native format, the same values
// NativeFromRGB gives one at a time.
void PackRow(const TPixelFormat& format, const uint32_t* src, uint8_t* dst, int count) {
  if (format.Indexed()) {
    for (int i = 0; i < count; ++i) {
      const uint32_t c = src[i];
      dst[i] = static_cast<uint8_t>(((c >> 16) & 0xE0) | ((c >> 11) & 0x1C) | ((c & 0xFF) >> 6));
    }
    return;
  }
  if (format == TPixelFormat::ForBitCount(32)) {
    // The masks are the picture's own channels: only the unused byte goes.
    for (int i = 0; i < count; ++i) {
      const uint32_t v = src[i] & 0x00FFFFFF;
      std::memcpy(dst + static_cast<size_t>(i) * 4, &v, 4);
    }
    return;
  }
  const TChannelPlace red(format.RedMask), green(format.GreenMask), blue(format.BlueMask);
  const int bytes = format.BytesPerPixel();
  for (int i = 0; i < count; ++i, dst += bytes) {
    const uint32_t c = src[i];
    const uint32_t v =
        red.Pack((c >> 16) & 0xFF) | green.Pack((c >> 8) & 0xFF) | blue.Pack(c & 0xFF);
    StorePixel(dst, bytes, v);
  }
}

}  // namespace

TPixelFormat TPixelFormat::ForBitCount(int bitCount) {
  switch (bitCount) {
    case 8:
      return {8, 0, 0, 0};
    case 16:
      return {16, 0xF800, 0x07E0, 0x001F};
    case 24:
      return {24, 0xFF0000, 0x00FF00, 0x0000FF};
    default:
      return {32, 0xFF0000, 0x00FF00, 0x0000FF};
  }
}

const std::array<uint32_t, 256>& FixedPalette() {
  static const std::array<uint32_t, 256> palette = [] {
    std::array<uint32_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
      const uint32_t r = ((i >> 5) & 7) * 255 / 7;
      const uint32_t g = ((i >> 2) & 7) * 255 / 7;
      const uint32_t b = (i & 3) * 255 / 3;
      p[i] = (r << 16) | (g << 8) | b;
    }
    return p;
  }();
  return palette;
}

TDirectDrawSurface::TDirectDrawSurface(int width, int height, const TPixelFormat& format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pitch_(((std::max(width, 0) * format.BytesPerPixel()) + 3) & ~3),
      format_(format),
      size_(static_cast<size_t>(pitch_) * height_) {
  if (size_ == 0) return;
  // The first pixel on a cache line, so that a row whose pitch is whole
  // lines starts on one (the 800-pixel frame at 32 and 16 bits): the
  // clear and the frame's drawing measured a little faster so.
  auto* block = static_cast<uint8_t*>(std::calloc(size_ + kSurfaceTailBytes + kLineBytes - 1, 1));
  if (!block) throw std::bad_alloc();
  const size_t offset = (kLineBytes - reinterpret_cast<uintptr_t>(block) % kLineBytes) % kLineBytes;
  pixels_ = std::unique_ptr<uint8_t[], TFree>(block + offset, TFree{offset});
}

void TDirectDrawSurface::TFree::operator()(uint8_t* p) const {
  std::free(p - Offset);
}

TDirectDrawSurface::~TDirectDrawSurface() = default;

uint32_t TDirectDrawSurface::NativeFromRGB(uint8_t r, uint8_t g, uint8_t b) const {
  if (format_.Indexed()) {
    return static_cast<uint32_t>((r & 0xE0) | ((g >> 3) & 0x1C) | (b >> 6));
  }
  return PackChannel(r, format_.RedMask) | PackChannel(g, format_.GreenMask) |
         PackChannel(b, format_.BlueMask);
}

uint32_t TDirectDrawSurface::RGBFromNative(uint32_t native) const {
  if (format_.Indexed()) return FixedPalette()[native & 0xFF];
  return (static_cast<uint32_t>(UnpackChannel(native, format_.RedMask)) << 16) |
         (static_cast<uint32_t>(UnpackChannel(native, format_.GreenMask)) << 8) |
         UnpackChannel(native, format_.BlueMask);
}

uint32_t TDirectDrawSurface::GetPixel(int x, int y) const {
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * format_.BytesPerPixel();
  switch (format_.BitCount) {
    case 8:
      return p[0];
    case 16:
      return static_cast<uint32_t>(p[0] | (p[1] << 8));
    case 24:
      return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

void TDirectDrawSurface::SetPixel(int x, int y, uint32_t native) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int bytes = format_.BytesPerPixel();
  const size_t offset = static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytes;
  if (plainKnown_) {
    if (drawnPixels_.size() < static_cast<size_t>(kMaxDrawnPixels)) {
      drawnPixels_.push_back(offset);
    } else {
      MarkAllDrawn();
    }
  }
  StorePixel(pixels_.get() + offset, bytes, native);
}

void TDirectDrawSurface::SetMarkedPixel(int x, int y, uint32_t native) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int bytes = format_.BytesPerPixel();
  StorePixel(DrawingRow(y) + static_cast<size_t>(x) * bytes, bytes, native);
}

void TDirectDrawSurface::NoteDrawnBox(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  if (!drawnBoxes_.empty()) {
    // A text's ink inside the box filled for it, a drawing over the last.
    const TDrawnBox& last = drawnBoxes_.back();
    if (left >= last.Left && top >= last.Top && right <= last.Right && bottom <= last.Bottom) {
      return;
    }
  }
  if (drawnBoxes_.size() >= static_cast<size_t>(kMaxDrawnBoxes)) {
    MarkAllDrawn();
    return;
  }
  drawnBoxes_.push_back({left, top, right, bottom});
}

namespace {

template <int kBytes>
void FillBoxRows(TDirectDrawSurface& surface, int64_t left, int64_t top, int64_t right,
                 int64_t bottom, uint32_t native) {
  const TRowFiller<kBytes> filler(native);
  const int count = static_cast<int>(right - left);
  for (int64_t y = top; y < bottom; ++y) {
    filler.Fill(surface.DrawingRow(static_cast<int>(y)) + left * kBytes, count);
  }
}

// The box's rows between the clipped top and bottom: the first and last rows
// of the box all edge, the others an edge pixel at each side (where it lies
// on the surface) and, with an inside, the run between.
template <int kBytes>
void FramedRows(TDirectDrawSurface& surface, int64_t boxLeft, int64_t boxTop, int64_t boxRight,
                int64_t boxBottom, int64_t left, int64_t top, int64_t right, int64_t bottom,
                uint32_t edge, const uint32_t* inside) {
  const TRowFiller<kBytes> edgeFiller(edge);
  const TRowFiller<kBytes> insideFiller(inside ? *inside : 0);
  const int64_t innerLeft = std::max(boxLeft + 1, left);
  const int64_t innerRight = std::min(boxRight - 1, right);
  const bool leftEdge = boxLeft >= left;
  const bool rightEdge = boxRight - 1 < right && boxRight - 1 >= left;
  const bool fill = inside && innerLeft < innerRight;
  for (int64_t y = top; y < bottom; ++y) {
    uint8_t* row = surface.DrawingRow(static_cast<int>(y));
    if (y == boxTop || y == boxBottom - 1) {
      edgeFiller.Fill(row + left * kBytes, static_cast<int>(right - left));
      continue;
    }
    if (leftEdge) edgeFiller.Fill(row + boxLeft * kBytes, 1);
    if (fill) insideFiller.Fill(row + innerLeft * kBytes, static_cast<int>(innerRight - innerLeft));
    if (rightEdge) edgeFiller.Fill(row + (boxRight - 1) * kBytes, 1);
  }
}

}  // namespace

template <int kBytes>
void TDirectDrawSurface::ClearDrawnAs() {
  // Box by box, as drawn. Merging the boxes into one run per row first (no
  // pixel written twice) measured no faster on the frame and slower on the
  // game's tick: the time goes by the cache lines written, each box's rows
  // repeat one run length, and chunk-widened runs wrote more lines.
  const TRowFiller<kBytes> filler(plainNative_);
  for (const TDrawnBox& box : drawnBoxes_) {
    for (int y = box.Top; y < box.Bottom; ++y) {
      filler.Fill(DrawingRow(y) + static_cast<size_t>(box.Left) * kBytes, box.Right - box.Left);
    }
  }
  // A thousand stars: a store each, no call.
  uint8_t* bits = pixels_.get();
  for (size_t offset : drawnPixels_) StorePixel(bits + offset, kBytes, plainNative_);
}

void TDirectDrawSurface::ClearDrawn() {
  switch (format_.BytesPerPixel()) {
    case 4:
      ClearDrawnAs<4>();
      break;
    case 3:
      ClearDrawnAs<3>();
      break;
    case 2:
      ClearDrawnAs<2>();
      break;
    default:
      ClearDrawnAs<1>();
      break;
  }
  drawnBoxes_.clear();
  drawnPixels_.clear();
}

void TDirectDrawSurface::FillAll(uint32_t native) {
  if (native == 0) {
    std::memset(pixels_.get(), 0, size_);
  } else {
    switch (format_.BytesPerPixel()) {
      case 4:
        FillBoxRows<4>(*this, 0, 0, width_, height_, native);
        break;
      case 3:
        FillBoxRows<3>(*this, 0, 0, width_, height_, native);
        break;
      case 2:
        FillBoxRows<2>(*this, 0, 0, width_, height_, native);
        break;
      default:
        FillBoxRows<1>(*this, 0, 0, width_, height_, native);
        break;
    }
  }
  plainKnown_ = true;
  plainNative_ = native;
  drawnBoxes_.clear();
  drawnPixels_.clear();
}

void TDirectDrawSurface::Fill(uint32_t native) {
  if (size_ == 0) return;
  if (plainKnown_ && native == plainNative_) {
    ClearDrawn();
  } else {
    FillAll(native);
  }
}

void TDirectDrawSurface::FillRect(int64_t left, int64_t top, int64_t right, int64_t bottom,
                                  uint32_t native) {
  if (!ClipBox(left, top, right, bottom, width_, height_)) return;
  if (left == 0 && top == 0 && right == width_ && bottom == height_) return FillAll(native);
  MarkDrawn(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom));
  // Whole rows of the native value: the debug overlay fills sixty boxes a
  // tick, so no call per row.
  switch (format_.BytesPerPixel()) {
    case 4:
      return FillBoxRows<4>(*this, left, top, right, bottom, native);
    case 3:
      return FillBoxRows<3>(*this, left, top, right, bottom, native);
    case 2:
      return FillBoxRows<2>(*this, left, top, right, bottom, native);
    default:
      return FillBoxRows<1>(*this, left, top, right, bottom, native);
  }
}

void TDirectDrawSurface::FillFramedRect(int64_t left, int64_t top, int64_t right, int64_t bottom,
                                        uint32_t edge, const uint32_t* inside) {
  const int64_t boxLeft = left, boxTop = top, boxRight = right, boxBottom = bottom;
  if (!ClipBox(left, top, right, bottom, width_, height_)) return;
  MarkDrawn(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom));
  switch (format_.BytesPerPixel()) {
    case 4:
      return FramedRows<4>(*this, boxLeft, boxTop, boxRight, boxBottom, left, top, right, bottom,
                           edge, inside);
    case 3:
      return FramedRows<3>(*this, boxLeft, boxTop, boxRight, boxBottom, left, top, right, bottom,
                           edge, inside);
    case 2:
      return FramedRows<2>(*this, boxLeft, boxTop, boxRight, boxBottom, left, top, right, bottom,
                           edge, inside);
    default:
      return FramedRows<1>(*this, boxLeft, boxTop, boxRight, boxBottom, left, top, right, bottom,
                           edge, inside);
  }
}

void TDirectDrawSurface::CopyFromRGB(const uint32_t* src, int srcStridePixels, int width,
                                     int height, int dx, int dy) {
  const int64_t x0 = std::max<int64_t>(dx, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{dx} + width, width_);
  const int64_t y0 = std::max<int64_t>(dy, 0);
  const int64_t y1 = std::min<int64_t>(int64_t{dy} + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  MarkDrawn(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));
  const int bytes = format_.BytesPerPixel();
  for (int64_t ty = y0; ty < y1; ++ty) {
    const uint32_t* row = src + (ty - dy) * int64_t{srcStridePixels} + (x0 - dx);
    PackRow(format_, row, DrawingRow(static_cast<int>(ty)) + x0 * bytes, static_cast<int>(x1 - x0));
  }
}

}  // namespace zerant
