// A progress file: the player's campaign progress, settings and best times
// in one small file to take to another computer or browser, and to bring
// back after a browser has cleared its storage (docs/progress-files.md). A
// few header lines name the file, its format and the length and CRC-32 of
// what follows; the rest is profile text the reader checks before it takes
// anything from it. Importing merges as a second copy of the game saving
// would: the progress never goes back and a best is only ever bettered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/best_times.h"

namespace zerant {

inline constexpr const char* kProgressFileExtension = ".zsave";
// The first line of every progress file.
inline constexpr const char* kProgressFileMark = "Zerant progress";
// The format this game writes and the newest it reads.
inline constexpr int kProgressFormat = 1;
// A progress file is a few kilobytes; anything this large is something else.
inline constexpr size_t kProgressFileLimit = 256 * 1024;

struct TSettingValue {
  std::string Section, Key, Value;
  bool operator==(const TSettingValue&) const = default;
};

struct TProgressContents {
  int Progress = 1;  // the highest campaign mission open
  std::vector<TSettingValue> Settings;
  std::vector<TStoredBest> Bests;
};

std::string EncodeProgressFile(const TProgressContents& contents);

// False, with what is wrong in words ("it was cut short: ..."), for anything
// that is not a whole progress file of a format this game reads; contents
// is then left as it was.
bool DecodeProgressFile(std::string_view bytes, TProgressContents& contents, std::string& reason);

// Reads the file at path and decodes it; the reason names a file that
// cannot be read as well.
bool ReadProgressFile(const std::string& path, TProgressContents& contents, std::string& reason);

// Whether a name is that of a progress file (by its extension, any case).
bool NamesAProgressFile(const std::string& path);

// The name an export gives its file: "Zerant progress 2026-12-14_10-05-00.zsave".
std::string ProgressFileName(int64_t secondsNow);

// What the player's files hold now: the progress (reached, or what the save
// file holds when higher), every key of the player's settings file and
// every best of the best-times file.
TProgressContents GatherProgress(int reached, const std::string& saveFile,
                                 const std::string& settingsFile, const std::string& bestsFile);

// The values of a profile file (the player's settings), first of duplicates kept.
std::vector<TSettingValue> ReadSettingValues(std::string_view bytes);
// The bests of a best-times file's bytes, whole entries only.
std::vector<TStoredBest> ReadStoredBests(std::string_view bytes);

}  // namespace zerant
