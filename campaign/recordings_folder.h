// The player's flight recordings on disk: one file a flight, named by when
// it began and what was flown ("2026-12-14_05-40-12_belt.zrec"), each
// written whole or not at all. The last 50 flights are kept, and every won
// flight and every one the player keeps; past 64 MB the oldest that are not
// kept go first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/flight_recording.h"

namespace zerant {

inline constexpr int kRecordingsKeptFlights = 50;
inline constexpr int64_t kRecordingsFolderBytes = 64LL << 20;
inline constexpr const char* kRecordingExtension = ".zrec";

struct TRecordingEntry {
  std::string Path;
  int64_t Bytes = 0;
  // The recording as read (keys and all).
  TFlightRecording Recording;
};

class TRecordingsFolder {
 public:
  explicit TRecordingsFolder(std::string folder) : folder_(std::move(folder)) {}
  const std::string& Folder() const { return folder_; }

  // Writes the recording under a new name, then makes room as the rules
  // say. False, with the reason, when it cannot be written (a full disk, a
  // folder that cannot be made or written). The recordings let go to make
  // room are named in removed.
  bool Store(const TFlightRecording& recording, std::string& path, std::string& reason,
             std::vector<std::string>* removed = nullptr);

  // The recordings, newest first. Files that cannot be read as recordings
  // are left out and named, with why, in unreadable.
  std::vector<TRecordingEntry> List(std::vector<std::string>* unreadable = nullptr) const;

  // The player keeps a recording (or lets it go again): the file is written
  // again with the mark.
  bool SetKept(const std::string& path, bool kept, std::string& reason);
  bool Remove(const std::string& path, std::string& reason);

  // Removes what the rules let go; returns the paths removed.
  std::vector<std::string> Prune();

 private:
  std::string folder_;
};

// The file name a recording is stored under, without a folder.
std::string RecordingFileName(const TFlightRecording& recording);

}  // namespace zerant
