// Runs a program and collects what it printed and how it ended.
#pragma once

#include <string>
#include <vector>

namespace zerant::testing {

struct ProgramResult {
  int exitStatus = -1;  // 128 + signal when a signal ended it
  std::string standardOutput;
  std::string standardError;
};

// Runs args[0] with the given arguments. The environment is the test's own
// with the entries of setEnv ("NAME=value") set and the names in unsetEnv
// removed.
ProgramResult RunProgram(const std::vector<std::string>& args,
                         const std::vector<std::string>& setEnv = {},
                         const std::vector<std::string>& unsetEnv = {});

}  // namespace zerant::testing
