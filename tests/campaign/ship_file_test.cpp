/*
 * Checks how LoadShipInfo fills game.Ship from an [INFORMACE_O_LODI] file written into the test
 * folder's DATA. Keys that are absent, and files that are absent or unnamed, give the default
 * ship. Each load starts again from those defaults, so nothing is kept from the file before. Reals
 * take either a point or a comma under any locale, integers take hexadecimal, and texts are cut to
 * 255 characters.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "support/game_test.h"

namespace zerant::game_test {
namespace {

class ShipFileTest : public GameTest {
 protected:
  void WriteShip(const std::string& name, const std::string& keys) {
    temp.Write("DATA/" + name, "[INFORMACE_O_LODI]\r\n" + keys);
  }
  // The four values no test changes are checked as fixed defaults; acceleration and handling are
  // passed in because the tests expect different ones.
  void ExpectDefaultsBut(double acceleration, int handling) {
    EXPECT_EQ(game.Ship.Picture, "SokolUSS.bmp");
    EXPECT_EQ(game.Ship.ThrustPicture, "SokolUSS_burn.bmp");
    EXPECT_EQ(game.Ship.Acceleration, acceleration);
    EXPECT_EQ(game.Ship.EnergyUse, 0.5);
    EXPECT_EQ(game.Ship.CrashDamage, 20);
    EXPECT_EQ(game.Ship.Handling, handling);
  }
};

TEST_F(ShipFileTest, MissingFileOrNoNameGivesTheDefaultShip) {
  game.LoadShipInfo("nothing.shi");
  ExpectDefaultsBut(0.09, 4);
  // Handling is spoiled first, so the load with an empty name must put the default back rather
  // than just leave the field alone.
  game.Ship.Handling = 99;
  game.LoadShipInfo("");
  ExpectDefaultsBut(0.09, 4);
}

TEST_F(ShipFileTest, EveryKeyRead) {
  WriteShip("Orel.shi",
            "jmeno_lodi=Orel.bmp\r\njmeno_letici_lodi=Orel_burn.bmp\r\nakcelerace=0.12\r\n"
            "spotreba_energie=0,75\r\nposkozeni_pri_narazu=0x1E\r\novladatelnost=6\r\n");
  game.LoadShipInfo("Orel.shi");
  EXPECT_EQ(game.Ship.Picture, "Orel.bmp");
  EXPECT_EQ(game.Ship.ThrustPicture, "Orel_burn.bmp");
  EXPECT_EQ(game.Ship.Acceleration, 0.12);
  EXPECT_EQ(game.Ship.EnergyUse, 0.75);
  EXPECT_EQ(game.Ship.CrashDamage, 30);
  EXPECT_EQ(game.Ship.Handling, 6);
}

TEST_F(ShipFileTest, OnlyHandlingGivesDefaultsForTheRestAndNothingSurvives) {
  WriteShip("Orel.shi", "jmeno_lodi=Orel.bmp\r\nakcelerace=0.2\r\n");
  game.LoadShipInfo("Orel.shi");
  WriteShip("Jen.shi", "ovladatelnost=10\r\n");
  // Orel.shi has just set the picture and acceleration, so getting defaults here proves the second
  // load drops them.
  game.LoadShipInfo("Jen.shi");
  ExpectDefaultsBut(0.09, 10);
}

TEST_F(ShipFileTest, RealNumbersWithEitherSeparatorWhateverTheLocale) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.09", 0.09}, {"0,09", 0.09},  {"1", 1.0},      {"-0,5", -0.5},  {"+0.25", 0.25},
      {".5", 0.5},    {"2.", 2.0},     {"1e-1", 0.1},   {"1,5E1", 15.0}, {"", 0.09},
      {"abc", 0.09},  {"0.1.2", 0.09}, {"0,1,2", 0.09}, {"1 000", 0.09}, {"nan", 0.09},
      {"inf", 0.09},  {"0x10", 0.09},  {"1e", 0.09},    {"-", 0.09},     {",", 0.09},
  };
  // Under a locale whose separator is a comma, if the machine has one.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // This locale uses a comma as its decimal separator; if the machine lacks it, setlocale returns
  // null and the cases run only once.
  const bool czech = std::setlocale(LC_ALL, "cs_CZ.UTF-8") != nullptr;
  for (int round = 0; round < (czech ? 2 : 1); ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      // Each malformed text, the empty one included, must leave the default 0.09; "0x10" is
      // refused here although integers take hexadecimal.
      WriteShip("Real.shi", std::string("akcelerace=") + c.text + "\r\n");
      game.LoadShipInfo("Real.shi");
      EXPECT_DOUBLE_EQ(game.Ship.Acceleration, c.value);
    }
    std::setlocale(LC_ALL, previous.c_str());
  }
}

TEST_F(ShipFileTest, LongTextsAreCut) {
  WriteShip("Long.shi", "jmeno_lodi=" + std::string(300, 'a') + "\r\n");
  game.LoadShipInfo("Long.shi");
  // 300 characters in the file come back as 255.
  EXPECT_EQ(game.Ship.Picture, std::string(255, 'a'));
}

}  // namespace
}  // namespace zerant::game_test
