// The sections and keys a profile file holds, line by line, read with the
// game's rules ("[NAME]" opens a section, "key=value" sets a key, ";" starts
// a comment, spaces around names do not count, letter case neither). The
// game only ever asks for the keys it knows and takes a default for any it
// does not find, so a misspelt key, a key left out, a second copy of a
// section or a line that is none of these goes unnoticed: this finds them,
// and tells the line of every key the other checks report on.
#pragma once

#include <string>
#include <vector>

#include "tools/check/check_report.h"

namespace zerant::check {

// A profile file's lines as the game reads them. A file that cannot be read
// (reported with the text files) holds no line.
class TProfileIndex {
 public:
  enum class TKind { Section, Key, KeyBeforeSection, NoProfileLine };
  struct TEntry {
    int Line;  // 1-based
    TKind Kind;
    std::string Section;  // the section's name (for a key, the section it stands in)
    std::string Key;      // a key's name
    std::string Text;     // the line without the spaces around it
  };

  explicit TProfileIndex(const std::string& path);

  bool Readable() const { return readable_; }
  const std::vector<TEntry>& Entries() const { return entries_; }
  // The line of the first copy of the section: the one the game reads. 0
  // when the file has none.
  int SectionLine(const std::string& section) const;
  // The line of the key the game reads (the first one in that section's
  // first copy); else the section's line, where it would be added; else 0.
  int LineOf(const std::string& section, const std::string& key) const;
  // Whether the game finds the key.
  bool Has(const std::string& section, const std::string& key) const;

 private:
  int KeyLine(const std::string& section, const std::string& key) const;

  bool readable_ = false;
  std::vector<TEntry> entries_;
};

struct TKnownSection {
  const char* Name;
  std::vector<const char*> Keys;
};

// A key the game takes a default for, but which a file of its kind is
// written for: its absence is reported, with what the game does instead.
struct TRequiredKey {
  const char* Section;
  const char* Key;
  const char* GameDoes;  // "uses 100", "shows none.txt"
};

// Reports, for the file (shown as `file`), every section and key the game
// does not read (with the known name it was probably meant to be), every
// line it cannot take, and every required key it lacks.
void CheckProfileLayout(const TProfileIndex& profile, const std::string& file,
                        const std::vector<TKnownSection>& known, TCheckReport& report,
                        const std::vector<TRequiredKey>& required = {});

// The known name closest to an unknown one, when one is close enough to be
// what was meant ("akceleracee": "akcelerace"; "01": "1"); empty otherwise.
std::string ClosestName(const std::string& name, const std::vector<const char*>& known);

}  // namespace zerant::check
