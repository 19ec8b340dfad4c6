/*
 * Turns the UTF-8 data folder into the game's Windows-1250 tree and reads INI-style profile text.
 * CopyTextTree mirrors every file, converting those with a text extension and refusing any it
 * cannot convert without loss. ProfileValue finds one key inside one section, and ReadMissions
 * applies it to each mission file with fallbacks.
 */
#include "tools/datagen/text_tree.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/text/cp1250.h"
#include "tools/datagen/writers.h"

namespace zerant::datagen {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + path.string());
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  // Carriage returns are stripped too, so CRLF files parse like LF ones.
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool IsText(const fs::path& path) {
  const std::string ext = Lower(path.extension().string());
  // Extensions compare case-insensitively, so "A.TXT" is converted as well.
  return ext == ".txt" || ext == ".spe" || ext == ".ini" || ext == ".mis" || ext == ".shi";
}

}  // namespace

void CopyTextTree(const fs::path& source, const fs::path& target) {
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const fs::path out = target / fs::relative(entry.path(), source);
    if (entry.is_directory()) {
      fs::create_directories(out);
      continue;
    }
    std::string bytes = ReadAll(entry.path());
    if (IsText(entry.path())) {
      const std::string converted = Utf8ToCp1250(bytes);
      // A character without a Windows-1250 byte would come out as '?'.
      if (Cp1250ToUtf8(converted) != bytes)
        throw std::runtime_error(entry.path().string() + " holds text that Windows-1250 lacks");
      bytes = converted;
    }
    // This also creates target itself for files lying directly under source.
    fs::create_directories(out.parent_path());
    SaveBytes(out.string(), bytes);
  }
}

std::string ProfileValue(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& fallback) {
  std::istringstream in(text);
  std::string line, current;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      // Section names compare case-insensitively; lines before any section belong to the empty
      // name.
      current = Lower(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || current != Lower(section)) continue;
    // The first matching line wins; its value is trimmed and may be empty.
    if (Lower(Trim(line.substr(0, eq))) == Lower(key)) return Trim(line.substr(eq + 1));
  }
  return fallback;
}

std::vector<TMissionArt> ReadMissions(const fs::path& folder) {
  std::vector<TMissionArt> missions;
  if (!fs::is_directory(folder)) return missions;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && Lower(entry.path().extension().string()) == ".mis")
      files.push_back(entry.path());
  // Sorted because directory order is unspecified, which keeps the mission list the same on every
  // machine.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string text = ReadAll(file);
    TMissionArt m;
    m.Preview = ProfileValue(text, "UKAZKA", "obrazek", "none.bmp");
    m.Backdrop = ProfileValue(text, "OBJEKTY", "jmeno_objektu_v_pozadi", "moonth.bmp");
    try {
      // stoi reads a leading number, so "7 ships" gives 7; text with no number, or a number out of
      // int range, falls back to 5.
      m.Meteorites = std::stoi(ProfileValue(text, "OBJEKTY", "max_pocet_meteoritu", "5"));
    } catch (const std::exception&) {
      m.Meteorites = 5;
    }
    missions.push_back(m);
  }
  return missions;
}

}  // namespace zerant::datagen
