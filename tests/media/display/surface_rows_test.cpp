// Row-at-a-time surface work (picture conversion, box fills) against the
// one-pixel-at-a-time operations it replaces, at every depth and for a
// format with masks of its own, clipped at every edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "media/display/surface.h"

namespace zerant {
namespace {

const TPixelFormat kFormats[] = {
    TPixelFormat::ForBitCount(32),
    TPixelFormat::ForBitCount(24),
    TPixelFormat::ForBitCount(16),
    TPixelFormat::ForBitCount(8),
    TPixelFormat{16, 0x7C00, 0x03E0, 0x001F},              // 5-5-5
    TPixelFormat{32, 0x000000FF, 0x0000FF00, 0x00FF0000},  // blue on top
};

struct TPlacement {
  int Dx, Dy, Width, Height;
};
// Inside, past every edge, and wholly outside.
const TPlacement kPlacements[] = {
    {0, 0, 7, 5},           {-3, -2, 7, 5},           {4, 3, 7, 5}, {-9, 0, 7, 5}, {2, 1, 0, 5},
    {-2147483647, 0, 7, 5}, {6, 4, 2147483647 - 6, 5}};

TEST(SurfaceRows, CopyFromRGBConvertsEachPixelAsNativeFromRGB) {
  std::mt19937 rng(7);
  std::vector<uint32_t> picture(7 * 5);
  for (uint32_t& c : picture) c = rng();  // top byte set too: it carries no colour
  for (const TPixelFormat& format : kFormats) {
    for (const TPlacement& p : kPlacements) {
      TDirectDrawSurface rows(8, 6, format), pixels(8, 6, format);
      rows.CopyFromRGB(picture.data(), 7, p.Width, p.Height, p.Dx, p.Dy);
      for (int y = 0; y < p.Height; ++y) {
        for (int x = 0; x < std::min(p.Width, 7); ++x) {
          const int64_t tx = int64_t{p.Dx} + x, ty = int64_t{p.Dy} + y;
          if (tx < 0 || ty < 0 || tx >= 8 || ty >= 6) continue;
          const uint32_t c = picture[static_cast<size_t>(y) * 7 + x];
          pixels.SetPixel(static_cast<int>(tx), static_cast<int>(ty),
                          pixels.NativeFromRGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
        }
      }
      for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
          ASSERT_EQ(rows.GetPixel(x, y), pixels.GetPixel(x, y))
              << format.BitCount << " bits, at " << x << "," << y << " placed " << p.Dx << ","
              << p.Dy;
        }
      }
    }
  }
}

TEST(SurfaceRows, FillRectSetsTheClippedBoxOnly) {
  const int64_t boxes[][4] = {{1, 1, 5, 4}, {-3, -3, 2, 2}, {6, 4, 100, 100},
                              {3, 2, 3, 5}, {5, 5, 2, 2},   {INT64_MIN / 2, 0, INT64_MAX / 2, 6}};
  for (const TPixelFormat& format : kFormats) {
    for (const auto& b : boxes) {
      TDirectDrawSurface rows(8, 6, format);
      const uint32_t colour = rows.NativeFromRGB(0x12, 0x9A, 0xF0);
      rows.FillRect(b[0], b[1], b[2], b[3], colour);
      for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
          const bool inside = x >= b[0] && x < b[2] && y >= b[1] && y < b[3];
          ASSERT_EQ(rows.GetPixel(x, y), inside ? colour : 0u)
              << format.BitCount << " bits, at " << x << "," << y;
        }
      }
    }
  }
}

// Runs are filled by whole stores that overlap at their ends: every length
// from none to several stores, from every start, leaves the pixels beside
// the run as they were (three-byte pixels take the pattern at each store's
// own place in it).
TEST(SurfaceRows, FillRectRunsOfEveryLengthFromEveryStart) {
  constexpr int kWide = 90;
  for (const TPixelFormat& format : kFormats) {
    TDirectDrawSurface rows(kWide, 1, format);
    const uint32_t background = rows.NativeFromRGB(0x55, 0x66, 0x77);
    const uint32_t colour = rows.NativeFromRGB(0x12, 0x9A, 0xF0);
    for (int start = 0; start < 4; ++start) {
      for (int length = 0; start + length <= kWide; ++length) {
        rows.FillRect(0, 0, kWide, 1, background);
        rows.FillRect(start, 0, start + length, 1, colour);
        for (int x = 0; x < kWide; ++x) {
          const bool inside = x >= start && x < start + length;
          ASSERT_EQ(rows.GetPixel(x, 0), inside ? colour : background)
              << format.BitCount << " bits, run of " << length << " from " << start << ", at " << x;
        }
      }
    }
  }
}

// The edged box in one pass against the five fills it replaces (inside,
// then the four edges), with and without an inside, on a surface that
// already shows something: thin boxes, boxes past every edge, huge ones.
TEST(SurfaceRows, FillFramedRectIsTheInsideThenTheFourEdges) {
  const int64_t boxes[][4] = {{1, 1, 5, 4},
                              {-3, -3, 2, 2},
                              {6, 4, 100, 100},
                              {3, 2, 4, 5},
                              {2, 1, 6, 2},
                              {2, 1, 4, 3},
                              {-1, -1, 9, 7},
                              {0, 0, 8, 6},
                              {7, 5, 8, 6},
                              {-5, 2, 0, 4},
                              {INT64_MIN / 2, -1, INT64_MAX / 2, 4}};
  std::mt19937 rng(11);
  for (const TPixelFormat& format : kFormats) {
    for (const auto& b : boxes) {
      for (bool filled : {true, false}) {
        TDirectDrawSurface once(8, 6, format), fills(8, 6, format);
        for (int y = 0; y < 6; ++y) {
          for (int x = 0; x < 8; ++x) {
            const uint32_t under = once.NativeFromRGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
            once.SetPixel(x, y, under);
            fills.SetPixel(x, y, under);
          }
        }
        const uint32_t edge = once.NativeFromRGB(0xFF, 0xFF, 0xFF);
        const uint32_t inside = once.NativeFromRGB(0xFF, 0, 0);
        once.FillFramedRect(b[0], b[1], b[2], b[3], edge, filled ? &inside : nullptr);
        if (filled) fills.FillRect(b[0] + 1, b[1] + 1, b[2] - 1, b[3] - 1, inside);
        fills.FillRect(b[0], b[1], b[2], b[1] + 1, edge);
        fills.FillRect(b[0], b[3] - 1, b[2], b[3], edge);
        fills.FillRect(b[0], b[1] + 1, b[0] + 1, b[3] - 1, edge);
        fills.FillRect(b[2] - 1, b[1] + 1, b[2], b[3] - 1, edge);
        for (int y = 0; y < 6; ++y) {
          for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(once.GetPixel(x, y), fills.GetPixel(x, y))
                << format.BitCount << " bits, box " << b[0] << "," << b[1] << "," << b[2] << ","
                << b[3] << (filled ? " filled" : "") << ", at " << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zerant
