// Best times in the game: a win says its time and whether it is a new best,
// the best is kept beside the progress and shown over the choice screen's
// preview; a slower win keeps the best; a win with the cheat keys, and
// watching a flight again, never touch it.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign/best_times.h"
#include "support/menu_game.h"
#include "world/flight_recording.h"

namespace zerant::menutest {
namespace {

constexpr int kSingleMission = 1;
constexpr int kStart = 4;
constexpr const char* kBests = "DATA/Campaign/Bests.ini";

GameOptions EasyWins(bool cheatKeys) {
  GameOptions o;
  if (cheatKeys) o.Args = {"PILOT_KEYS"};
  o.SaveFile = "[ULOZENI]\r\nmise=2\r\n";
  o.MissionExtras = "[CIL]\r\nskore=0\r\n";  // won on the first tick
  return o;
}

std::string LastNotice(TGameWindow& game) {
  const std::vector<std::string> lines = game.Notices.Lines(false);
  return lines.empty() ? std::string() : lines.back();
}

// The bests file holding one flight of single1.mis as it is installed.
std::string SeededBests(MenuGame& m, int ticks, int money) {
  const std::string mission = m.folder().Read("DATA/single1.mis");
  char fingerprint[17];
  std::snprintf(fingerprint, sizeof fingerprint, "%016" PRIx64, Fingerprint(mission));
  return std::string("[single1.mis]\r\nfingerprint=") + fingerprint +
         "\r\nticks=" + std::to_string(ticks) + "\r\nmoney=" + std::to_string(money) +
         "\r\ndate=1\r\n";
}

// From the main menu: the single missions' choice screen, a win, the end
// screen.
void WinTheFirstSingleMission(MenuGame& m) {
  m.Click(kSingleMission);
  m.Tick();
  m.Click(kStart);
  m.Tick(2);
  ASSERT_TRUE(m.game().MissionOver);
  ASSERT_TRUE(m.game().MissionWon);
}

TEST(BestTimesGameTest, AFirstWinIsANewBestShownOnTheChoiceScreen) {
  MenuGame m(EasyWins(false));
  m.ToMainMenu();
  m.Click(kSingleMission);
  m.Tick();
  EXPECT_EQ(m.game().SelectedMissionBest(), "");  // never won

  m.Click(kStart);
  m.Tick(2);
  ASSERT_TRUE(m.game().MissionWon);
  EXPECT_EQ(LastNotice(m.game()), "Won in 0:00: new best");
  const std::string bests = m.folder().Read(kBests);
  EXPECT_NE(bests.find("[single1.mis]"), std::string::npos) << bests;

  m.game().FormKeyPress(27);
  ASSERT_TRUE(m.game().MenuActive);
  EXPECT_EQ(m.game().SelectedMissionBest().rfind("Best 0:00, ", 0), 0u)
      << m.game().SelectedMissionBest();
  m.Click(9);  // the next mission: never won
  EXPECT_EQ(m.game().SelectedMissionBest(), "");
}

TEST(BestTimesGameTest, ASlowerWinKeepsTheBestAFasterOneReplacesIt) {
  const struct {
    const char* what;
    int seededTicks;
    const char* notice;
    bool fileChanges;
  } cases[] = {
      {"a best of one tick and all the money", 1, "Won in 0:00; best 0:00", false},
      {"a best of two minutes", 4800, "Won in 0:00: new best", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuGame m(EasyWins(false));
    const std::string seeded = SeededBests(m, c.seededTicks, 1000000);
    m.folder().Write(kBests, seeded);
    m.ToMainMenu();
    WinTheFirstSingleMission(m);
    EXPECT_EQ(LastNotice(m.game()), c.notice);
    EXPECT_EQ(m.folder().Read(kBests) != seeded, c.fileChanges) << m.folder().Read(kBests);
  }
}

TEST(BestTimesGameTest, CheatKeysAndWatchingNeverTouchTheBests) {
  MenuGame m(EasyWins(true));
  m.ToMainMenu();
  WinTheFirstSingleMission(m);
  EXPECT_EQ(LastNotice(m.game()), "Won in 0:00 (cheat keys: no best)");
  EXPECT_FALSE(std::filesystem::exists(m.folder().Path() + kBests));

  m.game().CheatMode = false;  // the next flight is a fair one
  m.game().FormKeyPress(27);
  m.Click(kStart);
  m.Tick(2);
  ASSERT_TRUE(m.game().MissionWon);
  const std::string bests = m.folder().Read(kBests);
  m.game().FormKeyPress('r');  // watched again to its win
  ASSERT_TRUE(m.game().Watch.Active());
  m.Tick(TFlightWatch::kEndHoldTicks + 5);
  EXPECT_FALSE(m.game().Watch.Active());
  EXPECT_EQ(m.folder().Read(kBests), bests);
}

}  // namespace
}  // namespace zerant::menutest
