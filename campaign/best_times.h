// The best winning flight of each mission, by its file and its fingerprint
// (a mission whose file changed starts afresh): its time in ticks and the
// money it ended with. Kept in "Bests.ini" beside the progress. Every write
// takes the file's lock and keeps the better of what is on disk and what is
// new, so two copies of the game never lower a best.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zerant {

inline constexpr const char* kBestTimesFileName = "Bests.ini";

struct TBestFlight {
  int Ticks = 0;
  int Money = 0;
  int64_t Date = 0;  // seconds since 1970, UTC
};

// A best as a file keeps it: the mission, its file's fingerprint, the flight.
struct TStoredBest {
  std::string Mission;
  uint64_t Fingerprint = 0;
  TBestFlight Flight;
  bool operator==(const TStoredBest& o) const {
    return Mission == o.Mission && Fingerprint == o.Fingerprint && Flight.Ticks == o.Flight.Ticks &&
           Flight.Money == o.Flight.Money && Flight.Date == o.Flight.Date;
  }
};

// "1:05" for a flight of ticks of tickMs milliseconds each.
std::string FlightTimeText(int ticks, int tickMs);

class TBestTimes {
 public:
  explicit TBestTimes(std::string file) : file_(std::move(file)) {}
  const std::string& File() const { return file_; }

  // The best of the mission as its file is now; none yet when never won
  // (or won only with another file of that name).
  std::optional<TBestFlight> Best(const std::string& mission, uint64_t fingerprint) const;

  // A won flight: stored when it is faster than the best (or as fast with
  // more money). newBest says whether it was; false with the reason when the
  // file cannot be written.
  bool Offer(const std::string& mission, uint64_t fingerprint, const TBestFlight& flight,
             bool& newBest, std::string& reason);

  // Bests kept elsewhere (an imported progress file), all under one lock:
  // each is stored where this file has no best of the mission, or one of
  // the same mission file that it betters as Offer would. A best of another
  // fingerprint stays: this game's mission file is the one it was won with.
  // taken: how many were stored; false with the reason when the file cannot
  // be written (those stored before stay).
  bool Merge(const std::vector<TStoredBest>& bests, int& taken, std::string& reason);

 private:
  std::string file_;
};

}  // namespace zerant
