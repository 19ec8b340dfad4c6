// Synthetic pictures for the drawing benchmarks: sprites with see-through
// magenta corners, noisy backdrops, and a picture list prepared for one depth.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "media/decode/picture.h"
#include "media/images/image_list.h"

namespace zerant::bench {

inline constexpr uint32_t kMagenta = 0xFF00FF;

// A round sprite: magenta outside the circle, noisy colours inside.
inline std::vector<uint32_t> SpritePixels(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      p[static_cast<size_t>(y) * w + x] =
          dx * dx + dy * dy > 0.25 ? kMagenta : (rng() & 0xFFFFFF) | 0x202020;
    }
  }
  return p;
}

// A full picture without see-through pixels: a gradient with noise.
inline std::vector<uint32_t> BackdropPixels(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t r = static_cast<uint32_t>(x * 255 / w), g = static_cast<uint32_t>(y * 255 / h);
      p[static_cast<size_t>(y) * w + x] = (r << 16) | (g << 8) | (rng() & 0x7F);
    }
  }
  return p;
}

// A picture list prepared for surfaces of one depth, as after the display's
// initialisation.
class TBenchPictures {
 public:
  explicit TBenchPictures(int bitCount) : format_(TPixelFormat::ForBitCount(bitCount)) {
    Items.Initialize(format_);
  }
  TPictureCollectionItem& Add(const std::string& name, int w, int h, std::vector<uint32_t> pixels) {
    TPictureCollectionItem& item = Items.Add();
    item.Picture().Assign(w, h, std::move(pixels));
    item.SetName(name);
    item.SetTransparentColor(0xFF00FF);
    item.Restore();
    return item;
  }
  const TPixelFormat& Format() const { return format_; }
  TPictureCollection Items{nullptr};

 private:
  TPixelFormat format_;
};

}  // namespace zerant::bench
