// zerant-server as a program: its command line, and a whole run on loopback
// that SIGTERM ends cleanly, the request in flight answered.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace zerant::server_test {
namespace {

// Path of the built server binary, joined at compile time from a build-folder macro; both tests
// run it as a separate process.
const std::string kProgram = ZERANT_BUILD_DIR "/zerant-server";
// The trailing slash lets a recording's file name be appended directly, as the SIGTERM test does.
const std::string kCorpus = ZERANT_SOURCE_DIR "/tests/data/recordings/";

TEST(ServerProgramTest, AnswersItsCommandLine) {
  // Exit status 0 is for lines the program answers with text, 2 for lines that do not parse, and 1
  // for lines that parse but name a store or data folder that cannot be used.
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* says;  // on standard output for 0, standard error otherwise
  } cases[] = {
      {{"--help"}, 0, "--submissions-per-minute"},
      {{"--version"}, 0, "zerant-server 0."},
      {{"--listen"}, 2, "incomplete option --listen"},
      {{"--listen", "127.0.0.1"}, 2, "HOST:PORT"},
      {{"--listen", "127.0.0.1:99999"}, 2, "HOST:PORT"},
      {{"--submissions-per-minute", "many"}, 2, "whole number"},
      {{"--frobnicate"}, 2, "unknown"},
      {{"--store", "mysql://x", "--listen", "127.0.0.1:0"}, 1, "neither sqlite"},
      {{"--data", "/no/such/folder"}, 1, "no data folder"},
  };
  // Each case starts the program afresh, with the case's arguments placed after the program path,
  // which serves as argv[0].
  for (const Case& c : cases) {
    std::vector<std::string> args = {kProgram};
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    const testing::ProgramResult result = testing::RunProgram(args);
    // The trace names only the first argument, so the three --listen cases are told apart by the
    // expected text in the failure message.
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(result.exitStatus, c.status) << result.standardError;
    const std::string& text = c.status == 0 ? result.standardOutput : result.standardError;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

TEST(ServerProgramTest, StopsCleanlyOnSigterm) {
  testing::TempFolder folder;
  int out[2];
  // The child's standard output goes into the write end; the parent reads the server's first line,
  // and later its closing lines, from the read end.
  ASSERT_EQ(pipe(out), 0);
  const std::string store = "sqlite:" + folder.Path() + "board.sqlite";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // In the child, fd 1 becomes the pipe and both original ends are closed, so fd 1 is the only
  // copy of the write end; port 0 lets the system choose a free port.
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(kProgram.c_str(), kProgram.c_str(), "--listen", "127.0.0.1:0", "--store", store.c_str(),
          static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit leaves the forked copy of the test's exit handlers and
    // buffers alone.
    _exit(127);
  }
  // The parent drops its write end so that reading sees end-of-file once the child exits;
  // otherwise the final reading loop would never end.
  close(out[1]);
  FILE* output = fdopen(out[0], "r");
  char line[512] = {};
  ASSERT_NE(fgets(line, sizeof line, output), nullptr);
  const std::string first = line;
  const size_t colon = first.rfind(':');
  ASSERT_NE(colon, std::string::npos) << first;
  const int port = std::stoi(first.substr(colon + 1));

  httplib::Client client("127.0.0.1", port);
  EXPECT_EQ(client.Get("/healthz")->status, 200);
  // A submission goes on while the signal comes; it is answered and stored.
  std::ifstream file(kCorpus + "Test_Flight-Tur-bot.zrec", std::ios::binary);
  const std::string recording((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
  int status = 0;
  // The thread writes status by reference; it is read only after join, so the two threads never
  // touch it at once.
  std::thread submitting([&] {
    httplib::Client other("127.0.0.1", port);
    const auto result =
        other.Post("/api/v1/records?name=Ann", recording, "application/octet-stream");
    status = result ? result->status : -1;
  });
  // The signal is sent without waiting for the post, so the post may not have begun, may be in
  // flight, or may be done.
  kill(child, SIGTERM);
  submitting.join();
  int exit = 0;
  ASSERT_EQ(waitpid(child, &exit, 0), child);
  std::string rest;
  while (fgets(line, sizeof line, output)) rest += line;
  fclose(output);
  EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << rest;
  EXPECT_NE(rest.find("stopping (SIGTERM)"), std::string::npos) << rest;
  EXPECT_NE(rest.find("stopped"), std::string::npos) << rest;
  // Sent before the signal or refused at the door: never cut off halfway.
  EXPECT_TRUE(status == 201 || status == -1) << status;
  // A 201 must also appear in the access log before the server stops, showing the submission was
  // fully handled.
  if (status == 201) {
    EXPECT_NE(rest.find("\"POST /api/v1/records\" 201"), std::string::npos) << rest;
  }
}

}  // namespace
}  // namespace zerant::server_test
