// zerant-replay end to end: the script lines, the dump, the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/game_fixture.h"
#include "support/replay_runner.h"

namespace zerant {
namespace {

using testing::GameFixture;
using testing::ReadJson;
using testing::RunReplay;

// The constructor builds one game tree that every test starts from: the minimal data, the texts,
// two empty ship files written in reverse name order, and one empty campaign mission whose name
// begins with 2.
class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest() {
    f_.WriteMinimalData();
    f_.WriteTexts();
    // b.shi is written before a.shi, so the dump's ShipFiles list of a.shi then b.shi shows the
    // listing is sorted by name and does not follow the order of creation.
    f_.Folder().Write("DATA/b.shi", "");
    f_.Folder().Write("DATA/a.shi", "");
    // The leading 2 of 2_two.mis places it at index 1 of the nine-entry CampaignFiles list checked
    // in the dump test, with every other entry left empty.
    f_.Folder().Write("DATA/Campaign/2_two.mis", "");
  }
  // The name is appended directly to Root(), so Root() must end in a separator; the "DATA/..."
  // paths built on it elsewhere in these tests rely on the same thing.
  std::string Out(const std::string& name) { return f_.Root() + name; }
  GameFixture f_;
};

TEST_F(ReplayTest, DumpsTheStateAfterStartUp) {
  // The script holds a single dump line, so the file records the state right after start-up,
  // before any tick has run.
  const auto result = RunReplay({"--root", f_.Root()}, "dump " + Out("d.json") + "\n");
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  const nlohmann::json d = ReadJson(Out("d.json"));
  EXPECT_EQ(d["Tick"], 0);
  EXPECT_EQ(d["TimerEnabled"], true);
  EXPECT_EQ(d["TimerInterval"], 25);
  EXPECT_EQ(d["IntroRunning"], true);
  EXPECT_EQ(d["MenuActive"], true);
  EXPECT_EQ(d["CheatMode"], false);
  EXPECT_EQ(d["CursorCounter"], -1);
  EXPECT_EQ(d["BitCount"], 24);
  EXPECT_EQ(d["SurfaceWidth"], 805);
  EXPECT_EQ(d["ProgramFolder"], f_.Root());
  EXPECT_EQ(d["ShipFiles"], (nlohmann::json{"a.shi", "b.shi"}));
  EXPECT_EQ(d["ShipFileCount"], 2);
  EXPECT_EQ(d["CampaignFiles"], (nlohmann::json{"", "2_two.mis", "", "", "", "", "", "", ""}));
  // The dump's Texts array is zero-based: its entry 23 holds T24, while the game's own Texts list
  // is indexed from 1 in the start-up tests.
  EXPECT_EQ(d["Texts"].size(), 24u);
  EXPECT_EQ(d["Texts"][23], "T24");
  EXPECT_EQ(d["Messages"], nlohmann::json::array());
}

TEST_F(ReplayTest, TicksFollowTheVirtualClockAndMeasureTheFrameRate) {
  // With the 25 ms interval, 39 ticks cover 975 ms, which is short of a second, so FramesPerSecond
  // is still 0. The 40th tick brings the total to 1000 ms, and the 40 frames counted become the
  // rate. The 10 ticks run with focus off add no ticks, and the 5 run after focus returns bring
  // the count to 45.
  const auto result = RunReplay({"--root", f_.Root()},
                                "tick 39\ndump " + Out("a.json") + "\ntick\ndump " + Out("b.json") +
                                    "\nfocus off\ntick 10\ndump " + Out("c.json") +
                                    "\nfocus on\ntick 5\ndump " + Out("d.json") + "\n");
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(ReadJson(Out("a.json"))["FramesPerSecond"], 0);  // no whole second yet
  EXPECT_EQ(ReadJson(Out("b.json"))["Tick"], 40);
  EXPECT_EQ(ReadJson(Out("b.json"))["FramesPerSecond"], 40);
  EXPECT_EQ(ReadJson(Out("c.json"))["Tick"], 40);  // inactive: time passes, no ticks
  EXPECT_EQ(ReadJson(Out("d.json"))["Tick"], 45);
}

TEST_F(ReplayTest, PilotKeysAndKeysHeld) {
  // --pilot-keys switches cheat mode on. The two down lines show that a key is accepted both by
  // its name and as a hexadecimal code.
  const auto result = RunReplay({"--root", f_.Root(), "--pilot-keys"},
                                "down LEFT\ndown 0x4B\ntick\ndump " + Out("k.json") + "\n");
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  const nlohmann::json d = ReadJson(Out("k.json"));
  EXPECT_EQ(d["CheatMode"], true);
}

TEST_F(ReplayTest, UnreadableLineStopsWithItsNumber) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"tick\n# comment\n\nfly away\ndump X\n", "line 4: unknown command: fly"},
      {"tick two\n", "line 1: not a number: two"},
      {"down NOKEY\n", "line 1: unknown key: NOKEY"},
      {"move 1\n", "line 1: usage: move X Y"},
      {"focus maybe\n", "line 1: usage: focus on|off"},
      {"char 300\n", "line 1: character code out of range: 300"},
  };
  for (const Case& c : cases) {
    const auto result = RunReplay({"--root", f_.Root()}, c.script);
    EXPECT_EQ(result.exitStatus, 2) << c.script;
    EXPECT_NE(result.standardError.find(c.error), std::string::npos)
        << c.script << " gave " << result.standardError;
  }
}

TEST_F(ReplayTest, CloseEndsTheScriptCleanly) {
  // close ends the script with status 0, and the dump line after it never runs.
  const auto result =
      RunReplay({"--root", f_.Root()}, "tick 3\nclose\ndump " + Out("never.json") + "\n");
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_FALSE(std::filesystem::exists(Out("never.json")));
}

TEST_F(ReplayTest, ShotWritesAPng) {
  const auto result = RunReplay({"--root", f_.Root()}, "tick 2\nshot " + Out("s.png") + "\n");
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  std::ifstream in(Out("s.png"), std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A PNG file begins with one non-ASCII byte followed by the letters PNG, so only bytes 1 to 3 of
  // the signature are compared.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// A failed start-up prints its box and its story, and ends the run as it
// ends the game: with status 1, the script not played.
TEST_F(ReplayTest, AFailedStartUpPrintsItsBoxAndEndsWithStatusOne) {
  // Without the flame image, start-up fails at its step. Status 1 and the missing dump file show
  // that the script was never played.
  std::filesystem::remove(f_.Root() + "DATA/Ohen.jpg");
  const auto result = RunReplay({"--root", f_.Root()}, "dump " + Out("e.json") + "\n");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("Error: Image 'Ohen.jpg' not found\n\n" + f_.Root() +
                                      "DATA/Ohen.jpg: the picture of the menus' flames is missing"),
            std::string::npos)
      << result.standardError;
  EXPECT_NE(result.standardError.find("zerant: start-up failed: " + f_.Root() + "DATA/Ohen.jpg: "),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Out("e.json")));
}

TEST_F(ReplayTest, AnswerLinesChooseRetryOrQuitWhenTheSaveFails) {
  // A file where the campaign folder should be: every attempt fails.
  std::filesystem::remove_all(f_.Root() + "DATA/Campaign");
  // A plain file stands where the Campaign folder must be created, so every attempt fails. Each
  // answer line is then used up by one question.
  f_.Folder().Write("DATA/Campaign", "not a folder");
  const auto result = RunReplay({"--root", f_.Root()},
                                "answer retry\nanswer retry\nclose\ndump " + Out("x.json") + "\n");
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  const std::string& err = result.standardError;
  const size_t first =
      err.find("Question: Unable to create folder " + f_.Root() + "DATA/Campaign/: ");
  ASSERT_NE(first, std::string::npos) << err;
  // Two retries, then no answer left: quit, and the window is gone.
  const size_t quit = err.find("-> quit");
  ASSERT_NE(quit, std::string::npos) << err;
  // Searching again from just past the first quit must find nothing, which shows that quit was
  // chosen exactly once.
  EXPECT_EQ(err.find("-> quit", quit + 1), std::string::npos) << err;
  size_t retries = 0;
  // The loop counts every "-> retry" in the output. The two answer lines must produce exactly two
  // retries before the script runs out of answers.
  for (size_t at = err.find("-> retry"); at != std::string::npos;
       at = err.find("-> retry", at + 1)) {
    ++retries;
  }
  EXPECT_EQ(retries, 2u) << err;
  EXPECT_FALSE(std::filesystem::exists(Out("x.json")));
}

TEST_F(ReplayTest, AnswerTakesOnlyRetryOrQuit) {
  // answer accepts only retry or quit. Any other word is a usage error and ends the run with
  // status 2, the same as any other unreadable line.
  const auto result = RunReplay({"--root", f_.Root()}, "answer maybe\n");
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.standardError.find("line 1: usage: answer retry|quit"), std::string::npos)
      << result.standardError;
}

}  // namespace
}  // namespace zerant
