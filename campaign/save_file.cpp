// The save file "Save.ini": the campaign progress is the only thing the game
// writes back to disk. A save whose value cannot be read is never simply
// overwritten: the old file is kept beside it first.
#include <cstdio>
#include <string>
#include <vector>

#include "base/files/file_replace.h"
#include "base/files/file_search.h"
#include "base/os/system.h"
#include "media/decode/file_bytes.h"
#include "media/errors.h"
#include "shell/file_layout.h"
#include "shell/game_window.h"
#include "shell/profile_file.h"

namespace zerant {

namespace {

constexpr const char* kSaveSection = "ULOZENI";
constexpr const char* kSaveKey = "mise";
constexpr int kBadCopyNames = 99;  // "Save.ini.bad", then "Save.ini.bad.2" ...

// Any entry of that name, a broken link too.
bool Exists(const std::string& path) {
  return os::LookAtEntry(path).Exists();
}

// Something to read is there (a broken link names no save yet: the first
// save creates its target).
bool SaveIsThere(const std::string& path) {
  return os::Look(path).Exists();
}

bool IsLink(const std::string& path) {
  return os::LookAtEntry(path).Kind == os::TEntryKind::Link;
}

// The first of "Save.ini.bad", "Save.ini.bad.2" ... that is free, so an
// earlier kept file is not lost either; the last one is reused.
std::string BadCopyName(const std::string& path) {
  const std::string base = path + ".bad";
  if (!Exists(base)) return base;
  for (int n = 2; n < kBadCopyNames; ++n) {
    const std::string name = base + "." + std::to_string(n);
    if (!Exists(name)) return name;
  }
  return base + "." + std::to_string(kBadCopyNames);
}

// A link to a save kept elsewhere stays a link (the new save is written
// through it), so the old contents are copied; anything else is renamed.
bool KeepBesideIt(const std::string& path, const std::string& copy, std::string& reason) {
  if (IsLink(path)) {
    try {
      const std::vector<uint8_t> bytes = ReadFileBytes(FollowLinks(path), TFileKind::Profile);
      return ReplaceFile(copy, std::string(bytes.begin(), bytes.end()), reason);
    } catch (const std::exception&) {
      // The target cannot be read (too large, not a file): the link itself is kept.
    }
  }
  return os::RenameEntry(path, copy, reason);
}

}  // namespace

void TGameWindow::LoadSMission() {
  // A missing file or key lets a new player choose the first mission only.
  // Until the player's own file exists, an installed game starts from the
  // progress a data set copied from an old installation carries (only read).
  const std::string own = ResolvePathCase(SaveFile);
  const bool firstRun = !StartingSaveFile.empty() && !SaveIsThere(own);
  const std::string path = firstRun ? ResolvePathCase(StartingSaveFile) : own;
  const TIniFile save(path, &ProfileCache);
  CampaignReached = 1;
  SaveFileUnreadable = false;
  int reached;
  if (save.ReadValidInteger(kSaveSection, kSaveKey, reached)) {
    CampaignReached = reached;
  } else if (SaveIsThere(path)) {
    // Cut, damaged or edited by hand: the campaign starts from the first
    // mission, and the player's old file is kept when the game saves.
    SaveFileUnreadable = !firstRun;
    std::fprintf(stderr,
                 "zerant: the campaign progress in %s cannot be read (no whole number in \"%s\" of "
                 "[%s]); the campaign starts from mission 1\n",
                 path.c_str(), kSaveKey, kSaveSection);
  }
}

void TGameWindow::SaveSMission() {
  const std::string path = ResolvePathCase(SaveFile);
  if (SaveFileUnreadable && SaveIsThere(path)) {
    const std::string copy = BadCopyName(path);
    std::string reason;
    if (!KeepBesideIt(path, copy, reason)) {
      // Overwriting it would lose whatever it still holds.
      std::fprintf(stderr, "zerant: cannot keep the unreadable %s as %s: %s\n", path.c_str(),
                   copy.c_str(), reason.c_str());
      throw Exception(Format("Unable to write to %s: %s", SaveFile.c_str(), reason.c_str()));
    }
    std::fprintf(stderr, "zerant: the unreadable %s is kept as %s\n", path.c_str(), copy.c_str());
  }
  SaveFileUnreadable = false;
  // The profile writer raises "Unable to write to %s"; it ends the close
  // before the window agrees to go.
  CreateFolderFor(SaveFile);
  TIniFile save(SaveFile, &ProfileCache);
  save.WriteInteger(kSaveSection, kSaveKey, CampaignReached);
  platform().FileWritten(path);
}

}  // namespace zerant
