// Where the frame lands in windows of every shape, the size a window starts
// at, and the way back from a window position to a frame pixel.
#include "media/platform/frame_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "media/platform/sdl/gpu_probe.h"

namespace zerant {
namespace {

struct PlaceCase {
  std::string name;
  int outputWidth, outputHeight;
  FrameScaling scaling;
  FrameRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.name;
}

class PlaceFrameTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceFrameTest, FrameIsCentredWithItsAspect) {
  const PlaceCase& c = GetParam();
  const FrameRect r = PlaceFrame(805, 625, c.outputWidth, c.outputHeight, c.scaling);
  EXPECT_EQ(r.x, c.expected.x);
  EXPECT_EQ(r.y, c.expected.y);
  EXPECT_EQ(r.w, c.expected.w);
  EXPECT_EQ(r.h, c.expected.h);
}

constexpr FrameScaling kSharp = FrameScaling::Sharp;
constexpr FrameScaling kInteger = FrameScaling::Integer;
constexpr FrameScaling kSmooth = FrameScaling::Smooth;

INSTANTIATE_TEST_SUITE_P(
    Windows, PlaceFrameTest,
    testing::Values(PlaceCase{"OneToOne", 805, 625, kInteger, {0, 0, 805, 625}},
                    PlaceCase{"ExactDouble", 1610, 1250, kInteger, {0, 0, 1610, 1250}},
                    // 1920 x 1080: 1.73 fits, so integer stays at 1 and smooth fills the height.
                    PlaceCase{"FullHdInteger", 1920, 1080, kInteger, {557, 227, 805, 625}},
                    PlaceCase{"FullHdSmooth", 1920, 1080, kSmooth, {264, 0, 1391, 1080}},
                    // Sharp fills the window as smooth does.
                    PlaceCase{"FullHdSharp", 1920, 1080, kSharp, {264, 0, 1391, 1080}},
                    PlaceCase{"ExactDoubleSharp", 1610, 1250, kSharp, {0, 0, 1610, 1250}},
                    PlaceCase{"UhdInteger", 3840, 2160, kInteger, {712, 142, 2415, 1875}},
                    // Wide and narrow windows: the other axis decides.
                    PlaceCase{"WideSmooth", 3000, 1250, kSmooth, {695, 0, 1610, 1250}},
                    PlaceCase{"TallSmooth", 1610, 3000, kSmooth, {0, 875, 1610, 1250}},
                    PlaceCase{"AlmostDoubleInteger", 1609, 1250, kInteger, {402, 312, 805, 625}},
                    // Smaller than the frame: both modes shrink it to fit.
                    PlaceCase{"SmallInteger", 402, 400, kInteger, {0, 44, 402, 312}},
                    PlaceCase{"SmallSmooth", 402, 400, kSmooth, {0, 44, 402, 312}},
                    PlaceCase{"SmallSharp", 402, 400, kSharp, {0, 44, 402, 312}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(FrameLayoutTest, FullScreenFrameOnFullHdScreen) {
  // The 800 x 600 full-screen frame: 1.8 fits, integer shows it at 1.
  const FrameRect integer = PlaceFrame(800, 600, 1920, 1080, kInteger);
  EXPECT_EQ(integer.w, 800);
  EXPECT_EQ(integer.x, 560);
  const FrameRect smooth = PlaceFrame(800, 600, 1920, 1080, kSmooth);
  EXPECT_EQ(smooth.w, 1440);
  EXPECT_EQ(smooth.h, 1080);
  EXPECT_EQ(smooth.x, 240);
}

TEST(FrameLayoutTest, FullScreenSharpFillsTheHeightThroughADoubledFrame) {
  // 1.8 times on a 1920 x 1080 screen: doubled, then brought down to 1440.
  const FrameRect sharp = PlaceFrame(800, 600, 1920, 1080, kSharp);
  EXPECT_EQ(sharp.x, 240);
  EXPECT_EQ(sharp.w, 1440);
  EXPECT_EQ(sharp.h, 1080);
  EXPECT_EQ(SharpPrescale(800, 600, sharp), 2);
}

TEST(FrameLayoutTest, SharpPrescaleIsTheSmallestWholeFactorThatReachesTheWindow) {
  EXPECT_EQ(SharpPrescale(800, 600, {0, 0, 800, 600}), 1);
  EXPECT_EQ(SharpPrescale(800, 600, {0, 0, 400, 300}), 1);  // shrunk: plain filtering
  EXPECT_EQ(SharpPrescale(800, 600, {0, 0, 801, 601}), 2);
  EXPECT_EQ(SharpPrescale(800, 600, {0, 0, 1600, 1200}), 2);
  EXPECT_EQ(SharpPrescale(800, 600, {0, 0, 2880, 2160}), 4);  // 3.6 on a 3840 x 2160 screen
  // Whichever axis asks for more after rounding decides.
  EXPECT_EQ(SharpPrescale(805, 625, {0, 0, 1391, 1080}), 2);
  EXPECT_EQ(SharpPrescale(800, 600, {0, 0, 1600, 1201}), 3);
  EXPECT_EQ(SharpPrescale(800, 600, {0, 0, 100000, 75000}), kMaxSharpPrescale);
  EXPECT_EQ(SharpPrescale(0, 0, {0, 0, 800, 600}), 1);
}

TEST(FrameLayoutTest, ScalingModesGoByTheirNames) {
  for (FrameScaling mode : {kSharp, kInteger, kSmooth}) {
    FrameScaling read = mode == kSharp ? kSmooth : kSharp;
    EXPECT_TRUE(FrameScalingFromName(FrameScalingName(mode), read)) << FrameScalingName(mode);
    EXPECT_EQ(read, mode);
  }
  EXPECT_STREQ(FrameScalingName(kSharp), "sharp");
  FrameScaling read = kInteger;
  EXPECT_TRUE(FrameScalingFromName("SMOOTH", read));
  EXPECT_EQ(read, kSmooth);
  for (const char* unknown : {"", "blurry", "integer ", "sharpest"}) {
    read = kInteger;
    EXPECT_FALSE(FrameScalingFromName(unknown, read)) << unknown;
    EXPECT_EQ(read, kInteger) << unknown;
  }
}

TEST(FrameLayoutTest, StartScaleIsTheLargestWholeFactorThatFits) {
  EXPECT_EQ(StartScale(805, 625, 1024, 768), 1);
  EXPECT_EQ(StartScale(805, 625, 1920, 1050), 1);
  EXPECT_EQ(StartScale(805, 625, 2560, 1400), 2);
  EXPECT_EQ(StartScale(805, 625, 3840, 2100), 3);
  EXPECT_EQ(StartScale(805, 625, 1610, 1250), 2);
  // A desktop smaller than the frame still gets a whole frame.
  EXPECT_EQ(StartScale(805, 625, 640, 480), 1);
  EXPECT_EQ(StartScale(805, 625, 0, 0), 1);
}

TEST(FrameLayoutTest, WindowPositionsMapToFramePixelsAndBack) {
  // A 2x frame 100 pixels in from the left of the window.
  const FrameRect r{100, 0, 1610, 1250};
  EXPECT_EQ(OutputToFrame(100, r.x, r.w, 805), 0);
  EXPECT_EQ(OutputToFrame(101, r.x, r.w, 805), 0);
  EXPECT_EQ(OutputToFrame(102, r.x, r.w, 805), 1);
  EXPECT_EQ(OutputToFrame(1709, r.x, r.w, 805), 804);
  // The black border lies outside the frame on both sides.
  EXPECT_EQ(OutputToFrame(99, r.x, r.w, 805), -1);
  EXPECT_EQ(OutputToFrame(0, r.x, r.w, 805), -50);
  EXPECT_EQ(OutputToFrame(1710, r.x, r.w, 805), 805);
  for (int x : {0, 1, 57, 400, 804}) {
    EXPECT_EQ(OutputToFrame(FrameToOutput(x, r.x, r.w, 805), r.x, r.w, 805), x) << x;
  }
  // An odd factor and a shrunk frame come back to the same pixel too.
  for (int x : {0, 3, 400, 804}) {
    EXPECT_EQ(OutputToFrame(FrameToOutput(x, 7, 2415, 805), 7, 2415, 805), x) << x;
  }
}

TEST(FrameLayoutTest, PointsOfAHighDensityScreenCountTwoPixels) {
  EXPECT_EQ(PointsToPixels(10, 805, 1610), 20);
  EXPECT_EQ(PixelsToPoints(21, 805, 1610), 10);
  EXPECT_EQ(PointsToPixels(10, 805, 805), 10);
  // Before the window knows its size, positions pass unchanged.
  EXPECT_EQ(PointsToPixels(10, 0, 0), 10);
}

struct ProbeCase {
  std::string name;
  GpuProbe probe;
  bool worthTrying;
};

void PrintTo(const ProbeCase& c, std::ostream* out) {
  *out << c.name;
}

class GpuProbeTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(GpuProbeTest, OpenGlIsOnlyLoadedWhereACardCanAnswer) {
  EXPECT_EQ(GpuRendererWorthTrying(GetParam().probe), GetParam().worthTrying);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, GpuProbeTest,
    testing::Values(ProbeCase{"X11WithCard", {"x11", "", false, true}, true},
                    ProbeCase{"WaylandWithCard", {"wayland", "", false, true}, true},
                    ProbeCase{"X11WithoutCard", {"x11", "", false, false}, false},
                    ProbeCase{"WindowsWithAdapter", {"windows", "", false, true}, true},
                    ProbeCase{"WindowsBasicRenderDriverOnly", {"windows", "", false, false}, false},
                    ProbeCase{"SoftwareGlForced", {"x11", "", true, true}, false},
                    ProbeCase{"DummyVideo", {"dummy", "", false, true}, false},
                    ProbeCase{"OffscreenVideo", {"offscreen", "", false, true}, false},
                    ProbeCase{"PlayerAsksForSoftware", {"x11", "software", false, true}, false},
                    ProbeCase{"PlayerAsksForOpenGl", {"x11", "opengl", false, false}, true}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zerant
