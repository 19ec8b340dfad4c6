// Names at the border between data files (Windows-1250) and the disk (UTF-8,
// or raw Windows-1250 bytes from an archive unpacked as it was).
#include "base/files/file_names.h"

#include <gtest/gtest.h>

#include "base/files/file_search.h"
#include "support/system.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

// "Měsíc" and "MĚSÍC" in both spellings.
const std::string kMesicUtf8 =
    "M\xC4\x9Bs\xC3\xAD"
    "c";
const std::string kMesic1250 =
    "M\xECs\xED"
    "c";
const std::string kMesicUpper1250 =
    "M\xCCS\xCD"
    "C";

TEST(FileNames, DiskNamesAreShownInWindows1250) {
  struct Case {
    std::string disk;
    std::string shown;
  };
  const Case cases[] = {
      {"A_mesic.mis", "A_mesic.mis"},
      {"A_" + kMesicUtf8 + ".mis", "A_" + kMesic1250 + ".mis"},
      {"A_" + kMesic1250 + ".mis", "A_" + kMesic1250 + ".mis"},  // already its bytes
      {"\xE6\x97\xA5.mis", "?.mis"},                             // no such letter there
  };
  for (const Case& c : cases) EXPECT_EQ(ShownName(c.disk), c.shown) << c.disk;
}

TEST(FileNames, ADataFilesNameMatchesTheDiskInEitherSpelling) {
  struct Case {
    std::string disk;
    std::string wanted;
    bool same;
  };
  const Case cases[] = {
      {"About.txt", "about.TXT", true},
      {kMesicUtf8 + ".bmp", kMesic1250 + ".bmp", true},       // from a data file
      {kMesicUtf8 + ".bmp", kMesicUpper1250 + ".BMP", true},  // accented capitals too
      {kMesicUtf8 + ".bmp", kMesicUtf8 + ".bmp", true},       // as the disk lists it
      {kMesic1250 + ".bmp", kMesic1250 + ".bmp", true},       // raw bytes on disk
      {kMesic1250 + ".bmp", kMesicUtf8 + ".bmp", true},
      {kMesicUtf8 + ".bmp", "Mesic.bmp", false},
      {"\xE6\x97\xA5.bmp", "\xE6\x9C\xAC.bmp", false},  // both would show as "?.bmp"
      {"\xE6\x97\xA5.bmp", "?.bmp", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameFileName(c.disk, c.wanted), c.same) << c.disk << " ~ " << c.wanted;
  }
}

TEST(FileNames, TheLookupFindsUtf8NamesForWindowsNames) {
  TempFolder folder;
  folder.Write("czech/" + kMesicUtf8 + ".txt", "x");
  folder.Write(kMesicUtf8 + "/Popis.TXT", "y");
  EXPECT_EQ(ResolvePathCase(folder.Path() + "czech/" + kMesic1250 + ".txt"),
            folder.Path() + "czech/" + kMesicUtf8 + ".txt");
  // The folder's name is not the disk's in any letter case until converted;
  // the file's is, where the system ignores case.
  EXPECT_EQ(
      ResolvePathCase(folder.Path() + kMesicUpper1250 + "/popis.txt"),
      folder.Path() + kMesicUtf8 + (testing::FileNamesIgnoreCase() ? "/popis.txt" : "/Popis.TXT"));
  EXPECT_EQ(ChildFolder(folder.Path(), kMesic1250), folder.Path() + kMesicUtf8 + "/");
}

TEST(FileNames, NamesBeginningWithADotAreLeftOutOfListings) {
  TempFolder folder;
  for (const char* name : {"1_intro.mis", "._1_intro.mis", ".m1.mis", ".mis", "2.mis"})
    folder.Write(name, "");
  EXPECT_EQ(SearchFolder(folder.Path(), "*.mis"),
            (std::vector<std::string>{"1_intro.mis", "2.mis"}));
  EXPECT_TRUE(IsHiddenName("._Intro.mis"));
  EXPECT_FALSE(IsHiddenName("Intro.mis"));
}

}  // namespace
}  // namespace zerant
