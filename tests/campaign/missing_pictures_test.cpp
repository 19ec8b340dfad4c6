// Pictures named by mission and ship files that are not in the data set: each
// is reported once per mission in the error box, and the choice screen and
// the flight go on without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/input/dxinput.h"
#include "support/menu_game.h"

namespace zerant::menutest {
namespace {

constexpr int kSingleMissionButton = 1;
constexpr int kStartButton = 4;
constexpr int kNextMissionButton = 9;

GameOptions SoundOff() {
  GameOptions options;
  options.SoundOn = false;
  return options;
}

std::vector<std::string> Texts(const HeadlessPlatform& platform) {
  std::vector<std::string> texts;
  for (const auto& message : platform.Messages()) texts.push_back(message.Text);
  return texts;
}

class MissingPicturesTest : public ::testing::Test {
 protected:
  MissingPicturesTest() : g_(SoundOff()) {
    g_.folder().Write(
        "DATA/single1.mis",
        "[UKAZKA]\r\nobrazek=GonePreview.bmp\r\n[KRATKY_POPIS]\r\npopis=single1.txt\r\n"
        "[OBJEKTY]\r\njmeno_objektu_v_pozadi=GoneBackdrop.jpg\r\n"
        "max_pocet_meteoritu=2\r\n");
    g_.folder().Write("DATA/a.shi",
                      "[INFORMACE_O_LODI]\r\njmeno_lodi=SokolUSS.bmp\r\n"
                      "jmeno_letici_lodi=GoneBurn.bmp\r\n");
    g_.folder().Write("DATA/b.shi", "[INFORMACE_O_LODI]\r\njmeno_lodi=GoneShip.bmp\r\n");
    g_.ToMainMenu();
  }
  MenuGame g_;
};

TEST_F(MissingPicturesTest, EachIsReportedOncePerMissionAndTheGameGoesOn) {
  TGameWindow& game = g_.game();
  g_.Click(kSingleMissionButton);
  g_.Tick(100);
  EXPECT_EQ(Texts(g_.platform()), (std::vector<std::string>{"Image 'GonePreview.bmp' not found"}));

  g_.Click(kStartButton);
  ASSERT_FALSE(game.MenuActive);
  const int tick = game.Tick;
  g_.platform().SetKey(VK_UP, true);  // the engine burns: the missing burning picture
  g_.Tick(100);
  g_.platform().SetKey(VK_UP, false);
  EXPECT_EQ(game.Tick, tick + 100);
  EXPECT_NE(game.Ship.VX, 0.0);  // the flight runs on
  EXPECT_EQ(Texts(g_.platform()), (std::vector<std::string>{"Image 'GonePreview.bmp' not found",
                                                            "Image 'GoneBackdrop.jpg' not found",
                                                            "Image 'GoneBurn.bmp' not found"}));

  // The same mission again, from the choice screen: nothing new.
  game.FormKeyPress(27);
  g_.Tick(20);
  g_.Click(kStartButton);
  g_.Tick(20);
  EXPECT_EQ(g_.platform().Messages().size(), 3u);

  // Another mission is reported afresh: its ship (stepped to) has no picture.
  game.FormKeyPress(27);
  g_.Click(7);  // next ship: b.shi
  g_.Tick(20);
  g_.Click(kNextMissionButton);
  g_.Tick(20);
  const std::vector<std::string> texts = Texts(g_.platform());
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[3], "Image 'GoneShip.bmp' not found");
  EXPECT_EQ(texts[4], "Image 'GoneShip.bmp' not found");
  EXPECT_EQ(game.MissionIndex, 2);
}

// A ship without its picture flies as a point: it still collects coins and
// meets meteorites, and nothing else is drawn differently.
TEST_F(MissingPicturesTest, AShipWithoutItsPictureIsAPoint) {
  TGameWindow& game = g_.game();
  g_.Click(kSingleMissionButton);
  g_.Click(7);  // b.shi, whose picture is missing
  g_.Click(kStartButton);
  g_.Tick();
  const TRect& bounds = game.Ship.Bounds;
  EXPECT_EQ(bounds.Left, bounds.Right);
  EXPECT_EQ(bounds.Top, bounds.Bottom);
  EXPECT_EQ(bounds.Left, Trunc(game.Ship.X));
}

}  // namespace
}  // namespace zerant::menutest
