// The intro's timeline, its end by time and by a typed character, and clicks
// while it runs.
#include <gtest/gtest.h>

#include "support/menu_game.h"

namespace zerant::menutest {
namespace {

// The flash picture is white: at alpha 240 it adds 240, at 255 all of it.
constexpr int kFullFlash = 250;

// Brightness of the flash in the middle of its rectangle (the intro pictures
// and the panel lie elsewhere).
int FlashLevel(TGameWindow& game) {
  TDirectDrawSurface& s = game.Draw.Surface();
  return static_cast<int>(s.RGBFromNative(s.GetPixel(500, 420)) & 0xFF);
}

TEST(IntroTest, FollowsItsTimelineAndFlashesFullyOnlyOnTick133) {
  MenuGame m;
  TGameWindow& g = m.game();
  ASSERT_TRUE(g.IntroRunning);
  EXPECT_EQ(m.platform().CursorCounter(), -1);  // hidden for the intro

  struct Mark {
    int tick, panelY, flash;
    bool running;
  };
  const Mark marks[] = {
      {1, 597, 0, true},     {116, 252, 0, true},   {117, 249, 15, true},  {132, 249, 240, true},
      {133, 252, 255, true}, {134, 255, 255, true}, {282, 699, 255, true}, {283, 702, 255, false},
  };
  int tick = 0;
  std::vector<int> fullFlashTicks;
  for (const Mark& mark : marks) {
    while (tick < mark.tick) {
      m.Tick();
      ++tick;
      if (FlashLevel(g) >= kFullFlash) fullFlashTicks.push_back(tick);
    }
    EXPECT_EQ(g.IntroPanelY, mark.panelY) << "tick " << tick;
    EXPECT_EQ(g.IntroFlash, mark.flash) << "tick " << tick;
    EXPECT_EQ(g.IntroRunning, mark.running) << "tick " << tick;
  }
  EXPECT_EQ(fullFlashTicks, std::vector<int>{133});
  // The intro ended by itself: the pointer is back, and the main menu was
  // drawn in the same frame, so its buttons have their widths.
  EXPECT_EQ(m.platform().CursorCounter(), 0);
  EXPECT_GT(g.MenuButtons[0].Bounds.Right, g.MenuButtons[0].Bounds.Left);
  m.Tick(5);
  EXPECT_EQ(g.IntroPanelY, 702);  // never replayed
}

TEST(IntroTest, ACharacterDuringTheFlashEndsItAtOnceAndDoesNothingElse) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.Tick(125);
  ASSERT_GT(FlashLevel(g), 0);
  const int panelY = g.IntroPanelY;
  const int flash = g.IntroFlash;

  g.FormKeyPress(27);  // even Esc only ends the intro
  EXPECT_FALSE(g.IntroRunning);
  EXPECT_TRUE(g.MenuActive);
  EXPECT_EQ(m.platform().CursorCounter(), 0);
  EXPECT_FALSE(g.About.Visible);

  m.Tick();
  // Only the main menu: the intro does not move on and draws no flash.
  EXPECT_EQ(g.IntroPanelY, panelY);
  EXPECT_EQ(g.IntroFlash, flash);
  EXPECT_EQ(FlashLevel(g), 0);
  EXPECT_EQ(m.VisibleButtons(), (std::vector<int>{0, 1, 2, 3, 11}));
  EXPECT_GT(g.MenuButtons[3].Bounds.Right, g.MenuButtons[3].Bounds.Left);

  // Further characters on the menu change nothing; the pointer stays shown.
  for (int key : {8, 27, int{'d'}, int{'S'}}) g.FormKeyPress(key);
  EXPECT_FALSE(g.DebugInfo);
  EXPECT_EQ(m.platform().CursorCounter(), 0);
}

TEST(IntroTest, ClicksDuringTheIntroHitNothing) {
  MenuGame m;
  TGameWindow& g = m.game();
  // The pointer over where "Exit" and "Campaign" will be.
  for (int button : {3, 0}) {
    const TRect& b = g.MenuButtons[button].Bounds;
    m.platform().SetCursor(b.Left + 1, b.Top + 1);
    m.Tick(10);
    m.ClickHere();
    EXPECT_EQ(g.MenuButtons[button].Bounds.Right, 0);
  }
  EXPECT_FALSE(g.Closed());
  EXPECT_FALSE(g.CampaignMode);
  EXPECT_EQ(m.VisibleButtons(), (std::vector<int>{0, 1, 2, 3, 11}));
  EXPECT_TRUE(m.sounds().empty());
}

}  // namespace
}  // namespace zerant::menutest
