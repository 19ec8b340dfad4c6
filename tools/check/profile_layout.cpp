#include "tools/check/profile_layout.h"

#include <fstream>
#include <set>

#include "shell/file_search.h"
#include "tools/check/check_common.h"

namespace zerant::check {

namespace {

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::set<std::string> sectionsSeen;
  std::set<std::string> keysSeen;
  const TKnownSection* section = nullptr;
  std::string sectionName;
  bool inSection = false;
  bool ignoredSection = false;  // unknown, or a second copy: reported once, at its header
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string text = Trim(line);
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
        report.Add(file, "[" + ShownName(sectionName) + "]",
                   "unknown section; the game ignores it and its keys");
      } else if (again) {
        report.Add(file, "[" + ShownName(sectionName) + "]",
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
                 ShownName(key) + " stands before any [SECTION]; the game ignores it");
      continue;
    }
    if (ignoredSection) continue;
    if (!KnownKey(*section, key)) {
      report.Add(file, KeyName(sectionName, ShownName(key)), "unknown key; the game ignores it");
    } else if (!keysSeen.insert(LowerAscii(key)).second) {
      report.Add(
          file, KeyName(sectionName, ShownName(key)),
          "line " + std::to_string(number) + ": the key again; the game reads only the first");
    }
  }
}

}  // namespace zerant::check
