#include "tools/check/check_report.h"

#include <utility>

namespace zerant::check {

void TCheckReport::Add(std::string file, std::string key, std::string text) {
  problems_.push_back({std::move(file), std::move(key), std::move(text)});
}

void TCheckReport::Print(std::ostream& out) const {
  for (const TProblem& p : problems_) out << p.File << ": " << p.Key << ": " << p.Text << '\n';
}

}  // namespace zerant::check
