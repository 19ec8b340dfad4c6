// One pass of the message loop, as a host that owns the loop (a browser
// page) runs the game: events first, then a tick when one is due, and no
// pass at all once the window has closed.
#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace zerant {
namespace {

using testing::GameFixture;

TEST(ApplicationStep, TicksOnlyWhenTheIntervalHasPassed) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts();
  TGameWindow& game = f.Start();
  TApplication& app = f.Application();
  const int interval = game.Timer.Interval();
  ASSERT_GT(interval, 1);

  f.Platform().AdvanceClock(static_cast<uint32_t>(interval));
  EXPECT_TRUE(app.Step());
  EXPECT_EQ(game.Tick, 1);
  EXPECT_EQ(app.MillisecondsUntilNextStep(), static_cast<uint32_t>(interval));

  f.Platform().AdvanceClock(static_cast<uint32_t>(interval - 1));
  EXPECT_TRUE(app.Step());
  EXPECT_EQ(game.Tick, 1);
  EXPECT_EQ(app.MillisecondsUntilNextStep(), 1u);
}

TEST(ApplicationStep, EventsOfThePassComeBeforeItsTick) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts();
  TGameWindow& game = f.Start();
  // A typed character ends the intro; the tick of the same pass already
  // draws the menu.
  PlatformEvent key;
  key.type = PlatformEvent::Type::Char;
  key.Char = 'x';
  f.Platform().PushEvent(key);
  f.Platform().AdvanceClock(static_cast<uint32_t>(game.Timer.Interval()));
  EXPECT_TRUE(f.Application().Step());
  EXPECT_FALSE(game.IntroRunning);
  EXPECT_EQ(game.Tick, 1);
}

TEST(ApplicationStep, NoPassAfterTheWindowClosed) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts();
  TGameWindow& game = f.Start();
  PlatformEvent close;
  close.type = PlatformEvent::Type::Close;
  f.Platform().PushEvent(close);
  f.Platform().AdvanceClock(static_cast<uint32_t>(game.Timer.Interval()));
  EXPECT_FALSE(f.Application().Step());
  EXPECT_TRUE(game.Closed());
  EXPECT_EQ(game.Tick, 0);
  EXPECT_FALSE(f.Application().Step());
}

}  // namespace
}  // namespace zerant
