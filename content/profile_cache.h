// Profile files parsed once and kept while they stay as they were. The ship
// file is read again on every frame of the choice screen, and a mission is
// read key by key: without this, every key read would parse the whole file.
// The game owns one cache; a profile file object without one keeps its own.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "base/os/system.h"
#include "content/profile_syntax.h"

namespace zerant {

class TProfileCache {
 public:
  // The parsed file at path (letter case already resolved). It is read again
  // only when its size, its modification or change time, or the file itself
  // (another one put in its place) changed. Null when the file is missing (or
  // a folder stands there), and when it cannot be read (not a regular file,
  // over the size limit): such a file reads as defaults and is named on
  // standard error once for each version of it.
  std::shared_ptr<const TProfileIndex> Find(const std::string& path);

  // Drops what is kept of the file (the game itself just rewrote it).
  void Forget(const std::string& path);

  // How often a file was read from disk and parsed.
  long long Parses() const { return parses_; }

 private:
  struct TIdentity {
    os::TFileId File;
    int64_t Size = 0;
    int64_t Modified = 0;
    int64_t Changed = 0;
    bool operator==(const TIdentity&) const = default;
  };
  struct TEntry {
    TIdentity Identity;
    std::shared_ptr<const TProfileIndex> Index;  // null: the file could not be read
    long long Bytes = 0;
  };

  std::unordered_map<std::string, TEntry> entries_;
  long long bytes_ = 0;
  long long parses_ = 0;
};

}  // namespace zerant
