// A mission flown end to end through zerant-replay, checked against what the
// rules give: the ship's flight, the energy budget, one missile per press,
// pickups and their relocation draws, a win and a loss that freeze the world.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/replay_runner.h"
#include "world/random.h"

namespace zerant {
namespace {

using nlohmann::json;
using testing::GameFixture;
using testing::ReadJson;
using testing::RunReplay;

constexpr int kWidth = 805;  // the back surface: the window's client area
constexpr int kShipSize = 20;
constexpr int kPickupSize = 10;

class MissionReplayTest : public ::testing::Test {
 protected:
  MissionReplayTest() {
    f_.WriteMinimalData();
    f_.WriteTexts();
    f_.Folder().Write("Options.ini", "[ZVUK]\nzvuk=0\n");
    f_.Folder().Write("czech/none.txt", "Bez popisu\r\n");
    for (const char* name :
         {"SokolUSS.bmp", "SokolUSS_burn.bmp", "MET0.bmp", "MET1.bmp", "MET2.bmp", "MET3.bmp",
          "MET4.bmp", "MET5.bmp", "MET6.bmp", "MET7.bmp"}) {
      f_.WritePicture(std::string("DATA/") + name, kShipSize, kShipSize);
    }
    for (const char* name : {"Kc.bmp", "Demage.bmp", "Energy.bmp"}) {
      f_.WritePicture(std::string("DATA/") + name, kPickupSize, kPickupSize);
    }
    for (const char* name : {"Missile.bmp", "Point.bmp", "Explosion.jpg", "Pal01.bmp", "Pal02.bmp",
                             "Sub.jpg", "moonth.bmp"}) {
      f_.WritePicture(std::string("DATA/") + name, 8, 8);
    }
  }

  json Run(const std::string& mission, const std::string& keys, int ticks) {
    const std::string out = f_.Root() + "dump.json";
    const auto result =
        RunReplay({"--root", f_.Root()}, "char 32\nstart " + mission + "\n" + keys + "tick " +
                                             std::to_string(ticks) + "\ndump " + out + "\n");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    return ReadJson(out);
  }

  // Sound on, with a short silent wave for every sound the flight plays.
  void SoundOn() {
    f_.Folder().Write("Options.ini", "[ZVUK]\nzvuk=1\n");
    for (const char* name : {"Click.wav", "gun1.wav", "point.wav", "Explo1.wav"}) {
      f_.Folder().Write(std::string("DATA/Sounds/") + name, GameFixture::SilentWave());
    }
  }
  // The sounds of the flight in the dump's log, [tick, name].
  static json FlightSounds(const json& dump) {
    json sounds = json::array();
    for (const json& entry : dump["SoundLog"]) {
      const std::string name = entry[1];
      if (name == "Click.wav" || name == "gun1.wav" || name == "point.wav" ||
          name == "Explo1.wav") {
        sounds.push_back(entry);
      }
    }
    return sounds;
  }

  GameFixture f_;
};

// The ship's rectangle against a pickup's, as the collision pass sees them.
bool Touch(double shipX, int shipY, double pickupX, double pickupY) {
  const int sx = static_cast<int>(shipX);
  const int px = static_cast<int>(pickupX);
  const int py = static_cast<int>(pickupY);
  const int left = std::max(sx - kShipSize / 2, px - kPickupSize / 2);
  const int right = std::min(sx + kShipSize / 2, px + kPickupSize / 2);
  const int top = std::max(shipY - kShipSize / 2, py - kPickupSize / 2);
  const int bottom = std::min(shipY + kShipSize / 2, py + kPickupSize / 2);
  return left < right && top < bottom;
}

TEST_F(MissionReplayTest, ThrustAndFireAlongTheEnergyPickupsRow) {
  SoundOn();
  // The map from seed 0: 1000 stars, then two pickups (repair, energy).
  TRandom r;
  for (int k = 0; k < 2000; ++k) r.Random(1);
  struct Pickup {
    double x, y;
    std::string picture;
  } pickups[3];
  for (int k = 1; k <= 2; ++k) {
    r.Random(360);
    pickups[k].x = r.Random(800);
    pickups[k].y = r.Random(500);
  }
  pickups[1].picture = "Demage.bmp";
  pickups[2].picture = "Energy.bmp";
  const int shipY = static_cast<int>(pickups[2].y);  // fly along the energy pickup's row
  f_.Folder().Write("DATA/fly.mis",
                    "[OBJEKTY]\nmax_pocet_meteoritu=0\nmax_pocet_minci=2\n"
                    "[CIL]\nskore=1000\n[LOD]\npozice_x_lodi=400\npozice_y_lodi=" +
                        std::to_string(shipY) + "\nposkozeni=0\nenergie=100\n");

  // The rules, tick by tick, with Up and Space held from the first tick.
  const int ticks = 300;
  double x = 400, vx = 0, energy = 100;
  int energyTick = 0, fireCounter = 0, fireTick = 0, damage = 0, collected = 0;
  bool thrusting = false;
  double missileX = 0, missileVX = 0;
  bool missileActive = false;
  json sounds = json::array({json::array({0, "Click.wav"})});  // the start button
  for (int tick = 1; tick <= ticks; ++tick) {
    energyTick += 1;
    if (energy < 100 && energyTick > 5) {
      energy += 0.8;
      energyTick = 0;
    }
    thrusting = false;
    if (energy > 0.5) {
      vx += 0.09;  // cos 0 times the acceleration
      thrusting = true;
      energy -= 0.5;
    }
    x += vx;
    vx /= 1.01;
    if (std::fabs(vx) < 0.001) vx = 0;
    if (x < 0) {
      x = kWidth;
    } else if (x > kWidth) {
      x = 0;
    }
    if (static_cast<long double>(energy) > 1.6L) {
      fireCounter += 1;
      if (fireCounter == 10) {
        energy -= 2.5;
        missileX = x + 22;
        missileVX = vx + 22;
        missileActive = true;
        fireTick = tick;
        sounds.push_back(json::array({tick, "gun1.wav"}));
      }
    }
    for (int k = 1; k <= 2; ++k) {
      if (!Touch(x, shipY, pickups[k].x, pickups[k].y)) continue;
      sounds.push_back(json::array({tick, "point.wav"}));
      if (pickups[k].picture == "Energy.bmp") energy += 50.0, ++collected;
      if (pickups[k].picture == "Demage.bmp") damage -= 40;
      pickups[k].x = r.Random(800);
      pickups[k].y = r.Random(500);
    }
    energy = std::clamp(energy, 0.0, 100.0);
    damage = std::clamp(damage, 0, 100);
    if (missileActive) {
      missileX += missileVX;
      if (static_cast<int>(missileX) > kWidth) missileActive = false;
    }
  }
  ASSERT_EQ(fireTick, 10);
  ASSERT_GE(collected, 1) << "the ship should cross the energy pickup";

  const json d = Run("fly.mis", "down UP\ndown SPACE\n", ticks);
  EXPECT_EQ(d["MenuActive"], false);
  EXPECT_EQ(d["MissionOver"], false);
  EXPECT_EQ(d["ObjectCount"], 1);
  EXPECT_EQ(d["StarCount"], 1000);
  EXPECT_EQ(d["Stars"][0], json::array({0, 18}));  // seeds 1 and 134775814
  const json& ship = d["Objects"][0];
  EXPECT_EQ(ship["Angle"], 0);
  EXPECT_EQ(ship["Rotation"], 0);
  EXPECT_DOUBLE_EQ(ship["X"].get<double>(), x);
  EXPECT_EQ(ship["Y"], shipY);
  EXPECT_DOUBLE_EQ(ship["VX"].get<double>(), vx);
  EXPECT_EQ(ship["VY"], 0);
  EXPECT_DOUBLE_EQ(ship["Energy"].get<double>(), energy);
  EXPECT_EQ(ship["Damage"], damage);
  EXPECT_EQ(ship["Thrusting"], thrusting);
  EXPECT_EQ(ship["Picture"], "SokolUSS.bmp");
  EXPECT_EQ(d["EnergyTick"], energyTick);
  EXPECT_EQ(d["FireCounter"], fireCounter);
  EXPECT_EQ(d["MissileIndex"], 2);
  EXPECT_EQ(d["Missiles"][0]["Active"], missileActive);
  EXPECT_DOUBLE_EQ(d["Missiles"][0]["X"].get<double>(), missileX);
  EXPECT_EQ(d["Missiles"][1]["Active"], false);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(d["Pickups"][k - 1]["X"], pickups[k].x) << k;
    EXPECT_EQ(d["Pickups"][k - 1]["Y"], pickups[k].y) << k;
    EXPECT_EQ(d["Pickups"][k - 1]["Picture"], pickups[k].picture) << k;
  }
  EXPECT_EQ(d["RandSeed"], r.RandSeed);
  EXPECT_EQ(d["Score"], 0);
  EXPECT_EQ(d["CursorCounter"], -1);  // hidden at the start of the mission
  EXPECT_EQ(FlightSounds(d), sounds);
}

TEST_F(MissionReplayTest, AWinFreezesTheWorld) {
  f_.Folder().Write("DATA/win.mis",
                    "[OBJEKTY]\nmax_pocet_meteoritu=0\nmax_pocet_minci=0\n"
                    "[CIL]\nskore=5\n[LOD]\nskore=5\n");
  const json d = Run("win.mis", "down UP\n", 20);
  EXPECT_EQ(d["MissionOver"], true);
  // Only the first tick flew: one thrust, one move, one drag.
  EXPECT_DOUBLE_EQ(d["Objects"][0]["X"].get<double>(), 400.09);
  EXPECT_DOUBLE_EQ(d["Objects"][0]["VX"].get<double>(), 0.09 / 1.01);
  EXPECT_DOUBLE_EQ(d["Objects"][0]["Energy"].get<double>(), 99.5);
  EXPECT_EQ(d["EnergyTick"], 1);
}

TEST_F(MissionReplayTest, ACrashAtEightyFiveDamageLosesAndTheSmokeDrawsOn) {
  SoundOn();
  // From seed 0 the one meteorite is MET0 at (0, 516) moving (-3, -4): after
  // its first move it wraps to (805, 512), where the ship waits.
  f_.Folder().Write("DATA/crash.mis",
                    "[OBJEKTY]\nmax_pocet_meteoritu=1\nmax_pocet_minci=0\n"
                    "[LOD]\npozice_x_lodi=805\npozice_y_lodi=512\nposkozeni=85\n");
  const int ticks = 3;
  const json d = Run("crash.mis", "", ticks);
  EXPECT_EQ(d["MissionOver"], true);
  const json& ship = d["Objects"][0];
  EXPECT_EQ(ship["Damage"], 100);  // 85 + 20, clamped
  EXPECT_EQ(ship["X"], 805);
  // The ship's and the meteorite's flashes, drawn once before the end froze
  // them; at the end the ring is kept ready at 10 and 255.
  for (int e : {0, 1}) {
    EXPECT_EQ(d["Explosions"][e]["X"], 805) << e;
    EXPECT_EQ(d["Explosions"][e]["Y"], 512) << e;
    EXPECT_EQ(d["Explosions"][e]["Active"], true) << e;
    EXPECT_EQ(d["Explosions"][e]["Radius"], 10) << e;
    EXPECT_EQ(d["Explosions"][e]["Alpha"], 255) << e;
  }
  EXPECT_EQ(d["ExplosionIndex"], 3);
  EXPECT_EQ(d["CollisionA"], 1);
  EXPECT_EQ(d["CollisionB"], 2);
  // The respawned meteorite: 5 draws for the first, 2000 for the stars,
  // then its own 5; then two smoke draws on every drawn tick, frozen or not.
  TRandom r;
  for (int k = 0; k < 2005; ++k) r.Random(1);
  const std::string picture = "MET" + std::to_string(r.Random(8)) + ".bmp";
  const int angle = r.Random(360);
  const int y = r.Random(600);
  const json& meteorite = d["Objects"][1];
  EXPECT_EQ(meteorite["Picture"], picture);
  EXPECT_EQ(meteorite["Angle"], angle);
  EXPECT_EQ(meteorite["X"], 0);
  EXPECT_EQ(meteorite["Y"], y);
  r.Random(30);
  r.Random(30);
  for (int k = 0; k < 2 * ticks; ++k) r.Random(15);
  EXPECT_EQ(d["RandSeed"], r.RandSeed);
  EXPECT_EQ(d["SmokeIndex"], 1 + ticks);
  EXPECT_EQ(FlightSounds(d), json::parse(R"([[0, "Click.wav"], [1, "Explo1.wav"]])"));
}

TEST_F(MissionReplayTest, StartNamesAMissionOfTheList) {
  const auto result = RunReplay({"--root", f_.Root()}, "char 32\nstart nowhere.mis\n");
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.standardError.find("line 2: no such mission: nowhere.mis"), std::string::npos)
      << result.standardError;
}

// The "state" line a scripted pilot reads while it flies: one line of JSON
// per request, agreeing with the full dump taken at the same moment.
TEST_F(MissionReplayTest, StateLinesFollowTheFlight) {
  f_.Folder().Write("DATA/two.mis",
                    "[OBJEKTY]\nmax_pocet_meteoritu=2\nmax_pocet_minci=4\n[CIL]\nskore=40\n"
                    "[LOD]\nskore=5\n");
  const std::string out = f_.Root() + "dump.json";
  const auto result = RunReplay({"--root", f_.Root()},
                                "char 32\nstate\nstart two.mis\n"
                                "down UP\ntick 7\nstate\ndump " +
                                    out + "\n");
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  std::istringstream lines(result.standardOutput);
  std::string menuLine, flightLine, extra;
  ASSERT_TRUE(std::getline(lines, menuLine));
  ASSERT_TRUE(std::getline(lines, flightLine));
  EXPECT_FALSE(std::getline(lines, extra)) << "one line per request";
  EXPECT_EQ(json::parse(menuLine)["MenuActive"], true);

  const json state = json::parse(flightLine);
  const json d = ReadJson(out);
  EXPECT_EQ(state["Tick"], d["Tick"]);
  EXPECT_EQ(state["MenuActive"], false);
  EXPECT_EQ(state["MissionOver"], d["MissionOver"]);
  EXPECT_EQ(state["Score"], 5);
  EXPECT_EQ(state["TargetScore"], 40);
  const json& ship = d["Objects"][0];
  for (const char* key : {"X", "Y", "VX", "VY", "Angle", "Energy", "Damage", "Handling", "Bounds"})
    EXPECT_EQ(state["Ship"][key], ship[key]) << key;
  EXPECT_GT(state["Ship"]["VX"].get<double>(), 0) << "thrust to the right";
  ASSERT_EQ(state["Meteorites"].size(), 2u);
  for (int i = 0; i < 2; ++i)
    for (const char* key : {"X", "Y", "VX", "VY", "Bounds"})
      EXPECT_EQ(state["Meteorites"][i][key], d["Objects"][i + 1][key]) << key;
  ASSERT_EQ(state["Pickups"].size(), 4u);
  for (int k = 0; k < 4; ++k)
    for (const char* key : {"X", "Y", "Picture", "Bounds"})
      EXPECT_EQ(state["Pickups"][k][key], d["Pickups"][k][key]) << key;
  EXPECT_EQ(state["Pickups"][3]["Picture"], "Energy.bmp");
  EXPECT_EQ(state["MissilesInFlight"], 0);

  const auto wrong = RunReplay({"--root", f_.Root()}, "state now\n");
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_EQ(wrong.standardError, "line 1: usage: state\n");
}

}  // namespace
}  // namespace zerant
