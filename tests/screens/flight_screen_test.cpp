// The drawn half of the mission tick: rectangles from picture sizes, missiles,
// explosions, the panel, the debug overlay and the end of the mission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/decode/picture.h"
#include "support/game_test.h"

namespace zerant::game_test {
namespace {

// Tests the drawn half of a mission frame against a game whose pictures are plain blocks of known
// sizes, so that rectangles, bars and pixels can be checked by coordinate. The fixture registers
// the pictures, restores the image list and begins a mission with the default ship at 400, 300 and
// a target score of 100. Each test then sets game fields directly and calls SRectUpdate,
// MissilesUpdate, MissionDraw or Frame. Frame clears the surface to black and runs a simulation
// step only while the mission is not over, then draws, which is how the frozen-world checks are
// made.
class FlightScreenTest : public GameTest {
 protected:
  FlightScreenTest() {
    game.Draw.Initialize();
    AddPicture("SokolUSS.bmp", 40, 30);
    AddPicture("SokolUSS_burn.bmp", 64, 64);
    AddPicture("MET0.bmp", 60, 56);
    AddPicture("MET1.bmp", 31, 31);
    AddPicture("Kc.bmp", 10, 10);
    AddPicture("Energy.bmp", 12, 12);
    AddPicture("Demage.bmp", 12, 12);
    AddPicture("Missile.bmp", 8, 4);
    AddPicture("Point.bmp", 4, 4);
    AddPicture("Explosion.jpg", 16, 16);
    AddPicture("Pal01.bmp", 8, 8);
    AddPicture("Pal02.bmp", 8, 8);
    AddPicture("Sub.jpg", 8, 8);
    AddPicture("moonth.bmp", 8, 8);
    // Restore follows the adds; the debug-overlay test calls it again after its own AddPicture
    // before drawing.
    game.ImageList.Items.Restore();
    game.Texts[23] = "Won";
    game.Texts[24] = "Lost";

    // The default ship alone in the middle of the screen.
    TMissionSetup setup;
    setup.Ship = game.ReadShipFile("");
    setup.Mission.BackdropPicture = "moonth.bmp";
    setup.Mission.BackdropX = 100;
    setup.Mission.BackdropY = 100;
    setup.Mission.TargetScore = 100;
    setup.Mission.ShipX = 400;
    setup.Mission.ShipY = 300;
    setup.Mission.ShipEnergy = 100;
    // The mission gets a copy of the game's current random sequence as its setup.
    setup.Random = game.RandomSequence;
    game.BeginMission(setup);
  }
  void AddPicture(const std::string& name, int width, int height, uint32_t rgb = 0xFFFFFF) {
    TPictureCollectionItem& item = game.ImageList.Items.Add();
    // A solid block of width times height pixels in one colour; the size_t cast keeps the product
    // out of int arithmetic.
    item.Picture().Assign(width, height,
                          std::vector<uint32_t>(static_cast<size_t>(width) * height, rgb));
    item.SetName(name);
  }
  TDirectDrawSurface& Surface() { return game.Draw.Surface(); }
  bool PixelIs(int x, int y, TColor color) {
    return Surface().GetPixel(x, y) == Surface().NativeFromColor(color);
  }
  void Frame() {
    Surface().Fill(0);
    if (!game.MissionOver) game.MissionSimulationStep();
    game.MissionDraw();
  }
};

TEST_F(FlightScreenTest, CollisionRectanglesFromThePictureSizes) {
  game.ObjectCount = 3;
  game.PickupCount = 1;
  game.Ship.X = 10.9;
  game.Ship.Y = 20.9;
  game.Ship.Thrusting = true;  // the burning picture never sizes the rectangle
  game.Objects[2].Picture = "MET1.bmp";
  game.Objects[2].X = -0.7;  // truncated toward zero
  game.Objects[2].Y = 5;
  game.Objects[3].Picture = "MET0.bmp";
  game.Objects[3].X = 790;
  game.Objects[3].Y = 300;
  game.Pickups[1].Picture = "Kc.bmp";
  game.Pickups[1].X = 50;
  game.Pickups[1].Y = 60;
  game.SRectUpdate();
  // The ship picture is 40 x 30: X 10.9 truncates to 10, giving 10 - 20 to 10 + 20, and Y 20.9
  // truncates to 20, giving 5 to 35.
  EXPECT_EQ(game.Ship.Bounds, (TRect{-10, 5, 30, 35}));
  // MET1 is 31 wide: X -0.7 truncates to 0 and 31 / 2 is 15, so the box runs from -15 to 15 and Y
  // from 5 - 15 to 5 + 15.
  EXPECT_EQ(game.Objects[2].Bounds, (TRect{-15, -10, 15, 20}));    // odd width: 30 wide
  EXPECT_EQ(game.Objects[3].Bounds, (TRect{760, 272, 820, 328}));  // not clipped
  EXPECT_EQ(game.Pickups[1].Bounds, (TRect{45, 55, 55, 65}));
}

TEST_F(FlightScreenTest, MissilesMoveBeforeTheyAreDrawnAndLeaveAfter) {
  game.Fire();
  game.MissilesUpdate();
  EXPECT_EQ(game.Missiles[1].X, 444);  // drawn first at 444 in the launching frame
  EXPECT_TRUE(game.Missiles[1].Active);

  struct Case {
    double x, y;
    bool stays;
  } cases[] = {{-0.5, 10, true},   {-1.0, 10, false}, {805.9, 10, true},
               {806.0, 10, false}, {10, 625.5, true}, {10, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    TSpaceObject& m = game.Missiles[2];
    m = TSpaceObject{};
    m.Picture = "Missile.bmp";
    m.Active = true;
    m.X = c.x + 1;
    m.Y = c.y - 1;
    m.VX = -1;
    m.VY = 1;
    game.MissilesUpdate();
    EXPECT_EQ(m.X, c.x);
    EXPECT_EQ(m.Active, c.stays);
  }
}

TEST_F(FlightScreenTest, AnExplosionShowsOnFourTicks) {
  game.MissionDraw();  // an idle slot is kept ready at 10 and 255
  EXPECT_EQ(game.Explosions[1].Radius, 10);
  EXPECT_EQ(game.Explosions[1].Alpha, 255);
  game.Explosions[1].X = 200;
  game.Explosions[1].Y = 200;
  game.Explosions[1].Active = true;
  // Radius grows by 11 and alpha falls by 42 each draw; the draw after the fourth switches the
  // explosion off.
  const int radii[] = {10, 21, 32, 43};
  const int alphas[] = {255, 213, 171, 129};
  for (int tick = 0; tick < 4; ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_TRUE(game.Explosions[1].Active);
    EXPECT_EQ(game.Explosions[1].Radius, radii[tick]);
    EXPECT_EQ(game.Explosions[1].Alpha, alphas[tick]);
    Surface().Fill(0);
    game.MissionDraw();
    // The square reaches radius pixels left of the centre, not one more.
    EXPECT_FALSE(PixelIs(200 - radii[tick], 200, 0));
    EXPECT_TRUE(PixelIs(200 - radii[tick] - 1, 200, 0));
  }
  EXPECT_FALSE(game.Explosions[1].Active);
}

TEST_F(FlightScreenTest, AtTheEndNoFlashOrSmokeIsDrawnButMissilesFlyOn) {
  game.MissionOver = true;
  game.Explosions[2] = TExplosion{200, 200, true, 21, 213};
  game.SmokePuffs[1] = TSmokePuff{300, 300, true};
  game.Ship.Damage = 70;
  game.Fire();
  game.MissionDraw();
  // At the end the slot is reset to radius 10 and alpha 255 but stays active, and the centre pixel
  // stays black because nothing is drawn.
  EXPECT_TRUE(game.Explosions[2].Active);  // kept, not switched off
  EXPECT_EQ(game.Explosions[2].Radius, 10);
  EXPECT_EQ(game.Explosions[2].Alpha, 255);
  EXPECT_TRUE(PixelIs(200, 200, 0));
  EXPECT_EQ(game.Missiles[1].X, 444);
  EXPECT_NE(game.SmokePuffs[1].X, 300);  // the trail is still laid
  EXPECT_EQ(game.SmokeIndex, 2);
}

TEST_F(FlightScreenTest, PanelBars) {
  game.Ship.Energy = 50.9;
  game.Ship.Damage = 40;
  game.MissionDraw();
  EXPECT_TRUE(PixelIs(56, 556, 0xFF0000));  // 7 + 50: the last blue column is 56
  EXPECT_FALSE(PixelIs(57, 556, 0xFF0000));
  // The energy bar covers row 551 but not row 562.
  EXPECT_TRUE(PixelIs(7, 551, 0xFF0000));
  EXPECT_FALSE(PixelIs(7, 562, 0xFF0000));
  // The damage bar covers columns 7 to 46, which is 40 columns for damage 40, and does not reach
  // row 588.
  EXPECT_TRUE(PixelIs(46, 587, 0x0000FF));  // 7 + 40
  EXPECT_FALSE(PixelIs(47, 587, 0x0000FF));
  EXPECT_FALSE(PixelIs(46, 588, 0x0000FF));
}

TEST_F(FlightScreenTest, TheEndOfTheMission) {
  struct Case {
    int score, damage;
    bool over;
  } cases[] = {{99, 99, false}, {100, 0, true}, {0, 100, true}, {100, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    game.MissionOver = false;
    game.Score = c.score;
    game.Ship.Damage = c.damage;
    game.MissionDraw();
    EXPECT_EQ(game.MissionOver, c.over);
  }
  // Frozen from then on: no flight step moves the ship.
  game.Ship.VX = 5;
  Frame();
  // The ship stays at its start X although VX is 5.
  EXPECT_EQ(game.Ship.X, 400);
}

TEST_F(FlightScreenTest, DebugOverlaySitsOnRedBoxesUnderTheShip) {
  // A see-through pickup leaves its box in view; the ship covers its own.
  AddPicture("Clear.bmp", 10, 10, 0x000000);
  game.ImageList.Items.Restore();
  game.PickupCount = 1;
  game.Pickups[1].Picture = "Clear.bmp";
  game.Pickups[1].X = 250;
  game.Pickups[1].Y = 260;
  game.DebugInfo = true;
  game.SRectUpdate();
  game.MissionDraw();
  // The pickup box spans 245 to 255 and 255 to 265: a white outline at its corners, a red inside,
  // and column 255 left black. Point 381, 286 lies inside the ship's 380 to 420 box, where the
  // white ship is drawn over its own box.
  EXPECT_TRUE(PixelIs(246, 256, 0x0000FF));
  EXPECT_TRUE(PixelIs(245, 255, 0xFFFFFF));
  EXPECT_TRUE(PixelIs(254, 264, 0xFFFFFF));
  EXPECT_TRUE(PixelIs(255, 260, 0));
  EXPECT_TRUE(PixelIs(381, 286, 0xFFFFFF));
  int red = 0;
  for (int x = 0; x < 40; ++x) red += PixelIs(x, 20, 0x0000FF) ? 1 : 0;
  EXPECT_GT(red, 0);  // the text lines' boxes
}

TEST_F(FlightScreenTest, ASimulatedTickWithThrust) {
  platform.SetKey(VK_UP, true);
  Frame();
  EXPECT_TRUE(game.Ship.Thrusting);
  // X moved by the full 0.09 while the stored VX is 0.09 divided by 1.01, so the move uses the
  // velocity before that division; thrust also costs 0.5 energy.
  EXPECT_DOUBLE_EQ(game.Ship.X, 400.09);
  EXPECT_DOUBLE_EQ(game.Ship.VX, 0.09 / 1.01);
  EXPECT_EQ(game.Ship.Energy, 99.5);
  EXPECT_EQ(game.FireCounter, 9);
}

}  // namespace
}  // namespace zerant::game_test
