// Every flight recorded, and watched again in a world of its own: R at the
// end of a mission plays it from its first tick to the very same world; the
// game is where it was when the watching ends, its progress untouched; the
// watching pauses, steps a tick and runs faster; a recording that is no
// recording, or was flown over other data, is refused in words; and a
// recording that cannot be stored costs a notice, never the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "campaign/recordings_folder.h"
#include "support/menu_game.h"
#include "support/temp_folder.h"
#include "world/world_dump.h"

namespace zerant {
namespace {

using menutest::GameOptions;
using menutest::MenuGame;
using nlohmann::json;

constexpr int kSingleMission = 1;
constexpr int kStart = 4;

json World(const TWorldState& world) {
  json out = json::object();
  DumpWorld(world, out);
  return out;
}

class WatchingTest : public ::testing::Test {
 protected:
  WatchingTest() : menu_(Options()) {
    menu_.ToMainMenu();
    menu_.Click(kSingleMission);
    menu_.Tick();
    menu_.Click(kStart);
    menu_.Tick();
  }
  static GameOptions Options() {
    GameOptions options;
    options.Args = {"PILOT_KEYS"};
    options.SaveFile = "[ULOZENI]\r\nmise=2\r\n";
    return options;
  }
  TGameWindow& game() { return menu_.game(); }
  void Type(int typed) { game().FormKeyPress(typed); }
  void Key(int key) { menu_.Key(key); }
  // Flies a little, then wins with the cheat key: the end screen.
  void FlyToAWin() {
    menu_.Tick(30);
    Type('e');
    menu_.Tick(10);
    Type('s');  // the target, 100, reached
    menu_.Tick(5);
    ASSERT_TRUE(game().MissionOver);
  }
  // A key as the platform gives it: down, its typed character, up.
  void Press(int key, char typed) {
    PlatformEvent event;
    event.type = PlatformEvent::Type::KeyDown;
    event.Key = key;
    game().InputEvent(event);
    Typed(typed);
    event.type = PlatformEvent::Type::KeyUp;
    game().InputEvent(event);
  }
  void Typed(char typed) {
    PlatformEvent event;
    event.type = PlatformEvent::Type::Char;
    event.Char = typed;
    game().InputEvent(event);
  }
  std::vector<std::string> Recordings() { return SearchFolder(game().RecordingsFolder, "*.zrec"); }

  MenuGame menu_;
};

TEST_F(WatchingTest, RAtTheEndWatchesTheFlightToTheSameWorldAndComesBack) {
  FlyToAWin();
  const json flown = World(game());
  const int ticksFlown = game().Recorder.Current()->Ticks();
  Type('r');
  ASSERT_TRUE(game().Watch.Active());
  EXPECT_EQ(game().Watch.Recording().Result, TFlightResult::Won);
  int ticks = 0;
  while (!game().Watch.Playback().Finished() && ticks < 10000) {
    menu_.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, ticksFlown);
  EXPECT_EQ(World(game().Watch.World()), flown);
  // The game's own world never moved.
  EXPECT_EQ(World(game()), flown);
  // The last frame stays a moment, then the end screen is back.
  menu_.Tick(TFlightWatch::kEndHoldTicks + 1);
  EXPECT_FALSE(game().Watch.Active());
  EXPECT_TRUE(game().MissionOver);
  EXPECT_FALSE(game().MenuActive);
  EXPECT_EQ(World(game()), flown);
}

TEST_F(WatchingTest, LeavingStoresTheFlightAndWatchingItChangesNothing) {
  FlyToAWin();
  Type(27);  // leaves: the single mission's win changes no progress
  ASSERT_TRUE(game().MenuActive);
  ASSERT_EQ(Recordings().size(), 1u);
  EXPECT_EQ(game().LastRecordingFile, game().RecordingsFolder + Recordings()[0]);
  const std::string save = menu_.folder().Read("DATA/Campaign/Save.ini");
  const int reached = game().CampaignReached;
  ASSERT_TRUE(game().About.Visible);

  ASSERT_TRUE(game().WatchFile(game().LastRecordingFile));
  EXPECT_FALSE(game().About.Visible);  // the description box waits
  menu_.Tick(5);
  Key(VK_ESCAPE);
  EXPECT_FALSE(game().Watch.Active());
  EXPECT_TRUE(game().MenuActive);
  EXPECT_TRUE(game().About.Visible);
  EXPECT_EQ(game().CampaignReached, reached);
  game().Close();
  EXPECT_EQ(menu_.folder().Read("DATA/Campaign/Save.ini"), save);
  EXPECT_EQ(Recordings().size(), 1u);  // watching records nothing
}

TEST_F(WatchingTest, PauseStepAndSpeed) {
  FlyToAWin();
  Type('r');
  menu_.Tick(3);
  EXPECT_EQ(game().Watch.Playback().Tick(), 3);
  Press(VK_SPACE, ' ');  // pause: the key's typed space toggles nothing more
  menu_.Tick(5);
  EXPECT_EQ(game().Watch.Playback().Tick(), 3);
  Typed(' ');  // a phone's tap: on again
  menu_.Tick(1);
  EXPECT_EQ(game().Watch.Playback().Tick(), 4);
  Typed(' ');  // and paused again
  menu_.Tick(2);
  EXPECT_EQ(game().Watch.Playback().Tick(), 4);
  Key(VK_RIGHT);  // one tick
  menu_.Tick(5);
  EXPECT_EQ(game().Watch.Playback().Tick(), 5);
  Key(VK_SPACE);  // on, faster
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(game().Watch.Speed, 4);
  menu_.Tick(2);
  EXPECT_EQ(game().Watch.Playback().Tick(), 13);
  Key(VK_DOWN);
  menu_.Tick(1);
  EXPECT_EQ(game().Watch.Playback().Tick(), 15);
}

TEST_F(WatchingTest, ARecordingOfOtherDataOrNoRecordingIsRefusedInWords) {
  FlyToAWin();
  Type(27);
  const std::string recording = game().LastRecordingFile;
  struct Case {
    const char* what;
    std::function<std::string()> prepare;  // the file to watch
    const char* says;
  };
  const Case cases[] = {
      {"not a recording",
       [&] {
         menu_.folder().Write("notes.zrec", "[ULOZENI]\r\nmise=3\r\n");
         return menu_.folder().Path() + "notes.zrec";
       },
       "not a flight recording"},
      {"cut short",
       [&] {
         const std::string bytes = menu_.folder().Read("recordings/" + Recordings()[0]);
         menu_.folder().Write("cut.zrec", bytes.substr(0, bytes.size() / 2));
         return menu_.folder().Path() + "cut.zrec";
       },
       "cut short"},
      {"missing", [&] { return menu_.folder().Path() + "gone.zrec"; }, "gone.zrec"},
      {"its mission changed since",
       [&] {
         menu_.folder().Write("DATA/single1.mis",
                              menu_.folder().Read("DATA/single1.mis") + "; edited\r\n");
         return recording;
       },
       "the mission file single1.mis is not the same"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = c.prepare();
    const size_t shown = menu_.platform().Messages().size();
    EXPECT_FALSE(game().WatchFile(file));
    EXPECT_FALSE(game().Watch.Active());
    ASSERT_EQ(menu_.platform().Messages().size(), shown + 1);
    const std::string& text = menu_.platform().Messages().back().Text;
    EXPECT_NE(text.find("cannot be watched"), std::string::npos) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_TRUE(game().MenuActive);  // the game goes on where it was
  }
}

TEST_F(WatchingTest, ARecordingThatCannotBeStoredCostsANotice) {
  // A file stands where the recordings' folder would be made.
  menu_.folder().Write("recordings", "not a folder");
  FlyToAWin();
  Type(27);
  EXPECT_TRUE(game().MenuActive);
  const std::vector<std::string> notices = game().Notices.Lines(false);
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back().rfind("Flight not recorded: ", 0), 0u) << notices.back();
  EXPECT_TRUE(game().LastRecordingFile.empty());
}

TEST(RecordingsFolder, KeepsTheLastFlightsEveryWonAndEveryKeptOne) {
  testing::TempFolder folder;
  TRecordingsFolder recordings(folder.Path() + "recordings/");
  std::string path;
  std::string reason;
  std::vector<std::string> stored;  // oldest first
  std::set<std::string> expected;
  std::set<std::string> removed;  // what Store said it let go
  for (int flight = 0; flight < kRecordingsKeptFlights + 20; ++flight) {
    TFlightRecording r;
    r.Date = 1765700000 + flight * 60;
    r.Dependencies.MissionFile = "belt.mis";
    r.Result = flight % 7 == 0 ? TFlightResult::Won : TFlightResult::Left;
    r.Keys.assign(100, 0);
    std::vector<std::string> removedNow;
    ASSERT_TRUE(recordings.Store(r, path, reason, &removedNow)) << reason;
    removed.insert(removedNow.begin(), removedNow.end());
    stored.push_back(path);
    if (r.Result == TFlightResult::Won) expected.insert(path);
    if (flight == 3) {
      ASSERT_TRUE(recordings.SetKept(path, true, reason)) << reason;
      expected.insert(path);
    }
  }
  for (size_t i = stored.size() - kRecordingsKeptFlights; i < stored.size(); ++i)
    expected.insert(stored[i]);
  const std::vector<TRecordingEntry> left = recordings.List();
  std::set<std::string> paths;
  for (size_t i = 0; i < left.size(); ++i) {
    paths.insert(left[i].Path);
    if (i > 0) {
      EXPECT_GE(left[i - 1].Recording.Date, left[i].Recording.Date);  // newest first
    }
  }
  EXPECT_EQ(paths, expected);
  // Every recording let go was said (the browser forgets its kept copy).
  std::set<std::string> all(stored.begin(), stored.end());
  for (const std::string& gone : removed) {
    EXPECT_EQ(paths.count(gone), 0u) << gone;
    all.erase(gone);
  }
  EXPECT_EQ(all, paths);
}

}  // namespace
}  // namespace zerant
