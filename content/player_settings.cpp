/*
 * Settings are looked up in three layers: TSettingOverrides keeps this run's values in a list
 * searched without regard to letter case, and TOptionsReader consults it first. Otherwise SourceOf
 * picks which of the two profile files decides the key, and the value is read from that file
 * through a TIniFile that shares the reader's cache. Override integers are parsed more strictly
 * than integers read from the files.
 */
#include "content/player_settings.h"

#include <charconv>

#include "base/files/file_search.h"
#include "content/file_layout.h"
#include "content/profile_file.h"

namespace zerant {

namespace {
// A value no profile line can hold: tells a missing key from an empty one.
constexpr const char* kAbsent = "\x01";

// An override's whole number (the command line gives plain decimals).
bool OverrideInteger(const std::string& text, int& value) {
  // from_chars must consume the whole text: "12" gives 12, while "12x", " 12" or "+12" fail and
  // the caller falls back to its default. Hexadecimal is not accepted here.
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}
}  // namespace

void TSettingOverrides::Set(const std::string& section, const std::string& key,
                            const std::string& value) {
  // A linear search, so setting "Volume" and then "VOLUME" keeps one entry holding the later
  // value.
  for (Entry& entry : entries_) {
    if (SameTextAscii(entry.Section, section) && SameTextAscii(entry.Key, key)) {
      entry.Value = value;
      return;
    }
  }
  entries_.push_back({section, key, value});
}

std::optional<std::string> TSettingOverrides::Find(const std::string& section,
                                                   const std::string& key) const {
  for (const Entry& entry : entries_) {
    if (SameTextAscii(entry.Section, section) && SameTextAscii(entry.Key, key)) return entry.Value;
  }
  return std::nullopt;
}

const std::string& TOptionsReader::SourceOf(const std::string& section,
                                            const std::string& key) const {
  // The kAbsent default tells an absent key from one set to an empty value, so an empty value in
  // the player's file still makes that file the source.
  if (!playerFile_.empty() &&
      TIniFile(playerFile_, cache_).ReadString(section, key, kAbsent) != kAbsent) {
    return playerFile_;
  }
  return optionsFile_;
}

std::string TOptionsReader::SourceName(const std::string& section, const std::string& key) const {
  if (overrides_.Find(section, key)) return "the command line";
  return ResolvePathCase(SourceOf(section, key));
}

std::string TOptionsReader::ReadString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) const {
  if (const auto value = overrides_.Find(section, key)) return *value;
  return TIniFile(SourceOf(section, key), cache_).ReadString(section, key, defaultValue);
}

int TOptionsReader::ReadInteger(const std::string& section, const std::string& key,
                                int defaultValue) const {
  if (const auto text = overrides_.Find(section, key)) {
    int value = 0;
    return OverrideInteger(*text, value) ? value : defaultValue;
  }
  return TIniFile(SourceOf(section, key), cache_).ReadInteger(section, key, defaultValue);
}

bool TOptionsReader::ReadBool(const std::string& section, const std::string& key,
                              bool defaultValue) const {
  // An override goes through ReadInteger, so an override that is not a whole number gives
  // defaultValue rather than true.
  if (overrides_.Find(section, key)) return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
  return TIniFile(SourceOf(section, key), cache_).ReadBool(section, key, defaultValue);
}

}  // namespace zerant
