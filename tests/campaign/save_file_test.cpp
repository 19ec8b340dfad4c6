// The save file in the shapes players' disks hold it: damaged, behind a
// symbolic link, in another encoding, with temporaries a killed save left.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "base/files/fs_path.h"
#include "base/os/system.h"
#include "campaign/save_contents.h"
#include "content/profile_file.h"
#include "support/menu_game.h"
#include "support/system.h"

namespace zerant::menutest {
namespace {

namespace fs = std::filesystem;

const char* const kSave = "DATA/Campaign/Save.ini";

GameOptions WithSave(const std::string& contents) {
  GameOptions o;
  o.Prepare = [contents](const zerant::testing::TempFolder& folder) {
    folder.Write(kSave, contents);
  };
  return o;
}

// An ASCII text as UTF-16, little endian, with its byte-order mark.
std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (const char c : ascii) out += std::string{c, '\0'};
  return out;
}

int SavedProgress(const MenuGame& m) {
  return TIniFile(m.folder().Path() + kSave).ReadInteger("ULOZENI", "mise", -1);
}

struct BadSave {
  const char* name;
  std::string contents;
};

// The warnings the game showed, in order.
std::vector<std::string> Warnings(MenuGame& m) {
  std::vector<std::string> shown;
  for (const auto& message : m.platform().Messages()) {
    if (message.Kind == MessageKind::Warning) shown.push_back(message.Text);
  }
  return shown;
}

class UnreadableSaveTest : public ::testing::TestWithParam<BadSave> {};

// One bad byte must not silently reset the campaign: the player is told in
// the game, and the old file is kept.
TEST_P(UnreadableSaveTest, IsKeptBesideTheNewOneAndThePlayerIsTold) {
  const BadSave& c = GetParam();
  ::testing::internal::CaptureStderr();
  MenuGame m(WithSave(c.contents));
  TGameWindow& g = m.game();
  EXPECT_EQ(g.CampaignReached, 1);
  m.ToMainMenu();
  g.Close();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(g.Closed());

  const std::string path = m.folder().Path() + kSave;
  EXPECT_EQ(m.folder().Read(std::string(kSave) + ".bad"), c.contents);
  EXPECT_EQ(SavedProgress(m), 1);
  EXPECT_NE(said.find("the campaign progress in " + path + " cannot be read"), std::string::npos)
      << said;
  EXPECT_NE(said.find("the unreadable " + path + " is kept as " + path + ".bad"), std::string::npos)
      << said;
  ASSERT_EQ(Warnings(m).size(), 1u);
  EXPECT_EQ(Warnings(m)[0], "The campaign progress in " + path +
                                " cannot be read, so the campaign starts from mission 1.\n\n"
                                "The damaged file is kept as " +
                                path + ".bad when the game saves.");
}

INSTANTIATE_TEST_SUITE_P(
    Damage, UnreadableSaveTest,
    ::testing::Values(BadSave{"cut", "[ULOZENI]\r\nmi"},
                      BadSave{"flipped_bit_in_the_value", "[ULOZENI]\r\nmise=t\r\n"},
                      BadSave{"letters_after_the_number", "[ULOZENI]\r\nmise=12abc\r\n"},
                      BadSave{"two_numbers_outside_the_section",
                              "[ULOZENH]\r\nmise=2\r\nmise=3\r\n"},
                      BadSave{"empty", ""}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return info.param.name; });

// The new save is the old file with the progress written into it: the
// sections and lines a player or a tool put there stay, as any save keeps
// them.
TEST(SaveFileTest, AnUnreadableSaveKeepsItsOtherSectionsAndLines) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const std::string note = "[POZNAMKA]\r\npilot=Jana\r\n";
  const Case cases[] = {
      {"letters after the number", note + "[ULOZENI]\r\nmise=3abc\r\nzkratka=1\r\n",
       note + "[ULOZENI]\r\nmise=1\r\nzkratka=1\r\n"},
      {"an empty value", note + "[ULOZENI]\r\nmise=\r\n", note + "[ULOZENI]\r\nmise=1\r\n"},
      {"no key", "[ULOZENI]\r\nzkratka=1\r\n" + note,
       "[ULOZENI]\r\nzkratka=1\r\nmise=1\r\n" + note},
      {"no section", note, note + "[ULOZENI]\r\nmise=1\r\n"},
      {"UTF-16", Utf16Le(note + "[ULOZENI]\r\nmise=x\r\n"),
       Utf16Le(note + "[ULOZENI]\r\nmise=1\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::testing::internal::CaptureStderr();
    MenuGame m(WithSave(c.before));
    m.game().Close();
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(m.game().Closed());
    EXPECT_EQ(m.folder().Read(std::string(kSave) + ".bad"), c.before);
    EXPECT_EQ(m.folder().Read(kSave), c.after);
  }
}

// An ASCII text as UTF-16 without a byte-order mark.
std::string Utf16WithoutMark(const std::string& ascii, bool bigEndian) {
  std::string out;
  for (const char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

struct MendedSave {
  const char* name;
  std::string contents;
  int progress;
};

class MendedSaveTest : public ::testing::TestWithParam<MendedSave> {};

// A one-byte fault that leaves the number readable keeps the progress: the
// damaged file is still kept beside the mended one, and nothing is asked.
TEST_P(MendedSaveTest, KeepsItsProgressAndTheDamagedFile) {
  const MendedSave& c = GetParam();
  ::testing::internal::CaptureStderr();
  MenuGame m(WithSave(c.contents));
  TGameWindow& g = m.game();
  EXPECT_EQ(g.CampaignReached, c.progress);
  g.Close();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(g.Closed());

  const std::string path = m.folder().Path() + kSave;
  EXPECT_EQ(m.folder().Read(std::string(kSave) + ".bad"), c.contents);
  EXPECT_EQ(SavedProgress(m), c.progress);
  EXPECT_EQ(ReadSaveFile(path).Shape, TSaveShape::Readable);  // mended
  EXPECT_NE(said.find(path + " is damaged"), std::string::npos) << said;
  EXPECT_NE(said.find("mission " + std::to_string(c.progress) + ", is read all the same"),
            std::string::npos)
      << said;
  EXPECT_TRUE(Warnings(m).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, MendedSaveTest,
    ::testing::Values(
        MendedSave{"nul_after_the_number", std::string("[ULOZENI]\r\nmise=4\0\r\n", 20), 4},
        MendedSave{"nul_at_the_start", std::string("\0[ULOZENI]\r\nmise=3\r\n", 20), 3},
        MendedSave{"control_byte_in_the_key", "[ULOZENI]\r\nmi\x01se=5\r\n", 5},
        MendedSave{"utf16_little_endian_without_mark",
                   Utf16WithoutMark("[ULOZENI]\r\nmise=4\r\n", false), 4},
        MendedSave{"utf16_big_endian_without_mark",
                   Utf16WithoutMark("[ULOZENI]\r\nmise=2\r\n", true), 2},
        MendedSave{"flipped_bit_in_the_section", "[ULOZENH]\r\nmise=4\r\n", 4}),
    [](const ::testing::TestParamInfo<MendedSave>& info) { return info.param.name; });

TEST(SaveFileTest, AnEarlierKeptFileIsNotOverwritten) {
  GameOptions o;
  o.Prepare = [](const zerant::testing::TempFolder& folder) {
    folder.Write(kSave, "[ULOZENI]\r\nmise=x\r\n");
    folder.Write(std::string(kSave) + ".bad", "older");
  };
  ::testing::internal::CaptureStderr();
  MenuGame m(o);
  m.game().Close();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(m.folder().Read(std::string(kSave) + ".bad"), "older");
  EXPECT_EQ(m.folder().Read(std::string(kSave) + ".bad.2"), "[ULOZENI]\r\nmise=x\r\n");
}

// Files that read well are rewritten in their own shape, with nothing kept beside.
TEST(SaveFileTest, ReadableShapesKeepTheirProgressAndNeedNoCopy) {
  const std::string shapes[] = {"[ULOZENI]\r\nmise=4\r\n", "\xEF\xBB\xBF[ULOZENI]\r\nmise=4\r\n",
                                "[ULOZENI]\rmise=4\r", Utf16Le("[ULOZENI]\r\nmise=4\r\n")};
  for (const std::string& shape : shapes) {
    MenuGame m(WithSave(shape));
    EXPECT_EQ(m.game().CampaignReached, 4);
    m.game().Close();
    EXPECT_EQ(m.folder().Read(kSave), shape);  // the same value, written back as it was
    EXPECT_FALSE(fs::exists(m.folder().Path() + kSave + ".bad"));
  }
  MenuGame fresh;  // no file at all: nothing to keep either
  fresh.game().Close();
  EXPECT_EQ(SavedProgress(fresh), 1);
  EXPECT_FALSE(fs::exists(fresh.folder().Path() + kSave + ".bad"));
}

// Whether this system lets the tests make links the game follows (a probe
// link in a folder of its own).
bool LinksCanBeMade() {
  const zerant::testing::TempFolder folder;
  return zerant::testing::MakeSymbolicLink(folder.Path() + "target", folder.Path() + "link");
}
constexpr const char* kNoLinks = "no symbolic link the game's calls follow can be made here";

// A save kept elsewhere (a synchronised folder) through a link stays there.
TEST(SaveFileTest, ALinkedSaveIsWrittenThroughTheLink) {
  if (!LinksCanBeMade()) GTEST_SKIP() << kNoLinks;
  GameOptions o;
  o.SaveFile = "";
  o.MissionExtras = "[CIL]\r\nskore=0\r\n";
  o.Prepare = [](const zerant::testing::TempFolder& folder) {
    folder.Write("synced/zerant.ini", "; mine\n[ULOZENI]\nmise=3\n");
    ASSERT_TRUE(
        zerant::testing::MakeSymbolicLink("../../synced/zerant.ini", folder.Path() + kSave));
  };
  MenuGame m(o);
  TGameWindow& g = m.game();
  EXPECT_EQ(g.CampaignReached, 3);
  m.ToMainMenu();
  m.Click(0);
  m.Tick();
  m.Click(9);
  m.Click(9);
  m.Click(4);
  m.Tick();
  g.FormKeyPress(27);
  EXPECT_EQ(g.CampaignReached, 4);
  g.Close();
  ASSERT_TRUE(g.Closed());
  EXPECT_EQ(os::LookAtEntry(m.folder().Path() + kSave).Kind, os::TEntryKind::Link);
  EXPECT_EQ(m.folder().Read("synced/zerant.ini"), "; mine\n[ULOZENI]\nmise=4\n");
}

TEST(SaveFileTest, ALinkToASaveNotYetMadeCreatesItsTarget) {
  if (!LinksCanBeMade()) GTEST_SKIP() << kNoLinks;
  GameOptions o;
  o.Prepare = [](const zerant::testing::TempFolder& folder) {
    folder.MakeFolder("synced");
    ASSERT_TRUE(zerant::testing::MakeSymbolicLink(folder.Path() + "synced/zerant.ini",
                                                  folder.Path() + kSave));
  };
  MenuGame m(o);
  EXPECT_EQ(m.game().CampaignReached, 1);
  m.game().Close();
  EXPECT_EQ(os::LookAtEntry(m.folder().Path() + kSave).Kind, os::TEntryKind::Link);
  EXPECT_EQ(m.folder().Read("synced/zerant.ini"), "[ULOZENI]\r\nmise=1\r\n");
}

TEST(SaveFileTest, AnUnreadableLinkedSaveIsCopiedAndTheLinkKept) {
  if (!LinksCanBeMade()) GTEST_SKIP() << kNoLinks;
  GameOptions o;
  o.Prepare = [](const zerant::testing::TempFolder& folder) {
    folder.Write("synced/zerant.ini", "[ULOZENI]\nmise=\n");
    ASSERT_TRUE(zerant::testing::MakeSymbolicLink(folder.Path() + "synced/zerant.ini",
                                                  folder.Path() + kSave));
  };
  ::testing::internal::CaptureStderr();
  MenuGame m(o);
  m.game().Close();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(os::LookAtEntry(m.folder().Path() + kSave).Kind, os::TEntryKind::Link);
  EXPECT_EQ(m.folder().Read(std::string(kSave) + ".bad"), "[ULOZENI]\nmise=\n");
  EXPECT_EQ(m.folder().Read("synced/zerant.ini"), "[ULOZENI]\nmise=1\n");
}

// A kill during a save leaves its temporary; the next save clears it, and
// touches nothing else in the folder (nor a save still being written).
TEST(SaveFileTest, TemporariesOfKilledSavesAreRemovedAtTheNextSave) {
  GameOptions o;
  o.SaveFile = "[ULOZENI]\r\nmise=2\r\n";
  MenuGame m(o);
  const zerant::testing::TempFolder& folder = m.folder();
  const std::string campaign = "DATA/Campaign/";
  for (const char* stale : {".Save.ini.zerant-AbC123", ".Save.ini.zerant-x9Y8z7"})
    folder.Write(campaign + stale, "[ULOZENI]\r\nmi");
  const char* const others[] = {"Save.ini.backup", ".Save.ini.zerant-short", "Save.ini.bad",
                                ".Other.ini.zerant-AbC123", "Save.ini.AbC123"};
  for (const char* other : others) folder.Write(campaign + other, "mine");
  // A save running at this moment in another copy of the game holds its lock.
  const std::string running = folder.Write(campaign + ".Save.ini.zerant-Run123", "");
  std::optional<zerant::testing::HeldFile> held(std::in_place, running);
  ASSERT_TRUE(held->Held());

  m.game().Close();
  ASSERT_TRUE(m.game().Closed());
  EXPECT_FALSE(fs::exists(folder.Path() + campaign + ".Save.ini.zerant-AbC123"));
  EXPECT_FALSE(fs::exists(folder.Path() + campaign + ".Save.ini.zerant-x9Y8z7"));
  for (const char* other : others) EXPECT_EQ(folder.Read(campaign + other), "mine") << other;
  EXPECT_TRUE(fs::exists(FsPath(running)));
  held.reset();
  EXPECT_EQ(SavedProgress(m), 2);
  // Nothing of the write itself is left behind.
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.Path() + campaign)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".Save.ini.zerant-")) left.insert(name);
  }
  EXPECT_EQ(left, (std::set<std::string>{".Save.ini.zerant-Run123", ".Save.ini.zerant-short"}));
}

}  // namespace
}  // namespace zerant::menutest
