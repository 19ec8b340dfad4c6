/*
 * Checks name matching and folder lookups against real entries in a temporary folder. MatchesMask
 * compares whole names against '*' and '?' and ignores letter case. SearchFolder applies a mask to
 * every entry, folders included, and sorts the matches without regard to case. ChildFolder and
 * ResolvePathCase return the spelling on disk only where the file system tells case apart; where
 * it ignores case, or nothing is there, the name comes back as asked for.
 */
#include "base/files/file_search.h"

#include <gtest/gtest.h>

#include "support/system.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

TEST(FileSearch, MasksMatchRegardlessOfCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  // The mask must cover the whole name. '*' takes any run, even an empty one, so ".mis" matches
  // "*.mis"; '?' takes exactly one letter, so "a.bmp" fails "a?.bmp".
  const Case cases[] = {
      {"a.mis", "*.mis", true},    {"X.MIS", "*.mis", true},       {"a.mis.bak", "*.mis", false},
      {"amis", "*.mis", false},    {".mis", "*.mis", true},        {"a.shi", "*.mis", false},
      {"1_start.mis", "1*", true}, {"ab.bmp", "a?.BMP", true},     {"a.bmp", "a?.bmp", false},
      {"x.jpg", "*", true},        {"Save.ini", "save.INI", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
  }
}

TEST(FileSearch, ListsMatchesSortedWithoutRegardToCase) {
  TempFolder folder;
  for (const char* name : {"b.mis", "A.MIS", "c.Mis", "d.shi", "e.mis.txt"}) {
    folder.Write(name, "");
  }
  folder.MakeFolder("folder.mis");  // every entry counts, folders too
  // "A.MIS" sorts before "b.mis" because case is ignored; "e.mis.txt" is left out because the mask
  // must reach the end of the name.
  const std::vector<std::string> expected = {"A.MIS", "b.mis", "c.Mis", "folder.mis"};
  EXPECT_EQ(SearchFolder(folder.Path(), "*.mis"), expected);
}

TEST(FileSearch, MissingFolderIsEmpty) {
  TempFolder folder;
  EXPECT_TRUE(SearchFolder(folder.Path() + "nothing/", "*.mis").empty());
}

TEST(FileSearch, ChildFolderTakesTheSpellingOnDisk) {
  TempFolder folder;
  folder.MakeFolder("Data/SOUNDS");
  if (testing::FileNamesIgnoreCase()) {
    // The system finds the name as asked for.
    EXPECT_EQ(ChildFolder(folder.Path(), "DATA"), folder.Path() + "DATA/");
    EXPECT_EQ(ChildFolder(folder.Path() + "Data/", "Sounds"), folder.Path() + "Data/Sounds/");
  } else {
    EXPECT_EQ(ChildFolder(folder.Path(), "DATA"), folder.Path() + "Data/");
    EXPECT_EQ(ChildFolder(folder.Path() + "Data/", "Sounds"), folder.Path() + "Data/SOUNDS/");
  }
  // Nothing there: the name as asked for, so messages show where it belongs.
  EXPECT_EQ(ChildFolder(folder.Path(), "english"), folder.Path() + "english/");
}

TEST(FileSearch, ResolvesEveryComponentOfAPath) {
  TempFolder folder;
  folder.Write("Data/Campaign/SAVE.INI", "x");
  EXPECT_EQ(ResolvePathCase(folder.Path() + "DATA/campaign/Save.ini"),
            folder.Path() + (testing::FileNamesIgnoreCase() ? "DATA/campaign/Save.ini"
                                                            : "Data/Campaign/SAVE.INI"));
  EXPECT_EQ(ResolvePathCase(folder.Path() + "Data/none.ini"), folder.Path() + "Data/none.ini");
}

}  // namespace
}  // namespace zerant
