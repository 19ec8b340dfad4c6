// The save file "Save.ini": the campaign progress is the only thing the game
// writes back to disk. Two copies of the game may share it, and either may
// be killed at any moment: every save takes the file's lock, reads what is
// on disk and writes the higher progress, so that no order of saves, crashes
// and closings takes it back. A save whose value cannot be read as it is
// never simply overwritten: the old file is kept beside it first.
#include <cstdio>
#include <string>
#include <vector>

#include "base/files/file_replace.h"
#include "base/files/file_search.h"
#include "base/os/system.h"
#include "base/text/paths.h"
#include "campaign/campaign.h"
#include "campaign/lock_file.h"
#include "campaign/save_contents.h"
#include "content/file_layout.h"
#include "content/profile_file.h"
#include "content/profile_syntax.h"
#include "content/profile_text.h"
#include "media/decode/file_bytes.h"
#include "media/errors.h"

namespace zerant {

namespace {

constexpr int kBadCopyNames = 99;  // "Save.ini.bad", then "Save.ini.bad.2" ...
// A save takes milliseconds; a copy that holds the lock longer is stuck.
constexpr int kSaveLockWaitMs = 5000;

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

[[noreturn]] void RaiseUnableToWrite(const std::string& saveFile, const std::string& reason) {
  throw Exception(Format("Unable to write to %s: %s", saveFile.c_str(), reason.c_str()));
}

// Keeps a damaged save as "Save.ini.bad" (or the next free name) before the
// new one replaces it: overwriting it would lose whatever it still holds.
void KeepDamagedSave(const std::string& path, const std::string& saveFile, const char* damage) {
  const std::string copy = BadCopyName(path);
  std::string reason;
  if (!KeepBesideIt(path, copy, reason)) {
    std::fprintf(stderr, "zerant: cannot keep the %s %s as %s: %s\n", damage, path.c_str(),
                 copy.c_str(), reason.c_str());
    RaiseUnableToWrite(saveFile, reason);
  }
  std::fprintf(stderr, "zerant: the %s %s is kept as %s\n", damage, path.c_str(), copy.c_str());
}

}  // namespace

void TCampaign::LoadSMission() {
  // A missing file or key lets a new player choose the first mission only.
  // Until the player's own file exists, an installed game starts from the
  // progress a data set copied from an old installation carries (only read).
  const std::string own = ResolvePathCase(SaveFile);
  const bool firstRun = !StartingSaveFile.empty() && !SaveIsThere(own);
  const std::string path = firstRun ? ResolvePathCase(StartingSaveFile) : own;
  const TSaveContents save = ReadSaveFile(path);
  CampaignReached = save.HasProgress() ? save.Progress : 1;
  SaveNotice.clear();
  if (save.Shape == TSaveShape::Repaired) {
    std::fprintf(stderr,
                 "zerant: %s is damaged (%s); its campaign progress, mission %d, is read all the "
                 "same\n",
                 path.c_str(), save.Damage.c_str(), save.Progress);
  } else if (save.Shape == TSaveShape::Unreadable) {
    // Cut, damaged or edited by hand: the campaign starts from the first
    // mission, and the player's old file is kept when the game saves.
    std::fprintf(stderr,
                 "zerant: the campaign progress in %s cannot be read (no whole number in \"%s\" of "
                 "[%s]); the campaign starts from mission 1\n",
                 path.c_str(), kSaveKey, kSaveSection);
    if (!firstRun) {
      SaveNotice = "The campaign progress in " + path +
                   " cannot be read, so the campaign starts from mission 1.\n\nThe damaged file "
                   "is kept as " +
                   BadCopyName(path) + " when the game saves.";
    }
  }
}

void TCampaign::ShowSaveNotice() {
  if (SaveNotice.empty()) return;
  platform_.ShowMessage(MessageKind::Warning, CaptionOrError(), SaveNotice);
  SaveNotice.clear();
}

void TCampaign::SaveSMission() {
  const std::string path = ResolvePathCase(SaveFile);
  CreateFolderFor(SaveFile);
  // One copy of the game at a time reads, merges and writes. A lock file
  // that cannot be made (a folder that cannot be written) leaves it to the
  // write to say what is wrong.
  os::THeldLock lock;
  std::string reason;
  if (os::LockFile(LockFileFor(path), kSaveLockWaitMs, lock, reason) == os::TLockResult::Busy) {
    std::fprintf(stderr, "zerant: cannot write %s: its lock %s: %s\n", path.c_str(),
                 LockFileFor(path).c_str(), reason.c_str());
    RaiseUnableToWrite(SaveFile, "another copy of the game is still saving it");
  }

  // The progress never goes back: another copy of the game may have gone
  // further since this one started.
  const TSaveContents onDisk = ReadSaveFile(path);
  if (onDisk.HasProgress() && onDisk.Progress > CampaignReached) {
    std::fprintf(stderr,
                 "zerant: %s holds campaign mission %d, further than this game's %d: kept\n",
                 path.c_str(), onDisk.Progress, CampaignReached);
    CampaignReached = onDisk.Progress;
  }

  if (onDisk.Shape == TSaveShape::Repaired) KeepDamagedSave(path, SaveFile, "damaged");
  if (onDisk.Shape == TSaveShape::Unreadable) KeepDamagedSave(path, SaveFile, "unreadable");
  if (onDisk.Shape == TSaveShape::Repaired || onDisk.Shape == TSaveShape::Unreadable) {
    // The file as it was read (mended where it could be) with the progress
    // in it: its other sections and lines stay, as any save keeps them.
    TProfileText text = DecodeProfile(onDisk.Bytes);
    SetProfileValue(text, kSaveSection, kSaveKey, std::to_string(CampaignReached));
    const bool written = ReplaceFile(path, EncodeProfile(text), reason);
    ProfileCache.Forget(path);
    if (!written) RaiseUnableToWrite(SaveFile, reason);
  } else {
    // The profile writer keeps the file's other lines and raises "Unable to
    // write to %s"; it ends the close before the window agrees to go.
    TIniFile save(SaveFile, &ProfileCache);
    save.WriteInteger(kSaveSection, kSaveKey, CampaignReached);
  }
  platform().FileWritten(path);
}

void TCampaign::MergeProgress(int progress) {
  if (progress > CampaignReached) CampaignReached = progress;
  SaveSMission();
}

void TCampaign::SaveRaisedProgress() {
  try {
    SaveSMission();
  } catch (const std::exception& error) {
    // Said now; closing the game tries again and offers Retry or Quit.
    std::fprintf(stderr, "zerant: the campaign progress is not saved yet: %s\n", error.what());
    ShowException(error);
  }
}

}  // namespace zerant
