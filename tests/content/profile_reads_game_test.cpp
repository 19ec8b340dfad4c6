// The choice screen reads the shown ship's file on every frame: it is parsed
// once, and read again only when it changes on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/menu_game.h"

namespace zerant::menutest {
namespace {

TEST(ProfileReadsGameTest, TheShipFileIsParsedOnlyWhenItChanges) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  m.Click(1);
  m.Tick();
  const long long parses = g.ProfileCache.Parses();
  m.Tick(100);
  EXPECT_EQ(g.ProfileCache.Parses(), parses);
  EXPECT_EQ(g.Ship.CrashDamage, 30);

  // Edited while shown: the next frame shows the new figures.
  m.folder().Write("DATA/a.shi", "[INFORMACE_O_LODI]\r\nposkozeni_pri_narazu=45\r\n");
  m.Tick();
  EXPECT_EQ(g.Ship.CrashDamage, 45);
  EXPECT_EQ(g.ProfileCache.Parses(), parses + 1);
}

// Over the limit a mission file reads as defaults, said once on stderr; the
// choice screen goes on without a box.
TEST(ProfileReadsGameTest, AMissionFileOverTheLimitReadsAsDefaults) {
  GameOptions o;
  o.Prepare = [](const zerant::testing::TempFolder& folder) {
    std::string text = "[CIL]\r\nskore=7\r\n";
    while (text.size() <= (1u << 20)) text += "; padding padding padding padding\r\n";
    folder.Write("DATA/single1.mis", text);
    folder.Write("czech/none.txt", "defaults");
  };
  MenuGame m(o);
  m.ToMainMenu();
  ::testing::internal::CaptureStderr();
  m.Click(1);
  m.Tick(10);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(m.game().TargetScore, 100);
  EXPECT_EQ(m.game().About.Lines, std::vector<std::string>{"defaults"});
  EXPECT_TRUE(m.platform().Messages().empty());
  const std::string path = m.folder().Path() + "DATA/single1.mis";
  EXPECT_EQ(said, "zerant: Cannot open file " + path +
                      " (larger than 1 MB, the limit for its kind of file); its values are read as "
                      "defaults\n");
}

}  // namespace
}  // namespace zerant::menutest
