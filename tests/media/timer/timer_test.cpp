// The frame timer on the virtual clock: when it ticks, the lag it reports,
// the measured frame rate and how activation stops and restarts it.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "media/platform/headless/headless_platform.h"
#include "media/timer/dxtimer.h"

namespace zerant {
namespace {

class TimerTest : public testing::Test {
 protected:
  TimerTest() : timer(platform) {
    timer.OnTimer = [this](int lag) { lags.push_back(lag); };
  }

  // Advances the clock by ms, then runs one idle pass.
  void PassAfter(uint32_t ms) {
    platform.AdvanceClock(ms);
    timer.Idle();
  }

  HeadlessPlatform platform{false};
  TDXTimer timer;
  std::vector<int> lags;
};

TEST_F(TimerTest, TicksOnlyWhenTheIntervalHasPassedAndCountsLateSteps) {
  timer.SetInterval(25);
  timer.SetEnabled(true);
  PassAfter(10);
  PassAfter(14);  // 24 ms since the start: too early
  EXPECT_TRUE(lags.empty());
  EXPECT_EQ(timer.MillisecondsUntilDue(), 1u);
  PassAfter(1);   // 25 ms: on time
  PassAfter(80);  // a frame that took 80 ms
  PassAfter(49);  // 49 ms: one whole step
  EXPECT_EQ(lags, (std::vector<int>{1, 3, 1}));
}

TEST_F(TimerTest, IntervalZeroTicksEveryPassWithTheElapsedMilliseconds) {
  timer.SetInterval(0);
  timer.SetEnabled(true);
  PassAfter(0);  // same millisecond: still a tick, lag at least 1
  PassAfter(7);
  PassAfter(1);
  EXPECT_EQ(lags, (std::vector<int>{1, 7, 1}));
  EXPECT_EQ(timer.MillisecondsUntilDue(), 0u);
}

TEST_F(TimerTest, NegativeIntervalIsStoredAsZeroAndDividesByOne) {
  timer.SetInterval(25);
  timer.SetInterval(-5);
  EXPECT_EQ(timer.Interval(), 0);
  timer.SetEnabled(true);
  PassAfter(12);
  EXPECT_EQ(lags, (std::vector<int>{12}));
}

struct RateCase {
  std::vector<uint32_t> tickTimes;  // ms after the start; the last one ends the period
  int expected;
};
void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.tickTimes.size() << " ticks, last at " << c.tickTimes.back() << " ms";
}

class FramesPerSecondTest : public testing::TestWithParam<RateCase> {};

TEST_P(FramesPerSecondTest, RoundsTiesToEven) {
  HeadlessPlatform platform{false};
  TDXTimer timer(platform);
  timer.SetEnabled(true);
  uint32_t now = 0;
  for (uint32_t when : GetParam().tickTimes) {
    platform.AdvanceClock(when - now);
    now = when;
    timer.Idle();
  }
  EXPECT_EQ(timer.FramesPerSecond(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Periods, FramesPerSecondTest,
                         testing::Values(RateCase{{400, 800, 1200}, 2},                      // 2.5
                                         RateCase{{100, 200, 300, 400, 500, 600, 2000}, 4},  // 3.5
                                         RateCase{{500, 900, 2000}, 2},                      // 1.5
                                         RateCase{{2000}, 0},                                // 0.5
                                         RateCase{{600, 1200, 1800},
                                                  2},  // 1.67 (period ended at 1200)
                                         RateCase{{100, 200, 300, 400, 1200}, 4},  // 4.17
                                         RateCase{{999}, 0}));  // no full second yet

TEST_F(TimerTest, FramesPerSecondStaysZeroUntilAFullSecondAndSurvivesARestart) {
  timer.SetInterval(25);
  timer.SetEnabled(true);
  for (int i = 0; i < 30; ++i) PassAfter(25);  // 750 ms, 30 ticks
  EXPECT_EQ(timer.FramesPerSecond(), 0);
  timer.SetEnabled(false);
  platform.AdvanceClock(5000);
  timer.SetEnabled(true);
  // The 30 ticks carry over; the period starts again at the restart.
  for (int i = 0; i < 39; ++i) PassAfter(25);  // 975 ms
  EXPECT_EQ(timer.FramesPerSecond(), 0);
  PassAfter(25);  // 1000 ms, 70 ticks counted
  EXPECT_EQ(timer.FramesPerSecond(), 70);
  timer.SetEnabled(false);
  timer.SetEnabled(true);
  EXPECT_EQ(timer.FramesPerSecond(), 70);
}

TEST_F(TimerTest, EnablingWhileInactiveWaitsForActivation) {
  timer.SetInterval(25);
  timer.Deactivate();
  timer.SetEnabled(true);
  EXPECT_FALSE(timer.Ticking());
  EXPECT_EQ(timer.MillisecondsUntilDue(), TDXTimer::kNoTickDue);
  PassAfter(100);
  EXPECT_TRUE(lags.empty());
  timer.Activate();
  EXPECT_TRUE(timer.Ticking());
  PassAfter(25);
  // Times restarted at activation: no lag from the inactive time.
  EXPECT_EQ(lags, (std::vector<int>{1}));
}

TEST_F(TimerTest, DeactivationPausesAndReactivationResumesWithoutLag) {
  timer.SetInterval(25);
  timer.SetEnabled(true);
  PassAfter(25);
  timer.Deactivate();
  PassAfter(500);
  EXPECT_EQ(lags.size(), 1u);
  EXPECT_TRUE(timer.Enabled());
  timer.Activate();
  PassAfter(30);
  EXPECT_EQ(lags, (std::vector<int>{1, 1}));
}

TEST_F(TimerTest, WithoutActiveOnlyDeactivationChangesNothing) {
  timer.ActiveOnly = false;
  timer.SetInterval(25);
  timer.SetEnabled(true);
  timer.Deactivate();
  PassAfter(50);
  EXPECT_EQ(lags, (std::vector<int>{2}));
}

TEST_F(TimerTest, DisabledTimerNeverTicks) {
  timer.SetInterval(0);
  PassAfter(100);
  EXPECT_TRUE(lags.empty());
  EXPECT_FALSE(timer.Ticking());
  timer.SetEnabled(true);
  timer.SetEnabled(false);
  PassAfter(100);
  EXPECT_TRUE(lags.empty());
  timer.Activate();  // activation does not start a stopped timer
  PassAfter(100);
  EXPECT_TRUE(lags.empty());
}

TEST_F(TimerTest, ClockWrapAroundKeepsTheDifference) {
  platform.AdvanceClock(0xFFFFFFFFu - 10);
  timer.SetInterval(25);
  timer.SetEnabled(true);
  PassAfter(30);  // the clock wrapped past zero
  EXPECT_EQ(lags, (std::vector<int>{1}));
}

}  // namespace
}  // namespace zerant
