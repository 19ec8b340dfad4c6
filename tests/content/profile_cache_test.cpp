// Profile files are parsed once and read again only when they change; files
// that cannot be read give the defaults and one message, never a hang.
#include "content/profile_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/files/fs_path.h"
#include "content/profile_file.h"
#include "support/system.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

void SetModified(const std::string& path, int64_t seconds, long nanoseconds) {
  testing::SetModifiedTime(path, seconds, nanoseconds);
}

TEST(ProfileCache, AnUnchangedFileIsParsedOnce) {
  TempFolder folder;
  const std::string path = folder.Write("a.shi", "[INFORMACE_O_LODI]\novladatelnost=7\n");
  TProfileCache cache;
  for (int frame = 0; frame < 100; ++frame) {
    const TIniFile ship(path, &cache);
    ASSERT_EQ(ship.ReadInteger("INFORMACE_O_LODI", "ovladatelnost", 4), 7);
    ASSERT_EQ(ship.ReadString("INFORMACE_O_LODI", "jmeno_lodi", "x.bmp"), "x.bmp");
  }
  EXPECT_EQ(cache.Parses(), 1);
}

// Same size each time, so only the time stamps or the inode tell.
TEST(ProfileCache, AChangedFileIsReadAgain) {
  TempFolder folder;
  const std::string path = folder.Write("a.ini", "[A]\nk=1\n");
  SetModified(path, 1000000000, 100);
  TProfileCache cache;
  const TIniFile file(path, &cache);
  EXPECT_EQ(file.ReadInteger("A", "k", 0), 1);

  folder.Write("a.ini", "[A]\nk=2\n");
  SetModified(path, 1000000000, 200);  // only the nanoseconds differ
  EXPECT_EQ(file.ReadInteger("A", "k", 0), 2);

  // Another file renamed over it, with the same size and time stamps.
  const std::string other = folder.Write("b.ini", "[A]\nk=3\n");
  SetModified(other, 1000000000, 200);
  std::filesystem::rename(FsPath(other), FsPath(path));
  EXPECT_EQ(file.ReadInteger("A", "k", 0), 3);

  std::filesystem::remove(FsPath(path));
  EXPECT_EQ(file.ReadInteger("A", "k", 0), 0);
  EXPECT_EQ(cache.Parses(), 3);
}

TEST(ProfileCache, TheGamesOwnWriteIsSeenAtOnce) {
  TempFolder folder;
  TProfileCache cache;
  TIniFile save(folder.Write("Save.ini", "[ULOZENI]\nmise=1\n"), &cache);
  for (int mission = 2; mission <= 5; ++mission) {
    save.WriteInteger("ULOZENI", "mise", mission);
    EXPECT_EQ(save.ReadInteger("ULOZENI", "mise", 0), mission);
  }
}

struct RefusedCase {
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;
};

class ProfileCacheRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Read on every frame, named once: defaults and a single line on stderr (the
// FIFOs and devices of Linux: profile_cache_linux_test.cpp).
TEST_P(ProfileCacheRefusedTest, ReadsAsDefaultsWithOneMessage) {
  const RefusedCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.Path() + "Options.ini";
  c.make(path);
  TProfileCache cache;
  ::testing::internal::CaptureStderr();
  for (int frame = 0; frame < 50; ++frame) {
    EXPECT_EQ(TIniFile(path, &cache).ReadInteger("GRAFIKA", "hloubka", 24), 24);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "zerant: Cannot open file " + path + " (" + c.reason +
                      "); its values are read as defaults\n");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ProfileCacheRefusedTest,
    ::testing::Values(RefusedCase{"over_one_megabyte",
                                  [](const std::string& p) {
                                    // Five hundred thousand comment lines, then the key.
                                    std::string text = "[GRAFIKA]\n";
                                    while (text.size() <= (1u << 20)) text += ";\n";
                                    text += "hloubka=16\n";
                                    std::ofstream(FsPath(p), std::ios::binary) << text;
                                  },
                                  "larger than 1 MB, the limit for its kind of file"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A file the game cannot read is never replaced by one holding just the new key.
TEST(ProfileCache, AFileThatCannotBeReadIsNotOverwritten) {
  TempFolder folder;
  std::string text = "[GRAFIKA]\n";
  while (text.size() <= (1u << 20)) text += ";\n";
  const std::string path = folder.Write("Player.ini", text);
  TIniFile file(path);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(file.WriteString("ZVUK", "mute", "1"), std::exception);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(folder.Read("Player.ini"), text);
}

}  // namespace
}  // namespace zerant
