// The menu frames on their own: the button under the pointer glows brighter
// each frame, and the two flames run their patterns apart. (The commands the
// buttons give: tests/mouse/menu_commands_test.cpp.)
#include <gtest/gtest.h>

#include "support/menu_game.h"

namespace zerant::menutest {
namespace {

TEST(MenuCommandsTest, TheButtonUnderThePointerGlowsBrighterEachFrame) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  EXPECT_EQ(g.MenuButtons[1].Glow, 10);  // not under the pointer
  m.PointAt(1);
  m.Tick();
  EXPECT_EQ(g.MenuButtons[1].Glow, 20);
  m.Tick(2);
  EXPECT_EQ(g.MenuButtons[1].Glow, 40);
  m.Tick(40);
  EXPECT_EQ(g.MenuButtons[1].Glow, 260);
  EXPECT_EQ(g.MenuButtons[0].Glow, 10);
  m.platform().SetCursor(700, 10);
  m.Tick();
  EXPECT_EQ(g.MenuButtons[1].Glow, 10);
  m.PointAt(1);
  m.Tick();
  EXPECT_EQ(g.MenuButtons[1].Glow, 20);
}

TEST(MenuCommandsTest, TheTwoFlamesRunFourPatternsApartAndWrapBeforeDrawing) {
  MenuGame m;
  TGameWindow& g = m.game();
  EXPECT_EQ(g.Animations[1].Frame, 4);
  EXPECT_EQ(g.Animations[2].Frame, 0);
  m.ToMainMenu();  // one menu frame
  EXPECT_EQ(g.Animations[1].Frame, 5);
  EXPECT_EQ(g.Animations[2].Frame, 1);
  m.Tick(7);
  EXPECT_EQ(g.Animations[1].Frame, 4);  // 8 wrapped to 0 before drawing, then 1..4
  EXPECT_EQ(g.Animations[2].Frame, 8);
  g.Animation(1, 3);  // draws nothing but advances
  EXPECT_EQ(g.Animations[1].Frame, 5);
}

}  // namespace
}  // namespace zerant::menutest
