/*
 * Writes and reads the progress file that carries campaign progress, settings and best times from
 * one copy of the game to another. EncodeProgressFile builds a profile-style body with a
 * [progress] section, [settings ...] sections and [best ...] sections. It puts in front of that
 * body a header holding the mark, the format, the body's byte length and its CRC-32.
 * DecodeProgressFile checks that header line by line before it parses the body, and refuses the
 * whole file when any part cannot be read. GatherProgress collects what is to be exported from the
 * save file, the settings file and the best-times file, and shares ReadStoredBests with the
 * decoder.
 */
#include "campaign/progress_file.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <set>

#include "base/capacities.h"
#include "base/files/crc32.h"
#include "base/files/file_search.h"
#include "base/os/system.h"
#include "base/text/time_stamp.h"
#include "campaign/save_contents.h"
#include "content/profile_syntax.h"

namespace zerant {

namespace {

// Settings and best sections are named by a prefix followed by the original name, so a best for
// mission X sits under [best X]; the trailing space is part of each prefix.
constexpr const char* kProgressSection = "progress";
constexpr const char* kMissionKey = "mission";
constexpr const char* kSettingsPrefix = "settings ";
constexpr const char* kBestPrefix = "best ";

// Lower-case hex, zero-padded to the given number of digits; the 17-byte buffer holds 16 digits
// and the terminator. Example: Hex(26, 8) gives 0000001a.
std::string Hex(uint64_t value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*" PRIx64, digits, value);
  return text;
}

// Accepts only text that is a decimal number from end to end: empty text, a leading space or plus
// sign, or trailing characters as in 12x all fail.
bool ParseDecimal(std::string_view text, long long& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

// Needs exactly that many hex digits and nothing else, so a crc32 value of only 7 digits is
// refused even though it would parse as a number.
bool ParseHex(std::string_view text, size_t digits, uint64_t& value) {
  if (text.size() != digits) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
  return error == std::errc() && stop == end;
}

// A value the profile reader gives back as it was written: quoted when its
// own edges would be trimmed or unquoted.
std::string ValueText(const std::string& value) {
  // Example: a value with a leading space is written with quotes around it, so that its space is
  // kept; a value that starts with a quote is quoted as well.
  if (value.empty()) return value;
  const char first = value.front();
  const char last = value.back();
  if (first == ' ' || first == '\t' || last == ' ' || last == '\t' || first == '"' ||
      first == '\'') {
    return "\"" + value + "\"";
  }
  return value;
}

// Names and values that would break a line or a section header are left out.
bool FitsALine(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos;
}
// Empty names are refused as well, since the decoder only takes sections whose names are longer
// than the prefix.
bool FitsAHeader(const std::string& text) {
  return FitsALine(text) && text.find(']') == std::string::npos && !text.empty();
}

// The header's "name value" line.
bool HeaderValue(std::string_view line, std::string_view name, std::string_view& value) {
  // Example: with the name format, the line format 2 gives 2; formats 2 and a bare format are
  // refused, because a single space must follow the name.
  if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ') {
    return false;
  }
  value = line.substr(name.size() + 1);
  return true;
}

// The next line of text from offset (without its "\n"); false at the end.
bool NextLine(std::string_view bytes, size_t& offset, std::string_view& line) {
  if (offset >= bytes.size()) return false;
  const size_t end = bytes.find('\n', offset);
  // A last line without a line end is still handed back in line, so the decoder can tell a file
  // cut off after its mark from one that is no progress file at all.
  if (end == std::string_view::npos) {
    line = bytes.substr(offset);
    offset = bytes.size();
    return false;  // a header line always ends in a line end
  }
  line = bytes.substr(offset, end - offset);
  offset = end + 1;
  return true;
}

// A missing file, or one that cannot be read or is over kProfileFileLimit, reads as nothing, so
// GatherProgress leaves that part empty.
bool ReadBytes(const std::string& path, std::string& bytes) {
  if (!os::Look(path).Exists()) return false;
  std::vector<uint8_t> read;
  if (os::ReadRegularFile(path, kProfileFileLimit, read) != os::TReadResult::Read) {
    return false;
  }
  bytes.assign(read.begin(), read.end());
  return true;
}

}  // namespace

// Only the first value of each section and key pair counts, compared without letter case:
// Sound/Volume after sound/volume is dropped, and the first spelling is kept.
std::vector<TSettingValue> ReadSettingValues(std::string_view bytes) {
  std::vector<TSettingValue> values;
  std::set<std::pair<std::string, std::string>> seen;
  ForEachProfileValue(
      bytes, [&](const std::string& section, const std::string& key, const std::string& value) {
        if (seen.insert({LowerAscii(section), LowerAscii(key)}).second) {
          values.push_back({section, key, value});
        }
      });
  return values;
}

// Serves both the best-times file and the best sections that the decoder rebuilds. Sections come
// back in the order they are first met; they are matched by exact name, while keys are matched
// without letter case.
std::vector<TStoredBest> ReadStoredBests(std::string_view bytes) {
  // Each section's keys, the first of duplicates kept.
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::vector<std::string> order;
  ForEachProfileValue(
      bytes, [&](const std::string& section, const std::string& key, const std::string& value) {
        const auto [entry, added] = sections.try_emplace(section);
        if (added) order.push_back(section);
        entry->second.try_emplace(LowerAscii(key), value);
      });
  std::vector<TStoredBest> bests;
  for (const std::string& mission : order) {
    const auto& keys = sections[mission];
    auto text = [&](const char* key) {
      const auto found = keys.find(key);
      return found == keys.end() ? std::string() : found->second;
    };
    TStoredBest best;
    best.Mission = mission;
    int ticks = 0;
    int money = 0;
    long long date = 0;
    // A best needs a 16-digit fingerprint and a positive tick count, or it is dropped; money and
    // date that are missing or cannot be read count as 0. Example: fingerprint plus ticks=812
    // alone gives 812 ticks, 0 money, date 0.
    if (!ParseHex(text("fingerprint"), 16, best.Fingerprint) ||
        !ParseProfileInteger(text("ticks"), ticks) || ticks <= 0) {
      continue;
    }
    if (!ParseProfileInteger(text("money"), money)) money = 0;
    if (!ParseDecimal(text("date"), date)) date = 0;
    best.Flight = {ticks, money, date};
    bests.push_back(best);
  }
  return bests;
}

// The body is built first, because the header carries its length and CRC-32. Setting sections that
// differ only in letter case are written together under the first spelling. Lines with a line
// break, keys holding '=' or empty keys, and bests without positive ticks are left out.
std::string EncodeProgressFile(const TProgressContents& contents) {
  std::string body;
  body += std::string("[") + kProgressSection + "]\n";
  body += std::string(kMissionKey) + "=" + std::to_string(contents.Progress) + "\n";
  // Settings under their sections, in the order first met.
  std::vector<std::string> sections;
  for (const TSettingValue& v : contents.Settings) {
    bool known = false;
    for (const std::string& s : sections) known = known || SameTextAscii(s, v.Section);
    if (!known) sections.push_back(v.Section);
  }
  for (const std::string& section : sections) {
    if (!FitsAHeader(section)) continue;
    body += "\n[" + std::string(kSettingsPrefix) + section + "]\n";
    for (const TSettingValue& v : contents.Settings) {
      if (!SameTextAscii(v.Section, section) || !FitsALine(v.Key) || !FitsALine(v.Value) ||
          v.Key.find('=') != std::string::npos || v.Key.empty()) {
        continue;
      }
      body += v.Key + "=" + ValueText(v.Value) + "\n";
    }
  }
  for (const TStoredBest& best : contents.Bests) {
    if (!FitsAHeader(best.Mission) || best.Flight.Ticks <= 0) continue;
    body += "\n[" + std::string(kBestPrefix) + best.Mission + "]\n";
    body += "fingerprint=" + Hex(best.Fingerprint, 16) + "\n";
    body += "ticks=" + std::to_string(best.Flight.Ticks) + "\n";
    body += "money=" + std::to_string(best.Flight.Money) + "\n";
    body += "date=" + std::to_string(best.Flight.Date) + "\n";
  }
  // Example header: a body of 120 bytes gives the line length 120, then crc32 with 8 hex digits,
  // then an empty line, after which the body begins.
  std::string file = std::string(kProgressFileMark) + "\n";
  file += "format " + std::to_string(kProgressFormat) + "\n";
  file += "length " + std::to_string(body.size()) + "\n";
  file += "crc32 " + Hex(Crc32(body), 8) + "\n";
  file += "\n";
  return file + body;
}

// Checks run in file order: size, mark, format, length, check line, empty line, exact body length,
// CRC, then contents. The first failure sets reason to a sentence for the player and leaves
// contents untouched.
bool DecodeProgressFile(std::string_view bytes, TProgressContents& contents, std::string& reason) {
  if (bytes.size() > kProgressFileLimit) {
    reason = "it is too large for a progress file (" + std::to_string(bytes.size()) +
             " bytes; a progress file has at most " + std::to_string(kProgressFileLimit) + ")";
    return false;
  }
  size_t offset = 0;
  std::string_view line;
  const bool hasLine = NextLine(bytes, offset, line);
  // The mark followed by a carriage return means the file has CRLF line ends, which also changes
  // the body's bytes and length.
  if (line == std::string(kProgressFileMark) + "\r") {
    reason = "its line ends were changed (by an editor or a mail program), so it is damaged";
    return false;
  }
  // The mark is the file's only line, with no line end after it.
  if (!hasLine && line == kProgressFileMark) {
    reason = "it was cut short after its first line";
    return false;
  }
  if (!hasLine || line != kProgressFileMark) {
    reason = bytes.empty() ? "it is empty" : "it is no Zerant progress file";
    return false;
  }
  std::string_view value;
  long long format = 0;
  if (!NextLine(bytes, offset, line) || !HeaderValue(line, "format", value) ||
      !ParseDecimal(value, format) || format < 1) {
    reason = "it is damaged: its format line cannot be read";
    return false;
  }
  // Older formats, down to 1, go through the same reading below; only newer formats are refused.
  if (format > kProgressFormat) {
    reason = "it was made by a newer version of the game (progress file format " +
             std::to_string(format) + "; this game reads format " +
             std::to_string(kProgressFormat) + "): update the game to import it";
    return false;
  }
  long long length = 0;
  uint64_t crc = 0;
  if (!NextLine(bytes, offset, line) || !HeaderValue(line, "length", value) ||
      !ParseDecimal(value, length) || length < 0) {
    reason = "it is damaged: its length line cannot be read";
    return false;
  }
  if (!NextLine(bytes, offset, line) || !HeaderValue(line, "crc32", value) ||
      !ParseHex(value, 8, crc)) {
    reason = "it is damaged: its check line cannot be read";
    return false;
  }
  // The header must end with an empty line; the body is everything after it.
  if (!NextLine(bytes, offset, line) || !line.empty()) {
    reason = "it is damaged: its header does not end where it should";
    return false;
  }
  // The body must be exactly length bytes long. Example: a length of 120 with 118 bytes left reads
  // as cut short, and with 125 bytes left as something following.
  const std::string_view body = bytes.substr(offset);
  if (body.size() < static_cast<unsigned long long>(length)) {
    reason = "it was cut short (" + std::to_string(body.size()) + " of its " +
             std::to_string(length) + " bytes are there)";
    return false;
  }
  if (body.size() > static_cast<unsigned long long>(length)) {
    reason = "it is damaged: something follows its end";
    return false;
  }
  if (Crc32(body) != crc) {
    reason = "it is damaged: its contents do not match its check";
    return false;
  }

  // Whole and as written: what it holds is taken, and anything that cannot
  // be read refuses the file rather than half of it being imported.
  TProgressContents read;
  bool hasProgress = false;
  bool progressReadable = true;
  std::string bestsText;
  std::vector<std::string> bestNames;
  // Best sections are rebuilt as plain profile text, [mission] followed by its keys, so
  // ReadStoredBests applies the same rules as it does for the best-times file; a mission's header
  // is repeated only when another section came in between.
  ForEachProfileValue(
      body, [&](const std::string& section, const std::string& key, const std::string& text) {
        if (SameTextAscii(section, kProgressSection)) {
          if (!SameTextAscii(key, kMissionKey) || hasProgress) return;
          hasProgress = true;
          // Only the first mission key counts; a value below 1, or one that is not a number,
          // refuses the file below.
          progressReadable = ParseProfileInteger(text, read.Progress) && read.Progress >= 1;
        } else if (section.size() > std::string(kSettingsPrefix).size() &&
                   SameTextAscii(section.substr(0, std::string(kSettingsPrefix).size()),
                                 kSettingsPrefix)) {
          read.Settings.push_back({section.substr(std::string(kSettingsPrefix).size()), key, text});
        } else if (section.size() > std::string(kBestPrefix).size() &&
                   SameTextAscii(section.substr(0, std::string(kBestPrefix).size()), kBestPrefix)) {
          const std::string mission = section.substr(std::string(kBestPrefix).size());
          if (bestNames.empty() || bestNames.back() != mission) {
            bestNames.push_back(mission);
            bestsText += "[" + mission + "]\n";
          }
          bestsText += key + "=" + text + "\n";
        }
        // Any other section belongs to a later addition this game leaves out.
      });
  if (!hasProgress || !progressReadable) {
    reason = "it is damaged: it holds no campaign progress this game can read";
    return false;
  }
  read.Bests = ReadStoredBests(bestsText);
  std::set<std::string> distinct(bestNames.begin(), bestNames.end());
  // ReadStoredBests drops bests it cannot read and merges repeated names, so fewer bests than
  // distinct mission names means one was unreadable, and the whole file is refused.
  if (read.Bests.size() != distinct.size()) {
    reason = "it is damaged: a best time in it cannot be read";
    return false;
  }
  // The first of a key named twice counts, as in any profile file; a
  // section named again in other letter cases is the same section, under
  // the name it was first given (so the file this one is written to reads
  // the same).
  std::set<std::pair<std::string, std::string>> seen;
  std::map<std::string, std::string> sectionNames;
  std::vector<TSettingValue> settings;
  for (TSettingValue& v : read.Settings) {
    v.Section = sectionNames.try_emplace(LowerAscii(v.Section), v.Section).first->second;
    if (seen.insert({LowerAscii(v.Section), LowerAscii(v.Key)}).second) {
      settings.push_back(std::move(v));
    }
  }
  read.Settings = std::move(settings);
  contents = std::move(read);
  return true;
}

bool ReadProgressFile(const std::string& path, TProgressContents& contents, std::string& reason) {
  std::vector<uint8_t> bytes;
  // Each way a read can fail gets its own reason; the default case tells a missing file apart from
  // one that exists but cannot be read.
  switch (os::ReadRegularFile(path, static_cast<int64_t>(kProgressFileLimit), bytes)) {
    case os::TReadResult::Read:
      break;
    case os::TReadResult::TooLarge:
      reason = "it is too large for a progress file (a progress file has at most " +
               std::to_string(kProgressFileLimit) + " bytes)";
      return false;
    case os::TReadResult::Folder:
      reason = "it is a folder";
      return false;
    case os::TReadResult::NotRegularFile:
      reason = "it is no file";
      return false;
    default:
      reason = os::Look(path).Exists() ? "it cannot be read" : "there is no such file";
      return false;
  }
  return DecodeProgressFile(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), contents,
      reason);
}

// Matches the extension at the end in any letter case; a path that is only the extension does not
// count.
bool NamesAProgressFile(const std::string& path) {
  const std::string extension = kProgressFileExtension;
  return path.size() > extension.size() &&
         SameTextAscii(path.substr(path.size() - extension.size()), extension);
}

// The name carries the local time of secondsNow, as FileTimeStamp formats it.
std::string ProgressFileName(int64_t secondsNow) {
  return std::string("Zerant progress ") + FileTimeStamp(os::LocalTimeOf(secondsNow)) +
         kProgressFileExtension;
}

TProgressContents GatherProgress(int reached, const std::string& saveFile,
                                 const std::string& settingsFile, const std::string& bestsFile) {
  TProgressContents contents;
  const TSaveContents save = ReadSaveFile(saveFile);
  // Example: reached 3 with a save at 5 gives 5; reached 0 with a save that has no progress gives
  // 1.
  contents.Progress = std::max(reached, save.HasProgress() ? save.Progress : 1);
  // A save holding progress below 1, together with a low reached value, could still leave the
  // result under 1, so it is raised here.
  if (contents.Progress < 1) contents.Progress = 1;
  std::string bytes;
  // Missing files leave their parts empty; bytes is replaced by each successful read, so the
  // settings bytes never reach ReadStoredBests.
  if (ReadBytes(settingsFile, bytes)) contents.Settings = ReadSettingValues(bytes);
  if (ReadBytes(bestsFile, bytes)) contents.Bests = ReadStoredBests(bytes);
  return contents;
}

}  // namespace zerant
