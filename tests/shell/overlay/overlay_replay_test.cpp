// What lies over the game, played through zerant-replay as a player would:
// the settings panel writes each change to the player's file, a key chosen
// there flies the ship, the keyboard alone and the gamepad alone reach a
// mission and come back, P and focus loss pause with "Paused" showing, and
// the notices never reach a shot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/menu_game.h"
#include "support/replay_runner.h"

namespace zerant::menutest {
namespace {

using zerant::testing::ReadJson;
using zerant::testing::RunReplay;
using zerant::testing::TempFolder;

// A key pressed and let go, with the character it types (as the window
// delivers Enter and Esc).
std::string Press(const std::string& key, int typed = 0) {
  std::string line = "down " + key + "\n";
  if (typed != 0) line += "char " + std::to_string(typed) + "\n";
  return line + "up " + key + "\n";
}
std::string Presses(const std::string& key, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += Press(key);
  return lines;
}
const std::string kEnter = Press("RETURN", 13);
const std::string kEsc = Press("ESC", 27);

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class OverlayReplayTest : public ::testing::Test {
 protected:
  OverlayReplayTest() {
    WriteMenuData(folder_, GameOptions{});
    // A second language the panel can choose.
    folder_.Write("english/Country.spe", CountryFile());
  }

  // Runs the script; fails the test when the run does not end cleanly.
  void Play(const std::string& script) {
    const auto result = RunReplay({"--root", folder_.Path()}, script);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError << "\n" << script;
  }
  std::string Out(const std::string& name) const { return folder_.Path() + name; }
  nlohmann::json Dump(const std::string& name) const { return ReadJson(Out(name)); }
  std::string PlayerFile() const { return ReadFile(Out("Player.ini")); }
  std::string DumpLine(const std::string& name) const { return "dump " + Out(name) + "\n"; }

  TempFolder folder_;
};

// After the intro, on the main menu.
const std::string kMainMenu = "tick 2\nchar 32\ntick 2\n";

TEST_F(OverlayReplayTest, ThePanelChangesEachSettingAndThePlayersFileShowsIt) {
  struct Case {
    const char* row;      // the panel's row, as the dump names it
    int rowIndex;         // presses of Down from the first row
    std::string keys;     // what the player does there
    std::string written;  // the line the player's file gains
    std::string shown;    // the row's value in the panel
  };
  const Case cases[] = {
      {"Volume", 0, Press("LEFT"), "volume=90", "90 %"},
      {"Sound", 1, Press("RIGHT"), "mute=1", "Muted"},
      {"Full screen", 2, Press("RIGHT"), "fullscreen=1", "On"},
      {"Scaling", 3, Press("RIGHT"), "scale=integer", "Whole multiples"},
      {"Language", 4, Press("RIGHT"), "country=english", "english"},
      {"Thrust", 5, kEnter + Press("W"), "thrust=W", "W"},
      {"Fire", 8, kEnter + Press("X"), "fire=X", "X"},
      {"Fire button", 11, Press("RIGHT"), "pad_fire=b", "B"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Out("Player.ini"));
    Play(kMainMenu + "settings\n" + Presses("DOWN", c.rowIndex) + c.keys + "tick\n" +
         DumpLine("p.json"));
    const nlohmann::json panel = Dump("p.json")["SettingsPanel"];
    EXPECT_EQ(panel["Open"], true) << c.row;
    EXPECT_EQ(panel["Selected"], c.row);
    EXPECT_EQ(panel["Rows"][c.row], c.shown) << c.row;
    EXPECT_NE(PlayerFile().find(c.written + "\r\n"), std::string::npos)
        << c.row << ": " << PlayerFile();
  }
}

// A language whose folder lacks the text on the screen is taken at the next
// start, and the panel says so; the texts stay as they are until then.
TEST_F(OverlayReplayTest, ALanguageThatCannotBeLoadedNowWaitsForTheNextStart) {
  Play(kMainMenu + Presses("DOWN", 3) + kEnter + "tick 2\nsettings\n" + Presses("DOWN", 4) +
       Press("RIGHT") + DumpLine("l.json"));
  const nlohmann::json d = Dump("l.json");
  ASSERT_EQ(d["MenuButtons"][12]["Visible"], true);  // the Information screen
  EXPECT_EQ(d["SettingsPanel"]["Rows"]["Language"], "english (next start)");
  EXPECT_EQ(d["SettingsPanel"]["Status"], "Language english: from the next start");
  EXPECT_EQ(d["PendingCountry"], "english");
  EXPECT_EQ(d["Country"], "czech");
  EXPECT_NE(PlayerFile().find("country=english\r\n"), std::string::npos) << PlayerFile();
}

// Chosen in the panel, W thrusts and the arrow no longer does; the run
// is made with the keyboard only, out to a campaign mission and back to
// the main menu.
TEST_F(OverlayReplayTest, TheKeyboardAloneFliesARemappedShipAndComesBack) {
  Play(kMainMenu + "settings\n" + Presses("DOWN", 5) + kEnter + Press("W") + kEsc + "tick\n" +
       Press("DOWN") + kEnter + "tick 2\n" + DumpLine("choice.json") + kEnter + "tick 2\n" +
       DumpLine("flight.json") + "down UP\ntick 20\nup UP\n" + DumpLine("arrow.json") +
       "down W\ntick 20\nup W\n" + DumpLine("w.json") + kEsc + "tick 2\n" + DumpLine("back.json") +
       kEsc + "tick 2\n" + DumpLine("main.json") + "move 700 500\ntick\n" + DumpLine("mouse.json"));

  EXPECT_EQ(Dump("choice.json")["CampaignMode"], true);
  EXPECT_EQ(Dump("choice.json")["MenuHighlight"], 4);  // Start
  const nlohmann::json flight = Dump("flight.json");
  ASSERT_EQ(flight["MenuActive"], false);
  EXPECT_EQ(flight["FlightKeys"]["Thrust"], "W");
  const nlohmann::json arrow = Dump("arrow.json");
  EXPECT_EQ(arrow["Objects"][0]["Bounds"], flight["Objects"][0]["Bounds"]);
  EXPECT_EQ(arrow["Objects"][0]["Energy"], flight["Objects"][0]["Energy"]);
  const nlohmann::json w = Dump("w.json");
  EXPECT_NE(w["Objects"][0]["Bounds"], flight["Objects"][0]["Bounds"]);
  EXPECT_LT(w["Objects"][0]["Energy"].get<double>(), flight["Objects"][0]["Energy"].get<double>());

  EXPECT_EQ(Dump("back.json")["MenuActive"], true);
  EXPECT_EQ(Dump("back.json")["CampaignMode"], true);
  const nlohmann::json main = Dump("main.json");
  EXPECT_EQ(main["MenuActive"], true);
  EXPECT_EQ(main["MenuButtons"][0]["Visible"], true);   // Campaign
  EXPECT_EQ(main["MenuButtons"][4]["Visible"], false);  // Start
  EXPECT_GE(main["MenuHighlight"].get<int>(), 0);
  // The mouse moving hides the highlight.
  EXPECT_EQ(Dump("mouse.json")["MenuHighlight"], -1);
}

TEST_F(OverlayReplayTest, TheGamepadAloneFliesAMissionAndComesBack) {
  Play("tick 2\npad a\ntick 2\npad back\n" + DumpLine("panel.json") + "pad b\n" +
       DumpLine("closed.json") + "pad dpdown\npad a\ntick 2\n" + DumpLine("choice.json") +
       "pad a\ntick 2\n" + DumpLine("flight.json") + "pad down righttrigger\ntick 20\n" +
       "pad up righttrigger\n" + DumpLine("thrust.json") + "pad b\ntick 2\n" +
       DumpLine("back.json") + "pad b\ntick 2\n" + DumpLine("main.json"));

  // Back opens the settings in the menus, B closes them.
  EXPECT_EQ(Dump("panel.json")["SettingsPanel"]["Open"], true);
  EXPECT_EQ(Dump("closed.json")["SettingsPanel"]["Open"], false);
  EXPECT_EQ(Dump("choice.json")["CampaignMode"], true);
  const nlohmann::json flight = Dump("flight.json");
  ASSERT_EQ(flight["MenuActive"], false);
  EXPECT_NE(Dump("thrust.json")["Objects"][0]["Bounds"], flight["Objects"][0]["Bounds"]);
  EXPECT_EQ(Dump("back.json")["MenuActive"], true);
  EXPECT_EQ(Dump("main.json")["MenuButtons"][0]["Visible"], true);
  EXPECT_EQ(Dump("main.json")["MenuButtons"][4]["Visible"], false);
}

// A flight left at once, then the recordings page as a script sees it in
// the dump: the line, the selection and the question Delete asks.
TEST_F(OverlayReplayTest, TheRecordingsPageShowsInTheDump) {
  Play(kMainMenu + "start single1.mis\ntick 30\n" + kEsc + "tick 2\nsettings\n" + Presses("UP", 2) +
       kEnter + DumpLine("list.json") + Press("DELETE") + DumpLine("asked.json") + Press("ESC") +
       DumpLine("rows.json"));
  const nlohmann::json list = Dump("list.json")["SettingsPanel"]["Recordings"];
  EXPECT_EQ(list["Open"], true);
  EXPECT_EQ(list["Count"], 1);
  EXPECT_EQ(list["Selected"], 0);
  ASSERT_EQ(list["Lines"].size(), 1u);
  EXPECT_EQ(list["Lines"][0]["Result"], "Left");
  EXPECT_EQ(list["Lines"][0]["Ship"], "a");
  const nlohmann::json asked = Dump("asked.json")["SettingsPanel"];
  EXPECT_NE(asked["Recordings"]["Status"].get<std::string>().find("Press Delete again"),
            std::string::npos);
  EXPECT_EQ(asked["Status"], asked["Recordings"]["Status"]);
  const nlohmann::json rows = Dump("rows.json")["SettingsPanel"];
  EXPECT_EQ(rows["Open"], true);
  EXPECT_EQ(rows["Recordings"]["Open"], false);
  EXPECT_EQ(rows["Selected"], "Recordings");
}

TEST_F(OverlayReplayTest, PauseAndFocusLossShowPausedAndStopTheTicks) {
  struct Case {
    const char* name;
    std::string pause;
    std::string resume;
  };
  const Case cases[] = {
      {"P", "pause\n", "pause\n"},
      {"focus", "focus off\n", "focus on\n"},
      {"panel", "settings\n", "settings\n"},
  };
  for (const Case& c : cases) {
    Play(kMainMenu + Press("DOWN") + kEnter + "tick 2\n" + kEnter + "tick 3\n" +
         DumpLine("before.json") + c.pause + "tick 10\n" + DumpLine("paused.json") + c.resume +
         "tick 4\n" + DumpLine("after.json"));
    const nlohmann::json before = Dump("before.json");
    const nlohmann::json paused = Dump("paused.json");
    const nlohmann::json after = Dump("after.json");
    ASSERT_EQ(before["MenuActive"], false) << c.name;
    EXPECT_EQ(paused["Paused"], true) << c.name;
    EXPECT_EQ(paused["Tick"], before["Tick"]) << c.name;
    EXPECT_EQ(paused["Notices"], nlohmann::json{"Paused"}) << c.name;
    EXPECT_EQ(after["Paused"], false) << c.name;
    EXPECT_EQ(after["Tick"].get<int>(), before["Tick"].get<int>() + 4) << c.name;
    EXPECT_EQ(after["Notices"], nlohmann::json::array()) << c.name;
  }
}

// Between two shots of the same frame come a notice, "Paused" and the
// panel: the shots stay equal, only the shown picture has them.
TEST_F(OverlayReplayTest, NoticesAndThePanelNeverReachAShot) {
  Play(kMainMenu + "shot " + Out("a.png") + "\nshown " + Out("plain.png") +
       "\nmute\npause\nsettings\nshot " + Out("b.png") + "\nshown " + Out("over.png") + "\n" +
       DumpLine("d.json"));
  EXPECT_EQ(Dump("d.json")["Notices"], (nlohmann::json{"Paused", "Sound off"}));
  EXPECT_EQ(Dump("d.json")["SettingsPanel"]["Open"], true);
  const std::string a = ReadFile(Out("a.png"));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, ReadFile(Out("b.png")));
  EXPECT_EQ(a, ReadFile(Out("plain.png")));
  EXPECT_NE(a, ReadFile(Out("over.png")));
}

}  // namespace
}  // namespace zerant::menutest
