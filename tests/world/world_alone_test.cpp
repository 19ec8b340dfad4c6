// The world stands on its own: built and stepped with no window, display or
// sound device, it flies a mission exactly as the whole game does. The game
// flies a busy mission through zerant-replay; the world alone starts from the
// game's dump of the mission's first tick, is given the same keys, and its
// dump after each stretch of the flight must equal the game's, as must the
// sounds it asked for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/text/cp1250.h"
#include "support/data_folder.h"
#include "support/replay_runner.h"
#include "tests/world/world_alone_fixture.h"
#include "base/files/file_search.h"
#include "world/flight_playback.h"
#include "world/flight_recording.h"
#include "world/world.h"
#include "world/world_dump.h"

namespace zerant::world_test {
namespace {

using nlohmann::json;
using testing::DataFolder;
using testing::ReadJson;
using testing::RunReplay;

TRect RectOf(const json& r) {
  return TRect{r[0], r[1], r[2], r[3]};
}

void ReadObject(const json& o, TSpaceObject& object) {
  object.Angle = o["Angle"];
  object.X = o["X"];
  object.Y = o["Y"];
  object.VX = o["VX"];
  object.VY = o["VY"];
  object.Picture = Utf8ToCp1250(o["Picture"]);
  object.ThrustPicture = Utf8ToCp1250(o["ThrustPicture"]);
  object.ShipFile = Utf8ToCp1250(o["ShipFile"]);
  object.Rotation = o["Rotation"];
  object.DirSin = o["DirSin"];
  object.DirCos = o["DirCos"];
  object.Thrusting = o["Thrusting"];
  object.Active = o["Active"];
  object.Bounds = RectOf(o["Bounds"]);
  object.Damage = o["Damage"];
  object.Energy = o["Energy"];
  object.Acceleration = o["Acceleration"];
  object.EnergyUse = o["EnergyUse"];
  object.CrashDamage = o["CrashDamage"];
  object.Handling = o["Handling"];
}

// The world from the game's dump: every field the dump shows.
void ReadWorld(const json& d, TWorld& world) {
  for (size_t i = 0; i < d["Objects"].size(); ++i)
    ReadObject(d["Objects"][i], world.Objects[i + 1]);
  for (size_t i = 0; i < d["Missiles"].size(); ++i) {
    ReadObject(d["Missiles"][i], world.Missiles[i + 1]);
  }
  for (size_t i = 0; i < d["Pickups"].size(); ++i)
    ReadObject(d["Pickups"][i], world.Pickups[i + 1]);
  for (size_t i = 0; i < d["Stars"].size(); ++i) {
    world.Stars[i + 1] = TStar{d["Stars"][i][0], d["Stars"][i][1]};
  }
  for (size_t i = 0; i < d["Backdrop"].size(); ++i) {
    const json& b = d["Backdrop"][i];
    world.Backdrop[i + 1] = TBackdropObject{b["X"], b["Y"], Utf8ToCp1250(b["Picture"])};
  }
  for (size_t i = 0; i < d["Explosions"].size(); ++i) {
    const json& e = d["Explosions"][i];
    world.Explosions[i + 1] = TExplosion{e["X"], e["Y"], e["Active"], e["Radius"], e["Alpha"]};
  }
  for (size_t i = 0; i < d["SmokePuffs"].size(); ++i) {
    const json& p = d["SmokePuffs"][i];
    world.SmokePuffs[i + 1] = TSmokePuff{p["X"], p["Y"], p["Active"]};
  }
  world.ObjectCount = d["ObjectCount"];
  world.PickupCount = d["PickupCount"];
  world.StarCount = d["StarCount"];
  world.Score = d["Score"];
  world.TargetScore = d["TargetScore"];
  world.MissileIndex = d["MissileIndex"];
  world.FireCounter = d["FireCounter"];
  world.EnergyTick = d["EnergyTick"];
  world.ExplosionIndex = d["ExplosionIndex"];
  world.SmokeIndex = d["SmokeIndex"];
  world.CollisionA = d["CollisionA"];
  world.CollisionB = d["CollisionB"];
  world.RandomSequence.RandSeed = d["RandSeed"];
}

json WorldDump(const TWorld& world) {
  json out = json::object();
  DumpWorld(world, out);
  return out;
}

// The part of the game's dump that shows the world.
json WorldPart(const json& gameDump, const json& worldDump) {
  json part = json::object();
  for (const auto& [key, value] : worldDump.items()) part[key] = gameDump.at(key);
  return part;
}

// A stretch of the flight: the keys held through it and its length in ticks.
struct Stretch {
  std::set<std::string> keys;
  int ticks;
};

// Nine meteorites, fifty pickups and a ship already smoking; the target
// lies out of reach, so the flight ends only if the ship is lost.
void WriteBusyData(DataFolder& f) {
  f.WriteMinimalData();
  f.WriteTexts();
  f.Folder().Write("Options.ini", "[ZVUK]\nzvuk=1\n");
  f.Folder().Write("czech/none.txt", "Bez popisu\r\n");
  f.Folder().Write("DATA/busy.mis",
                   "[OBJEKTY]\nmax_pocet_meteoritu=9\nmax_pocet_minci=50\n"
                   "[CIL]\nskore=100000\n[LOD]\nposkozeni=55\n");
  f.WritePicture("DATA/SokolUSS.bmp", 20, 20);
  f.WritePicture("DATA/SokolUSS_burn.bmp", 20, 20);
  for (int i = 0; i < 8; ++i)
    f.WritePicture("DATA/MET" + std::to_string(i) + ".bmp", 24 + 4 * i, 24);
  for (const char* name : {"Kc.bmp", "Demage.bmp", "Energy.bmp"}) {
    f.WritePicture(std::string("DATA/") + name, 10, 10);
  }
  for (const char* name : {"Missile.bmp", "Point.bmp", "Explosion.jpg", "Pal01.bmp", "Pal02.bmp",
                           "Sub.jpg", "moonth.bmp"}) {
    f.WritePicture(std::string("DATA/") + name, 8, 8);
  }
  for (const char* name : {"Click.wav", "gun1.wav", "point.wav", "Explo1.wav"}) {
    f.Folder().Write(std::string("DATA/Sounds/") + name, DataFolder::SilentWave());
  }

}

TEST(WorldAloneTest, FliesABusyMissionAsTheWholeGameDoes) {
  DataFolder f;
  WriteBusyData(f);
  const std::vector<Stretch> flight = {{{"UP", "LEFT"}, 30},           {{"SPACE"}, 12},
                                       {{"UP", "RIGHT", "SPACE"}, 40}, {{}, 40},
                                       {{"UP", "SPACE"}, 60},          {{"LEFT"}, 25}};
  std::string script = "char 32\nstart busy.mis\ndump " + f.Root() + "start.json\n";
  std::set<std::string> held;
  for (size_t s = 0; s < flight.size(); ++s) {
    for (const std::string& key : held) {
      if (!flight[s].keys.count(key)) script += "up " + key + "\n";
    }
    for (const std::string& key : flight[s].keys) {
      if (!held.count(key)) script += "down " + key + "\n";
    }
    held = flight[s].keys;
    script += "tick " + std::to_string(flight[s].ticks) + "\n";
    script += "dump " + f.Root() + "after" + std::to_string(s) + ".json\n";
  }
  const auto result = RunReplay({"--root", f.Root()}, script);
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;

  const json start = ReadJson(f.Root() + "start.json");
  ASSERT_EQ(start["MenuActive"], false);
  AloneServices services(start["SurfaceWidth"], start["SurfaceHeight"]);
  services.LoadDataFolder(f.Root() + "DATA/");
  services.tick = start["Tick"];
  TWorld world;
  world.Services = &services;
  ReadWorld(start, world);
  ASSERT_EQ(WorldDump(world), WorldPart(start, WorldDump(world)));

  bool missionOver = start["MissionOver"];
  for (size_t s = 0; s < flight.size(); ++s) {
    const std::set<std::string>& keys = flight[s].keys;
    const TFlightKeys flightKeys{.Left = keys.count("LEFT") > 0,
                                 .Right = keys.count("RIGHT") > 0,
                                 .Up = keys.count("UP") > 0,
                                 .Space = keys.count("SPACE") > 0};
    for (int t = 0; t < flight[s].ticks; ++t) {
      ++services.tick;
      world.RunFrame(flightKeys, missionOver);
    }
    const json game = ReadJson(f.Root() + "after" + std::to_string(s) + ".json");
    const json alone = WorldDump(world);
    ASSERT_EQ(alone, WorldPart(game, alone)) << "after stretch " << s;
    EXPECT_EQ(missionOver, game["MissionOver"].get<bool>()) << "after stretch " << s;
  }

  // The sounds the world asked for are the ones the game played, tick for tick.
  const json last = ReadJson(f.Root() + "after" + std::to_string(flight.size() - 1) + ".json");
  json gameSounds = json::array();
  for (const json& entry : last["SoundLog"]) {
    if (entry[0].get<int>() > start["Tick"].get<int>()) gameSounds.push_back(entry);
  }
  EXPECT_EQ(services.Sounds, gameSounds);
  // A flight worth comparing: missiles flew, things blew up, pickups were
  // taken, the ship smoked.
  EXPECT_GT(services.MissilesDrawn, 0);
  EXPECT_GT(services.FlashesDrawn, 0);
  int gunshots = 0, explosions = 0, pickups = 0;
  for (const json& entry : services.Sounds) {
    gunshots += entry[1] == "gun1.wav";
    explosions += entry[1] == "Explo1.wav";
    pickups += entry[1] == "point.wav";
  }
  EXPECT_GT(gunshots, 1);
  EXPECT_GT(explosions, 0);
  EXPECT_GT(pickups, 0);
}

// The game records the flight it flies; the world alone flies the recording
// again to the very world the game had, stretch by stretch, typed keys and
// cheats included, and the recording names the data it was flown with.
TEST(WorldAloneTest, FliesTheGamesRecordingToTheGamesWorld) {
  DataFolder f;
  WriteBusyData(f);
  struct Part {
    std::string lines;  // keys and characters before the stretch
    int ticks;
  };
  const std::vector<Part> parts = {{"down UP\ndown LEFT\n", 30},
                                   {"up LEFT\ndown SPACE\nchar 8\n", 12},
                                   {"down RIGHT\nchar 101\n", 40},
                                   {"up RIGHT\nup SPACE\nchar 115\nchar 8\n", 40},
                                   {"up UP\nchar 100\n", 25}};
  std::string script = "char 32\nstart busy.mis\n";
  for (size_t p = 0; p < parts.size(); ++p) {
    script += parts[p].lines + "tick " + std::to_string(parts[p].ticks) + "\n";
    script += "dump " + f.Root() + "part" + std::to_string(p) + ".json\n";
  }
  script += "char 27\ntick 2\n";
  const auto result = RunReplay({"--root", f.Root(), "--pilot-keys"}, script);
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;

  const std::vector<std::string> files = SearchFolder(f.Root() + "recordings/", "*.zrec");
  ASSERT_EQ(files.size(), 1u);
  const TFlightRecording recording = DecodeRecording(f.Folder().Read("recordings/" + files[0]));
  int ticks = 0;
  for (const Part& part : parts) ticks += part.ticks;
  EXPECT_EQ(recording.Ticks(), ticks);
  EXPECT_TRUE(recording.CheatMode);
  EXPECT_EQ(recording.Result, TFlightResult::Left);
  EXPECT_EQ(recording.Dependencies.MissionFile, "busy.mis");
  EXPECT_EQ(recording.Dependencies.MissionFingerprint,
            Fingerprint(f.Folder().Read("DATA/busy.mis")));
  EXPECT_EQ(recording.Typed.size(), 5u);  // two Backspaces, three cheats; Esc ends it

  const json first = ReadJson(f.Root() + "part0.json");
  AloneServices services(first["SurfaceWidth"], first["SurfaceHeight"]);
  services.LoadDataFolder(f.Root() + "DATA/");
  TWorld world;
  world.Services = &services;
  TFlightPlayback playback(world, recording);
  for (size_t p = 0; p < parts.size(); ++p) {
    for (int t = 0; t < parts[p].ticks; ++t) playback.Step();
    const json game = ReadJson(f.Root() + "part" + std::to_string(p) + ".json");
    const json alone = WorldDump(world);
    ASSERT_EQ(alone, WorldPart(game, alone)) << "after part " << p;
    EXPECT_EQ(playback.DebugInfo(), game["DebugInfo"].get<bool>()) << "after part " << p;
  }
  EXPECT_TRUE(playback.Finished());
}

}  // namespace
}  // namespace zerant::world_test
