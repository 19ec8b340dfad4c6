// The whole game on the generated data set, driven by zerant-replay: the
// intro, every menu screen, each single mission flown for a while, the first
// campaign mission won with the cheat keys and the second unlocked, and the
// exit. No message box may appear on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/files/fs_path.h"
#include "support/run_program.h"

namespace zerant {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = ZERANT_BUILD_DIR;
// The programs' file names end in ".exe" on Windows.
const std::string kProgramSuffix = ZERANT_PROGRAM_SUFFIX;

// A private copy of the generated tree, so the run's Save.ini stays out of
// the build folder.
class ReplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBuild / ("zerant-replay" + kProgramSuffix))) {
      GTEST_SKIP() << "zerant-replay is not built";
    }
    root_ = fs::temp_directory_path() /
            ("zerant-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy_file(kBuild / "Options.ini", root_ / "Options.ini");
    for (const char* folder : {"DATA", "english", "czech"})
      fs::copy(kBuild / folder, root_ / folder, fs::copy_options::recursive);
    fs::remove(root_ / "DATA" / "Campaign" / "Save.ini");
  }
  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
  }

  // Runs a script; returns the exit status of zerant-replay.
  int Run(const std::string& script, const std::vector<std::string>& options = {}) {
    // Dumps are written into the private tree.
    std::string text;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
      text +=
          (line.rfind("dump ", 0) == 0 ? "dump " + Utf8Path(root_ / line.substr(5)) : line) + "\n";
    const fs::path file = root_ / "script.txt";
    std::ofstream(file) << text;
    std::vector<std::string> command = {Utf8Path(kBuild / "zerant-replay"), "--root",
                                        Utf8Path(root_)};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(Utf8Path(file));
    const testing::ProgramResult run = testing::RunProgram(command);
    log_ = run.standardOutput + run.standardError;
    return run.exitStatus;
  }

  nlohmann::json Dump(const std::string& name) {
    std::ifstream in(root_ / name);
    EXPECT_TRUE(in.good()) << name << " was not written";
    if (!in.good()) return {};
    return nlohmann::json::parse(in);
  }

  const std::string& Log() const { return log_; }

  fs::path root_;
  std::string log_;
};

// Script steps. A click hits what the last menu frame saw under the cursor,
// so the cursor is moved one frame ahead of the click.
std::string Click(int x, int y) {
  std::ostringstream s;
  s << "move " << x << " " << y << "\ntick 2\nclick\ntick 2\n";
  return s.str();
}

constexpr int kMainCampaign[] = {60, 65};
constexpr int kMainSingle[] = {60, 105};
constexpr int kMainInformation[] = {60, 145};
constexpr int kMainAbout[] = {60, 185};
constexpr int kMainExit[] = {60, 225};
constexpr int kBack[] = {60, 465};
constexpr int kStart[] = {665, 465};
constexpr int kNextMission[] = {195, 397};
constexpr int kNextShip[] = {195, 197};

std::string Click(const int (&at)[2]) {
  return Click(at[0], at[1]);
}

int SingleMissionCount() {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(kBuild / "DATA"))
    if (entry.path().extension() == ".mis") ++n;
  return n;
}

void ExpectNoMessages(const nlohmann::json& dump, const std::string& where) {
  ASSERT_TRUE(dump.contains("Messages")) << where;
  EXPECT_TRUE(dump["Messages"].empty()) << where << ": " << dump["Messages"].dump();
}

TEST_F(ReplayRun, IntroMenusEverySingleMissionAndTheCampaign) {
  std::string script = "tick 300\ndump intro.json\n";
  script += Click(kMainInformation) + "dump information.json\n" + Click(kBack);
  script += Click(kMainAbout) + "tick 30\ndump about.json\n" + Click(kBack);
  script += Click(kMainSingle) + Click(kNextShip) + Click(kNextShip) + "dump choice.json\n";
  const int missions = SingleMissionCount();
  for (int m = 1; m <= missions; ++m) {
    script += Click(kStart);
    // Fly: thrust, turn, fire, drift.
    script += "down UP\ntick 15\nup UP\ndown LEFT\ntick 20\nup LEFT\n";
    script += "down SPACE\ntick 2\nup SPACE\ntick 40\n";
    script += "dump flight" + std::to_string(m) + ".json\n";
    script += "char 27\ntick 2\n" + Click(kNextMission);
  }
  script += Click(kBack);
  script += Click(kMainCampaign) + Click(kStart) + "tick 5\nchar 'S'\ntick 3\ndump won.json\n";
  script += "char 27\ntick 2\n" + Click(kNextMission) + "dump unlocked.json\n";
  script += Click(kBack) + Click(kMainExit);
  ASSERT_EQ(Run(script, {"--pilot-keys"}), 0) << Log();

  ExpectNoMessages(Dump("intro.json"), "intro");
  const nlohmann::json information = Dump("information.json");
  ExpectNoMessages(information, "information");
  EXPECT_TRUE(information["About"]["Visible"]);
  EXPECT_FALSE(information["About"]["Lines"].empty());
  ExpectNoMessages(Dump("about.json"), "about");
  const nlohmann::json choice = Dump("choice.json");
  ExpectNoMessages(choice, "choice");
  EXPECT_EQ(choice["ShipIndex"], 3) << "stepped through three ships";
  for (int m = 1; m <= missions; ++m) {
    const nlohmann::json flight = Dump("flight" + std::to_string(m) + ".json");
    ExpectNoMessages(flight, "mission " + std::to_string(m));
    EXPECT_EQ(flight["MissionIndex"], m);
    EXPECT_FALSE(flight["MenuActive"]) << "mission " << m << " is flying";
  }
  const nlohmann::json won = Dump("won.json");
  ExpectNoMessages(won, "won");
  EXPECT_TRUE(won["MissionOver"]);
  const nlohmann::json unlocked = Dump("unlocked.json");
  ExpectNoMessages(unlocked, "unlocked");
  EXPECT_EQ(unlocked["CampaignReached"], 2);
  EXPECT_EQ(unlocked["CampaignIndex"], 2);
  // Closing the game stores the progress.
  std::ifstream save(root_ / "DATA" / "Campaign" / "Save.ini");
  const std::string saved{std::istreambuf_iterator<char>(save), std::istreambuf_iterator<char>()};
  EXPECT_NE(saved.find("mise=2"), std::string::npos) << saved;
}

// The same tree read in Czech: every text file the menus open decodes.
TEST_F(ReplayRun, CzechTextsOpenEveryScreen) {
  std::ofstream(root_ / "Options.ini") << "[OSTATNI]\ncountry=czech\n[ZVUK]\nzvuk=1\n";
  std::string script = "char 'x'\ntick 2\n";
  script += Click(kMainInformation) + "dump information.json\n" + Click(kBack);
  script += Click(kMainAbout) + "dump about.json\n" + Click(kBack);
  script +=
      Click(kMainSingle) + "dump choice.json\n" + Click(kStart) + "tick 20\ndump flight.json\n";
  script += "char 27\ntick 2\n" + Click(kBack) + Click(kMainExit);
  ASSERT_EQ(Run(script), 0) << Log();
  for (const char* dump : {"information.json", "about.json", "choice.json", "flight.json"})
    ExpectNoMessages(Dump(dump), dump);
  const nlohmann::json about = Dump("about.json");
  std::string all;
  for (const auto& line : about["About"]["Lines"]) all += line.get<std::string>() + "\n";
  EXPECT_NE(all.find("OVLÁDÁNÍ"), std::string::npos) << all;
}

}  // namespace
}  // namespace zerant
