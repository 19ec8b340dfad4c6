// The About box reads its text files as the profile files are read: found
// whatever their letter case, with a byte-order mark (UTF-8 or UTF-16) into
// the game's Windows-1250 text, and never past the text file limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "content/about_box.h"
#include "media/errors.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

TEST(AboutBoxFiles, TextsWithAByteOrderMarkShowInTheGamesCodePage) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"windows-1250",
       "P\xF8\xEDlet\r\nM\xECs\xED"
       "c"},
      {"utf-8 with mark",
       "\xEF\xBB\xBFP\xC5\x99\xC3\xADlet\nM\xC4\x9Bs\xC3\xAD"
       "c\n"},
      {"utf-16le with mark",
       std::string("\xFF\xFEP\0\x59\x01\xED\0l\0e\0t\0\r\0M\0\x1B\x01s\0\xED\0"
                   "c\0",
                   26)},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    TAboutBox box;
    box.LoadFromFile(folder.Write("popis.txt", c.bytes));
    EXPECT_EQ(box.Lines, (std::vector<std::string>{"P\xF8\xEDlet",
                                                   "M\xECs\xED"
                                                   "c"}))
        << c.name;
  }
}

TEST(AboutBoxFiles, TheFileIsFoundWhateverItsLetterCase) {
  TempFolder folder;
  folder.Write("english/ABOUT.TXT", "upper");
  TAboutBox box;
  box.LoadFromFile(folder.Path() + "english/About.txt");
  EXPECT_EQ(box.Lines, std::vector<std::string>{"upper"});
}

TEST(AboutBoxFiles, ATextOverTheLimitIsRefusedAndTheLinesKept) {
  TempFolder folder;
  const std::string path = folder.Write("big.txt", "");
  ASSERT_EQ(::truncate(path.c_str(), (1 << 20) + 1), 0);
  TAboutBox box;
  box.Lines = {"kept"};
  EXPECT_THROW(box.LoadFromFile(path), EFOpenError);
  EXPECT_EQ(box.Lines, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace zerant
