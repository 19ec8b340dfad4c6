// Folders, file lists, options and language texts.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/capacities.h"
#include "shell/player_settings.h"
#include "shell/profile_cache.h"

namespace zerant {

struct TShellState {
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
  // The campaign progress, and the progress a new player starts from when
  // SaveFile does not exist yet (empty: none).
  std::string SaveFile;
  std::string StartingSaveFile;

  // Settings the command line gives for this run only.
  TSettingOverrides SettingOverrides;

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
