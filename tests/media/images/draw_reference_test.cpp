// Every drawing operation against the plain per-pixel renderer of the tests,
// on random pictures, random destinations and random parameters, at every
// depth: the specialised and SIMD loops must give the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "media/decode/picture.h"
#include "media/images/image_list.h"
#include "media/images/span_kernels.h"
#include "media/images/sprite_renderer.h"
#include "reference_renderer.h"

namespace zerant {
namespace {

using reference::Mode;

// Random colours with a good share of the key colour and of extremes, so
// saturation and keying are exercised.
uint32_t RandomColor(std::mt19937& rng) {
  switch (rng() % 8) {
    case 0:
      return 0xFF00FF;
    case 1:
      return 0xFFFFFF;
    case 2:
      return 0;
    default:
      return rng() & 0xFFFFFF;
  }
}

std::vector<uint32_t> RandomPicture(std::mt19937& rng, int w, int h) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (auto& c : p) c = RandomColor(rng);
  return p;
}

void FillRandom(TDirectDrawSurface& s, std::mt19937& rng) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t c = RandomColor(rng);
      s.SetPixel(x, y, s.NativeFromRGB(c >> 16, (c >> 8) & 255, c & 255));
    }
  }
}

bool SameBytes(const TDirectDrawSurface& a, const TDirectDrawSurface& b) {
  return a.Height() == b.Height() && a.Pitch() == b.Pitch() &&
         std::memcmp(a.Bits(), b.Bits(), static_cast<size_t>(a.Pitch()) * a.Height()) == 0;
}

class DrawAgainstReference : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    format_ = TPixelFormat::ForBitCount(GetParam());
    items_.Initialize(format_);
    // A strip of 3 x 2 cells, so cells that do not start at 0 are drawn too.
    TPictureCollectionItem& item = items_.Add();
    item.Picture().Assign(3 * 13 + 2, 2 * 11, RandomPicture(rng_, 3 * 13 + 2, 2 * 11));
    item.PatternWidth = 13;
    item.PatternHeight = 11;
    item.SetTransparentColor(0xFF00FF);
    items_.Restore();
    ASSERT_EQ(item.PatternCount(), 6);
  }

  TPictureCollectionItem& Item() { return items_[0]; }
  reference::Source Source(int pattern) {
    return {Item().Surface(), Item().PatternRect(pattern), Item().Transparent};
  }
  int Rand(int lo, int hi) { return lo + static_cast<int>(rng_() % (hi - lo + 1)); }

  // Runs the drawing on a random destination and the reference on a copy.
  template <typename Real, typename Ref>
  void Compare(const char* what, Real real, Ref ref) {
    TDirectDrawSurface dest(Rand(1, 40), Rand(1, 30), format_);
    FillRandom(dest, rng_);
    TDirectDrawSurface expected(dest.Width(), dest.Height(), format_);
    std::memcpy(expected.Bits(), dest.Bits(), static_cast<size_t>(dest.Pitch()) * dest.Height());
    real(dest);
    ref(expected);
    ASSERT_TRUE(SameBytes(dest, expected)) << what << " differs at " << GetParam() << " bits";
  }

  static Mode AdditiveMode(int alpha) { return alpha >= 255 ? Mode::Add : Mode::ScaledAdd; }

  std::mt19937 rng_{12345};
  TPixelFormat format_;
  TPictureCollection items_{nullptr};
};

constexpr int kRounds = 300;

TEST_P(DrawAgainstReference, Draw) {
  for (int i = 0; i < kRounds; ++i) {
    const int pattern = Rand(0, 5), x = Rand(-20, 40), y = Rand(-15, 30);
    Item().Transparent = Rand(0, 3) != 0;
    Compare(
        "Draw", [&](TDirectDrawSurface& d) { Item().Draw(d, x, y, pattern); },
        [&](TDirectDrawSurface& d) { reference::Draw(d, Source(pattern), x, y); });
  }
}

TEST_P(DrawAgainstReference, DrawAdditiveAndSubtractive) {
  for (int i = 0; i < kRounds; ++i) {
    const int pattern = Rand(0, 5);
    const TRect r{Rand(-20, 30), Rand(-20, 25), 0, 0};
    const TRect rect{r.Left, r.Top, r.Left + Rand(1, 50), r.Top + Rand(1, 40)};
    const int alpha = Rand(0, 3) == 0 ? 255 : Rand(1, 300);
    Item().Transparent = Rand(0, 3) != 0;
    Compare(
        "DrawAdditive",
        [&](TDirectDrawSurface& d) { Item().DrawAdditive(d, rect, pattern, alpha); },
        [&](TDirectDrawSurface& d) {
          reference::Rect(d, Source(pattern), rect, AdditiveMode(alpha), alpha);
        });
    Compare(
        "DrawSubtractive",
        [&](TDirectDrawSurface& d) { Item().DrawSubtractive(d, rect, pattern, alpha); },
        [&](TDirectDrawSurface& d) {
          reference::Rect(d, Source(pattern), rect,
                          alpha >= 255 ? Mode::Subtract : Mode::ScaledSubtract, alpha);
        });
  }
}

TEST_P(DrawAgainstReference, DrawRotatedAndRotatedAdditive) {
  for (int i = 0; i < kRounds; ++i) {
    const int pattern = Rand(0, 5), x = Rand(-10, 45), y = Rand(-10, 35);
    const int w = Rand(1, 40), h = Rand(1, 40), angle = Rand(-600, 600);
    const double cx = Rand(0, 4) == 0 ? Rand(-100, 200) / 100.0 : 0.5;
    const double cy = Rand(0, 4) == 0 ? Rand(-100, 200) / 100.0 : 0.5;
    const int alpha = Rand(0, 3) == 0 ? 255 : Rand(1, 254);
    Item().Transparent = Rand(0, 3) != 0;
    Compare(
        "DrawRotated",
        [&](TDirectDrawSurface& d) { Item().DrawRotated(d, x, y, w, h, pattern, cx, cy, angle); },
        [&](TDirectDrawSurface& d) {
          reference::Rotated(d, Source(pattern), x, y, w, h, cx, cy, angle, Mode::Copy, 255);
        });
    Compare(
        "DrawRotatedAdditive",
        [&](TDirectDrawSurface& d) {
          Item().DrawRotatedAdditive(d, x, y, w, h, pattern, cx, cy, angle, alpha);
        },
        [&](TDirectDrawSurface& d) {
          reference::Rotated(d, Source(pattern), x, y, w, h, cx, cy, angle, AdditiveMode(alpha),
                             alpha);
        });
  }
}

TEST_P(DrawAgainstReference, DrawWaved) {
  for (int i = 0; i < kRounds; ++i) {
    const int pattern = Rand(0, 5), x = Rand(-20, 40), y = Rand(-15, 30);
    const int w = Rand(1, 40), h = Rand(1, 40);
    const int amplitude = Rand(-20, 20), length = Rand(-5, 40), phase = Rand(-300, 300);
    const int alpha = Rand(0, 3) == 0 ? 255 : Rand(1, 254);
    Item().Transparent = Rand(0, 3) != 0;
    Compare(
        "DrawWaved",
        [&](TDirectDrawSurface& d) {
          Item().DrawWaved(d, x, y, w, h, pattern, amplitude, length, phase, alpha);
        },
        [&](TDirectDrawSurface& d) {
          reference::Waved(d, Source(pattern), x, y, w, h, amplitude, length, phase,
                           alpha < 255 ? Mode::Blend : Mode::Copy, alpha);
        });
  }
}

// The kept turned copy is made on the first drawing and copied afterwards:
// every later drawing, anywhere on the destination and clipped at any edge,
// must give the direct drawing's pixels.
TEST_P(DrawAgainstReference, DrawRotatedAtManyPlaces) {
  for (int i = 0; i < kRounds / 3; ++i) {
    const int pattern = Rand(0, 5), w = Rand(1, 40), h = Rand(1, 40), angle = Rand(-600, 600);
    const double cx = Rand(0, 4) == 0 ? Rand(-100, 200) / 100.0 : 0.5;
    const double cy = Rand(0, 4) == 0 ? Rand(-100, 200) / 100.0 : 0.5;
    Item().Transparent = Rand(0, 5) != 0;
    for (int place = 0; place < 4; ++place) {
      const int x = Rand(-30, 60), y = Rand(-30, 50);
      Compare(
          "DrawRotated kept",
          [&](TDirectDrawSurface& d) { Item().DrawRotated(d, x, y, w, h, pattern, cx, cy, angle); },
          [&](TDirectDrawSurface& d) {
            reference::Rotated(d, Source(pattern), x, y, w, h, cx, cy, angle, Mode::Copy, 255);
          });
    }
  }
}

// Centres far off the picture (data files give any number): the kept copy is
// refused where its corner would not fit an int, and both ways draw alike.
TEST_P(DrawAgainstReference, DrawRotatedWithFarCentres) {
  const double centres[] = {1e7, -1e7, 3e9, -3e9, 1e300, std::nan("")};
  for (double cx : centres) {
    for (int angle : {0, 37, 64, 200}) {
      const int x = Rand(-10, 45), y = Rand(-10, 35);
      Compare(
          "DrawRotated far",
          [&](TDirectDrawSurface& d) {
            Item().DrawRotated(d, x, y, 12, 9, 1, cx, 0.5, angle);
            Item().DrawRotated(d, x, y, 12, 9, 1, 0.5, cx, angle);
          },
          [&](TDirectDrawSurface& d) {
            // The renderer itself: the reference would walk the whole far box.
            const TSpriteSource src{Item().Surface(), Item().PatternRect(1), true};
            RenderRotated(d, src, x, y, 12, 9, cx, 0.5, angle, {TBlendMode::Copy, 255});
            RenderRotated(d, src, x, y, 12, 9, 0.5, cx, angle, {TBlendMode::Copy, 255});
          });
    }
  }
}

// The darkening's kept product is made for one size and alpha and used at
// every place; a picture with see-through pixels is drawn directly.
TEST_P(DrawAgainstReference, DrawSubtractiveRepeated) {
  for (int i = 0; i < kRounds / 3; ++i) {
    const int pattern = Rand(0, 5), w = Rand(1, 60), h = Rand(1, 50), alpha = Rand(1, 254);
    Item().Transparent = Rand(0, 2) == 0;
    for (int place = 0; place < 4; ++place) {
      const TRect rect{Rand(-30, 30), Rand(-30, 25), 0, 0};
      const TRect sized{rect.Left, rect.Top, rect.Left + w, rect.Top + h};
      Compare(
          "DrawSubtractive repeated",
          [&](TDirectDrawSurface& d) { Item().DrawSubtractive(d, sized, pattern, alpha); },
          [&](TDirectDrawSurface& d) {
            reference::Rect(d, Source(pattern), sized, Mode::ScaledSubtract, alpha);
          });
    }
  }
}

// Missiles: each angle turned once, kept multiplied by the alpha (32 and 24
// bits) and added at every later place, clipped at any edge.
TEST_P(DrawAgainstReference, DrawRotatedAdditiveAtManyPlaces) {
  for (int i = 0; i < kRounds / 3; ++i) {
    const int pattern = Rand(0, 5), w = Rand(1, 40), h = Rand(1, 40), angle = Rand(-600, 600);
    const double cx = Rand(0, 4) == 0 ? Rand(-100, 200) / 100.0 : 0.5;
    const int alpha = Rand(0, 3) == 0 ? 255 : Rand(1, 254);
    Item().Transparent = Rand(0, 5) != 0;
    for (int place = 0; place < 4; ++place) {
      const int x = Rand(-30, 60), y = Rand(-30, 50);
      Compare(
          "DrawRotatedAdditive kept",
          [&](TDirectDrawSurface& d) {
            Item().DrawRotatedAdditive(d, x, y, w, h, pattern, cx, 0.5, angle, alpha);
          },
          [&](TDirectDrawSurface& d) {
            reference::Rotated(d, Source(pattern), x, y, w, h, cx, 0.5, angle, AdditiveMode(alpha),
                               alpha);
          });
    }
  }
}

// Flashes: the kept scaled products (made when a drawing is asked for the
// second time), more sizes than a picture keeps, each drawn at two places
// in turn, so old copies make room and come back.
TEST_P(DrawAgainstReference, DrawAdditiveRepeatedAtManySizes) {
  struct TFlash {
    int Pattern, W, H, Alpha;
  };
  std::vector<TFlash> flashes;
  for (int k = 0; k < 12; ++k) {
    flashes.push_back({Rand(0, 5), Rand(1, 60), Rand(1, 50), Rand(0, 2) == 0 ? 255 : Rand(1, 254)});
  }
  for (int round = 0; round < 3; ++round) {
    for (const TFlash& f : flashes) {
      Item().Transparent = f.Pattern % 2 == 0;
      for (int place = 0; place < 2; ++place) {
        const TRect rect{Rand(-30, 30), Rand(-30, 25), 0, 0};
        const TRect sized{rect.Left, rect.Top, rect.Left + f.W, rect.Top + f.H};
        Compare(
            "DrawAdditive repeated",
            [&](TDirectDrawSurface& d) { Item().DrawAdditive(d, sized, f.Pattern, f.Alpha); },
            [&](TDirectDrawSurface& d) {
              reference::Rect(d, Source(f.Pattern), sized, AdditiveMode(f.Alpha), f.Alpha);
            });
      }
    }
  }
}

// Kept copies take their room from the list's budget and give it back when
// they go; with no room left a drawing is made directly, to the same pixels.
TEST_P(DrawAgainstReference, KeptCopiesTakeTheirRoomFromThePictureBudget) {
  Item().Transparent = true;
  const auto drawTwice = [&](const char* what) {
    for (int place = 0; place < 2; ++place) {
      const int x = Rand(-10, 30), y = Rand(-10, 20);
      Compare(
          what,
          [&](TDirectDrawSurface& d) { Item().DrawRotated(d, x, y, 20, 16, 2, 0.5, 0.5, 37); },
          [&](TDirectDrawSurface& d) {
            reference::Rotated(d, Source(2), x, y, 20, 16, 0.5, 0.5, 37, Mode::Copy, 255);
          });
    }
  };
  items_.PictureBudget() = TPictureBudget(0);
  drawTwice("no room for the copy");
  EXPECT_EQ(items_.PictureBudget().Used(), 0);

  items_.PictureBudget() = TPictureBudget();
  drawTwice("through the kept copy");
  EXPECT_GT(items_.PictureBudget().Used(), 0);
  Item().SetTransparentColor(0xFF00FF);  // the copies go
  EXPECT_EQ(items_.PictureBudget().Used(), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, DrawAgainstReference, testing::Values(32, 24, 16, 8));

// The SSE2 and AVX2 loops against the plain loops, span by span, for every
// mode, with and without the key, at every alpha and at lengths around the
// vector sizes (the ends of spans are stored in pieces or by an overlapping
// vector). The buffers are exactly as long as the span, so a loop that reads
// or writes past its end trips the address sanitizer.
struct KernelCase {
  TFormatKind kind;
  int bytes;
};

class SimdKernels : public testing::TestWithParam<KernelCase> {};

TEST_P(SimdKernels, GiveTheSameBytesAsThePlainLoops) {
  const KernelCase& c = GetParam();
  std::mt19937 rng(777);
  std::vector<TSimdLevel> levels = {TSimdLevel::SSE2};
  if (BestSimdLevel() == TSimdLevel::AVX2) levels.push_back(TSimdLevel::AVX2);
  const uint32_t mask = c.bytes == 2 ? 0xFFFF : 0x00FFFFFF;
  for (int mode = 0; mode < kBlendModeCount; ++mode) {
    for (bool keyed : {false, true}) {
      const TSpanKernel plain = PlainSpanKernel(c.kind, static_cast<TBlendMode>(mode), keyed);
      for (TSimdLevel level : levels) {
        const TSpanKernel simd = SpanKernel(c.kind, static_cast<TBlendMode>(mode), keyed, level);
        ASSERT_NE(simd, plain) << "no SIMD loop for mode " << mode;
        for (int round = 0; round < 512; ++round) {
          const int count = round < 80 ? round : static_cast<int>(rng() % 80);
          std::vector<uint8_t> src(static_cast<size_t>(count) * c.bytes);
          std::vector<uint8_t> dst(src.size());
          for (auto& b : src) b = static_cast<uint8_t>(rng());
          for (auto& b : dst) b = static_cast<uint8_t>(rng());
          TSpanParams p;
          p.Alpha = round % 256;
          // Key: a value that occurs in the source now and then, and pixels
          // that match it in one or two bytes only.
          uint32_t key = 0;
          if (count > 0) std::memcpy(&key, src.data() + (rng() % count) * c.bytes, c.bytes);
          p.Key = key & mask;
          for (int i = 0; i < count; ++i) {
            const uint32_t roll = rng() % 8;
            uint32_t v = p.Key;
            if (roll == 1) v ^= 0xFFu << (8 * (rng() % c.bytes));
            if (roll <= 1) std::memcpy(src.data() + i * c.bytes, &v, c.bytes);
          }
          std::vector<uint8_t> expected = dst;
          plain(expected.data(), src.data(), count, p);
          simd(dst.data(), src.data(), count, p);
          ASSERT_EQ(dst, expected)
              << "mode " << mode << " keyed " << keyed << " level " << static_cast<int>(level)
              << " count " << count << " alpha " << p.Alpha;
        }
      }
    }
  }
}

// Keyed copies of rows shaped like a turned picture's: a run of keyed
// pixels at the start and one at the end, of lengths around the loops'
// lanes (the 24-bit copy does a row's last 16 bytes first, as one lane
// that begins inside the pixel before). Each row lies in a longer
// destination, at its end and with bytes on both sides, which no loop may
// change; the source is exactly as long as the row.
TEST_P(SimdKernels, KeyedCopiesKeepTheKeyedRunsAndEveryByteAround) {
  const KernelCase& c = GetParam();
  std::mt19937 rng(2026);
  std::vector<TSimdLevel> levels = {TSimdLevel::SSE2};
  if (BestSimdLevel() == TSimdLevel::AVX2) levels.push_back(TSimdLevel::AVX2);
  const TSpanKernel plain = PlainSpanKernel(c.kind, TBlendMode::Copy, true);
  const int runs[] = {0, 1, 2, 4, 5, 6, 9, 10, 11};
  for (TSimdLevel level : levels) {
    const TSpanKernel simd = SpanKernel(c.kind, TBlendMode::Copy, true, level);
    for (int count = 0; count < 80; ++count) {
      for (int lead : runs) {
        for (int trail : runs) {
          if (lead + trail > count) continue;
          std::vector<uint8_t> src(static_cast<size_t>(count) * c.bytes);
          for (auto& b : src) b = static_cast<uint8_t>(rng());
          TSpanParams p;
          p.Key = (rng() & (c.bytes == 2 ? 0xFFFFu : 0x00FFFFFFu));
          for (int i = 0; i < count; ++i) {
            uint32_t v = p.Key;
            // Inside the runs every pixel is keyed; between them now and
            // then one is, and others match in all but one byte.
            const bool inRun = i < lead || i >= count - trail;
            const uint32_t roll = rng() % 6;
            if (!inRun && roll == 1) v ^= 1u << (rng() % (8 * c.bytes));
            if (inRun || roll <= 1) std::memcpy(src.data() + i * c.bytes, &v, c.bytes);
          }
          for (int after : {0, 7}) {
            std::vector<uint8_t> dst(src.size() + 7 + after);
            for (auto& b : dst) b = static_cast<uint8_t>(rng());
            std::vector<uint8_t> expected = dst;
            plain(expected.data() + 7, src.data(), count, p);
            simd(dst.data() + 7, src.data(), count, p);
            ASSERT_EQ(dst, expected) << "level " << static_cast<int>(level) << " count " << count
                                     << " keyed runs " << lead << " and " << trail;
          }
        }
      }
    }
  }
}

// The AVX2 gather against the plain loop: spans stepping in every direction
// (turned drawings) and along rows (scaled drawings), of every length up to
// a few vectors, each sampling only inside the picture, as the renderer
// guarantees. The output buffer is exactly as long as the span.
TEST(Gather32, GivesThePixelsOfThePlainLoop) {
  const TGather32 fast = Gather32(BestSimdLevel());
  std::mt19937 rng(4242);
  const int width = 97, height = 61, pitch = width * 4 + 8;
  std::vector<uint8_t> picture(static_cast<size_t>(pitch) * height);
  for (auto& b : picture) b = static_cast<uint8_t>(rng());
  constexpr int64_t kOne = 65536;
  for (int round = 0; round < 4000; ++round) {
    const int count = round % 40;
    // Two places inside the picture; the span runs from one to the other.
    const int64_t u0 = rng() % (width * kOne), v0 = rng() % (height * kOne);
    const int64_t u1 = rng() % (width * kOne);
    const int64_t v1 = round % 2 ? v0 : static_cast<int64_t>(rng() % (height * kOne));
    const int64_t du = count > 1 ? (u1 - u0) / (count - 1) : 0;
    const int64_t dv = count > 1 ? (v1 - v0) / (count - 1) : 0;
    std::vector<uint8_t> expected(static_cast<size_t>(count) * 4), got(expected.size());
    PlainGather32(expected.data(), picture.data(), pitch, count, u0, v0, du, dv);
    fast(got.data(), picture.data(), pitch, count, u0, v0, du, dv);
    ASSERT_EQ(got, expected) << "count " << count << " u " << u0 << " v " << v0 << " du " << du
                             << " dv " << dv;
  }
}

// The same for three- and two-byte pixels, in a picture whose rows have no
// padding, so that spans ending at its last pixel read into the bytes a
// surface keeps after its last row. Skipped without AVX2.
TEST(GatherNarrow, GivesThePixelsOfThePlainLoop) {
  for (const int bytes : {3, 2}) {
    const TGather32 fast = Avx2GatherNarrow(bytes);
    if (!fast) GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(4243);
    const int width = 97, height = 61, pitch = width * bytes;
    std::vector<uint8_t> picture(static_cast<size_t>(pitch) * height + kSurfaceTailBytes);
    for (auto& b : picture) b = static_cast<uint8_t>(rng());
    constexpr int64_t kOne = 65536;
    for (int round = 0; round < 4000; ++round) {
      const int count = round % 40;
      int64_t u0 = rng() % (width * kOne), v0 = rng() % (height * kOne);
      int64_t u1 = rng() % (width * kOne);
      int64_t v1 = round % 2 ? v0 : static_cast<int64_t>(rng() % (height * kOne));
      if (round % 7 == 0) {  // ending at the last pixel
        u1 = width * kOne - 1;
        v1 = height * kOne - 1;
      }
      const int64_t du = count > 1 ? (u1 - u0) / (count - 1) : 0;
      const int64_t dv = count > 1 ? (v1 - v0) / (count - 1) : 0;
      std::vector<uint8_t> expected(static_cast<size_t>(count) * bytes), got(expected.size());
      PlainGatherNarrow(expected.data(), picture.data(), pitch, count, u0, v0, du, dv, bytes);
      fast(got.data(), picture.data(), pitch, count, u0, v0, du, dv);
      ASSERT_EQ(got, expected) << bytes << " bytes, count " << count << " u " << u0 << " v " << v0
                               << " du " << du << " dv " << dv;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SimdKernels,
                         testing::Values(KernelCase{TFormatKind::XRGB32, 4},
                                         KernelCase{TFormatKind::RGB24, 3},
                                         KernelCase{TFormatKind::RGB565, 2}));

}  // namespace
}  // namespace zerant
