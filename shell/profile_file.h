// Windows-style profile files ("[SECTION]" then "key=value" lines): options,
// missions, ships and the save file. Every read and write goes to the file on
// disk; nothing is cached.
#pragma once

#include <string>

namespace zerant {

class TIniFile {
 public:
  explicit TIniFile(std::string path) : path_(std::move(path)) {}

  const std::string& FileName() const { return path_; }

  // Sections and keys match without regard to letter case; the first of
  // duplicate sections or keys wins. Values are bytes, cut at 2047.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  // Decimal, or hexadecimal after "0x"/"0X" (or "$"); default when empty,
  // not a number or outside the signed 32-bit range.
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  // Creates file, section and key as needed, keeps every other line, and
  // replaces the file atomically. Raises Exception "Unable to write to %s".
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

 private:
  std::string path_;
};

}  // namespace zerant
