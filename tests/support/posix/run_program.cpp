// Running a program on a POSIX system: posix_spawn with its output in
// files, waitpid for how it ended.
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

// The process's current environment, read again on each run so that changes made through
// SetEnvironmentValue reach the child; it is declared here because the POSIX headers need not
// declare it.
extern char** environ;

namespace zerant::testing {

namespace {

// Reads the whole file as bytes; a file that cannot be opened leaves the stream failed and gives
// an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The part before the first '='; an entry without '=' makes find return npos, so the whole entry
// is the name.
std::string NameOf(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

// The entries of setEnv come first, then each inherited entry whose name is neither set nor unset.
// For example, setEnv {"HOME=/x"} with HOME=/root and PATH=/bin inherited gives {"HOME=/x",
// "PATH=/bin"}.
std::vector<std::string> Environment(const std::vector<std::string>& setEnv,
                                     const std::vector<std::string>& unsetEnv) {
  std::vector<std::string> env = setEnv;
  for (char** e = environ; *e; ++e) {
    const std::string name = NameOf(*e);
    bool drop = false;
    for (const std::string& entry : setEnv) drop |= NameOf(entry) == name;
    for (const std::string& unset : unsetEnv) drop |= unset == name;
    if (!drop) env.push_back(*e);
  }
  return env;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args,
                         const std::vector<std::string>& setEnv,
                         const std::vector<std::string>& unsetEnv) {
  // The output files live here and are removed when this returns, after ReadAll has taken their
  // contents.
  TempFolder output;
  const std::string out = output.Path() + "stdout";
  const std::string err = output.Path() + "stderr";
  const std::vector<std::string> env = Environment(setEnv, unsetEnv);
  std::vector<char*> argv, envp;
  // The pointers point into args and env, which outlive the spawn; the const_cast is needed only
  // because posix_spawn takes char* const arrays.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input comes from /dev/null, so a child that reads input gets end of file instead of
  // waiting.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProgramResult result;
  pid_t pid = -1;
  // posix_spawn does no PATH search, so args[0] must be a path to the program.
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // No child was started, so exitStatus stays -1.
  if (failed != 0) {
    result.standardError = "cannot start " + args[0];
    return result;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal reports 128 plus the signal, as shells do: SIGSEGV (11) gives 139.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The files are read only after waitpid, once the child has finished writing them.
  result.standardOutput = ReadAll(out);
  result.standardError = ReadAll(err);
  return result;
}

}  // namespace zerant::testing
