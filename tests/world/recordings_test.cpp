// The corpus of real flights (tests/data/recordings/, made by
// tools/recordings/make_corpus.py, with flights from bug reports added by
// hand): each recording, over the data set the build ships, flies again in
// the world alone to the very world the game had at its last tick. A change
// to the world's rules, its random draws or the order of a tick that alters
// a flight fails here, named by the recording and the first part of the
// world that differs; such a change raises kWorldRules and makes the corpus
// again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "media/images/picture_ref.h"
#include "support/replay_runner.h"
#include "tests/world/world_alone_fixture.h"
#include "world/flight_playback.h"
#include "world/flight_recording.h"
#include "world/world_dump.h"

namespace zerant::world_test {
namespace {

using nlohmann::json;

const std::string kCorpus = ZERANT_SOURCE_DIR "/tests/data/recordings/";
// The data set the build generates and ships: the flights were flown on it.
const std::string kShippedData = ZERANT_BUILD_DIR "/DATA/";
const std::string kCampaignPrefix = "Campaign/";

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> CorpusRecordings() {
  std::vector<std::string> names = SearchFolder(kCorpus, "*.zrec");
  std::sort(names.begin(), names.end());
  return names;
}

// The shipped data set's pictures, decoded once for every flight.
AloneServices& ShippedPictures() {
  static AloneServices* services = [] {
    auto* loaded = new AloneServices;
    loaded->LoadDataFolder(kShippedData);
    return loaded;
  }();
  return *services;
}

// What the recording depends on, as the shipped data set has it.
TFlightDependencies ShippedDependencies(const TFlightDependencies& recorded,
                                        AloneServices& services) {
  TFlightDependencies shipped;
  shipped.GameVersion = recorded.GameVersion;
  shipped.MissionFile = recorded.MissionFile;
  shipped.MissionFingerprint = Fingerprint(ReadBytes(kShippedData + recorded.MissionFile));
  shipped.ShipFile = recorded.ShipFile;
  if (!recorded.ShipFile.empty()) {
    shipped.ShipFingerprint = Fingerprint(ReadBytes(kShippedData + recorded.ShipFile));
  }
  for (const TPictureSize& picture : recorded.Pictures) {
    TPictureRef ref;
    const TPictureCollectionItem* item = services.DataPicture(ref, picture.Name);
    shipped.Pictures.push_back({picture.Name, item ? item->Width() : 0, item ? item->Height() : 0});
  }
  shipped.PlayfieldWidth = services.PlayfieldWidth();
  shipped.PlayfieldHeight = services.PlayfieldHeight();
  return shipped;
}

// The first place where two dumps differ, as "Objects[3].X: 412.5 stored,
// 413.25 flown"; empty when they are equal.
std::string FirstDifference(const json& stored, const json& flown, const std::string& at) {
  if (stored == flown) return "";
  if (stored.is_object() && flown.is_object()) {
    for (const auto& [key, value] : stored.items()) {
      const std::string place = at.empty() ? key : at + "." + key;
      if (!flown.contains(key)) return place + ": stored, not in the world's dump";
      const std::string difference = FirstDifference(value, flown[key], place);
      if (!difference.empty()) return difference;
    }
    for (const auto& [key, value] : flown.items()) {
      if (!stored.contains(key)) return (at.empty() ? key : at + "." + key) + ": not stored";
    }
  }
  if (stored.is_array() && flown.is_array()) {
    for (size_t i = 0; i < std::min(stored.size(), flown.size()); ++i) {
      const std::string difference =
          FirstDifference(stored[i], flown[i], at + "[" + std::to_string(i) + "]");
      if (!difference.empty()) return difference;
    }
    return at + ": " + std::to_string(stored.size()) + " stored, " + std::to_string(flown.size()) +
           " flown";
  }
  return at + ": " + stored.dump() + " stored, " + flown.dump() + " flown";
}

const char* ResultName(TFlightResult result) {
  switch (result) {
    case TFlightResult::Won:
      return "won";
    case TFlightResult::Lost:
      return "lost";
    case TFlightResult::Left:
      break;
  }
  return "left";
}

// A recording flown to its end in the world alone, with what the game would
// have said of it.
struct FlownAgain {
  json end;  // the world's dump and MissionOver
  TFlightResult result = TFlightResult::Left;
  int money = 0;
  int missionOverAt = -1;  // the tick the mission ended on; -1 never
};

FlownAgain FlyAgain(const TFlightRecording& recording, AloneServices& services) {
  TWorld world;
  world.Services = &services;
  TFlightPlayback playback(world, recording);
  FlownAgain flown;
  bool won = false;  // the end screen keeps a win once shown
  while (!playback.Finished()) {
    playback.Step();
    won = won || (playback.MissionOver() && world.TargetReached());
    if (playback.MissionOver() && flown.missionOverAt < 0) flown.missionOverAt = playback.Tick();
  }
  DumpWorld(world, flown.end);
  flown.end["MissionOver"] = playback.MissionOver();
  flown.result = won                                          ? TFlightResult::Won
                 : playback.MissionOver() && world.ShipLost() ? TFlightResult::Lost
                                                              : TFlightResult::Left;
  flown.money = world.Score;
  return flown;
}

class RecordingsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordingsTest, FliesAgainToTheStoredWorld) {
  const std::string name = GetParam();
  const TFlightRecording recording = DecodeRecording(ReadBytes(kCorpus + name));
  AloneServices& services = ShippedPictures();

  const std::vector<std::string> differences = DependencyDifferences(
      recording.Dependencies, ShippedDependencies(recording.Dependencies, services));
  ASSERT_TRUE(differences.empty())
      << name << " was flown with other data than the build ships: " << differences.front();

  const std::string stateFile = kCorpus + name.substr(0, name.size() - 5) + ".json";
  ASSERT_TRUE(FileExists(stateFile)) << name << " has no expected state beside it";
  const json stored = testing::ReadJson(stateFile);
  const FlownAgain flown = FlyAgain(recording, services);
  const std::string difference = FirstDifference(stored, flown.end, "");
  EXPECT_TRUE(difference.empty()) << name << " flies to another world at its end: " << difference;

  // What a list shows of it is what the flight does.
  EXPECT_EQ(ResultName(recording.Result), std::string(ResultName(flown.result))) << name;
  EXPECT_EQ(recording.Money, flown.money) << name;
  // The end screen reads no keys: once the mission is over, the ticks the
  // player stayed there hold none.
  if (flown.missionOverAt >= 0) {
    const auto keysAfter = std::find_if(recording.Keys.begin() + flown.missionOverAt,
                                        recording.Keys.end(), [](uint8_t keys) { return keys; });
    EXPECT_EQ(keysAfter, recording.Keys.end())
        << name << ": keys held at tick " << keysAfter - recording.Keys.begin()
        << ", after the mission ended at tick " << flown.missionOverAt;
  }
}

// Test names from file names: letters, digits and underscores.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string out = info.param.substr(0, info.param.size() - 5);
  for (char& c : out) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Corpus, RecordingsTest, ::testing::ValuesIn(CorpusRecordings()), TestName);

// The corpus holds the flights it is there for, each decoded: a won and a
// lost mission, a flight with the cheat keys typed, one of five minutes.
TEST(RecordingsCorpusTest, HoldsEveryKindOfFlight) {
  bool won = false, lost = false, cheats = false, fiveMinutes = false;
  for (const std::string& name : CorpusRecordings()) {
    const TFlightRecording recording = DecodeRecording(ReadBytes(kCorpus + name));
    won = won || recording.Result == TFlightResult::Won;
    lost = lost || recording.Result == TFlightResult::Lost;
    cheats = cheats || (recording.CheatMode && !recording.Typed.empty());
    fiveMinutes = fiveMinutes || recording.Ticks() >= 5 * 60 * 40;  // 40 ticks a second
  }
  EXPECT_TRUE(won);
  EXPECT_TRUE(lost);
  EXPECT_TRUE(cheats);
  EXPECT_TRUE(fiveMinutes);
}

}  // namespace
}  // namespace zerant::world_test
