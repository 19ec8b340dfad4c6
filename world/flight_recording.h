// A flight as it was flown: the setup the world began it from, the flight
// keys of every tick and the typed characters that acted in flight, enough
// for the world to fly it again exactly; with what a list shows of it, and
// what it depends on, so that it is never flown again over other data. The
// file format is described in docs/recordings.md.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/capacities.h"
#include "world/mission_setup.h"

namespace zerant {

inline constexpr int kRecordingFormat = 1;
// The world's rules as a recording relies on them: raised whenever a change
// to the rules, the random draws or the order of a tick would fly a
// recorded flight otherwise (tests/world/recordings_test.cpp fails then).
inline constexpr int kWorldRules = 1;
// A recording larger than this is no recording of a flight (an hour of
// constant key changes comes to a few hundred kilobytes).
inline constexpr size_t kRecordingMaxBytes = kRecordingFileLimit;

enum class TFlightResult : uint8_t { Left = 0, Won = 1, Lost = 2 };
// "Won", "Lost" or "Left", as lists and overlays show it.
const char* FlightResultText(TFlightResult result);

// The size of a picture that makes a collision box.
struct TPictureSize {
  std::string Name;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TPictureSize&, const TPictureSize&) = default;
};

// Every input the world reads besides the setup and the keys.
struct TFlightDependencies {
  std::string GameVersion;  // said, never compared: the rules are
  int WorldRules = kWorldRules;
  std::string MissionFile;          // as the game names it ("belt.mis", "Campaign/1_Training.mis")
  uint64_t MissionFingerprint = 0;  // of the file's bytes
  std::string ShipFile;
  uint64_t ShipFingerprint = 0;
  std::vector<TPictureSize> Pictures;
  int PlayfieldWidth = 0;
  int PlayfieldHeight = 0;
  friend bool operator==(const TFlightDependencies&, const TFlightDependencies&) = default;
};

// A typed character that acted in flight, before the tick it came before.
struct TTypedKey {
  int Tick = 0;
  uint8_t Char = 0;
  friend bool operator==(const TTypedKey&, const TTypedKey&) = default;
};

// The four flight keys of one tick, a bit each.
enum TFlightKeyBits : uint8_t {
  kKeyLeft = 1,
  kKeyRight = 2,
  kKeyUp = 4,
  kKeySpace = 8,
};

struct TFlightRecording {
  // What a list shows.
  int64_t Date = 0;  // seconds since 1970, UTC
  std::string MissionTitle;
  std::string ShipName;
  TFlightResult Result = TFlightResult::Left;
  int CampaignMission = 0;  // 0: a single mission
  int Money = 0;
  bool CheatMode = false;
  bool Kept = false;  // the player asked to keep it

  TFlightDependencies Dependencies;
  TMissionSetup Setup;
  // The flight keys of every tick flown (TFlightKeyBits), and the
  // characters typed in flight.
  std::vector<uint8_t> Keys;
  std::vector<TTypedKey> Typed;

  int Ticks() const { return static_cast<int>(Keys.size()); }
};

// A recording that cannot be read, in words ("cut short", "from a newer
// version of the game (format 3)").
class TRecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string EncodeRecording(const TFlightRecording& recording);
// Raises TRecordingError for anything that is not a whole recording this
// game can read.
TFlightRecording DecodeRecording(std::string_view bytes);

// The fingerprint of a file's bytes (64-bit FNV-1a).
uint64_t Fingerprint(std::string_view bytes);

// What differs between the data a recording was made with and the data
// installed, in words, one item a line; empty when nothing does.
std::vector<std::string> DependencyDifferences(const TFlightDependencies& recorded,
                                               const TFlightDependencies& installed);

}  // namespace zerant
