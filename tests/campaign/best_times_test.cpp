// The best winning flight of each mission: only a better flight replaces it,
// a changed mission file starts afresh, the other missions' lines stay, and
// a file that cannot be written is said in words.
#include "campaign/best_times.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace zerant {
namespace {

using zerant::testing::TempFolder;

constexpr uint64_t kMission = 0x1234;
constexpr uint64_t kEdited = 0x5678;

TEST(FlightTimeText, MinutesAndSeconds) {
  const struct {
    int ticks, tickMs;
    const char* text;
  } cases[] = {
      {0, 25, "0:00"},    {39, 25, "0:00"},     {40, 25, "0:01"}, {2399, 25, "0:59"},
      {2400, 25, "1:00"}, {26000, 25, "10:50"}, {-5, 25, "0:00"}, {100, 0, "0:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FlightTimeText(c.ticks, c.tickMs), c.text) << c.ticks << " x " << c.tickMs;
  }
}

TEST(BestTimes, OnlyABetterFlightReplacesTheBest) {
  const TempFolder folder;
  TBestTimes bests(folder.Path() + "Bests.ini");
  EXPECT_FALSE(bests.Best("a.mis", kMission));

  const struct {
    const char* what;
    TBestFlight offered;
    bool newBest;
    int ticksAfter, moneyAfter;
  } steps[] = {
      {"the first win", {900, 100, 1}, true, 900, 100},
      {"slower", {1000, 500, 2}, false, 900, 100},
      {"as fast, less money", {900, 50, 3}, false, 900, 100},
      {"as fast, more money", {900, 150, 4}, true, 900, 150},
      {"faster, less money", {800, 10, 5}, true, 800, 10},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    bool newBest = true;
    std::string reason;
    ASSERT_TRUE(bests.Offer("a.mis", kMission, step.offered, newBest, reason)) << reason;
    EXPECT_EQ(newBest, step.newBest);
    const std::optional<TBestFlight> best = bests.Best("a.mis", kMission);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Ticks, step.ticksAfter);
    EXPECT_EQ(best->Money, step.moneyAfter);
  }
}

TEST(BestTimes, AnEditedMissionStartsAfreshAndOtherMissionsStay) {
  const TempFolder folder;
  const std::string file =
      folder.Write("Bests.ini", "; my own note\r\n[other.mis]\r\nticks=77\r\n");
  TBestTimes bests(file);
  bool newBest = false;
  std::string reason;
  ASSERT_TRUE(bests.Offer("a.mis", kMission, {500, 1, 1}, newBest, reason));
  EXPECT_FALSE(bests.Best("a.mis", kEdited));
  ASSERT_TRUE(bests.Offer("a.mis", kEdited, {700, 1, 2}, newBest, reason));
  EXPECT_TRUE(newBest);  // slower, but the first win of the mission as it is now
  EXPECT_EQ(bests.Best("a.mis", kEdited)->Ticks, 700);
  EXPECT_FALSE(bests.Best("a.mis", kMission));
  const std::string text = folder.Read("Bests.ini");
  EXPECT_NE(text.find("; my own note"), std::string::npos) << text;
  EXPECT_NE(text.find("[other.mis]\r\nticks=77"), std::string::npos) << text;
}

TEST(BestTimes, TwoCopiesOfTheGameNeverLowerABest) {
  const TempFolder folder;
  TBestTimes first(folder.Path() + "Bests.ini");
  TBestTimes second(folder.Path() + "Bests.ini");
  bool newBest = false;
  std::string reason;
  ASSERT_TRUE(first.Offer("a.mis", kMission, {600, 1, 1}, newBest, reason));
  // The second copy read the bests before the first wrote: its slower win
  // is compared with what is on disk now.
  ASSERT_TRUE(second.Offer("a.mis", kMission, {650, 9, 2}, newBest, reason));
  EXPECT_FALSE(newBest);
  EXPECT_EQ(first.Best("a.mis", kMission)->Ticks, 600);
}

TEST(BestTimes, ABrokenOrUnwritableFileIsSaidInWords) {
  const TempFolder folder;
  folder.Write("Bests.ini", "[a.mis]\r\nfingerprint=0000000000001234\r\nticks=lots\r\n");
  EXPECT_FALSE(TBestTimes(folder.Path() + "Bests.ini").Best("a.mis", kMission));

  folder.Write("blocked", "a file where a folder should be");
  TBestTimes bests(folder.Path() + "blocked/Bests.ini");
  bool newBest = true;
  std::string reason;
  EXPECT_FALSE(bests.Offer("a.mis", kMission, {600, 1, 1}, newBest, reason));
  EXPECT_FALSE(newBest);
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace zerant
