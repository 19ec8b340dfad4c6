/*
 * Runs the zerant-replay program from the build folder through RunProgram, with the script written
 * to a temporary file passed as the last argument, and copies the program's exit status and
 * output; ReadJson parses a JSON file that the program wrote.
 */
#include "support/replay_runner.h"

#include <fstream>

#include "base/files/fs_path.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace zerant::testing {

ReplayResult RunReplay(const std::vector<std::string>& arguments, const std::string& script) {
  // The script file is removed on return, after RunProgram has waited for the program to end.
  TempFolder io;
  std::vector<std::string> command = {std::string(ZERANT_BUILD_DIR) + "/zerant-replay"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  command.push_back(io.Write("script.txt", script));
  const ProgramResult run = RunProgram(command);
  ReplayResult result;
  result.exitStatus = run.exitStatus;
  result.standardOutput = run.standardOutput;
  result.standardError = run.standardError;
  return result;
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(FsPath(path));
  return nlohmann::json::parse(in);
}

}  // namespace zerant::testing
