/*
 * Manages the flight recordings in one folder. Store makes the folder, picks a free name from the
 * flight's start time and mission, writes the recording whole with ReplaceFile, then runs Prune.
 * List decodes every recording file and sorts them newest first, and Prune depends on that order
 * to tell recent flights from old ones. SetKept reads a recording, changes its mark and writes it
 * back under the same path.
 */
#include "campaign/recordings_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "base/files/file_replace.h"
#include "base/files/file_search.h"
#include "base/files/fs_path.h"
#include "base/os/system.h"
#include "base/text/time_stamp.h"
#include "content/file_layout.h"
#include "media/decode/file_bytes.h"

namespace zerant {

namespace {

// Store tries "-2" up to "-100" after the plain name; if every one exists, "-100" is used anyway.
constexpr int kNameTries = 100;

// Letters, digits, '-' and '_' only: the name travels to every system.
std::string PlainName(const std::string& text) {
  std::string name;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    // Each byte outside the set becomes one '_', so "Mars belt" gives "Mars_belt" and a two-byte
    // letter gives "__".
    name += plain ? c : '_';
  }
  // A flight begun before any mission was chosen has no mission file.
  return name.empty() ? "flight" : name;
}

bool ReadEntry(const std::string& path, TRecordingEntry& entry, std::string& reason) {
  try {
    // Either the read or DecodeRecording may throw; both end in the catch below with the message
    // as the reason.
    const std::vector<uint8_t> bytes = ReadFileBytes(path, TFileKind::Recording);
    entry.Path = path;
    entry.Bytes = static_cast<int64_t>(bytes.size());
    entry.Recording = DecodeRecording(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
}

}  // namespace

std::string RecordingFileName(const TFlightRecording& recording) {
  const os::TLocalTime t = os::LocalTimeOf(recording.Date);
  std::string mission = recording.Dependencies.MissionFile;
  const size_t slash = mission.rfind('/');
  if (slash != std::string::npos) mission = mission.substr(slash + 1);
  const size_t dot = mission.rfind('.');
  // Requiring dot > 0 keeps a name such as ".belt" whole instead of cutting it to nothing;
  // "missions/belt.ini" becomes "belt".
  if (dot != std::string::npos && dot > 0) mission.resize(dot);
  return FileTimeStamp(t) + "_" + PlainName(mission);
}

bool TRecordingsFolder::Store(const TFlightRecording& recording, std::string& path,
                              std::string& reason, std::vector<std::string>* removed) {
  try {
    CreateFolderFor(folder_ + "x");
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
  const std::string base = folder_ + RecordingFileName(recording);
  path = base + kRecordingExtension;
  for (int n = 2; os::LookAtEntry(path).Exists() && n <= kNameTries; ++n) {
    path = base + "-" + std::to_string(n) + kRecordingExtension;
  }
  if (!ReplaceFile(path, EncodeRecording(recording), reason)) return false;
  // A recording that cannot be removed is simply left in place and not named in removed.
  std::vector<std::string> pruned = Prune();
  if (removed != nullptr) *removed = std::move(pruned);
  return true;
}

std::vector<TRecordingEntry> TRecordingsFolder::List(std::vector<std::string>* unreadable) const {
  std::vector<TRecordingEntry> entries;
  for (const std::string& name : SearchFolder(folder_, std::string("*") + kRecordingExtension)) {
    TRecordingEntry entry;
    std::string reason;
    if (ReadEntry(folder_ + name, entry, reason)) {
      entries.push_back(std::move(entry));
    } else if (unreadable) {
      unreadable->push_back(folder_ + name + ": " + reason);
    }
  }
  std::sort(entries.begin(), entries.end(), [](const TRecordingEntry& a, const TRecordingEntry& b) {
    // Equal dates fall back to the path so the order is the same on every call.
    if (a.Recording.Date != b.Recording.Date) return a.Recording.Date > b.Recording.Date;
    return a.Path > b.Path;
  });
  return entries;
}

bool TRecordingsFolder::SetKept(const std::string& path, bool kept, std::string& reason) {
  TRecordingEntry entry;
  if (!ReadEntry(path, entry, reason)) return false;
  entry.Recording.Kept = kept;
  return ReplaceFile(path, EncodeRecording(entry.Recording), reason);
}

bool TRecordingsFolder::Remove(const std::string& path, std::string& reason) {
  std::error_code error;
  // remove reports false without an error code when nothing was there, hence the separate "no such
  // file" reason.
  if (!std::filesystem::remove(FsPath(path), error) || error) {
    reason = error ? error.message() : "no such file";
    return false;
  }
  return true;
}

std::vector<std::string> TRecordingsFolder::Prune() {
  const std::vector<TRecordingEntry> entries = List();
  std::vector<std::string> removed;
  std::vector<const TRecordingEntry*> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TRecordingEntry& e = entries[i];
    // Because List is newest first, indexes 0 to 49 are the 50 latest flights.
    const bool recent = i < static_cast<size_t>(kRecordingsKeptFlights);
    const bool won = e.Recording.Result == TFlightResult::Won;
    std::string reason;
    if (recent || won || e.Recording.Kept) {
      kept.push_back(&e);
    } else if (Remove(e.Path, reason)) {
      removed.push_back(e.Path);
    }
  }
  // Past the folder's bound the oldest go first, but never one the player
  // keeps nor the flight just stored.
  int64_t total = 0;
  for (const TRecordingEntry* e : kept) total += e->Bytes;
  // The walk starts at the oldest kept entry and stops before index 0, the newest; recent or won
  // flights without the player's mark can go here. At 70 MB with an unmarked 4 MB oldest, it is
  // removed and 66 MB is checked next.
  for (size_t i = kept.size(); i > 1 && total > kRecordingsFolderBytes; --i) {
    const TRecordingEntry& e = *kept[i - 1];
    std::string reason;
    if (!e.Recording.Kept && Remove(e.Path, reason)) {
      total -= e.Bytes;
      removed.push_back(e.Path);
    }
  }
  return removed;
}

}  // namespace zerant
