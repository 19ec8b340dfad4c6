#include "tools/check/profile_layout.h"

#include <set>

#include "base/files/file_search.h"
#include "media/decode/file_bytes.h"
#include "shell/profile_text.h"
#include "tools/check/check_common.h"

namespace zerant::check {

namespace {

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

const TKnownSection* FindSection(const std::vector<TKnownSection>& known, const std::string& name) {
  for (const TKnownSection& section : known)
    if (SameTextAscii(section.Name, name)) return &section;
  return nullptr;
}

bool KnownKey(const TKnownSection& section, const std::string& key) {
  for (const char* name : section.Keys)
    if (SameTextAscii(name, key)) return true;
  return false;
}

}  // namespace

void CheckProfileLayout(const std::string& path, const std::string& file,
                        const std::vector<TKnownSection>& known, TCheckReport& report) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path, TFileKind::Profile);
  } catch (const std::exception&) {
    return;  // reported with the text files
  }
  // Decoded as the game decodes it: a byte-order mark, UTF-16, any line end.
  const TProfileText profile =
      DecodeProfile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::set<std::string> sectionsSeen;
  std::set<std::string> keysSeen;
  const TKnownSection* section = nullptr;
  std::string sectionName;
  bool inSection = false;
  bool ignoredSection = false;  // unknown, or a second copy: reported once, at its header
  int number = 0;
  for (const TProfileLine& line : profile.Lines) {
    ++number;
    const std::string text = Trim(line.Text);
    if (text.empty() || text[0] == ';') continue;
    if (text[0] == '[') {
      const size_t close = text.find(']');
      sectionName =
          Trim(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      inSection = true;
      keysSeen.clear();
      section = FindSection(known, sectionName);
      const bool again = !sectionsSeen.insert(LowerAscii(sectionName)).second;
      ignoredSection = section == nullptr || again;
      if (section == nullptr) {
        report.Add(file, "[" + ShownText(sectionName) + "]",
                   "unknown section; the game ignores it and its keys");
      } else if (again) {
        report.Add(file, "[" + ShownText(sectionName) + "]",
                   "line " + std::to_string(number) +
                       ": the section again; the game reads only its first copy");
      }
      continue;
    }
    const size_t equals = text.find('=');
    const std::string key = equals == std::string::npos ? "" : Trim(text.substr(0, equals));
    if (key.empty()) {
      report.Add(file, "line " + std::to_string(number),
                 Quoted(text) + " is no [SECTION], key=value or ; comment; the game ignores it");
      continue;
    }
    if (!inSection) {
      report.Add(file, "line " + std::to_string(number),
                 ShownText(key) + " stands before any [SECTION]; the game ignores it");
      continue;
    }
    if (ignoredSection) continue;
    if (!KnownKey(*section, key)) {
      report.Add(file, KeyName(ShownText(sectionName), ShownText(key)),
                 "unknown key; the game ignores it");
    } else if (!keysSeen.insert(LowerAscii(key)).second) {
      report.Add(
          file, KeyName(ShownText(sectionName), ShownText(key)),
          "line " + std::to_string(number) + ": the key again; the game reads only the first");
    }
  }
}

}  // namespace zerant::check
