// Flight recordings on the world alone: a flight recorded tick by tick reads
// back as it was written and flies again to the very same world, dump for
// dump; a file that is cut, damaged, from a newer game or no recording at
// all is refused in words; and the data a flight depends on is compared
// item by item.
#include "world/flight_recording.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/world/coin_run.h"
#include "world/flight_playback.h"
#include "world/world_dump.h"

namespace zerant::world_test {
namespace {

using nlohmann::json;

constexpr int kBackspace = 8;

json Dump(const TWorld& world) {
  json out = json::object();
  DumpWorld(world, out);
  return out;
}

TFlightDependencies CoinRunDependencies() {
  TFlightDependencies d;
  d.GameVersion = "0.1 (test)";
  d.MissionFile = "coins.mis";
  d.MissionFingerprint = Fingerprint("[CIL]\r\nskore=40\r\n");
  d.ShipFile = "Sokol.shi";
  d.ShipFingerprint = Fingerprint("[INFORMACE_O_LODI]\r\n");
  d.Pictures = {{"SokolUSS.bmp", 48, 40}, {"Kc.bmp", 24, 24}, {"Energy.bmp", 24, 24}};
  d.PlayfieldWidth = kPlayfieldWidth;
  d.PlayfieldHeight = kPlayfieldHeight;
  return d;
}

// The coin run flown by the pilot and recorded as the game records it: the
// keys of every tick, and characters typed along the way (the debug overlay
// on and off, a cheat that refuels the ship). The world's dump every 25
// ticks and at the end.
struct RecordedFlight {
  TFlightRecording recording;
  std::vector<json> dumps;
};

RecordedFlight FlyAndRecord() {
  AloneServices services;
  AddFlightPictures(services);
  TWorld world;
  world.Services = &services;
  RecordedFlight flight;
  TFlightRecording& r = flight.recording;
  r.Date = 1765700000;
  r.MissionTitle = "Coins";
  r.ShipName = "Sokol";
  r.CheatMode = true;
  r.Dependencies = CoinRunDependencies();
  r.Setup = CoinRun();
  world.BeginMission(r.Setup);
  flight.dumps.push_back(Dump(world));
  bool missionOver = false;
  while (!missionOver && r.Ticks() < kTickLimit) {
    if (r.Ticks() == 30 || r.Ticks() == 90) r.Typed.push_back({r.Ticks(), kBackspace});
    if (r.Ticks() == 60) {
      r.Typed.push_back({r.Ticks(), 'e'});
      world.Ship.Energy = 100;  // what the typed cheat does
    }
    const TFlightKeys keys = Pilot(world);
    r.Keys.push_back(TFlightPlayback::BitsOf(keys));
    world.RunFrame(keys, missionOver);
    if (r.Ticks() % 25 == 0) flight.dumps.push_back(Dump(world));
  }
  flight.dumps.push_back(Dump(world));
  r.Result = world.TargetReached() ? TFlightResult::Won : TFlightResult::Lost;
  r.Money = world.Score;
  return flight;
}

std::vector<json> PlayBack(const TFlightRecording& recording) {
  AloneServices services;
  AddFlightPictures(services);
  TWorld world;
  world.Services = &services;
  TFlightPlayback playback(world, recording);
  std::vector<json> dumps = {Dump(world)};
  while (!playback.Finished()) {
    playback.Step();
    if (playback.Tick() % 25 == 0) dumps.push_back(Dump(world));
  }
  dumps.push_back(Dump(world));
  return dumps;
}

void ExpectSameRecording(const TFlightRecording& a, const TFlightRecording& b) {
  EXPECT_EQ(a.Date, b.Date);
  EXPECT_EQ(a.MissionTitle, b.MissionTitle);
  EXPECT_EQ(a.ShipName, b.ShipName);
  EXPECT_EQ(a.Result, b.Result);
  EXPECT_EQ(a.CampaignMission, b.CampaignMission);
  EXPECT_EQ(a.Money, b.Money);
  EXPECT_EQ(a.CheatMode, b.CheatMode);
  EXPECT_EQ(a.Kept, b.Kept);
  EXPECT_EQ(a.Dependencies, b.Dependencies);
  EXPECT_EQ(a.Setup.Mission.TargetScore, b.Setup.Mission.TargetScore);
  EXPECT_EQ(a.Setup.Mission.BackdropPicture, b.Setup.Mission.BackdropPicture);
  EXPECT_EQ(a.Setup.Ship.Acceleration, b.Setup.Ship.Acceleration);
  EXPECT_EQ(a.Setup.Random.RandSeed, b.Setup.Random.RandSeed);
  EXPECT_EQ(a.Keys, b.Keys);
  EXPECT_EQ(a.Typed, b.Typed);
}

TEST(FlightRecording, AFlightReadsBackAsWrittenAndFliesAgainToTheSameWorld) {
  const RecordedFlight flight = FlyAndRecord();
  ASSERT_EQ(flight.recording.Result, TFlightResult::Won);
  const std::string bytes = EncodeRecording(flight.recording);
  const TFlightRecording read = DecodeRecording(bytes);
  ExpectSameRecording(read, flight.recording);

  const std::vector<json> again = PlayBack(read);
  ASSERT_EQ(again.size(), flight.dumps.size());
  for (size_t d = 0; d < again.size(); ++d) ASSERT_EQ(again[d], flight.dumps[d]) << "dump " << d;
}

TEST(FlightRecording, TheTypedCheatActsOnlyWhenTheFlightHadTheCheatKeys) {
  RecordedFlight flight = FlyAndRecord();
  flight.recording.CheatMode = false;
  const std::vector<json> again = PlayBack(flight.recording);
  // Without the refuelling the energy differs from tick 60 on.
  EXPECT_EQ(again[1], flight.dumps[1]);
  EXPECT_NE(again[3], flight.dumps[3]);
}

TEST(FlightRecording, AMinuteOfFlightTakesLittleRoom) {
  const RecordedFlight flight = FlyAndRecord();
  const std::string bytes = EncodeRecording(flight.recording);
  const double minutes = flight.recording.Ticks() / (40.0 * 60);
  // The header (names, setup, pictures) and then a few bytes a key change.
  EXPECT_LT(bytes.size(), 400 + 2048 * minutes)
      << bytes.size() << " bytes for " << flight.recording.Ticks() << " ticks";
}

// Every way a file can fail to be a recording, said in words.
TEST(FlightRecording, WhatIsNoWholeRecordingIsRefusedInWords) {
  const std::string good = EncodeRecording(FlyAndRecord().recording);
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::string newer = good;
  newer[8] = 2;  // the format, right after the magic
  const Case cases[] = {
      {"empty", "", "not a flight recording"},
      {"another file", "[ULOZENI]\r\nmise=3\r\n", "not a flight recording"},
      {"cut in its header", good.substr(0, 10), "cut short"},
      {"cut in its body", good.substr(0, good.size() / 2), "cut short"},
      {"cut before its checksum", good.substr(0, good.size() - 2), "cut short"},
      {"a byte changed", flipped, "checksum"},
      {"bytes after its end", good + "extra", "after its end"},
      {"from a newer game", newer, "newer version of the game (recording format 2"},
      {"enormous", std::string(kRecordingMaxBytes + 1, 'Z'), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodeRecording(c.bytes);
      ADD_FAILURE() << "read as a recording";
    } catch (const TRecordingError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
  // Cut anywhere at all, it is refused, never read as something else.
  for (size_t length = 0; length < good.size(); ++length) {
    EXPECT_THROW(DecodeRecording(good.substr(0, length)), TRecordingError) << length;
  }
}

TEST(FlightRecording, WhatDiffersFromTheInstalledDataIsNamed) {
  const TFlightDependencies recorded = CoinRunDependencies();
  struct Case {
    const char* what;
    void (*change)(TFlightDependencies&);
    const char* says;
  };
  const Case cases[] = {
      {"nothing", [](TFlightDependencies&) {}, nullptr},
      {"the game's version alone", [](TFlightDependencies& d) { d.GameVersion = "0.2"; }, nullptr},
      {"the mission's file", [](TFlightDependencies& d) { d.MissionFingerprint += 1; },
       "the mission file coins.mis is not the same"},
      {"another mission", [](TFlightDependencies& d) { d.MissionFile = "belt.mis"; },
       "the mission is coins.mis, not belt.mis"},
      {"the ship's file", [](TFlightDependencies& d) { d.ShipFingerprint += 1; },
       "the ship file Sokol.shi is not the same"},
      {"a picture's size", [](TFlightDependencies& d) { d.Pictures[1].Width = 30; },
       "the picture Kc.bmp is 30 x 24, not 24 x 24"},
      {"a picture gone", [](TFlightDependencies& d) { d.Pictures.pop_back(); },
       "the picture Energy.bmp is missing"},
      {"the playfield", [](TFlightDependencies& d) { d.PlayfieldWidth = 800; },
       "the playfield is 800 x 625, not 805 x 625"},
      {"the rules", [](TFlightDependencies& d) { d.WorldRules += 1; }, "the game's rules"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFlightDependencies installed = recorded;
    c.change(installed);
    const std::vector<std::string> differences = DependencyDifferences(recorded, installed);
    if (c.says == nullptr) {
      EXPECT_TRUE(differences.empty()) << differences.front();
    } else {
      ASSERT_EQ(differences.size(), 1u);
      EXPECT_NE(differences[0].find(c.says), std::string::npos) << differences[0];
    }
  }
}

}  // namespace
}  // namespace zerant::world_test
