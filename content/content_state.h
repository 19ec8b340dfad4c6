// Folders, file lists, options and language texts: what start-up reads
// from the data set and the player's files.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/capacities.h"
#include "content/player_settings.h"
#include "content/profile_cache.h"
#include "content/startup_failure.h"
#include "media/platform/pad_buttons.h"

namespace zerant {

struct TContentState {
  // Folder names, each ending in the path separator.
  std::string ProgramFolder;
  std::string DataFolder;
  std::string SoundsFolder;
  std::string CampaignFolder;
  std::string LanguageFolder;

  // The player's own files: the settings the game writes when the player
  // changes one while it runs, and where screenshots go.
  std::string PlayerSettingsFile;
  std::string PicturesFolder;
  // Where a failed start-up tells its whole story.
  std::string LogFile;
  // The player's flight recordings, and the best time of each mission.
  std::string RecordingsFolder;
  std::string BestTimesFile;
  // The game's release, as a recording names it (the window sets it).
  std::string GameVersion;
  // The campaign progress, and the progress a new player starts from when
  // SaveFile does not exist yet (empty: none).
  std::string SaveFile;
  std::string StartingSaveFile;

  // Settings the command line gives for this run only.
  TSettingOverrides SettingOverrides;

  // What start-up is doing, for the story of a failure.
  TStartupContext Startup;

  // Every profile file the game reads, parsed once while it stays unchanged.
  TProfileCache ProfileCache;

  // File lists, 1-based; entries past the count are empty.
  std::array<std::string, kFileListCapacity + 1> ShipFiles;
  std::array<std::string, kFileListCapacity + 1> MissionFiles;
  std::array<std::string, kFileListCapacity + 1> CampaignFiles;
  int ShipFileCount = 0;
  int MissionFileCount = 0;
  int CampaignFileCount = 0;

  // Options.
  bool SoundOn = true;
  bool FullScreen = false;
  std::string Country;
  // The player's sound settings: M mutes the mix, the volume (0..100) scales it.
  bool SoundMuted = false;
  int SoundVolume = 100;
  // A language chosen that takes effect at the next start (empty: none).
  std::string PendingCountry;
  // The gamepad buttons that fire and thrust, and the pad the player prefers
  // (empty: the one used last).
  TPadFlightButtons PadFlightButtons;
  std::string PreferredGamepad;

  // Texts[1..24] of the chosen language (Windows-1250 bytes).
  std::array<std::string, kTextCount + 1> Texts;

  int ImageCount = 0;
  int SoundCount = 0;

  // Ticks run so far (zerant-replay's dump and the sound log use it).
  int Tick = 0;

  // [Tick, name] of every sound a Play started (the state dump shows it).
  std::vector<std::pair<int, std::string>> SoundLog;
};

}  // namespace zerant
