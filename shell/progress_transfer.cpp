// Progress files taken along and brought back: export writes what the
// player's files hold now; import merges a file in as a second copy of the
// game saving would (docs/progress-files.md) and shows it at once.
#include <algorithm>
#include <cstdio>

#include "base/files/file_replace.h"
#include "base/files/file_search.h"
#include "base/os/system.h"
#include "base/text/cp1250.h"
#include "base/text/paths.h"
#include "campaign/progress_file.h"
#include "campaign/recordings_folder.h"
#include "content/player_settings.h"
#include "content/profile_file.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

bool NamesARecordingFile(const std::string& path) {
  const std::string extension = kRecordingExtension;
  return path.size() > extension.size() &&
         SameTextAscii(path.substr(path.size() - extension.size()), extension);
}

std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<TExchangeFolder> TGameWindow::ExchangeFolders() const {
  std::vector<TExchangeFolder> folders;
  for (const TExchangeFolder& folder : layout_.ExchangeFolders) {
    if (!folder.Path.empty()) folders.push_back(folder);
  }
  return folders;
}

std::string TGameWindow::ProgressFileBytes() {
  return EncodeProgressFile(GatherProgress(CampaignReached, ResolvePathCase(SaveFile),
                                           ResolvePathCase(PlayerSettingsFile),
                                           ResolvePathCase(BestTimesFile)));
}

bool TGameWindow::ExportProgress(const std::string& folder, std::string& written,
                                 std::string& reason) {
  const std::string bytes = ProgressFileBytes();
  const std::string name = ProgressFileName(platform_.SecondsNow());
  if (platform_.OfferDownload(name, std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
    written = name;
    return true;
  }
  if (folder.empty()) {
    reason = "there is no folder to write it to";
    return false;
  }
  const std::string target = WithTrailingSlash(folder) + name;
  try {
    CreateFolderFor(target);
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
  if (!ReplaceFile(target, bytes, reason)) return false;
  written = target;
  return true;
}

bool TGameWindow::ImportProgress(const std::string& path, std::string& said) {
  TProgressContents contents;
  std::string reason;
  if (!ReadProgressFile(path, contents, reason)) {
    said = "Cannot import " + NameOf(path) + ": " + reason;
    std::fprintf(stderr, "zerant: cannot import %s: %s\n", path.c_str(), reason.c_str());
    return false;
  }
  const int before = CampaignReached;
  // The progress first: it is what the player would miss most.
  try {
    MergeProgress(contents.Progress);
  } catch (const std::exception& error) {
    said = std::string("The progress cannot be imported: ") + error.what();
    return false;
  }
  std::vector<std::string> parts;
  parts.push_back(CampaignReached > before
                      ? "campaign open to mission " + std::to_string(CampaignReached)
                      : "campaign stays at mission " + std::to_string(CampaignReached));

  // The best times, each kept where it is the better.
  if (!contents.Bests.empty()) {
    int taken = 0;
    if (TBestTimes(BestTimesFile).Merge(contents.Bests, taken, reason)) {
      parts.push_back(Count(static_cast<size_t>(taken), "best time", "best times") + " taken");
    } else {
      parts.push_back("best times not imported: " + reason);
    }
    platform_.FileWritten(BestTimesFile);
  }

  // The settings, key by key over the player's own, and applied at once.
  if (!contents.Settings.empty()) {
    try {
      CreateFolderFor(PlayerSettingsFile);
      TIniFile file(PlayerSettingsFile, &ProfileCache);
      for (const TSettingValue& v : contents.Settings) file.WriteString(v.Section, v.Key, v.Value);
      platform_.FileWritten(PlayerSettingsFile);
      ApplyImportedSettings();
      parts.push_back("settings taken");
    } catch (const std::exception& error) {
      parts.push_back(std::string("settings not imported: ") + error.what());
    }
  }
  said = "Imported: ";
  for (size_t i = 0; i < parts.size(); ++i) said += (i ? "; " : "") + parts[i];
  return true;
}

// What the player's file now says, applied as the choices would be: sound,
// scaling, keys and gamepad at once; full screen and language as their
// own toggles do it (the language maybe from the next start).
void TGameWindow::ApplyImportedSettings() {
  const TOptionsReader file = Settings();
  LoadPlayerSoundAndScaling(file);
  platform_.SetFrameScaling(Draw.WindowSettings.Scaling);
  LoadPlayerControls(file);
  LoadLeaderboardSettings(file);
  if (file.ReadBool("OSTATNI", "fullscreen", FullScreen) != FullScreen) ToggleFullScreen();
  const std::string country = file.ReadString("OSTATNI", "country", Country);
  const std::string current = PendingCountry.empty() ? Country : PendingCountry;
  if (!SameTextAscii(country, current)) ChooseLanguage(country);
}

void TGameWindow::OpenDroppedFile(const std::string& path) {
  if (NamesAProgressFile(path)) {
    ImportProgressAndSay(path);
  } else if (NamesARecordingFile(path)) {
    WatchFile(path);
  } else {
    platform_.ShowMessage(MessageKind::Warning, CaptionOrError(),
                          NameOf(path) + " is neither a progress file (" + kProgressFileExtension +
                              ") nor a flight recording (" + kRecordingExtension +
                              "): the game has nothing to do with it.");
  }
}

void TGameWindow::ImportProgressAndSay(const std::string& path) {
  std::string said;
  const bool imported = ImportProgress(path, said);
  if (SettingsPanel.ProgressPage().IsOpen()) SettingsPanel.ProgressPage().Tell(Utf8ToCp1250(said));
  if (imported) {
    ShowNotice(Utf8ToCp1250(said));
  } else {
    platform_.ShowMessage(MessageKind::Warning, CaptionOrError(), said);
  }
}

}  // namespace zerant
