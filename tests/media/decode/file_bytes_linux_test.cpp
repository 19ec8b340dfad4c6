// The file reader and what only Linux has: FIFOs, devices, the kernel's
// files of no reported size (not built for Windows: tests/CMakeLists.txt).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "media/decode/file_bytes.h"
#include "media/errors.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

std::string ErrorOf(const std::string& path, TFileKind kind) {
  try {
    ReadFileBytes(path, kind);
  } catch (const EFOpenError& error) {
    return error.what();
  }
  return "no error";
}

// A FIFO would block the opening (or the reading) for ever; a device never
// ends. Each is named and refused at once.
TEST(FileBytes, OtherKindsOfFileAreRefusedWithoutBlocking) {
  TempFolder folder;
  const std::string fifo = folder.Path() + "Options.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf(fifo, TFileKind::Profile),
            "Cannot open file " + fifo + " (not a regular file)");

  const std::string zero = folder.Path() + "Click.wav";
  std::filesystem::create_symlink("/dev/zero", zero);
  EXPECT_EQ(ErrorOf(zero, TFileKind::Sound), "Cannot open file " + zero + " (not a regular file)");
}

// The kernel's page map is a regular file that reports no size at all and
// holds gigabytes: the limit is kept while reading, not taken from the size.
TEST(FileBytes, TheLimitHoldsWhileReadingWhateverTheReportedSize) {
  const std::string path = "/proc/self/pagemap";
  struct stat info;
  const int probe = ::open(path.c_str(), O_RDONLY);
  if (probe < 0 || ::stat(path.c_str(), &info) != 0 || info.st_size != 0) {
    if (probe >= 0) ::close(probe);
    GTEST_SKIP() << "no readable page map here";
  }
  ::close(probe);
  EXPECT_EQ(ErrorOf(path, TFileKind::Text),
            "Cannot open file " + path + " (larger than 1 MB, the limit for its kind of file)");
}

}  // namespace
}  // namespace zerant
