// Every file the game opens is found whatever its letter case, names written
// in data files (Windows-1250) find files stored under UTF-8 names, and files
// whose names begin with a dot are no game files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/menu_game.h"
#include "support/system.h"

namespace zerant::menutest {
namespace {

namespace fs = std::filesystem;
using zerant::testing::TempFolder;

const std::string kMesicUtf8 =
    "M\xC4\x9Bs\xC3\xAD"
    "c";  // "Měsíc"
const std::string kMesic1250 =
    "M\xECs\xED"
    "c";

void ExpectNoMessages(MenuGame& m) {
  for (const auto& message : m.platform().Messages()) ADD_FAILURE() << message.Text;
}

TEST(FileNamesGameTest, AboutFindsItsTextWhateverItsLetterCase) {
  GameOptions o;
  o.Prepare = [](const TempFolder& folder) {
    fs::rename(folder.Path() + "czech/About.txt", folder.Path() + "czech/about.TXT");
    fs::rename(folder.Path() + "czech/informations.txt", folder.Path() + "czech/Informations.txt");
  };
  MenuGame m(o);
  m.ToMainMenu();
  m.Click(2);
  EXPECT_EQ(m.game().About.Lines, (std::vector<std::string>{"About line 1", "About line 2"}));
  m.Click(10);
  m.Click(11);
  EXPECT_EQ(m.game().About.Lines, std::vector<std::string>{"Information"});
  ExpectNoMessages(m);
}

// The choice screen's command loads the description a second time: by the
// same lookup as the mission's own load.
TEST(FileNamesGameTest, AMissionsDescriptionIsFoundWhateverItsLetterCase) {
  GameOptions o;
  o.Prepare = [](const TempFolder& folder) {
    folder.Write("DATA/single1.mis",
                 "[KRATKY_POPIS]\r\npopis=TEST.TXT\r\n[HVEZDY]\r\nmax_pocet_hvezd=0\r\n");
    folder.Write("czech/test.txt", "lower case on disk");
  };
  MenuGame m(o);
  m.ToMainMenu();
  m.Click(1);
  m.Tick(3);
  EXPECT_EQ(m.game().About.Lines, std::vector<std::string>{"lower case on disk"});
  ExpectNoMessages(m);
}

// A mission names "Měsíc.bmp" and its text in Windows-1250; the files are
// stored under their UTF-8 names (or, unpacked as they were, the same bytes).
TEST(FileNamesGameTest, WindowsNamesInAMissionFindUtf8FilesOnDisk) {
  std::vector<std::string> diskNames = {kMesicUtf8};
  if (zerant::testing::FileNamesAreAnyBytes()) diskNames.push_back(kMesic1250);
  for (const std::string& onDisk : diskNames) {
    GameOptions o;
    o.Prepare = [&onDisk](const TempFolder& folder) {
      folder.Write("DATA/single1.mis",
                   "[UKAZKA]\r\nobrazek=" + kMesic1250 + ".bmp\r\n[KRATKY_POPIS]\r\npopis=" +
                       kMesic1250 + ".txt\r\n[OBJEKTY]\r\njmeno_objektu_v_pozadi=" + kMesic1250 +
                       ".bmp\r\n[LOD]\r\njmeno_lodi=" + kMesic1250 + ".shi\r\n");
      Picture(folder, onDisk + ".bmp", 0x0000FF);
      folder.Write("czech/" + onDisk + ".txt", "moon");
      folder.Write("DATA/" + onDisk + ".shi", "[INFORMACE_O_LODI]\r\novladatelnost=9\r\n");
    };
    MenuGame m(o);
    m.ToMainMenu();
    m.Click(1);
    m.Tick(5);
    EXPECT_EQ(m.game().About.Lines, std::vector<std::string>{"moon"});
    EXPECT_EQ(m.game().Ship.Handling, 9);
    m.Click(4);  // the mission flies, with its backdrop
    m.Tick(5);
    EXPECT_FALSE(m.game().MenuActive);
    ExpectNoMessages(m);
  }
}

// The choice screen shows a mission file's name in the game's code page,
// whichever way the disk spells it.
TEST(FileNamesGameTest, AMissionFilesNameIsShownInWindows1250) {
  auto missionBand = [](const std::string& diskName) {
    GameOptions o;
    o.Prepare = [&diskName](const TempFolder& folder) {
      folder.Write("DATA/A_" + diskName + ".mis", "[KRATKY_POPIS]\r\npopis=single1.txt\r\n");
    };
    MenuGame m(o);
    m.ToMainMenu();
    m.Click(1);
    m.Tick();
    EXPECT_EQ(m.game().MissionFiles[1], "A_" + diskName + ".mis");
    const TDirectDrawSurface& s = m.game().Draw.Surface();
    std::vector<uint32_t> band;
    for (int y = 305; y < 335; ++y)
      for (int x = 290; x < 800; ++x) band.push_back(s.GetPixel(x, y));
    return band;
  };
  if (!zerant::testing::FileNamesAreAnyBytes()) {
    GTEST_SKIP() << "no file here is named in Windows-1250 bytes";
  }
  EXPECT_EQ(missionBand(kMesicUtf8), missionBand(kMesic1250));
}

TEST(FileNamesGameTest, FilesBeginningWithADotAreNoGameFiles) {
  GameOptions o;
  o.Prepare = [](const TempFolder& folder) {
    // A Mac's resource forks and an editor's swap file beside the real files.
    for (const char* name :
         {"DATA/Campaign/._1mission.mis", "DATA/._single1.mis", "DATA/._Panel.bmp",
          "DATA/._Intro.jpg", "DATA/Sounds/._Click.wav", "DATA/.a.shi.swp", "DATA/._a.shi"})
      folder.Write(name, std::string("\0\x05\x16\x07 resource fork", 18));
  };
  MenuGame m(o);
  TGameWindow& g = m.game();
  ExpectNoMessages(m);
  EXPECT_TRUE(g.Timer.Enabled());  // start-up went to its end
  EXPECT_EQ(g.MissionFileCount, 2);
  EXPECT_EQ(g.ShipFileCount, 2);
  EXPECT_EQ(g.CampaignFileCount, 5);
}

}  // namespace
}  // namespace zerant::menutest
