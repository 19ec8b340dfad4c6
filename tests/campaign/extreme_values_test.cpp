// Mission and ship files with the most extreme numbers they can hold, flown
// through the choice screen and a mission with every key: nothing fails,
// nothing becomes infinite or NaN, the bars stay in range. Run under the
// sanitizer build this also shows that no arithmetic on the values is
// undefined.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "media/input/dxinput.h"
#include "support/menu_game.h"

namespace zerant {
namespace {

using menutest::GameOptions;
using menutest::MenuGame;

constexpr const char* kMin = "-2147483648";
constexpr const char* kMax = "2147483647";
constexpr int kSingleMissionButton = 1;
constexpr int kStartButton = 4;

struct ExtremeCase {
  const char* name;
  std::string mission;  // sections and keys of single1.mis
  std::string ship;     // keys of the ship file's one section
};

void PrintTo(const ExtremeCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Key(const std::string& key, const std::string& value) {
  return key + "=" + value + "\r\n";
}

// Every mission keeps a description and a few meteorites and coins, so that
// collisions and pickups run too.
std::string Mission(const std::string& objects, const std::string& ship = "",
                    const std::string& goal = "") {
  return "[KRATKY_POPIS]\r\npopis=single1.txt\r\n[OBJEKTY]\r\n" + objects +
         "[HVEZDY]\r\nmax_pocet_hvezd=50\r\n[LOD]\r\n" + ship + "[CIL]\r\n" + goal;
}
const std::string kSomeObjects = Key("max_pocet_meteoritu", "9") + Key("max_pocet_minci", "50");

GameOptions SoundOff(std::vector<std::string> args = {}) {
  GameOptions options;
  options.Args = std::move(args);
  options.SoundOn = false;
  return options;
}

class ExtremeValuesTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeValuesTest, ChoiceScreenAndFlightStayDefinedAndFinite) {
  const ExtremeCase& c = GetParam();
  MenuGame g(SoundOff({"PILOT_KEYS"}));
  g.folder().Write("DATA/single1.mis", c.mission);
  g.folder().Write("DATA/a.shi", "[INFORMACE_O_LODI]\r\n" + c.ship);
  TGameWindow& game = g.game();
  HeadlessPlatform& platform = g.platform();

  g.ToMainMenu();
  g.Click(kSingleMissionButton);
  g.Tick(5);  // the choice screen draws the ship's bars from its file
  g.Click(kStartButton);
  ASSERT_FALSE(game.MenuActive);
  game.FormKeyPress(8);  // the debug overlay prints the speed

  // Thrust, both turns, fire, and the cheats, in turn.
  const int keys[] = {VK_UP, VK_LEFT, VK_RIGHT, VK_SPACE};
  for (int round = 0; round < 40; ++round) {
    const int key = keys[round % 4];
    platform.SetKey(key, true);
    g.Tick();
    platform.SetKey(key, false);
    if (round % 10 == 9) game.FormKeyPress("DES"[round / 10 % 3]);
    g.Tick();
    const TSpaceObject& ship = game.Ship;
    ASSERT_TRUE(std::isfinite(ship.X) && std::isfinite(ship.Y)) << "round " << round;
    ASSERT_TRUE(std::isfinite(ship.VX) && std::isfinite(ship.VY)) << "round " << round;
    ASSERT_GE(ship.Energy, 0.0);
    ASSERT_LE(ship.Energy, 100.0);
    ASSERT_GE(ship.Damage, 0);
    ASSERT_LE(ship.Damage, 100);
  }
  // Back on the choice screen and once more into the mission.
  game.FormKeyPress(27);
  g.Tick(3);
  g.Click(kStartButton);
  g.Tick(10);
  for (const auto& message : platform.Messages()) ADD_FAILURE() << message.Text;
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, ExtremeValuesTest,
    ::testing::Values(
        ExtremeCase{
            "BackdropFarUpLeft",
            Mission(kSomeObjects + Key("pozice_x_pozadi", kMin) + Key("pozice_y_pozadi", kMin)),
            ""},
        ExtremeCase{
            "BackdropFarDownRight",
            Mission(kSomeObjects + Key("pozice_x_pozadi", kMax) + Key("pozice_y_pozadi", kMax)),
            ""},
        ExtremeCase{
            "BackdropLeftBelow",
            Mission(kSomeObjects + Key("pozice_x_pozadi", kMin) + Key("pozice_y_pozadi", kMax)),
            ""},
        ExtremeCase{"ShipStartsFarOut",
                    Mission(kSomeObjects, Key("pozice_x_lodi", kMin) + Key("pozice_y_lodi", kMax) +
                                              Key("poskozeni", kMax) + Key("energie", kMin) +
                                              Key("skore", kMax)),
                    ""},
        ExtremeCase{"ShipStartsTheOtherWay",
                    Mission(kSomeObjects,
                            Key("pozice_x_lodi", kMax) + Key("pozice_y_lodi", kMin) +
                                Key("poskozeni", kMin) + Key("energie", kMax) + Key("skore", kMin),
                            Key("skore", kMax)),
                    ""},
        ExtremeCase{"CountsAtTheirExtremes",
                    Mission(Key("max_pocet_meteoritu", kMax) + Key("max_pocet_minci", kMin)), ""},
        ExtremeCase{"CountsTheOtherWay",
                    Mission(Key("max_pocet_meteoritu", kMin) + Key("max_pocet_minci", kMax)), ""},
        ExtremeCase{"HandlingMostNegative", Mission(kSomeObjects), Key("ovladatelnost", kMin)},
        ExtremeCase{"HandlingLargest", Mission(kSomeObjects), Key("ovladatelnost", kMax)},
        ExtremeCase{"CrashDamageLargest", Mission(kSomeObjects), Key("poskozeni_pri_narazu", kMax)},
        ExtremeCase{"CrashDamageMostNegative", Mission(kSomeObjects),
                    Key("poskozeni_pri_narazu", kMin)},
        ExtremeCase{"AccelerationHuge", Mission(kSomeObjects), Key("akcelerace", "1e308")},
        ExtremeCase{"AccelerationLargestBothWays", Mission(kSomeObjects),
                    Key("akcelerace", "-1.7976931348623157e308") +
                        Key("spotreba_energie", "-1.7976931348623157e308")},
        ExtremeCase{"EnergyUseLargest", Mission(kSomeObjects),
                    Key("akcelerace", "1.7976931348623157e308") +
                        Key("spotreba_energie", "1.7976931348623157e308")}),
    [](const auto& info) { return std::string(info.param.name); });

// The heading turns by the handling wrapped to 32 bits, as every whole-number
// sum of the game does: -2147483648 turned left is +2147483648, which wraps
// to -2147483648 again, and the normalisation then makes it 360.
TEST(ExtremeValues, MostNegativeHandlingTurnsLeftLikeAnyOther) {
  MenuGame g(SoundOff());
  g.folder().Write("DATA/a.shi", std::string("[INFORMACE_O_LODI]\r\novladatelnost=") + kMin);
  g.ToMainMenu();
  g.Click(kSingleMissionButton);
  g.Click(kStartButton);
  g.platform().SetKey(VK_LEFT, true);
  g.Tick();
  EXPECT_EQ(g.game().Ship.Angle, 360);
}

}  // namespace
}  // namespace zerant
