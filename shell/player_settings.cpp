/*
 * Layers the player's settings file over the data set's options file one key at a time. Each read
 * first asks which file decides the key, then reads the key from that file. Writes go through the
 * window, and only to the player's file.
 */
#include "shell/player_settings.h"

#include "shell/game_window.h"
#include "shell/profile_file.h"

namespace zerant {

namespace {
// A value no profile line can hold: tells a missing key from an empty one.
constexpr const char* kAbsent = "\x01";
}  // namespace

const std::string& TOptionsReader::SourceOf(const std::string& section,
                                            const std::string& key) const {
  // An empty player path means the options file alone. Otherwise the kAbsent default comes back
  // only when the player's file lacks the key, so a key the player's file holds with an empty
  // value still wins.
  if (!playerFile_.empty() &&
      TIniFile(playerFile_, cache_).ReadString(section, key, kAbsent) != kAbsent) {
    return playerFile_;
  }
  return optionsFile_;
}

std::string TOptionsReader::ReadString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) const {
  return TIniFile(SourceOf(section, key), cache_).ReadString(section, key, defaultValue);
}

int TOptionsReader::ReadInteger(const std::string& section, const std::string& key,
                                int defaultValue) const {
  return TIniFile(SourceOf(section, key), cache_).ReadInteger(section, key, defaultValue);
}

bool TOptionsReader::ReadBool(const std::string& section, const std::string& key,
                              bool defaultValue) const {
  return TIniFile(SourceOf(section, key), cache_).ReadBool(section, key, defaultValue);
}

void TGameWindow::WritePlayerSetting(const std::string& section, const std::string& key,
                                     const std::string& value) {
  TIniFile(PlayerSettingsFile, &ProfileCache).WriteString(section, key, value);
}

}  // namespace zerant
