// Runs zerant-replay on a script and reads back what it wrote.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zerant::testing {

struct ReplayResult {
  int exitStatus = -1;
  std::string standardOutput;
  std::string standardError;
};

// Runs ZERANT_BUILD_DIR/zerant-replay with the given arguments and the
// script (written to a file it is given).
ReplayResult RunReplay(const std::vector<std::string>& arguments, const std::string& script);

nlohmann::json ReadJson(const std::string& path);

}  // namespace zerant::testing
