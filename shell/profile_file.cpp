/*
 * Reads and writes INI-style profile files, loading the whole file on every call and splitting it
 * into lines that keep their own line ends. Each call then finds the section's line span, and the
 * key's line inside it. Reads unquote or parse that value, or return the caller's default when the
 * file, section or key is missing. Writes edit the line list and hand the joined text to a
 * temporary-file-then-rename replacement, so every untouched line is written back byte for byte.
 */
#include "shell/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "media/errors.h"
#include "shell/capacities.h"
#include "shell/file_search.h"

namespace zerant {

namespace {

// One line of the file, its text without the line end, and the line end it had.
struct Line {
  std::string text;
  std::string ending;
};

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  contents = buffer.str();
  return true;
}

// Empty contents give no lines, and a final newline adds no empty line after it; for example
// "a\r\nb" gives {"a", "\r\n"} and {"b", ""}.
std::vector<Line> SplitLines(const std::string& contents) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    Line line;
    if (end == std::string::npos) {
      line.text = contents.substr(start);
      start = contents.size();
    } else {
      line.text = contents.substr(start, end - start);
      line.ending = "\n";
      start = end + 1;
    }
    // A carriage return before the newline moves into the ending, so CRLF files keep their line
    // ends when rewritten and keys and values never carry it.
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.ending = "\r" + line.ending;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// "[NAME]" gives NAME; anything else is not a section header.
bool SectionName(const std::string& text, std::string& name) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed[0] != '[') return false;
  const size_t close = trimmed.find(']');
  // Without a closing bracket the rest of the line is the name, so "[Options" still counts as
  // section "Options".
  name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// "key=value" gives key and the raw value; comments and other lines do not.
bool KeyValue(const std::string& text, std::string& key, std::string& value) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed[0] == ';') return false;
  const size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return false;
  key = Trim(trimmed.substr(0, equals));
  value = Trim(trimmed.substr(equals + 1));
  return !key.empty();
}

std::string Unquote(const std::string& value) {
  // Only a matching pair of the same quote is removed: 'a' gives a, while a value opened with '
  // and closed with " stays as written.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Line ranges of a section: the header line and the line after its last.
struct SectionSpan {
  int header = -1;
  int end = -1;
};

SectionSpan FindSection(const std::vector<Line>& lines, const std::string& section) {
  SectionSpan span;
  std::string name;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (!SectionName(lines[i].text, name)) continue;
    // The first header after the matching one closes its span, so later sections of the same name
    // are never searched and the first duplicate wins.
    if (span.header >= 0) {
      span.end = i;
      return span;
    }
    if (SameTextAscii(name, section)) span.header = i;
  }
  // A matching last section runs to the end of the file; with no match both fields stay -1 and
  // FindKey's loop does not run.
  if (span.header >= 0) span.end = static_cast<int>(lines.size());
  return span;
}

int FindKey(const std::vector<Line>& lines, const SectionSpan& span, const std::string& key) {
  std::string name;
  std::string value;
  for (int i = span.header + 1; i < span.end; ++i) {
    if (KeyValue(lines[i].text, name, value) && SameTextAscii(name, key)) return i;
  }
  return -1;
}

// Parses a whole signed 32-bit number: decimal, or hexadecimal after "$".
bool ParseInteger(const std::string& text, int& result) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  }
  if (i >= text.size()) return false;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    value = value * (hex ? 16 : 10) + digit;
    // Stopping only above 2^31 lets "-2147483648" reach INT_MIN after negation, while "2147483648"
    // passes here and is refused by the INT_MAX check below; anything larger stops early, before
    // the long long could overflow.
    if (value > 0x80000000LL) return false;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return false;
  result = static_cast<int>(value);
  return true;
}

std::string DominantEnding(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    // The first line end found decides for the whole file, so added lines match what it already
    // uses.
    if (!line.ending.empty()) return line.ending;
  }
  return "\r\n";  // a new file gets the line ends of the platform it came from
}

// Writes contents to a temporary file beside path, then renames it over
// path, so a crash mid-write never leaves a broken file.
bool ReplaceFileAtomically(const std::string& path, const std::string& contents) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  struct stat existing;
  ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
  size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    written += static_cast<size_t>(n);
  }
  const bool ok = written == contents.size() && ::fsync(fd) == 0;
  // errno is saved before close so that close cannot change the reason; EIO is used when none was
  // set.
  int error = ok ? 0 : (errno != 0 ? errno : EIO);
  ::close(fd);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    errno = error;  // the caller names the reason
    return false;
  }
  return true;
}

}  // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  std::string contents;
  if (!ReadWholeFile(ResolvePathCase(path_), contents)) return defaultValue;
  const std::vector<Line> lines = SplitLines(contents);
  const SectionSpan span = FindSection(lines, section);
  if (span.header < 0) return defaultValue;
  const int index = FindKey(lines, span, key);
  if (index < 0) return defaultValue;
  std::string name;
  std::string value;
  KeyValue(lines[index].text, name, value);
  value = Unquote(value);
  if (value.size() > static_cast<size_t>(kProfileValueLength)) value.resize(kProfileValueLength);
  return value;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key,
                          int defaultValue) const {
  std::string text = ReadString(section, key, "");
  // A leading "0x" becomes ParseInteger's "$" form: "0x1F" turns into "$1F" and reads as 31.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text = "$" + text.substr(2);
  }
  int value;
  return ParseInteger(text, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
  // The default travels as 1 or 0; any other non-zero number such as 2 reads as true, and text
  // that is not a number gives the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  const std::string target = ResolvePathCase(path_);
  std::string contents;
  std::vector<Line> lines;
  if (ReadWholeFile(target, contents)) lines = SplitLines(contents);
  const std::string ending = DominantEnding(lines);
  // A last line without a line end gets one before anything follows it.
  if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;

  const Line entry{key + "=" + value, ending};
  const SectionSpan span = FindSection(lines, section);
  // A missing section is appended at the end of the file together with its key.
  if (span.header < 0) {
    lines.push_back({"[" + section + "]", ending});
    lines.push_back(entry);
  } else {
    const int index = FindKey(lines, span, key);
    if (index >= 0) {
      // An existing key keeps its line's ending and position; only its text changes, so any
      // quoting, spacing or letter case it had is replaced.
      lines[index].text = entry.text;
    } else {
      // After the section's last non-blank line, so blank separators stay below.
      int insertAt = span.end;
      while (insertAt > span.header + 1 && Trim(lines[insertAt - 1].text).empty()) --insertAt;
      // For example, header at 3, "a=1" at 4, a blank line at 5 and the next header at 6: insertAt
      // moves from 6 to 5, and the entry lands between "a=1" and the blank.
      lines.insert(lines.begin() + insertAt, entry);
    }
  }

  std::string output;
  for (const Line& line : lines) output += line.text + line.ending;
  if (!ReplaceFileAtomically(target, output)) {
    // errno is read at once, before building the message could change it; the message names path_,
    // not the case-resolved target.
    const int reason = errno;
    throw Exception(Format("Unable to write to %s: %s", path_.c_str(), std::strerror(reason)));
  }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace zerant
