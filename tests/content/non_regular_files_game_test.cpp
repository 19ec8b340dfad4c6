// A FIFO or a link to a device named like a game file: start-up and the
// menus never block on it nor read it without end; it is named, and the rest
// goes on as with a file that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "media/errors.h"
#include "support/menu_game.h"

namespace zerant::menutest {
namespace {

namespace fs = std::filesystem;
using zerant::testing::TempFolder;

enum class Kind { Fifo, LinkToDevZero };

void MakeNonRegular(const TempFolder& folder, const std::string& relative, Kind kind) {
  const std::string path = folder.Path() + relative;
  fs::remove(path);
  if (kind == Kind::Fifo) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  } else {
    fs::create_symlink("/dev/zero", path);
  }
}

GameOptions With(const std::string& relative, Kind kind) {
  GameOptions o;
  o.Prepare = [relative, kind](const TempFolder& folder) {
    MakeNonRegular(folder, relative, kind);
  };
  return o;
}

std::string NotARegularFile(const MenuGame& m, const std::string& relative) {
  return "Cannot open file " + m.folder().Path() + relative + " (not a regular file)";
}

TEST(NonRegularFilesGameTest, AnOptionsFileThatIsNoFileGivesTheDefaults) {
  for (const Kind kind : {Kind::Fifo, Kind::LinkToDevZero}) {
    ::testing::internal::CaptureStderr();
    MenuGame m(With("Options.ini", kind));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(m.game().Timer.Enabled());  // start-up went to its end
    EXPECT_TRUE(m.platform().Messages().empty());
    EXPECT_EQ(m.game().Timer.Interval(), 25);
    EXPECT_NE(said.find(NotARegularFile(m, "Options.ini")), std::string::npos) << said;
  }
}

// As any sound or picture that cannot be read, it ends start-up, named.
TEST(NonRegularFilesGameTest, ASoundOrPictureThatIsNoFileIsNamedInTheErrorBox) {
  for (const char* relative : {"DATA/Sounds/Click.wav", "DATA/Panel.bmp", "DATA/Intro.jpg"}) {
    for (const Kind kind : {Kind::Fifo, Kind::LinkToDevZero}) {
      MenuGame m(With(relative, kind));
      ASSERT_EQ(m.platform().Messages().size(), 1u) << relative;
      EXPECT_EQ(m.platform().Messages()[0].Text,
                NotARegularFile(m, relative) + "\n\nThe game looked for its data in " +
                    m.folder().Path() + "\nThe log is " + m.folder().Path() + "zerant.log");
      EXPECT_FALSE(m.game().Timer.Enabled());
    }
  }
}

TEST(NonRegularFilesGameTest, TextsAndMissionsThatAreNoFilesDoNotBlockTheMenus) {
  GameOptions o;
  o.Prepare = [](const TempFolder& folder) {
    MakeNonRegular(folder, "czech/About.txt", Kind::Fifo);
    MakeNonRegular(folder, "DATA/single1.mis", Kind::LinkToDevZero);
    folder.Write("czech/none.txt", "defaults");
  };
  MenuGame m(o);
  m.ToMainMenu();
  try {
    m.Click(2);
    ADD_FAILURE() << "About read a FIFO";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(error.Message(), NotARegularFile(m, "czech/About.txt"));
  }
  m.Click(10);
  ::testing::internal::CaptureStderr();
  m.Click(1);
  m.Tick(5);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(m.game().TargetScore, 100);  // the mission's defaults
  EXPECT_EQ(m.game().About.Lines, std::vector<std::string>{"defaults"});
  EXPECT_TRUE(m.platform().Messages().empty());
}

}  // namespace
}  // namespace zerant::menutest
