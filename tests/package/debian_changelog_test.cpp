// The Debian changelog the build writes from CHANGELOG.md: one entry per
// release, newest first, items wrapped within 80 columns, dated in Debian's
// way; and the build stops when the newest release is not the project's
// version.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::ProgramResult;
using testing::RunProgram;
using testing::TempFolder;

ProgramResult Convert(const TempFolder& folder, const std::string& changelog,
                      const std::string& version) {
  return RunProgram({ZERANT_CMAKE_COMMAND, "-DCHANGELOG=" + folder.Write("CHANGELOG.md", changelog),
                     "-DOUTPUT=" + folder.Path() + "changelog", "-DPACKAGE=zerant",
                     "-DVERSION=" + version, "-DMAINTAINER=Jane Doe <jane@example.net>", "-P",
                     std::string(ZERANT_SOURCE_DIR) + "/cmake/DebianChangelog.cmake"});
}

// The input holds a heading and text before the first release, an item with a code span, and an
// item whose text carries on over an indented line. All of these must come out as shown below.
TEST(DebianChangelog, OneEntryPerReleaseNewestFirst) {
  TempFolder folder;
  // The version argument matches the newest heading (0.2), so the script is expected to succeed.
  const ProgramResult result = Convert(folder,
                                       "# Changes\n"
                                       "\n"
                                       "Text before the first release is left out.\n"
                                       "\n"
                                       "## 0.2 (2027-03-01)\n"
                                       "\n"
                                       "- `zerant-check` names the line; and the key meant.\n"
                                       "- A long item that goes on over an indented line and is\n"
                                       "  wrapped again where Debian wants it, under its first "
                                       "word, never past eighty columns.\n"
                                       "\n"
                                       "## 0.1 (2026-12-12)\n"
                                       "\n"
                                       "- First release.\n",
                                       "0.2");
  // ASSERT rather than EXPECT: when the script fails there is no output file worth reading, and
  // standard error tells why.
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  // The backticks and the preamble are gone. The long item is rejoined and wrapped again: "  * A
  // long item … wrapped again where" is 77 columns, and adding " Debian" would make 84, so the
  // break falls there. The next line is indented four spaces, under the item's first word. Each
  // date becomes midnight UTC with its weekday, and two spaces separate the maintainer from it.
  EXPECT_EQ(folder.Read("changelog"),
            "zerant (0.2) unstable; urgency=medium\n"
            "\n"
            "  * zerant-check names the line; and the key meant.\n"
            "  * A long item that goes on over an indented line and is wrapped again where\n"
            "    Debian wants it, under its first word, never past eighty columns.\n"
            "\n"
            " -- Jane Doe <jane@example.net>  Mon, 01 Mar 2027 00:00:00 +0000\n"
            "\n"
            "zerant (0.1) unstable; urgency=medium\n"
            "\n"
            "  * First release.\n"
            "\n"
            " -- Jane Doe <jane@example.net>  Sat, 12 Dec 2026 00:00:00 +0000\n");
}

// The newest heading is 0.1 while the project is 0.2. The script must fail, and its message must
// name the heading to add.
TEST(DebianChangelog, TheNewestReleaseMustBeTheProjectVersion) {
  TempFolder folder;
  const ProgramResult result = Convert(folder, "## 0.1 (2026-12-12)\n\n- First release.\n", "0.2");
  EXPECT_NE(result.exitStatus, 0);
  // Only this part of standard error is matched, so other wording around it may change.
  EXPECT_NE(result.standardError.find("add a release heading \"## 0.2 (YYYY-MM-DD)\""),
            std::string::npos)
      << result.standardError;
}

}  // namespace
}  // namespace zerant
