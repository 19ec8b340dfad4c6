#include "support/replay_runner.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace zerant::testing {

namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

ReplayResult RunReplay(const std::vector<std::string>& arguments, const std::string& script) {
  TempFolder io;
  const std::string scriptPath = io.Write("script.txt", script);
  std::string command = Quote(std::string(ZERANT_BUILD_DIR) + "/zerant-replay");
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  command += " - < " + Quote(scriptPath) + " > " + Quote(io.Path() + "stdout.txt") + " 2> " +
             Quote(io.Path() + "stderr.txt");
  const int status = std::system(command.c_str());
  ReplayResult result;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.standardOutput = io.Read("stdout.txt");
  result.standardError = io.Read("stderr.txt");
  return result;
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

}  // namespace zerant::testing
