// The profile cache and files that are no files, as only Linux has them: a
// FIFO and a link to a device named like a profile file read as defaults with
// one message, never a hang (not built for Windows: tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "content/profile_cache.h"
#include "content/profile_file.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

TEST(ProfileCacheLinux, AFifoOrADeviceReadsAsDefaultsWithOneMessage) {
  for (const bool fifo : {true, false}) {
    testing::TempFolder folder;
    const std::string path = folder.Path() + "Options.ini";
    if (fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", path);
    }
    TProfileCache cache;
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 50; ++frame) {
      EXPECT_EQ(TIniFile(path, &cache).ReadInteger("GRAFIKA", "hloubka", 24), 24);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zerant: Cannot open file " + path +
                  " (not a regular file); its values are read as defaults\n")
        << (fifo ? "a FIFO" : "a link to /dev/zero");
  }
}

}  // namespace
}  // namespace zerant
