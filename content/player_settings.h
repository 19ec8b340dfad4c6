// The player's own settings: what the game remembers of choices made while it
// runs (full screen, mute, volume, scaling). They are read over "Options.ini"
// key by key, and written only to the player's file, never to the data set's
// own "Options.ini". Options given on the command line lie over both for
// that run only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zerant {

class TProfileCache;

// Settings given for one run (the command line's --fullscreen, --lang ...):
// they win over both files and are never written anywhere.
class TSettingOverrides {
 public:
  // A later value for the same section and key replaces the earlier one.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // The value, when this run overrides the key (section and key match
  // without regard to letter case, as in the files).
  std::optional<std::string> Find(const std::string& section, const std::string& key) const;
  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::string Section, Key, Value;
  };
  std::vector<Entry> entries_;
};

// Reads a key from this run's overrides, else from the player's settings
// file when it holds it, else from the data set's options file.
class TOptionsReader {
 public:
  TOptionsReader(std::string optionsFile, std::string playerFile, TProfileCache* cache = nullptr,
                 TSettingOverrides overrides = {})
      : optionsFile_(std::move(optionsFile)),
        playerFile_(std::move(playerFile)),
        cache_(cache),
        overrides_(std::move(overrides)) {}

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
  // Where the key's value comes from, for a message: "the command line", or
  // the path of the file that holds it (the data set's options file when
  // neither names it).
  std::string SourceName(const std::string& section, const std::string& key) const;

 private:
  // The file that decides this key: the player's when it names the key.
  const std::string& SourceOf(const std::string& section, const std::string& key) const;

  std::string optionsFile_;
  std::string playerFile_;
  TProfileCache* cache_;
  TSettingOverrides overrides_;
};

}  // namespace zerant
