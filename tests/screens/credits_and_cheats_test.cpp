// The credits slideshow of the about screen, and the keys of a flight:
// Backspace, Esc and the three cheat keys with and without the switch.
#include <gtest/gtest.h>

#include "support/menu_game.h"
#include "world/random.h"

namespace zerant::menutest {
namespace {

struct Shown {
  std::string picture;
  int alpha;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// One about-screen frame: which picture is drawn, at what alpha (the alpha
// changes only after the drawing).
Shown CreditsFrame(MenuGame& m) {
  const int alpha = m.game().CreditAlpha;
  m.Tick();
  return {m.game().CreditPicture, alpha};
}

TEST(CreditsTest, TheFirstVisitStartsFromAlphaZeroThenShowsEachPictureFor98Ticks) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  EXPECT_EQ(g.CreditPicture, "Logo.jpg");
  m.Click(2);
  EXPECT_EQ(CreditsFrame(m), (Shown{"Lumeno.jpg", 0}));
  EXPECT_EQ(CreditsFrame(m), (Shown{"VornNames.jpg", 5}));
  EXPECT_EQ(CreditsFrame(m), (Shown{"Logo.jpg", 10}));

  // Logo.jpg is already on its first tick; then 98 ticks a picture, rising to
  // 255 and falling back to 15.
  const char* const order[] = {"Logo.jpg",   "Zerant_3.jpg",  "Cerne.jpg", "ShipLogo.jpg",
                               "Lumeno.jpg", "VornNames.jpg", "Logo.jpg"};
  int peak = 0;
  for (int turn = 0; turn < 5; ++turn) {
    for (int t = turn == 0 ? 1 : 0; t < 98; ++t) {
      const Shown s = CreditsFrame(m);
      ASSERT_EQ(s.picture, order[turn]) << "turn " << turn << " tick " << t;
      const int expected = t < 50 ? 10 + 5 * t : 255 - 5 * (t - 49);
      ASSERT_EQ(s.alpha, expected) << "turn " << turn << " tick " << t;
      peak = std::max(peak, s.alpha);
    }
  }
  EXPECT_EQ(peak, 255);
}

TEST(CreditsTest, LeavingAndComingBackResumesTheSamePictureAndAlpha) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  m.Click(2);
  m.PointAt(10);
  m.Tick(70);  // Logo.jpg, fading out
  const std::string picture = g.CreditPicture;
  const int alpha = g.CreditAlpha;
  const bool fadeIn = g.CreditFadeIn;
  ASSERT_EQ(picture, "Logo.jpg");
  ASSERT_FALSE(fadeIn);
  m.ClickHere();
  m.Tick(30);  // the slideshow does not move on the main menu
  m.Click(1);
  m.Tick(30);  // nor on the choice screen
  m.Click(5);
  EXPECT_EQ(g.CreditAlpha, alpha);
  m.Click(2);  // (the click's own frame is a main-menu frame)
  EXPECT_EQ(g.CreditAlpha, alpha);
  EXPECT_EQ(CreditsFrame(m), (Shown{picture, alpha}));
  EXPECT_EQ(g.CreditFadeIn, fadeIn);
}

TEST(CreditsTest, EachFrameDrawsTwoNumbersFromTheGamesSequence) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  m.Click(2);
  const uint32_t before = g.RandomSequence.RandSeed;
  m.Tick(3);
  TRandom expected;
  expected.RandSeed = before;
  for (int i = 0; i < 6; ++i) expected.Random(5);
  EXPECT_EQ(g.RandomSequence.RandSeed, expected.RandSeed);
}

// From the intro into the flight of the first single mission.
void Fly(MenuGame& m) {
  m.ToMainMenu();
  m.Click(1);
  m.Tick();
  m.Click(4);
  ASSERT_FALSE(m.game().MenuActive);
}

TEST(CheatKeysTest, WorkOnlyWithTheSwitchAndOnlyOffTheMenus) {
  for (const char* arg : {"", "pilot_KEYS"}) {
    GameOptions o;
    if (*arg) o.Args = {arg};
    MenuGame m(o);
    TGameWindow& g = m.game();
    const bool cheats = *arg != 0;
    EXPECT_EQ(g.CheatMode, cheats);

    // On the menus the letters do nothing, switch or not.
    m.ToMainMenu();
    g.FormKeyPress('S');
    EXPECT_EQ(g.Score, 0);

    m.Click(1);
    m.Tick();
    m.Click(4);
    m.Tick();
    g.Ship.Damage = 40;
    g.Ship.Energy = 20;
    for (int key : {'s', 'S', 'd', 'e'}) g.FormKeyPress(key);
    EXPECT_EQ(g.Score, cheats ? 200 : 0) << arg;
    EXPECT_EQ(g.Ship.Damage, cheats ? 0 : 40) << arg;
    EXPECT_EQ(g.Ship.Energy, cheats ? 100 : 20) << arg;
  }
}

TEST(CheatKeysTest, TheSwitchCountsOnlyAsTheFirstArgument) {
  GameOptions o;
  o.Args = {"other", "PILOT_KEYS"};
  MenuGame m(o);
  EXPECT_FALSE(m.game().CheatMode);
}

TEST(CheatKeysTest, DAtMissionEndRemovesTheEndOverlayButTheWorldStaysFrozen) {
  GameOptions o;
  o.Args = {"PILOT_KEYS"};
  // Lost at once: the ship starts fully damaged, away from the end text.
  o.MissionExtras = "[LOD]\r\nposkozeni=100\r\npozice_y_lodi=520\r\n";
  MenuGame m(o);
  TGameWindow& g = m.game();
  Fly(m);
  auto whiteInEndText = [&g] {
    TDirectDrawSurface& s = g.Draw.Surface();
    int white = 0;
    for (int y = 270; y < 330; ++y)
      for (int x = 200; x < 600; ++x) white += s.RGBFromNative(s.GetPixel(x, y)) == 0xFFFFFF;
    return white;
  };
  m.Tick();
  ASSERT_TRUE(g.MissionOver);
  EXPECT_GT(whiteInEndText(), 0);
  const double x = g.Ship.X;
  const double y = g.Ship.Y;

  g.FormKeyPress('d');
  EXPECT_EQ(g.Ship.Damage, 0);
  m.Tick();
  EXPECT_EQ(whiteInEndText(), 0);
  EXPECT_TRUE(g.MissionOver);  // still over until Esc
  g.Ship.VX = 3;               // a frozen world does not move
  m.Tick(5);
  EXPECT_EQ(g.Ship.X, x);
  EXPECT_EQ(g.Ship.Y, y);

  g.FormKeyPress(8);  // Backspace toggles the debug overlay off the menus
  EXPECT_TRUE(g.DebugInfo);
  g.FormKeyPress(27);
  EXPECT_TRUE(g.MenuActive);
  EXPECT_FALSE(g.MissionOver);
}

}  // namespace
}  // namespace zerant::menutest
