// The one reader every game file goes through: regular files only, and never
// more than the limit of the file's kind, whatever size the file reports.
#include "media/decode/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/files/fs_path.h"
#include "media/errors.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

// Returns the EFOpenError's message, or "no error" when the read succeeds; any other exception
// passes through to fail the test.
std::string ErrorOf(const std::string& path, TFileKind kind) {
  try {
    ReadFileBytes(path, kind);
  } catch (const EFOpenError& error) {
    return error.what();
  }
  return "no error";
}

TEST(FileBytes, ReadsARegularFileWhole) {
  TempFolder folder;
  // The length 4 keeps the zero byte, so the read must not stop at it.
  const std::string path = folder.Write("a.bin", std::string("ab\0c", 4));
  EXPECT_EQ(ReadFileBytes(path, TFileKind::Profile), (std::vector<uint8_t>{'a', 'b', 0, 'c'}));
}

TEST(FileBytes, MissingFilesAndFoldersGiveTheOpenError) {
  TempFolder folder;
  EXPECT_EQ(ErrorOf(folder.Path() + "none.ini", TFileKind::Profile),
            "Cannot open file " + folder.Path() + "none.ini");
  // A folder gets the plain open message, with no reason added after the path.
  const std::string dir = folder.MakeFolder("Click.wav");
  EXPECT_EQ(ErrorOf(dir, TFileKind::Sound), "Cannot open file " + dir);
}

TEST(FileBytes, AFileOverItsKindsLimitIsRefused) {
  TempFolder folder;
  const std::string path = folder.Write("big.mis", "");
  // Growing the empty file to one byte past the Profile limit (1 MB, per the message) must be
  // refused.
  std::filesystem::resize_file(FsPath(path), FileLimit(TFileKind::Profile) + 1);
  EXPECT_EQ(ErrorOf(path, TFileKind::Profile),
            "Cannot open file " + path + " (larger than 1 MB, the limit for its kind of file)");
  // At exactly the limit the file is read whole, so the limit itself is allowed.
  std::filesystem::resize_file(FsPath(path), FileLimit(TFileKind::Profile));
  EXPECT_EQ(ReadFileBytes(path, TFileKind::Profile).size(),
            static_cast<size_t>(FileLimit(TFileKind::Profile)));
}

}  // namespace
}  // namespace zerant
