/*
 * Reads a profile file into a flat list of entries, one for each line that is neither blank nor a
 * comment, each marked as a section header, a key inside a section, a key before any section, or a
 * line of neither form. The lookups walk that list as the game reads: only a section's first copy
 * counts, and within it the first copy of a key. CheckProfileLayout walks the same list in file
 * order against the known sections and keys, then asks the lookups for each required key.
 * ClosestName gives the "did you mean" hint for any unknown name.
 */
#include "tools/check/profile_layout.h"

#include <algorithm>
#include <set>

#include "base/files/file_search.h"
#include "content/profile_text.h"
#include "media/decode/file_bytes.h"
#include "tools/check/check_common.h"

namespace zerant::check {

namespace {

// Only spaces and tabs are stripped; a line holding nothing else gives "".
std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Names match without regard to ASCII letter case; null when no known section matches.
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

// Edits (a letter added, dropped, changed, or two side by side swapped)
// that turn one name into the other.
size_t EditDistance(const std::string& a, const std::string& b) {
  // d[i][j] holds the edits that turn the first i letters of a into the first j of b; row and
  // column 0 are the cost of adding or dropping every letter. Example: "akceleracee" against
  // "akcelerace" ends at 1, one letter dropped.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two neighbouring letters swapped count as one edit, not two: "ab" against "ba" gives 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// before and after wrap the suggested name (brackets for a section); with nothing close enough the
// message carries no hint at all.
std::string Suggestion(const std::string& name, const std::vector<const char*>& known,
                       const char* before, const char* after) {
  const std::string closest = ClosestName(name, known);
  if (closest.empty()) return "";
  return std::string(" (did you mean ") + before + closest + after + "?)";
}

std::vector<const char*> SectionNames(const std::vector<TKnownSection>& known) {
  std::vector<const char*> names;
  for (const TKnownSection& section : known) names.push_back(section.Name);
  return names;
}

}  // namespace

// When the read fails, readable_ stays false and entries_ empty, so every lookup returns 0 and
// CheckProfileLayout reports nothing for the file.
TProfileIndex::TProfileIndex(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path, TFileKind::Profile);
  } catch (const std::exception&) {
    return;  // reported with the text files
  }
  readable_ = true;
  // Decoded as the game decodes it: a byte-order mark, UTF-16, any line end.
  const TProfileText profile =
      DecodeProfile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::string section;
  bool inSection = false;
  // number counts every decoded line, blank and comment lines too, so each entry's Line is the
  // line an editor shows.
  int number = 0;
  for (const TProfileLine& line : profile.Lines) {
    ++number;
    const std::string text = Trim(line.Text);
    if (text.empty() || text[0] == ';') continue;
    if (text[0] == '[') {
      const size_t close = text.find(']');
      // A header without ']' still opens a section named by the rest of the line: "[ LOD" gives
      // "LOD".
      section = Trim(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      inSection = true;
      entries_.push_back({number, TKind::Section, section, "", text});
      continue;
    }
    const size_t equals = text.find('=');
    // No '=' or nothing before it leaves the key empty, so "=5" or a stray word is filed as a line
    // of neither form.
    const std::string key = equals == std::string::npos ? "" : Trim(text.substr(0, equals));
    if (key.empty()) {
      entries_.push_back({number, TKind::NoProfileLine, section, "", text});
    } else if (!inSection) {
      entries_.push_back({number, TKind::KeyBeforeSection, "", key, text});
    } else {
      entries_.push_back({number, TKind::Key, section, key, text});
    }
  }
}

// Lines start at 1, so 0 can stand for "no such section".
int TProfileIndex::SectionLine(const std::string& section) const {
  for (const TEntry& entry : entries_)
    if (entry.Kind == TKind::Section && SameTextAscii(entry.Section, section)) return entry.Line;
  return 0;
}

int TProfileIndex::KeyLine(const std::string& section, const std::string& key) const {
  const int first = SectionLine(section);
  if (first == 0) return 0;
  for (const TEntry& entry : entries_) {
    // Entries are in line order: everything up to the first header is skipped, and the next header
    // of any name ends the search, which keeps it inside the first copy.
    if (entry.Line <= first) continue;
    if (entry.Kind == TKind::Section) break;  // the game reads the first copy only
    if (entry.Kind == TKind::Key && SameTextAscii(entry.Key, key)) return entry.Line;
  }
  return 0;
}

int TProfileIndex::LineOf(const std::string& section, const std::string& key) const {
  const int line = KeyLine(section, key);
  return line != 0 ? line : SectionLine(section);
}

bool TProfileIndex::Has(const std::string& section, const std::string& key) const {
  return KeyLine(section, key) != 0;
}

std::string ClosestName(const std::string& name, const std::vector<const char*>& known) {
  const std::string wanted = LowerAscii(name);
  // A number written with leading zeros ("01") means the key without them.
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!wanted.empty() && std::all_of(wanted.begin(), wanted.end(), digit)) {
    // digits is the index of the first non-zero digit, capped at the last index so "000" still
    // leaves "0"; "01" leaves "1".
    const size_t digits = std::min(wanted.find_first_not_of('0'), wanted.size() - 1);
    for (const char* candidate : known)
      if (wanted.substr(digits) == candidate) return candidate;
  }
  std::string best;
  size_t bestDistance = std::string::npos;
  // A later candidate at the best distance marks a tie; a strictly closer one clears it, so only a
  // single nearest name survives.
  bool tie = false;
  for (const char* candidate : known) {
    const size_t distance = EditDistance(wanted, LowerAscii(candidate));
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
      tie = false;
    } else if (distance == bestDistance) {
      tie = true;
    }
  }
  // One slip in a short name, two in a long one; never a name that would
  // have to be rewritten whole.
  const size_t allowed = best.size() >= 6 ? 2 : 1;
  // A distance as large as the name means every letter would change: "x" against "y" is 1 edit for
  // 1 letter and gives "". An empty list leaves bestDistance at npos and also gives "".
  if (tie || bestDistance > allowed || bestDistance >= wanted.size()) return "";
  return best;
}

void CheckProfileLayout(const TProfileIndex& profile, const std::string& file,
                        const std::vector<TKnownSection>& known, TCheckReport& report,
                        const std::vector<TRequiredKey>& required) {
  using TKind = TProfileIndex::TKind;
  if (!profile.Readable()) return;  // reported with the text files
  std::set<std::string> sectionsSeen;
  std::set<std::string> keysSeen;
  const TKnownSection* section = nullptr;
  bool ignoredSection = false;  // unknown, or a second copy: reported once, at its header
  // Entries come in file order, so each key is judged against the header last seen above it.
  for (const TProfileIndex::TEntry& entry : profile.Entries()) {
    switch (entry.Kind) {
      case TKind::Section: {
        // Each header starts a fresh set, so the same key in two different sections is no repeat.
        keysSeen.clear();
        section = FindSection(known, entry.Section);
        // Names are stored lower-cased, so "[Lod]" after "[LOD]" counts as a second copy.
        const bool again = !sectionsSeen.insert(LowerAscii(entry.Section)).second;
        ignoredSection = section == nullptr || again;
        const std::string name = "[" + ShownText(entry.Section) + "]";
        if (section == nullptr) {
          report.Add(file, entry.Line, name,
                     "unknown section" + Suggestion(entry.Section, SectionNames(known), "[", "]") +
                         "; the game ignores it and its keys");
        } else if (again) {
          report.Add(file, entry.Line, name,
                     "the section again; the game reads only its first copy");
        }
        break;
      }
      case TKind::NoProfileLine:
        report.Add(
            file, entry.Line, "",
            Quoted(entry.Text) + " is no [SECTION], key=value or ; comment; the game ignores it");
        break;
      case TKind::KeyBeforeSection:
        report.Add(file, entry.Line, "",
                   ShownText(entry.Key) + " stands before any [SECTION]; the game ignores it");
        break;
      case TKind::Key: {
        // Keys under an unknown or repeated section are skipped; the message at its header covers
        // them.
        if (ignoredSection) break;
        const std::string name = KeyName(ShownText(entry.Section), ShownText(entry.Key));
        // An unknown key never enters keysSeen, so each repeat of a misspelling is reported as
        // unknown again.
        if (!KnownKey(*section, entry.Key)) {
          report.Add(file, entry.Line, name,
                     "unknown key" + Suggestion(entry.Key, section->Keys, "", "") +
                         "; the game ignores it");
        } else if (!keysSeen.insert(LowerAscii(entry.Key)).second) {
          report.Add(file, entry.Line, name, "the key again; the game reads only the first");
        }
        break;
      }
    }
  }
  // Has applies the game's first-copy rule, so a required key found only in a section's second
  // copy is reported missing.
  for (const TRequiredKey& key : required) {
    if (profile.Has(key.Section, key.Key)) continue;
    const int line = profile.SectionLine(key.Section);
    report.Add(
        file, line, KeyName(key.Section, key.Key),
        std::string("missing") +
            (line == 0 ? std::string(" (the file has no [") + key.Section + "] section)" : "") +
            "; the game " + key.GameDoes);
  }
}

}  // namespace zerant::check
