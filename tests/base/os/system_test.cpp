// The operating-system seam, as every system's side must behave: entries,
// whole-file reads and replacements, folders with names beyond ASCII.
#include "base/os/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

// Bytes a text-mode read or write would change: line ends, Ctrl+Z (where
// the C library of Windows stops reading a text file) and a NUL.
const std::string kBinaryBytes(
    "a\r\nb\nc\x1A"
    "d\0e\xFF",
    11);
// "Jiří" and a Czech file name, in UTF-8.
const std::string kJiri = "Ji\xC5\x99\xC3\xAD";
const std::string kCzechName = "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88.ini";

// Reads the whole file through the seam with a 1 MiB limit (1 << 20 = 1,048,576 bytes). A failed
// read is only a non-fatal expectation, so the test goes on and compares whatever bytes came back.
std::string ReadBack(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(os::ReadRegularFile(path, 1 << 20, bytes), os::TReadResult::Read) << path;
  return std::string(bytes.begin(), bytes.end());
}

// The tests make no assumption about the order FolderEntries lists names in, so listings are
// compared sorted. Byte order puts "Sub" before "a.ini" because ASCII capitals come first.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OsEntries, KindsSizesAndIdentities) {
  TempFolder folder;
  const std::string file = folder.Write("one.ini", "12345");
  const std::string other = folder.Write("two.ini", "12345");
  const os::TEntryInfo info = os::Look(file);
  EXPECT_EQ(info.Kind, os::TEntryKind::File);
  EXPECT_EQ(info.Size, 5);
  // Id tells files apart, not contents: two files with the same five bytes get different ids, and
  // one file looked at twice gets the same id.
  EXPECT_EQ(os::Look(file).Id, info.Id) << "the same file looked at twice";
  EXPECT_NE(os::Look(other).Id, info.Id) << "two files";
  EXPECT_GT(info.Modified, 0);
  EXPECT_EQ(os::LookAtEntry(file).Kind, os::TEntryKind::File);
  EXPECT_EQ(os::Look(folder.Path()).Kind, os::TEntryKind::Folder);
  EXPECT_EQ(os::Look(folder.Path() + "none.ini").Kind, os::TEntryKind::Missing);
  // A path under a missing folder is reported Missing, the same as a missing file, not as an
  // error.
  EXPECT_EQ(os::Look(folder.Path() + "none/deeper.ini").Kind, os::TEntryKind::Missing);
  EXPECT_FALSE(os::Look(folder.Path() + "none.ini").Exists());
}

TEST(OsEntries, FolderEntriesRenameAndAbsolutePaths) {
  TempFolder folder;
  folder.Write("a.ini", "a");
  folder.MakeFolder("Sub");
  EXPECT_EQ(Sorted(os::FolderEntries(folder.Path())), (std::vector<std::string>{"Sub", "a.ini"}));
  EXPECT_TRUE(os::FolderEntries(folder.Path() + "none/").empty());

  std::string reason;
  folder.Write("b.ini", "b");
  // The rename overwrites the existing b.ini. The second rename fails because a.ini is gone by
  // then, and it must say why in reason.
  ASSERT_TRUE(os::RenameEntry(folder.Path() + "a.ini", folder.Path() + "b.ini", reason)) << reason;
  EXPECT_EQ(folder.Read("b.ini"), "a") << "the rename replaces what had the name";
  EXPECT_FALSE(os::RenameEntry(folder.Path() + "a.ini", folder.Path() + "c.ini", reason));
  EXPECT_FALSE(reason.empty());

  EXPECT_TRUE(os::IsAbsolutePath(folder.Path()));
  EXPECT_FALSE(os::IsAbsolutePath("DATA/Options.ini"));
  EXPECT_FALSE(os::IsAbsolutePath(""));
  // The ".." is resolved away, and the separator comes back as '/' on every system.
  const std::string absolute = os::AbsolutePath(folder.Path() + "Sub/../a.ini");
  EXPECT_EQ(absolute, folder.Path() + "a.ini");
  EXPECT_EQ(absolute.find('\\'), std::string::npos) << "paths come back with '/'";
}

TEST(OsFiles, ReadingIsBinaryAndKnowsWhatIsNoFile) {
  TempFolder folder;
  const std::string file = folder.Write("bytes.bin", kBinaryBytes);
  EXPECT_EQ(ReadBack(file), kBinaryBytes);
  std::vector<uint8_t> bytes;
  // kBinaryBytes is 11 bytes, so a limit of 5 gives TooLarge. A folder and a missing path are told
  // apart (Folder and Failed), and an empty file is a successful read of nothing.
  EXPECT_EQ(os::ReadRegularFile(file, 5, bytes), os::TReadResult::TooLarge);
  EXPECT_EQ(os::ReadRegularFile(folder.Path(), 100, bytes), os::TReadResult::Folder);
  EXPECT_EQ(os::ReadRegularFile(folder.Path() + "none", 100, bytes), os::TReadResult::Failed);
  EXPECT_EQ(os::ReadRegularFile(folder.Write("empty", ""), 100, bytes), os::TReadResult::Read);
  EXPECT_TRUE(bytes.empty());
}

TEST(OsFiles, ReplacementWritesEveryByteAndLeavesNoTemporary) {
  TempFolder folder;
  const std::string target = folder.Path() + "Save.ini";
  std::string reason;
  ASSERT_TRUE(os::ReplaceThroughTemporary(target, ".Save.ini.zerant-", "first", reason)) << reason;
  EXPECT_EQ(ReadBack(target), "first");
  ASSERT_TRUE(os::ReplaceThroughTemporary(target, ".Save.ini.zerant-", kBinaryBytes, reason))
      << reason;
  EXPECT_EQ(ReadBack(target), kBinaryBytes);
  // Only the target is listed, so no temporary with the given prefix is left after either write.
  // The second write uses kBinaryBytes to show that nothing is translated as text.
  EXPECT_EQ(os::FolderEntries(folder.Path()), std::vector<std::string>{"Save.ini"});

  // Into a folder that is not there: a reason, and nothing made.
  EXPECT_FALSE(os::ReplaceThroughTemporary(folder.Path() + "none/Save.ini", ".Save.ini.zerant-",
                                           "x", reason));
  EXPECT_FALSE(reason.empty());
}

TEST(OsFiles, AStaleTemporaryIsRemovedAndNothingElse) {
  TempFolder folder;
  const std::string stale = folder.Write(".Save.ini.zerant-abc123", "left by a killed write");
  // A file named like a temporary and not held open is deleted; a folder with such a name is left,
  // even though the name matches.
  os::RemoveUnheldTemporary(stale);
  EXPECT_EQ(os::Look(stale).Kind, os::TEntryKind::Missing);
  const std::string sub = folder.MakeFolder(".Save.ini.zerant-folder");
  os::RemoveUnheldTemporary(sub);
  EXPECT_EQ(os::Look(sub).Kind, os::TEntryKind::Folder) << "a folder is never taken";
}

// A player whose name is not ASCII ("C:\Users\Jiří", "/home/jiří") keeps
// every file of the game working: names go through UTF-8 untouched.
TEST(OsFiles, NamesBeyondAsciiWorkEverywhere) {
  TempFolder base;
  const std::string folder = base.MakeFolder(kJiri);
  const std::string target = folder + kCzechName;
  std::string reason;
  // The temporary's prefix carries the non-ASCII name too, so it must survive the same conversion
  // as the target.
  ASSERT_TRUE(os::ReplaceThroughTemporary(target, "." + kCzechName + ".zerant-", "ok", reason))
      << reason;
  EXPECT_EQ(ReadBack(target), "ok");
  EXPECT_EQ(os::FolderEntries(folder), std::vector<std::string>{kCzechName});
  EXPECT_EQ(os::FolderEntries(base.Path()), std::vector<std::string>{kJiri});
  EXPECT_EQ(os::Look(target).Kind, os::TEntryKind::File);
  // An already absolute path, non-ASCII letters included, comes back byte for byte.
  EXPECT_EQ(os::AbsolutePath(target), target);
  ASSERT_TRUE(os::RenameEntry(target, folder + kJiri + ".ini", reason)) << reason;
  EXPECT_EQ(ReadBack(folder + kJiri + ".ini"), "ok");
}

TEST(OsProcess, ProgramPathLocalTimeAndEnvironment) {
  const std::string program = os::ProgramPath();
  EXPECT_TRUE(os::IsAbsolutePath(program)) << program;
  // This is the running test program's own path: it must name zerant_tests, be absolute, use '/'
  // and point at a file.
  EXPECT_NE(program.find("zerant_tests"), std::string::npos) << program;
  EXPECT_EQ(program.find('\\'), std::string::npos) << program;
  EXPECT_EQ(os::Look(program).Kind, os::TEntryKind::File);

  const os::TLocalTime now = os::LocalTimeNow();
  // These are only plausibility bounds, since the clock is real and exact values cannot be
  // checked.
  EXPECT_GE(now.Year, 2024);
  EXPECT_TRUE(now.Month >= 1 && now.Month <= 12);
  EXPECT_TRUE(now.Day >= 1 && now.Day <= 31);
  EXPECT_TRUE(now.Hour >= 0 && now.Hour <= 23);

  const os::TEnvironment environment = os::ProcessEnvironment();
  EXPECT_FALSE(environment("HOME").empty()) << "HOME, or the system's home folder";
  // An unset variable reads as an empty string.
  EXPECT_EQ(environment("ZERANT_SURELY_UNSET_VARIABLE"), "");
}

TEST(OsProcess, UserFoldersAreFullPathsEndingInASlash) {
  const os::TUserFolders folders = os::UserFolders(os::ProcessEnvironment());
  for (const std::string& folder : {folders.Data, folders.Settings, folders.Pictures,
                                    folders.Desktop, folders.Documents, folders.Downloads}) {
    // Every user folder, whatever the system, comes back absolute, ends in '/' and has no
    // backslash.
    EXPECT_TRUE(os::IsAbsolutePath(folder)) << folder;
    EXPECT_TRUE(folder.ends_with("/")) << folder;
    EXPECT_EQ(folder.find('\\'), std::string::npos) << folder;
  }
  EXPECT_EQ(os::QuitSignalReceived(), 0) << "nothing has asked this test to quit";
}

}  // namespace
}  // namespace zerant
