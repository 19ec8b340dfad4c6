/*
 * Keeps each mission's best won flight in an INI file, one section per mission name holding its
 * fingerprint as hex text, ticks, money and date. Best reads a section and accepts it only when
 * the stored fingerprint matches. Offer and Merge first make the file's folder, then hold the lock
 * file while they read, compare with Better and write, so the read and the write happen under one
 * lock. Only a Busy lock result stops them, and WriteBest turns any write exception into the
 * reason.
 */
#include "campaign/best_times.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "base/files/file_search.h"
#include "base/os/system.h"
#include "base/text/paths.h"
#include "campaign/lock_file.h"
#include "content/file_layout.h"
#include "content/profile_file.h"

namespace zerant {

namespace {

constexpr int kLockWaitMs = 5000;

// Sixteen lowercase hex digits, zero-padded, so a fingerprint of 255 is stored and compared as
// "00000000000000ff".
std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// Fewer ticks win; equal ticks win only with more money, so a tie on both keeps the flight already
// stored.
bool Better(const TBestFlight& a, const TBestFlight& b) {
  return a.Ticks < b.Ticks || (a.Ticks == b.Ticks && a.Money > b.Money);
}

}  // namespace

std::string FlightTimeText(int ticks, int tickMs) {
  // Negative ticks count as 0 and a tickMs below 1 as 1; the division truncates, so 2600 ticks of
  // 25 ms give 65 s, shown as "1:05".
  const long long seconds =
      static_cast<long long>(ticks < 0 ? 0 : ticks) * (tickMs < 1 ? 1 : tickMs) / 1000;
  const long long s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::optional<TBestFlight> TBestTimes::Best(const std::string& mission,
                                            uint64_t fingerprint) const {
  const TIniFile file(ResolvePathCase(file_));
  // A section written for another fingerprint gives no best, which is how a changed mission file
  // starts afresh.
  if (file.ReadString(mission, "fingerprint", "") != Hex(fingerprint)) return std::nullopt;
  TBestFlight best;
  // Missing, unreadable or non-positive ticks also give no best.
  if (!file.ReadValidInteger(mission, "ticks", best.Ticks) || best.Ticks <= 0) return std::nullopt;
  best.Money = file.ReadInteger(mission, "money", 0);
  // A date that is not a number reads as 0 instead of losing the whole best.
  try {
    best.Date = std::stoll(file.ReadString(mission, "date", "0"));
  } catch (const std::exception&) {
    best.Date = 0;
  }
  return best;
}

namespace {

bool WriteBest(const std::string& file, const std::string& mission, uint64_t fingerprint,
               const TBestFlight& flight, std::string& reason) {
  try {
    TIniFile ini(ResolvePathCase(file));
    ini.WriteString(mission, "fingerprint", Hex(fingerprint));
    ini.WriteInteger(mission, "ticks", flight.Ticks);
    ini.WriteInteger(mission, "money", flight.Money);
    ini.WriteString(mission, "date", std::to_string(flight.Date));
    return true;
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
}

}  // namespace

bool TBestTimes::Merge(const std::vector<TStoredBest>& bests, int& taken, std::string& reason) {
  taken = 0;
  // An empty list makes neither the folder nor the lock.
  if (bests.empty()) return true;
  try {
    CreateFolderFor(file_);
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
  os::THeldLock lock;
  if (os::LockFile(LockFileFor(file_), kLockWaitMs, lock, reason) == os::TLockResult::Busy) {
    return false;
  }
  for (const TStoredBest& offered : bests) {
    if (offered.Flight.Ticks <= 0) continue;
    const std::string kept =
        TIniFile(ResolvePathCase(file_)).ReadString(offered.Mission, "fingerprint", "");
    const std::optional<TBestFlight> best = Best(offered.Mission, offered.Fingerprint);
    // Another file's best that still reads as one stays.
    if (!kept.empty() && kept != Hex(offered.Fingerprint)) {
      int ticks = 0;
      // When the other fingerprint's ticks do not read as positive, the section counts as empty
      // and the offered flight overwrites it.
      if (TIniFile(ResolvePathCase(file_)).ReadValidInteger(offered.Mission, "ticks", ticks) &&
          ticks > 0) {
        continue;
      }
    }
    if (best && !Better(offered.Flight, *best)) continue;
    if (!WriteBest(file_, offered.Mission, offered.Fingerprint, offered.Flight, reason)) {
      return false;
    }
    ++taken;
  }
  return true;
}

bool TBestTimes::Offer(const std::string& mission, uint64_t fingerprint, const TBestFlight& flight,
                       bool& newBest, std::string& reason) {
  newBest = false;
  try {
    CreateFolderFor(file_);
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
  // One copy of the game at a time reads, compares and writes.
  os::THeldLock lock;
  if (os::LockFile(LockFileFor(file_), kLockWaitMs, lock, reason) == os::TLockResult::Busy) {
    return false;
  }
  const std::optional<TBestFlight> best = Best(mission, fingerprint);
  // A flight that is not better still returns true, with newBest left false and nothing written.
  if (best && !Better(flight, *best)) return true;
  if (!WriteBest(file_, mission, fingerprint, flight, reason)) return false;
  newBest = true;
  return true;
}

}  // namespace zerant
