/*
 * Parses profile lines with two small classifiers: SectionName spots "[NAME]" headers, and
 * KeyValue splits "key=value" lines after trimming spaces and tabs. TProfileIndex and
 * ForEachProfileValue use them for reading. SetProfileValue works on the decoded lines kept for
 * rewriting: it locates the section's span and the key inside it, then edits or inserts a line.
 */
#include "content/profile_syntax.h"

#include <climits>
#include <vector>

#include "base/capacities.h"
#include "base/files/file_search.h"

namespace zerant {

namespace {

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

// "[NAME]" gives NAME; anything else is not a section header.
bool SectionName(const std::string& text, std::string& name) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed[0] != '[') return false;
  const size_t close = trimmed.find(']');
  // Without a closing bracket the rest of the line is the name, so "[Ship" gives Ship; "[Ship] x"
  // also gives Ship, because text after the bracket is ignored.
  name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// "key=value" gives key and the raw value; comments and other lines do not.
bool KeyValue(const std::string& text, std::string& key, std::string& value) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed[0] == ';') return false;
  const size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return false;
  // The first '=' splits the line: "a=b=c" gives key a and value "b=c". A line such as "=5" has an
  // empty key and is not a key line.
  key = Trim(trimmed.substr(0, equals));
  value = Trim(trimmed.substr(equals + 1));
  return !key.empty();
}

std::string Unquote(const std::string& value) {
  // A value quoted as "x" or 'x' gives x; mismatched quotes, or a value that is a single quote
  // character, are kept as they are.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Line ranges of a section: the header line and the line after its last.
struct TSectionSpan {
  int Header = -1;
  int End = -1;
};

TSectionSpan FindSection(const std::vector<TProfileLine>& lines, const std::string& section) {
  TSectionSpan span;
  std::string name;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (!SectionName(lines[i].Text, name)) continue;
    // Once the wanted header is found, the next header of any name ends the span. Later sections
    // of the same name are never looked at, which matches the index's first-wins rule.
    if (span.Header >= 0) {
      span.End = i;
      return span;
    }
    if (SameTextAscii(name, section)) span.Header = i;
  }
  // The wanted section is the last in the file, so its span runs to the end. When no header
  // matches, both fields stay -1.
  if (span.Header >= 0) span.End = static_cast<int>(lines.size());
  return span;
}

int FindKey(const std::vector<TProfileLine>& lines, const TSectionSpan& span,
            const std::string& key) {
  std::string name;
  std::string value;
  for (int i = span.Header + 1; i < span.End; ++i) {
    if (KeyValue(lines[i].Text, name, value) && SameTextAscii(name, key)) return i;
  }
  return -1;
}

std::string DominantEnding(const std::vector<TProfileLine>& lines) {
  // Takes the ending of the first line that has one, not the most frequent ending.
  for (const TProfileLine& line : lines) {
    if (!line.Ending.empty()) return line.Ending;
  }
  return "\r\n";  // a new file gets the line ends of the platform it came from
}

TProfileLine NewLine(std::string text, std::string ending) {
  TProfileLine line;
  line.Text = std::move(text);
  line.Ending = std::move(ending);
  // Marked changed so EncodeProfile writes it from Text in the file's encoding, since there is no
  // Raw to copy.
  line.Changed = true;
  return line;
}

}  // namespace

TProfileIndex::TProfileIndex(std::string_view bytes) {
  TKeys* current = nullptr;
  std::string name;
  std::string value;
  ForEachProfileLine(bytes, [&](TDecodedLine& line) {
    if (SectionName(line.Text, name)) {
      // A section named again later adds nothing: the first one is read.
      const auto [entry, added] = sections_.try_emplace(LowerAscii(name));
      // A null current makes the keys of a repeated section fall through; keys before the first
      // header are skipped the same way.
      current = added ? &entry->second : nullptr;
    } else if (current != nullptr && KeyValue(line.Text, name, value)) {
      value = Unquote(value);
      if (value.size() > static_cast<size_t>(kProfileValueLength))
        value.resize(kProfileValueLength);
      // try_emplace leaves an earlier value in place, so the first of duplicate keys wins. Names
      // are lowered so Find matches them without regard to case.
      current->try_emplace(LowerAscii(name), std::move(value));
    }
  });
}

const std::string* TProfileIndex::Find(const std::string& section, const std::string& key) const {
  const auto keys = sections_.find(LowerAscii(section));
  if (keys == sections_.end()) return nullptr;
  const auto value = keys->second.find(LowerAscii(key));
  return value == keys->second.end() ? nullptr : &value->second;
}

void ForEachProfileValue(
    std::string_view bytes,
    const std::function<void(const std::string& section, const std::string& key,
                             const std::string& value)>& visit) {
  std::string section;
  bool inSection = false;
  std::string name;
  std::string value;
  ForEachProfileLine(bytes, [&](TDecodedLine& line) {
    if (SectionName(line.Text, name)) {
      // Unlike the index, section and key are passed on as written, not lowered, and every repeat
      // is visited.
      section = name;
      inSection = true;
    } else if (inSection && KeyValue(line.Text, name, value)) {
      value = Unquote(value);
      if (value.size() > static_cast<size_t>(kProfileValueLength))
        value.resize(kProfileValueLength);
      visit(section, name, value);
    }
  });
}

bool ParseProfileInteger(std::string text, int& result) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Only an unsigned "0x" prefix is rewritten; a signed hexadecimal number puts the sign before
    // "$", as in "-$1F".
    text = "$" + text.substr(2);
  }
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
    // 0x80000000 is let through so that "-2147483648" can become INT_MIN; the positive
    // "2147483648" is then rejected by the range check. Stopping early also keeps long input from
    // overflowing value.
    if (value > 0x80000000LL) return false;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return false;
  result = static_cast<int>(value);
  return true;
}

void SetProfileValue(TProfileText& text, const std::string& section, const std::string& key,
                     const std::string& value) {
  std::vector<TProfileLine>& lines = text.Lines;
  const std::string ending = DominantEnding(lines);
  // A last line without a line end gets one before anything follows it.
  if (!lines.empty() && lines.back().Ending.empty()) lines.back().Ending = ending;

  const std::string entry = key + "=" + value;
  const TSectionSpan span = FindSection(lines, section);
  if (span.Header < 0) {
    lines.push_back(NewLine("[" + section + "]", ending));
    lines.push_back(NewLine(entry, ending));
    return;
  }
  const int index = FindKey(lines, span, key);
  if (index >= 0) {
    // The whole line is replaced, so the key's spelling and spacing as the caller gave them
    // replace the file's.
    lines[index].Text = entry;
    lines[index].Changed = true;
    return;
  }
  // After the section's last non-blank line, so blank separators stay below.
  int insertAt = span.End;
  while (insertAt > span.Header + 1 && Trim(lines[insertAt - 1].Text).empty()) --insertAt;
  lines.insert(lines.begin() + insertAt, NewLine(entry, ending));
}

}  // namespace zerant
