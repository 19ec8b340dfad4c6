// The player's own settings: what the game remembers of choices made while it
// runs (full screen, mute, volume, scaling). They are read over "Options.ini"
// key by key, and written only to the player's file, never to the data set's
// own "Options.ini".
#pragma once

#include <string>

namespace zerant {

class TProfileCache;

// Reads a key from the player's settings file when it holds it, else from the
// data set's options file.
class TOptionsReader {
 public:
  TOptionsReader(std::string optionsFile, std::string playerFile, TProfileCache* cache = nullptr)
      : optionsFile_(std::move(optionsFile)), playerFile_(std::move(playerFile)), cache_(cache) {}

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

 private:
  // The file that decides this key: the player's when it names the key.
  const std::string& SourceOf(const std::string& section, const std::string& key) const;

  std::string optionsFile_;
  std::string playerFile_;
  TProfileCache* cache_;
};

}  // namespace zerant
