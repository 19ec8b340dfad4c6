// The display: option rules, the depth check, the back surface and what a
// Flip shows.
#include "media/display/dxdraw.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "media/errors.h"
#include "media/platform/headless/headless_platform.h"

namespace zerant {
namespace {

// ORs the bit of each listed option into one set; an empty list gives 0, and listing an option
// twice sets the same bit again, so it changes nothing.
TDXDrawOptions Set(std::initializer_list<TDXDrawOption> options) {
  TDXDrawOptions set = 0;
  for (TDXDrawOption o : options) set |= OptionBit(o);
  return set;
}

// One row of the option table: the set handed to SetOptions, and the set that NowOptions must
// report once the rules are applied; the name labels the test and its printout.
struct OptionsCase {
  const char* name;
  TDXDrawOptions requested;
  TDXDrawOptions effective;
};
// Lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsTest : public testing::TestWithParam<OptionsCase> {};

// Before Initialize, Options() must give back the request unchanged, while NowOptions() gives the
// set the rules derive from it.
TEST_P(OptionsTest, EffectiveSetFollowsTheRules) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  draw.SetOptions(GetParam().requested);
  EXPECT_EQ(draw.Options(), GetParam().requested);
  EXPECT_EQ(draw.NowOptions(), GetParam().effective);
}

// From the rows: the DirectX 7, hardware and driver bits stay only with do3D; doRetainedMode is
// dropped alongside doDirectX7Mode but kept without it; windowed drops the full-screen-only bits
// (no window change, reboot, 256-colour palette, flip); system memory drops flip.
INSTANTIATE_TEST_SUITE_P(
    Rules, OptionsTest,
    testing::Values(
        OptionsCase{
            "GameFullScreen",
            Set({doFullScreen, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doSelectDriver}),
            Set({doFullScreen, doWaitVBlank, doCenter})},
        OptionsCase{"GameWindowed",
                    Set({doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doSelectDriver}),
                    Set({doWaitVBlank, doCenter})},
        OptionsCase{"WindowDropsFullScreenOnly",
                    Set({doNoWindowChange, doAllowReboot, doAllowPalette256, doFlip, doStretch}),
                    Set({doStretch})},
        OptionsCase{"SystemMemoryDropsFlip", Set({doFullScreen, doSystemMemory, doFlip}),
                    Set({doFullScreen, doSystemMemory})},
        OptionsCase{
            "With3D",
            Set({do3D, doDirectX7Mode, doRetainedMode, doHardware, doSelectDriver, doZBuffer}),
            Set({do3D, doDirectX7Mode, doSelectDriver, doZBuffer})},
        OptionsCase{"RetainedWithout7", Set({do3D, doRetainedMode}), Set({do3D, doRetainedMode})},
        OptionsCase{"Empty", 0, 0}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

// A fresh display asks for full screen, reboot, vertical blank wait, centring and the DirectX 7,
// hardware and driver bits, and derives only the first four, as in the GameFullScreen row.
TEST(DXDrawTest, DesignOptionsBeforeStartUp) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  EXPECT_EQ(draw.Options(), Set({doFullScreen, doAllowReboot, doWaitVBlank, doCenter,
                                 doDirectX7Mode, doHardware, doSelectDriver}));
  EXPECT_EQ(draw.NowOptions(), Set({doFullScreen, doAllowReboot, doWaitVBlank, doCenter}));
}

// Once initialized, a new request only changes presentation bits: doStretch takes effect,
// doFullScreen and doSystemMemory wait, and doWaitVBlank and doCenter go because they are absent
// from the new request.
TEST(DXDrawTest, OnlyPresentationOptionsChangeOnceInitialized) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  draw.SetOptions(Set({doWaitVBlank, doCenter}));
  draw.Initialize();
  draw.SetOptions(Set({doFullScreen, doStretch, doSystemMemory}));
  EXPECT_EQ(draw.NowOptions(), Set({doStretch}));
  draw.Finalize();
  // Finalizing derives the set anew from the last request.
  EXPECT_EQ(draw.NowOptions(), Set({doFullScreen, doStretch, doSystemMemory}));
}

// Only 8, 16, 24 and 32 are accepted; any other depth, including zero and negatives, throws
// EDirectDrawError with the fixed message.
TEST(DXDrawTest, BitCountAcceptsOnlyTheFourDepths) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  for (int good : {8, 16, 24, 32}) {
    EXPECT_NO_THROW(draw.SetDisplayBitCount(good));
    EXPECT_EQ(draw.Display().BitCount, good);
  }
  for (int bad : {15, 0, -16, 4, 64}) {
    try {
      draw.SetDisplayBitCount(bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const EDirectDrawError& e) {
      EXPECT_STREQ(e.what(), "It should be either of 8 or 16 or 24 or 32");
    }
    // 32 was the last depth the first loop set, so a rejected depth must leave the stored depth
    // unchanged.
    EXPECT_EQ(draw.Display().BitCount, 32);
  }
}

// Before Initialize the sizes come from the design size, 805 by 625, and Surface() throws
// EDXDrawError because no surface exists yet; afterwards they match the real back surface.
TEST(DXDrawTest, SurfaceSizeIsTheDesignSizeUntilInitialized) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  EXPECT_EQ(draw.SurfaceWidth(), 805);
  EXPECT_EQ(draw.SurfaceHeight(), 625);
  EXPECT_FALSE(draw.SurfacesReady());
  EXPECT_THROW(draw.Surface(), EDXDrawError);
  draw.SetOptions(Set({doWaitVBlank, doCenter}));
  draw.Initialize();
  EXPECT_TRUE(draw.SurfacesReady());
  EXPECT_EQ(draw.Surface().Width(), 805);
  EXPECT_EQ(draw.Surface().Height(), 625);
  EXPECT_EQ(draw.SurfaceWidth(), draw.Surface().Width());
}

// surfaceBits is the depth the back surface must take for that window mode and display depth.
struct FormatCase {
  bool fullScreen;
  int bitCount;
  int surfaceBits;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << (c.fullScreen ? "full screen " : "window ") << c.bitCount << " bit";
}

class BackSurfaceFormatTest : public testing::TestWithParam<FormatCase> {};

// A window always gets a 32-bit back surface, whatever the display depth; full screen takes the
// display depth. The platform window's FullScreen must follow the options.
TEST_P(BackSurfaceFormatTest, WindowIs32BitFullScreenTakesTheDepth) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  draw.SetDisplayBitCount(GetParam().bitCount);
  draw.SetOptions(GetParam().fullScreen ? Set({doFullScreen, doWaitVBlank, doCenter})
                                        : Set({doWaitVBlank, doCenter}));
  draw.Initialize();
  EXPECT_EQ(draw.Surface().Format(), TPixelFormat::ForBitCount(GetParam().surfaceBits));
  EXPECT_EQ(platform.WindowSettings().FullScreen, GetParam().fullScreen);
}

// Both windowed rows ask for lower depths yet expect 32; the full-screen rows expect each depth
// unchanged.
INSTANTIATE_TEST_SUITE_P(Depths, BackSurfaceFormatTest,
                         testing::Values(FormatCase{false, 16, 32}, FormatCase{false, 8, 32},
                                         FormatCase{true, 8, 8}, FormatCase{true, 16, 16},
                                         FormatCase{true, 24, 24}, FormatCase{true, 32, 32}));

// Caption, StayOnTop and SingleBorder pass through to the platform window; the client size is the
// design size; FullScreen is set from the options, so the true value given here is overridden.
TEST(DXDrawTest, InitializeOpensTheWindowWithTheGamesSettings) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  draw.WindowSettings.Caption = "zerant";
  draw.WindowSettings.StayOnTop = true;
  draw.WindowSettings.SingleBorder = true;
  draw.WindowSettings.FullScreen = true;  // the options decide, not this
  draw.SetOptions(Set({doWaitVBlank, doCenter}));
  draw.Initialize();
  ASSERT_TRUE(platform.WindowOpen());
  const WindowSettings& settings = platform.WindowSettings();
  EXPECT_EQ(settings.Caption, "zerant");
  EXPECT_EQ(settings.ClientWidth, 805);
  EXPECT_EQ(settings.ClientHeight, 625);
  EXPECT_FALSE(settings.FullScreen);
  EXPECT_TRUE(settings.StayOnTop);
  EXPECT_TRUE(settings.SingleBorder);
}

// Without surfaces, Flip neither presents a frame nor records one, and it raises nothing.
TEST(DXDrawTest, FlipBeforeInitializeDoesNothing) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  EXPECT_NO_THROW(draw.Flip());
  EXPECT_EQ(platform.PresentCount(), 0);
  EXPECT_EQ(draw.LastPresented(), nullptr);
}

// The vertical blank wait is read from the options at each Flip, so changing doWaitVBlank after
// Initialize affects the very next present.
TEST(DXDrawTest, FlipPresentsWithVBlankWaitFromTheOptions) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  draw.SetOptions(Set({doCenter}));
  draw.Initialize();
  draw.Flip();
  EXPECT_EQ(platform.PresentCount(), 1);
  EXPECT_FALSE(platform.LastPresentWaitedForVBlank());
  draw.SetOptions(Set({doWaitVBlank, doCenter}));
  draw.Flip();
  EXPECT_EQ(platform.PresentCount(), 2);
  EXPECT_TRUE(platform.LastPresentWaitedForVBlank());
}

// The overlay is drawn on the presented frame only: the shown frame has both the back surface's
// red pixel and the overlay's white one, while the back surface keeps black at (2,2).
TEST(DXDrawTest, OverlayIsShownButNotDrawnIntoTheBackSurface) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  draw.SetOptions(Set({doWaitVBlank, doCenter}));
  draw.Initialize();
  TDirectDrawSurface& back = draw.Surface();
  const uint32_t red = back.NativeFromRGB(255, 0, 0);
  const uint32_t white = back.NativeFromRGB(255, 255, 255);
  back.SetPixel(1, 1, red);
  draw.PresentOverlay = [white](TDirectDrawSurface& frame) { frame.SetPixel(2, 2, white); };
  draw.Flip();
  const TDirectDrawSurface* shown = draw.LastPresented();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetPixel(1, 1), red);
  EXPECT_EQ(shown->GetPixel(2, 2), white);
  EXPECT_EQ(back.GetPixel(2, 2), 0u);
  // The next frame starts from the back surface again, not from the overlay.
  draw.PresentOverlay = nullptr;
  draw.Flip();
  EXPECT_EQ(draw.LastPresented()->GetPixel(2, 2), 0u);
}

// Records each notification in order; the initialized entry also notes whether surfaces already
// exist when listeners hear of it.
class RecordingListener : public TDXDraw::Listener {
 public:
  void DisplayInitialized(TDXDraw& draw) override {
    calls.push_back(draw.SurfacesReady() ? "initialized+ready" : "initialized");
  }
  void DisplayFinalizing(TDXDraw&) override { calls.push_back("finalizing"); }
  void DisplayRestored(TDXDraw&) override { calls.push_back("restored"); }
  std::vector<std::string> calls;
};

// A listener added twice is called once; each Initialize sends initialized then restored, an
// Initialize while initialized first sends finalizing, and after RemoveListener nothing more is
// recorded.
TEST(DXDrawTest, ListenersHearInitializeRestoreAndFinalize) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  RecordingListener listener;
  draw.AddListener(&listener);
  draw.AddListener(&listener);  // once is enough
  draw.Initialize();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized+ready", "restored"}));
  draw.Initialize();  // a second Initialize finalizes first
  draw.Finalize();
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"initialized+ready", "restored", "finalizing",
                                      "initialized+ready", "restored", "finalizing"}));
  draw.RemoveListener(&listener);
  draw.Initialize();
  EXPECT_EQ(listener.calls.size(), 6u);
}

// (804,624) is the last pixel of the 805 by 625 surface, so both corners are checked black.
TEST(DXDrawTest, InitializeFillsTheBackSurfaceWithBlack) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  draw.Initialize();
  const TDirectDrawSurface& back = draw.Surface();
  EXPECT_EQ(back.GetPixel(0, 0), 0u);
  EXPECT_EQ(back.GetPixel(804, 624), 0u);
}

}  // namespace
}  // namespace zerant
