// Windows-style profile files ("[SECTION]" then "key=value" lines): options,
// missions, ships, the language file and the save file. Files are read as
// the Windows profile functions read them (see profile_text.h) and parsed
// once while they stay unchanged (see profile_cache.h).
#pragma once

#include <memory>
#include <string>

#include "content/profile_cache.h"

namespace zerant {

class TIniFile {
 public:
  // cache: the game's cache of parsed files; without one the object keeps
  // its own for as long as it lives.
  explicit TIniFile(std::string path, TProfileCache* cache = nullptr);

  const std::string& FileName() const { return path_; }

  // Sections and keys match without regard to letter case; the first of
  // duplicate sections or keys wins. Values are Windows-1250 bytes, cut at
  // 2047. A file that is missing or cannot be read gives the defaults.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  // Decimal, or hexadecimal after "0x"/"0X" (or "$"); default when empty,
  // not a number or outside the signed 32-bit range.
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
  // True, with the number, when the key holds one as ReadInteger reads it.
  bool ReadValidInteger(const std::string& section, const std::string& key, int& value) const;

  // Creates file, section and key as needed, keeps every other line (and
  // the file's encoding and line ends), and replaces the file atomically,
  // through a symbolic link when it is one. Raises Exception "Unable to
  // write to %s" (the reason on standard error); a file that exists but
  // cannot be read is never overwritten.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

 private:
  std::shared_ptr<const TProfileIndex> Index() const;
  TProfileCache& Cache() const { return cache_ != nullptr ? *cache_ : *ownCache_; }

  std::string path_;
  TProfileCache* cache_;
  std::shared_ptr<TProfileCache> ownCache_;
};

}  // namespace zerant
