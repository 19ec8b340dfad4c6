// The save file as a FIFO or a link to a device, which only Linux has (not
// built for Windows: tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "content/profile_file.h"
#include "support/menu_game.h"

namespace zerant::menutest {
namespace {

namespace fs = std::filesystem;

const char* const kSave = "DATA/Campaign/Save.ini";

int SavedProgress(const MenuGame& m) {
  return TIniFile(m.folder().Path() + kSave).ReadInteger("ULOZENI", "mise", -1);
}

// A FIFO or a link to a device named Save.ini neither blocks nor is written
// into: it reads as no progress, is kept aside, and a real save takes its place.
TEST(SaveFileTest, SomethingThatIsNotAFileIsSetAside) {
  for (const bool fifo : {true, false}) {
    GameOptions o;
    o.Prepare = [fifo](const zerant::testing::TempFolder& folder) {
      const std::string path = folder.Path() + kSave;
      if (fifo) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      } else {
        fs::create_symlink("/dev/zero", path);
      }
    };
    ::testing::internal::CaptureStderr();
    MenuGame m(o);
    EXPECT_EQ(m.game().CampaignReached, 1);
    m.game().Close();
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(m.game().Closed());
    const fs::path kept = m.folder().Path() + kSave + ".bad";
    EXPECT_TRUE(fifo ? fs::is_fifo(kept) : fs::is_symlink(kept));
    EXPECT_EQ(SavedProgress(m), 1);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m.folder().Path() + kSave)));
  }
}

}  // namespace
}  // namespace zerant::menutest
