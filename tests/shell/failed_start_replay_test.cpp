// A start-up that fails, run through zerant-replay: the box keeps its own
// message, the whole story (file, section and key, value, the reason in
// words) reaches standard error and the log, and the run ends with status 1.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/menu_game.h"
#include "support/replay_runner.h"

namespace zerant::menutest {
namespace {

using zerant::testing::RunReplay;
using zerant::testing::TempFolder;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A JPEG whose tables are overwritten: the decoder gives up on it.
void Damage(const std::string& path) {
  std::string bytes = ReadFile(path);
  for (size_t i = 2; i < 40 && i < bytes.size(); ++i) bytes[i] = '\0';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(FailedStartReplay, TheStoryNamesFileAndKeyOnStandardErrorAndInTheLog) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> prepare;
    std::string box;    // the box's own message, first
    std::string story;  // after the data folder
  };
  const Case cases[] = {
      {"colour depth",
       [](const TempFolder& f) { f.Write("Options.ini", "[GRAFIKA]\r\nhloubka=23\r\n"); },
       "Error: It should be either of 8 or 16 or 24 or 32\n",
       "Options.ini: [GRAFIKA] hloubka=23: the colour depth must be 8, 16, 24 or 32 bits per "
       "pixel"},
      {"damaged picture", [](const TempFolder& f) { Damage(f.Path() + "DATA/Intro.jpg"); },
       // libjpeg's own words: the bytes it skips count as damage
       "Error: JPEG error #", "DATA/Intro.jpg: Corrupt JPEG data: "},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteMenuData(folder, GameOptions{});
    c.prepare(folder);
    const auto result = RunReplay({"--root", folder.Path()}, "tick\n");
    EXPECT_EQ(result.exitStatus, 1) << c.name;
    const std::string& err = result.standardError;
    EXPECT_NE(err.find(c.box), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find("zerant: start-up failed: " + folder.Path() + c.story), std::string::npos)
        << c.name << ": " << err;
    const std::string log = ReadFile(folder.Path() + "zerant.log");
    EXPECT_NE(log.find("start-up failed: " + folder.Path() + c.story), std::string::npos)
        << c.name << ": " << log;
    // The story tells the reason in words, not by the decoder's number.
    EXPECT_EQ(log.find('#'), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace zerant::menutest
