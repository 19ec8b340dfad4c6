/*
 * Checks how LoadMission fills the game's fields from a mission file. Each field falls back to a
 * default when the file or key is missing, numbers may be written in hexadecimal, and the
 * meteorite, star and pickup counts are held within limits. A named ship file stays in force until
 * Ship.ShipFile is cleared, and the description is found whatever its letter case. A missing
 * description throws only after the other values are set.
 */
#include <gtest/gtest.h>

#include "media/errors.h"
#include "support/game_test.h"

namespace zerant::game_test {
namespace {

// Missions are written under DATA/ in the test's folder and loaded from game.DataFolder, so Load
// reads back what WriteMission wrote.
class MissionFileTest : public GameTest {
 protected:
  void WriteMission(const std::string& name, const std::string& text) {
    temp.Write("DATA/" + name, text);
  }
  void Load(const std::string& name) { game.LoadMission(game.DataFolder, name); }
};

TEST_F(MissionFileTest, MissingFileGivesEveryDefault) {
  Load("nothing.mis");
  EXPECT_EQ(game.PreviewPicture, "none.bmp");
  EXPECT_EQ(game.DescriptionFile, "none.txt");
  EXPECT_EQ(game.Backdrop[1].Picture, "moonth.bmp");
  EXPECT_EQ(game.Backdrop[1].X, 100);
  EXPECT_EQ(game.Backdrop[1].Y, 100);
  EXPECT_EQ(game.ObjectCount, 6);
  EXPECT_EQ(game.StarCount, 1000);
  EXPECT_EQ(game.PickupCount, 10);
  EXPECT_EQ(game.TargetScore, 100);
  EXPECT_EQ(game.Ship.X, 400);
  EXPECT_EQ(game.Ship.Y, 300);
  EXPECT_EQ(game.Ship.Damage, 0);
  EXPECT_EQ(game.Ship.Energy, 100);
  EXPECT_EQ(game.Ship.ShipFile, "");
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.About.Lines, std::vector<std::string>{"No description"});
}

TEST_F(MissionFileTest, EveryKeyRead) {
  // The description sits in Lang/ with CRLF line ends; About.Lines gets one entry per line,
  // without the line ends and with its bytes unchanged.
  temp.Write("Lang/m1.txt", "First line\r\nDruh\xe1 \xf8\xe1\x64ka\r\n");
  WriteMission("m1.mis",
               "[UKAZKA]\nobrazek=m1.jpg\n[KRATKY_POPIS]\npopis=m1.txt\n"
               "[OBJEKTY]\njmeno_objektu_v_pozadi=Earth.bmp\nmax_pocet_meteoritu=3\n"
               "pozice_x_pozadi=-20\npozice_y_pozadi=450\nmax_pocet_minci=12\n"
               "[HVEZDY]\nmax_pocet_hvezd=250\n[CIL]\nskore=60\n"
               "[LOD]\npozice_x_lodi=0x190\npozice_y_lodi=120\nposkozeni=30\nenergie=55\n"
               "skore=15\n");
  Load("m1.mis");
  EXPECT_EQ(game.PreviewPicture, "m1.jpg");
  EXPECT_EQ(game.DescriptionFile, "m1.txt");
  EXPECT_EQ(game.Backdrop[1].Picture, "Earth.bmp");
  EXPECT_EQ(game.Backdrop[1].X, -20);
  EXPECT_EQ(game.Backdrop[1].Y, 450);
  // ObjectCount is one more than max_pocet_meteoritu: 3 gives 4.
  EXPECT_EQ(game.ObjectCount, 4);
  EXPECT_EQ(game.StarCount, 250);
  EXPECT_EQ(game.PickupCount, 12);
  EXPECT_EQ(game.TargetScore, 60);
  // 0x190 is 1×256 + 9×16 = 400.
  EXPECT_EQ(game.Ship.X, 400);  // hexadecimal
  EXPECT_EQ(game.Ship.Y, 120);
  EXPECT_EQ(game.Ship.Damage, 30);
  EXPECT_EQ(game.Ship.Energy, 55);
  EXPECT_EQ(game.Score, 15);
  EXPECT_EQ(game.About.Lines, (std::vector<std::string>{"First line", "Druh\xe1 \xf8\xe1\x64ka"}));
}

// Objects are the meteorite value plus one, capped at 10 and never below 1; stars are capped at
// 1000 and pickups at 50, both raised to 0 when negative. The largest int still ends at 10, and an
// unreadable or empty value gives the default.
TEST_F(MissionFileTest, CountsLimitedAboveAndRaisedBelow) {
  struct Case {
    const char* meteorites;
    const char* stars;
    const char* pickups;
    int objectCount, starCount, pickupCount;
  } cases[] = {
      {"50", "5000", "80", 10, 1000, 50},    {"20", "1000", "50", 10, 1000, 50},
      {"9", "999", "49", 10, 999, 49},       {"0", "0", "0", 1, 0, 0},
      {"-3", "-1", "-7", 1, 0, 0},           {"1", "10", "1", 2, 10, 1},
      {"2147483647", "x", "", 10, 1000, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meteorites);
    WriteMission("c.mis", std::string("[OBJEKTY]\nmax_pocet_meteoritu=") + c.meteorites +
                              "\nmax_pocet_minci=" + c.pickups +
                              "\n[HVEZDY]\nmax_pocet_hvezd=" + c.stars + "\n");
    Load("c.mis");
    EXPECT_EQ(game.ObjectCount, c.objectCount);
    EXPECT_EQ(game.StarCount, c.starCount);
    EXPECT_EQ(game.PickupCount, c.pickupCount);
  }
}

// A .shi file named by jmeno_lodi is read from DATA/; a later LoadShipInfo("") and a mission
// naming no ship keep it while Ship.ShipFile is set, and only clearing that brings back
// SokolUSS.bmp.
TEST_F(MissionFileTest, ANamedShipStaysInForceUntilForgotten) {
  temp.Write("DATA/Orel.shi", "[INFORMACE_O_LODI]\njmeno_lodi=Orel.bmp\novladatelnost=9\n");
  WriteMission("a.mis", "[LOD]\njmeno_lodi=Orel.shi\n");
  WriteMission("b.mis", "[LOD]\nskore=1\n");
  game.LoadShipInfo("");
  Load("a.mis");
  EXPECT_EQ(game.Ship.ShipFile, "Orel.shi");
  EXPECT_EQ(game.Ship.Picture, "Orel.bmp");
  EXPECT_EQ(game.Ship.Handling, 9);

  game.LoadShipInfo("");  // the menu's ship, then a mission naming none
  Load("b.mis");
  EXPECT_EQ(game.Ship.ShipFile, "Orel.shi");
  EXPECT_EQ(game.Ship.Picture, "Orel.bmp");

  game.Ship.ShipFile.clear();  // Back on the choice screen
  game.LoadShipInfo("");
  Load("b.mis");
  EXPECT_EQ(game.Ship.Picture, "SokolUSS.bmp");
}

// The mission names ice.txt while the file on disk is Ice.TXT.
TEST_F(MissionFileTest, TheDescriptionIsFoundWhateverItsLetterCase) {
  temp.Write("Lang/Ice.TXT", "Cold\r\n");
  WriteMission("i.mis", "[KRATKY_POPIS]\npopis=ice.txt\n");
  Load("i.mis");
  EXPECT_EQ(game.About.Lines, std::vector<std::string>{"Cold"});
}

// Even for a mission in CampaignFolder, the ship file is looked up in DATA/, not DATA/Campaign/.
TEST_F(MissionFileTest, ACampaignMissionNamesAShipFromTheDataFolder) {
  temp.Write("DATA/Orel.shi", "[INFORMACE_O_LODI]\novladatelnost=9\n");
  temp.Write("DATA/Campaign/1.mis", "[LOD]\njmeno_lodi=Orel.shi\n");
  game.LoadMission(game.CampaignFolder, "1.mis");
  EXPECT_EQ(game.Ship.Handling, 9);
}

// The throw comes after TargetScore, the limited ObjectCount (30 gives 10) and DescriptionFile are
// set, while About.Lines keeps its value from before the load.
TEST_F(MissionFileTest, AMissingDescriptionFailsAfterTheValuesAreSet) {
  game.About.Lines = {"old"};
  WriteMission("d.mis",
               "[KRATKY_POPIS]\npopis=gone.txt\n[CIL]\nskore=7\n[OBJEKTY]\n"
               "max_pocet_meteoritu=30\n");
  // FAIL runs only if Load returned; an exception other than EFOpenError escapes and fails the
  // test.
  try {
    Load("d.mis");
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + game.LanguageFolder + "gone.txt");
  }
  EXPECT_EQ(game.TargetScore, 7);
  EXPECT_EQ(game.ObjectCount, 10);  // limits applied before the description
  EXPECT_EQ(game.DescriptionFile, "gone.txt");
  EXPECT_EQ(game.About.Lines, std::vector<std::string>{"old"});
}

}  // namespace
}  // namespace zerant::game_test
