// What zerant-check found: one problem a line, "FILE: KEY: what is wrong".
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zerant::check {

struct TProblem {
  std::string File;  // relative to the data folder checked, '/' between folders
  std::string Key;   // "[SECTION] key", or what part of the file ("picture", "line 3")
  std::string Text;  // what is wrong, and what the game does about it
};

class TCheckReport {
 public:
  void Add(std::string file, std::string key, std::string text);
  bool Empty() const { return problems_.empty(); }
  const std::vector<TProblem>& Problems() const { return problems_; }
  // Every problem in the order found, one a line.
  void Print(std::ostream& out) const;

 private:
  std::vector<TProblem> problems_;
};

}  // namespace zerant::check
