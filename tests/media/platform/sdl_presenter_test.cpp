// The frame in the window's own buffer (no graphics card, SDL's dummy video
// driver) at every depth of the back surface, in every scaling mode, on
// screens from smaller than the frame to 3840 x 2160: the same pixels as
// SDL's own blits give where they do the work (the frame at its size, the
// integer enlargement) and as the plain filter gives from the frame brought
// to the window's format (sharp and smooth), black borders around; and a
// frame that changed in part, or not at all, shown whole.
#include "media/platform/sdl/sdl_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "media/display/surface.h"
#include "media/platform/frame_layout.h"
#include "media/platform/sharp_stretch.h"

namespace zerant {
namespace {

struct PresentCase {
  std::string name;
  int windowWidth, windowHeight;
  bool fullScreen;
};

void PrintTo(const PresentCase& c, std::ostream* out) {
  *out << c.name;
}

// SDL's dummy video with one window, for as long as it lives.
class DummyWindow {
 public:
  DummyWindow(int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    started_ = true;
    window_ = SDL_CreateWindow("zerant", 0, 0, width, height, 0);
  }
  ~DummyWindow() {
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  DummyWindow(const DummyWindow&) = delete;
  DummyWindow& operator=(const DummyWindow&) = delete;
  SDL_Window* Window() const { return window_; }

 private:
  bool started_ = false;
  SDL_Window* window_ = nullptr;
};

// A back surface with a different colour in nearly every pixel; `seed`
// makes another picture.
void Paint(TDirectDrawSurface& back, int seed) {
  for (int y = 0; y < back.Height(); ++y) {
    for (int x = 0; x < back.Width(); ++x) {
      back.SetPixel(
          x, y,
          back.NativeFromRGB(static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 3),
                             static_cast<uint8_t>((x ^ y) + 5 * seed)));
    }
  }
}

// The back surface as an SDL surface of its own format (an indexed one
// widened through its palette, as the presenter does).
SDL_Surface* AsSdl(const TDirectDrawSurface& back) {
  switch (back.Format().BitCount) {
    case 32:
      return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(back.Bits()), back.Width(),
                                                back.Height(), 32, back.Pitch(),
                                                SDL_PIXELFORMAT_RGB888);
    case 24:
      return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(back.Bits()), back.Width(),
                                                back.Height(), 24, back.Pitch(),
                                                SDL_PIXELFORMAT_BGR24);
    case 16:
      return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(back.Bits()), back.Width(),
                                                back.Height(), 16, back.Pitch(),
                                                SDL_PIXELFORMAT_RGB565);
    default:
      break;
  }
  SDL_Surface* wide =
      SDL_CreateRGBSurfaceWithFormat(0, back.Width(), back.Height(), 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < back.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(wide->pixels) + y * wide->pitch);
    for (int x = 0; x < back.Width(); ++x) row[x] = back.RGBFromNative(back.GetPixel(x, y));
  }
  return wide;
}

// What the window's buffer should hold: black, and the frame where the
// presenter laid it out, made the way it was made before the frame had
// loops of its own.
std::vector<uint32_t> Expected(const TDirectDrawSurface& back, const SDL_PixelFormat& window,
                               int width, int height, const FrameRect& frame,
                               const FrameRect& place, FrameScaling scaling) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, window.format);
  SDL_FillRect(picture, nullptr, 0);
  SDL_Surface* source = AsSdl(back);
  SDL_Rect from{frame.x, frame.y, frame.w, frame.h};
  SDL_Rect to{place.x, place.y, place.w, place.h};
  if (from.w == to.w && from.h == to.h) {
    SDL_BlitSurface(source, &from, picture, &to);
  } else if (scaling == FrameScaling::Integer) {
    SDL_BlitScaled(source, &from, picture, &to);
  } else {
    SDL_Surface* staging = SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, window.format);
    SDL_BlitSurface(source, &from, staging, nullptr);
    SharpStretch plain(TSimdLevel::Plain);
    const int prescale =
        scaling == FrameScaling::Sharp ? SharpPrescale(frame.w, frame.h, place) : 1;
    plain.Stretch(static_cast<const uint8_t*>(staging->pixels), staging->pitch, from.w, from.h,
                  static_cast<uint8_t*>(picture->pixels) + to.y * picture->pitch + to.x * 4,
                  picture->pitch, to.w, to.h, prescale);
    SDL_FreeSurface(staging);
  }
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                                        y * picture->pitch);
    pixels.insert(pixels.end(), row, row + width);
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(picture);
  return pixels;
}

std::vector<uint32_t> Shown(SDL_Window* window, int width, int height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                        y * surface->pitch);
    pixels.insert(pixels.end(), row, row + width);
  }
  return pixels;
}

// The first differing pixel, for the message (the pictures are large).
std::string FirstDifference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want,
                            int width) {
  for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
    if (got[i] != want[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "first at %d,%d: %08X, expected %08X",
                    static_cast<int>(i % width), static_cast<int>(i / width), got[i], want[i]);
      return text;
    }
  }
  return got.size() == want.size() ? "none" : "sizes differ";
}

class PresentedPixels : public testing::TestWithParam<PresentCase> {};

TEST_P(PresentedPixels, AreThoseOfSdlAndThePlainFilter) {
  const PresentCase& c = GetParam();
  DummyWindow dummy(c.windowWidth, c.windowHeight);
  ASSERT_NE(dummy.Window(), nullptr) << SDL_GetError();
  SdlPresenter presenter(dummy.Window(), false);
  ASSERT_FALSE(presenter.Accelerated());
  const SDL_Surface* window = SDL_GetWindowSurface(dummy.Window());
  ASSERT_NE(window, nullptr);
  const int backWidth = c.fullScreen ? 805 : 333;
  const int backHeight = c.fullScreen ? 625 : 251;
  for (int bits : {32, 24, 16, 8}) {
    TDirectDrawSurface back(backWidth, backHeight, TPixelFormat::ForBitCount(bits));
    // Every mode in turn on the same window buffer, the frame changing each
    // time: what one layout left outside the next must come out black.
    const FrameRect frame{0, 0, c.fullScreen ? 800 : backWidth, c.fullScreen ? 600 : backHeight};
    auto check = [&](FrameScaling scaling, const std::string& what) {
      const std::string where =
          std::to_string(bits) + " bits, " + FrameScalingName(scaling) + ", " + what;
      const std::vector<uint32_t> want =
          Expected(back, *window->format, c.windowWidth, c.windowHeight, frame,
                   presenter.Destination(), scaling);
      const std::vector<uint32_t> got = Shown(dummy.Window(), c.windowWidth, c.windowHeight);
      EXPECT_TRUE(got == want) << where << ": " << FirstDifference(got, want, c.windowWidth);
    };
    int seed = 0;
    for (FrameScaling scaling : {FrameScaling::Integer, FrameScaling::Sharp, FrameScaling::Smooth,
                                 FrameScaling::Integer}) {
      Paint(back, ++seed);
      presenter.Present(back, false, c.fullScreen, scaling);
      check(scaling, "a new frame");
    }
    // Frames that change in part, or not at all, on the same layout: the
    // window shows each whole, whatever was written for the one before.
    const FrameScaling sharp = FrameScaling::Sharp;
    presenter.Present(back, false, c.fullScreen, sharp);
    check(sharp, "the layout changed, the frame not");
    const uint32_t white = back.NativeFromRGB(255, 255, 255);
    back.SetPixel(frame.w / 2, frame.h / 2, white);
    presenter.Present(back, false, c.fullScreen, sharp);
    check(sharp, "one pixel changed");
    for (int x = 0; x < frame.w; ++x) {
      back.SetPixel(x, 0, white);
      back.SetPixel(x, frame.h - 1, back.NativeFromRGB(1, 2, 3));
    }
    presenter.Present(back, false, c.fullScreen, sharp);
    check(sharp, "the first and the last row changed");
    presenter.Present(back, false, c.fullScreen, sharp);
    check(sharp, "nothing changed");
    presenter.Clear();
    presenter.Present(back, false, c.fullScreen, sharp);
    check(sharp, "after the window was cleared");
    // After a frame changed in every row the next ones are enlarged whole
    // for a while, then compared again: a row changing each frame shows
    // throughout.
    for (int i = 0; i < 11; ++i) {
      back.SetPixel(i, (frame.h / 11) * i, back.NativeFromRGB(255, 0, static_cast<uint8_t>(i)));
      presenter.Present(back, false, c.fullScreen, sharp);
      if (i >= 8) check(sharp, "one row changed, " + std::to_string(i + 1) + " frames on");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PresentedPixels,
                         testing::Values(PresentCase{"AtItsSize", 800, 600, true},
                                         PresentCase{"FullHd", 1920, 1080, true},
                                         PresentCase{"FourK", 3840, 2160, true},
                                         PresentCase{"FourTimes", 3200, 2400, true},
                                         PresentCase{"TripleWithBorders", 2500, 1900, true},
                                         PresentCase{"OddScreen", 1023, 767, true},
                                         PresentCase{"Smaller", 640, 480, true},
                                         PresentCase{"OddWindow", 1001, 757, false},
                                         PresentCase{"DoubleWindow", 666, 502, false}),
                         [](const testing::TestParamInfo<PresentCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace zerant
