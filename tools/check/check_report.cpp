#include "tools/check/check_report.h"

#include <utility>

namespace zerant::check {

namespace {

// For example, Counted(1, "ship", "ships") gives "1 ship" and Counted(0, "ship", "ships") gives "0
// ships".
std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void TCheckReport::Add(std::string file, std::string key, std::string text) {
  Add(std::move(file), 0, std::move(key), std::move(text));
}

void TCheckReport::Add(std::string file, int line, std::string key, std::string text) {
  problems_.push_back({std::move(file), line, std::move(key), std::move(text)});
}

void TCheckReport::Print(std::ostream& out) const {
  for (const TProblem& p : problems_) {
    out << p.File;
    if (p.Line > 0) out << ':' << p.Line;
    out << ": ";
    if (!p.Key.empty()) out << p.Key << ": ";
    out << p.Text << '\n';
  }
}

std::string TCheckReport::Summary() const {
  const TCheckCounts& c = counts_;
  return "checked " + Counted(c.Missions, "mission", "missions") + ", " +
         Counted(c.Ships, "ship", "ships") + ", " + Counted(c.Pictures, "picture", "pictures") +
         ", " + Counted(c.Sounds, "sound", "sounds") + ", " +
         Counted(c.Languages, "language", "languages") + ": " +
         (problems_.empty() ? std::string("no problems")
                            : Counted(static_cast<int>(problems_.size()), "problem", "problems"));
}

}  // namespace zerant::check
