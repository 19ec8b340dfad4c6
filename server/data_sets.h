// The data sets the server flies submitted recordings over: the shipped one
// and any more it is given, each a data folder ("DATA/": the mission files,
// the campaign folder, the ship files and the pictures). A mission is known
// by the fingerprint of its file's bytes, as a recording names it; a
// recording is flown again headless to its end over the data set that holds
// its mission, and only what the server's own flight comes to counts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "world/flight_recording.h"

namespace zerant::server {

// A mission as the server knows it.
struct TKnownMission {
  std::string Id;     // the fingerprint of the file's bytes, 16 hex digits
  std::string File;   // as a recording names it ("Ice_Field.mis", "Campaign/1_Training.mis")
  std::string Title;  // "Ice Field", "Campaign 1: Training"
};

// What the server's own flight of a recording came to.
enum class TVerdictKind {
  Won,           // won without the cheat keys: it may be stored
  NotRecording,  // not a whole recording this server can read
  Unknown,       // its mission is none the server knows
  Refused,       // flown over other data, not won, or with the cheat keys
};

struct TVerdict {
  TVerdictKind Kind = TVerdictKind::NotRecording;
  std::string Reason;  // in words, for every kind but Won
  std::string MissionId;
  int Ticks = 0;  // the ticks flown until the mission was over
  int Money = 0;  // the score then
};

class TDataSet;

class TDataSets {
 public:
  TDataSets();
  ~TDataSets();
  TDataSets(const TDataSets&) = delete;
  TDataSets& operator=(const TDataSets&) = delete;

  // Reads a data folder's missions, ships and pictures. Raises
  // std::runtime_error, in words, for a folder that holds no mission.
  void Add(const std::string& folder);

  // Every mission of every data set, once each, in the order read.
  const std::vector<TKnownMission>& Missions() const { return missions_; }
  const TKnownMission* Mission(const std::string& id) const;

  // Decodes the recording and flies it again; safe from any thread.
  TVerdict Verify(std::string_view bytes) const;

 private:
  std::vector<std::unique_ptr<TDataSet>> sets_;
  std::vector<TKnownMission> missions_;
  std::map<std::string, TDataSet*> setOfMission_;
};

// A fingerprint as a mission id: 16 lower-case hex digits.
std::string MissionId(uint64_t fingerprint);

}  // namespace zerant::server
