// Standard error silenced for a while: what the libraries write straight to
// the descriptor goes nowhere, and what comes after reaches the terminal again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/os/system.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

void WriteDirectly(const std::string& text) {
  ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(StandardError, SilencedWritesGoNowhereAndTheRestArrives) {
  testing::TempFolder folder;
  const std::string file = folder.Write("stderr.txt", "");
  // Standard error into the file for the test, the real one kept aside.
  std::fflush(stderr);
  const int real = ::dup(STDERR_FILENO);
  ASSERT_GE(real, 0);
  std::FILE* captured = std::fopen(file.c_str(), "w");
  ASSERT_NE(captured, nullptr);
  ::dup2(::fileno(captured), STDERR_FILENO);

  WriteDirectly("before\n");
  const int silenced = os::SilenceStandardError();
  WriteDirectly("library chatter\n");
  std::fputs("buffered chatter\n", stderr);
  os::RestoreStandardError(silenced);
  WriteDirectly("after\n");
  os::RestoreStandardError(-1);  // nothing silenced: nothing changes
  WriteDirectly("still\n");

  std::fflush(stderr);
  ::dup2(real, STDERR_FILENO);
  ::close(real);
  std::fclose(captured);
  std::ifstream in(file);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_GE(silenced, 0);
  EXPECT_EQ(text, "before\nafter\nstill\n");
}

}  // namespace
}  // namespace zerant
