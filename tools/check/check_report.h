// What zerant-check found: one problem a line, "FILE:LINE: KEY: what is
// wrong", the line left out for what concerns a whole file (a picture, a
// missing file) and the key for what concerns a whole line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zerant::check {

struct TProblem {
  std::string File;  // relative to the data folder checked, '/' between folders
  int Line = 0;      // 1-based line of a text file; 0: the whole file
  std::string Key;   // "[SECTION] key", or what part of the file ("picture", "text"); may be empty
  std::string Text;  // what is wrong, and what the game does about it
};

// What was checked, for the closing summary.
struct TCheckCounts {
  int Missions = 0;
  int Ships = 0;
  int Pictures = 0;
  int Sounds = 0;
  int Languages = 0;
};

class TCheckReport {
 public:
  void Add(std::string file, std::string key, std::string text);
  void Add(std::string file, int line, std::string key, std::string text);
  bool Empty() const { return problems_.empty(); }
  const std::vector<TProblem>& Problems() const { return problems_; }
  TCheckCounts& Counts() { return counts_; }

  // Every problem in the order found, one a line.
  void Print(std::ostream& out) const;
  // "checked 6 missions, 3 ships, 45 pictures, 12 sounds, 2 languages: no
  // problems" (or "...: 3 problems").
  std::string Summary() const;

 private:
  std::vector<TProblem> problems_;
  TCheckCounts counts_;
};

}  // namespace zerant::check
