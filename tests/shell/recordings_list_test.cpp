// The recordings page of the settings panel: the player's flights newest
// first with how each ended; Keep, Export, Delete and Watch on the chosen
// one by keyboard, mouse and gamepad; Delete asks once; a failure is told
// in words and changes nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "campaign/recordings_folder.h"
#include "shell/recording_export.h"
#include "support/menu_game.h"

namespace zerant {
namespace {

using menutest::GameOptions;
using menutest::MenuGame;

// kSingleMission and kStart are the indices Fly passes to menu_.Click to open a single mission and
// start it; kMinute is the step by which ThreeRecordings and the long-list test move a copied
// recording's Date back, so each copy sorts behind the flight it was made from.
constexpr int kSingleMission = 1;
constexpr int kStart = 4;
constexpr int kMinute = 60;

class RecordingsListTest : public ::testing::Test {
 protected:
  // Every test starts from the main menu, which Fly and OpenList both rely on.
  RecordingsListTest() : menu_(Options()) { menu_.ToMainMenu(); }
  static GameOptions Options() {
    GameOptions options;
    options.Args = {"PILOT_KEYS"};
    options.SaveFile = "[ULOZENI]\r\nmise=2\r\n";
    return options;
  }
  TGameWindow& game() { return menu_.game(); }
  const TRecordingsList& list() { return game().SettingsPanel.Recordings(); }

  void Type(int typed) { game().FormKeyPress(typed); }
  void Key(int key) { menu_.Key(key); }
  // Each call sends a press (Key 1) and then a release (Key 0), so one call is one whole button
  // press; two calls of Y are the two presses Delete asks for.
  void Pad(PadButton button) {
    PlatformEvent event;
    event.type = PlatformEvent::Type::GamepadButton;
    event.Button = static_cast<int>(button);
    event.Key = 1;
    game().InputEvent(event);
    event.Key = 0;
    game().InputEvent(event);
  }
  // Button is always 1; for MouseWheel the Y value carries the wheel amount, as in the long-list
  // steps.
  void Mouse(PlatformEvent::Type type, int x, int y) {
    PlatformEvent event;
    event.type = type;
    event.X = x;
    event.Y = y;
    event.Button = 1;
    game().InputEvent(event);
  }
  template <typename Box>
  void ClickOn(const Box& box) {
    // The point is 3 pixels inside the box's top-left corner, so any box wider and taller than
    // that is hit; down and up land on the same spot, and two calls with no clock advance between
    // them make a double click.
    Mouse(PlatformEvent::Type::MouseDown, box.Left + 3, box.Top + 3);
    Mouse(PlatformEvent::Type::MouseUp, box.Left + 3, box.Top + 3);
  }

  // A single mission flown: won with the cheat keys, or left at once.
  void Fly(bool win) {
    // Thirty ticks let the mission get going before any key is typed; Escape (27) then leaves it,
    // won or not, and the menu must be back.
    menu_.Click(kSingleMission);
    menu_.Tick();
    menu_.Click(kStart);
    menu_.Tick(30);
    if (win) {
      Type('e');
      menu_.Tick(10);
      Type('s');  // the target, 100, reached
      menu_.Tick(5);
      ASSERT_TRUE(game().MissionOver);
    }
    Type(27);
    menu_.Tick();
    ASSERT_TRUE(game().MenuActive);
  }
  // A flight won, and two older ones as the folder would hold them: one
  // left, one lost. Newest first: Won, Left, Lost.
  void ThreeRecordings() {
    Fly(true);
    // The folder is read straight from disk, so the one flight just flown is the only entry and
    // its recording is the template for the older two.
    TRecordingsFolder folder(game().RecordingsFolder);
    const std::vector<TRecordingEntry> flown = folder.List();
    ASSERT_EQ(flown.size(), 1u);
    std::string path;
    std::string reason;
    for (const auto& [result, age] :
         {std::pair{TFlightResult::Left, 1}, {TFlightResult::Lost, 2}}) {
      TFlightRecording older = flown[0].Recording;
      older.Date -= age * kMinute;
      older.Result = result;
      older.CheatMode = false;
      older.Money = 10 * age;
      ASSERT_TRUE(folder.Store(older, path, reason)) << reason;
    }
  }
  // The panel opened as F1 opens it, and the Recordings row chosen with Up
  // (round past Back when the panel opens on its first row).
  void OpenList() {
    game().ToggleSettingsPanel();
    // The loop is bounded by the row count, so it stops even if Recordings never becomes the
    // selection; the assert then says so.
    for (int i = 0;
         i < kSettingsRowCount && game().SettingsPanel.Selected() != TSettingsRow::Recordings;
         ++i) {
      Key(VK_UP);
    }
    ASSERT_EQ(game().SettingsPanel.Selected(), TSettingsRow::Recordings);
    Key(VK_RETURN);
    ASSERT_TRUE(list().IsOpen());
  }
  std::vector<std::string> Results() {
    std::vector<std::string> results;
    // Only the lines on screen are collected, so in a long list this is the visible window, not
    // every entry.
    for (const TRecordingLine& line : list().ShownLines()) results.push_back(line.Result);
    return results;
  }
  // at() throws when Selected() is -1 (the empty list), so calling this with nothing chosen fails
  // loudly.
  std::string ChosenPath() { return list().Entries().at(list().Selected()).Path; }
  bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  MenuGame menu_;
};

TEST_F(RecordingsListTest, ShowsTheFlightsNewestFirstWithHowEachEnded) {
  ThreeRecordings();
  OpenList();
  EXPECT_EQ(Results(), (std::vector<std::string>{"Won", "Left", "Lost"}));
  const std::vector<TRecordingLine> lines = list().ShownLines();
  EXPECT_EQ(lines[0].Marks, "Cheat keys");
  EXPECT_EQ(lines[1].Marks, "");
  EXPECT_EQ(lines[1].Money, "10 \x80");
  // Only the length is compared, against a sample of the same form, because the real text depends
  // on the clock.
  EXPECT_EQ(lines[0].Date.size(), std::string("12-14 05:40").size());
  EXPECT_EQ(list().Selected(), 0);
  // Back goes to the panel's rows, a second Esc closes the panel.
  Key(VK_ESCAPE);
  EXPECT_FALSE(list().IsOpen());
  EXPECT_TRUE(game().SettingsPanel.IsOpen());
  Key(VK_ESCAPE);
  EXPECT_FALSE(game().SettingsPanel.IsOpen());
}

TEST_F(RecordingsListTest, AKeptFlightStaysMarkedInANewListingAndCanBeLetGo) {
  ThreeRecordings();
  OpenList();
  Key(VK_DOWN);  // the flight left, which the folder would let go first
  const std::string kept = ChosenPath();
  Key('K');
  EXPECT_EQ(list().ShownLines()[1].Marks, "Kept");
  EXPECT_EQ(ChosenPath(), kept);
  EXPECT_EQ(std::string(TRecordingsList::ActionLabel(TRecordingAction::Keep, true)), "Unkeep (K)");

  // Another flight, and the list read again.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Fly(false);
  OpenList();
  ASSERT_EQ(list().Entries().size(), 4u);
  for (const TRecordingEntry& entry : list().Entries()) {
    // Kept must have reached the file itself, since the list is read again from the folder.
    EXPECT_EQ(entry.Recording.Kept, entry.Path == kept) << entry.Path;
  }
  EXPECT_EQ(list().ShownLines()[2].Marks, "Kept");

  Key(VK_DOWN);
  Key(VK_DOWN);
  Key('K');
  EXPECT_EQ(list().ShownLines()[2].Marks, "");
  EXPECT_FALSE(TRecordingsFolder(game().RecordingsFolder).List()[2].Recording.Kept);
}

TEST_F(RecordingsListTest, DeleteAsksOnceAndTheNextLineTakesItsPlace) {
  ThreeRecordings();
  OpenList();
  Key(VK_DOWN);
  const std::string doomed = ChosenPath();
  const std::string next = list().Entries()[2].Path;

  Key(VK_DELETE);
  // The first press only warns; the file is still there.
  EXPECT_NE(list().Status().find("Press Delete again to delete"), std::string::npos);
  EXPECT_TRUE(Exists(doomed));
  // Anything between the two presses asks again.
  Key(VK_DOWN);
  Key(VK_UP);
  Key(VK_DELETE);
  EXPECT_TRUE(Exists(doomed));

  // The second press in a row deletes; the selection index stays 1, which now holds the line that
  // was below.
  Key(VK_DELETE);
  EXPECT_FALSE(Exists(doomed));
  EXPECT_EQ(list().Entries().size(), 2u);
  EXPECT_EQ(list().Selected(), 1);
  EXPECT_EQ(ChosenPath(), next);
  EXPECT_EQ(Results(), (std::vector<std::string>{"Won", "Lost"}));

  // The last line deleted: the selection steps back onto the one before.
  Key(VK_DELETE);
  Key(VK_DELETE);
  EXPECT_EQ(list().Entries().size(), 1u);
  EXPECT_EQ(list().Selected(), 0);
}

TEST_F(RecordingsListTest, WatchClosesThePanelAndLeavingComesBackToTheMenu) {
  ThreeRecordings();
  OpenList();
  Key(VK_DOWN);
  const std::string chosen = ChosenPath();
  Key(VK_RETURN);
  ASSERT_TRUE(game().Watch.Active());
  EXPECT_EQ(game().Watch.Source, chosen);
  EXPECT_EQ(game().Watch.Recording().Result, TFlightResult::Left);
  EXPECT_FALSE(game().SettingsPanel.IsOpen());
  // Five ticks must advance playback, and Escape from watching returns to the menu, not to the
  // panel.
  menu_.Tick(5);
  EXPECT_GT(game().Watch.Playback().Tick(), 0);
  Key(VK_ESCAPE);
  EXPECT_FALSE(game().Watch.Active());
  EXPECT_TRUE(game().MenuActive);
}

TEST_F(RecordingsListTest, AFlightThatCannotBeWatchedIsToldAndTheListStays) {
  ThreeRecordings();
  // The mission file is changed after the flights were recorded, and with that the chosen flight
  // is expected to be refused with exactly one platform message and the same words in the list's
  // status.
  menu_.folder().Write("DATA/single1.mis",
                       menu_.folder().Read("DATA/single1.mis") + "; edited\r\n");
  OpenList();
  const size_t shown = menu_.platform().Messages().size();
  Key(VK_RETURN);
  EXPECT_FALSE(game().Watch.Active());
  ASSERT_EQ(menu_.platform().Messages().size(), shown + 1);
  EXPECT_NE(menu_.platform().Messages().back().Text.find("cannot be watched"), std::string::npos);
  EXPECT_TRUE(list().IsOpen());
  EXPECT_NE(list().Status().find("cannot be watched"), std::string::npos);
  // The list still answers keys after the failure.
  Key(VK_DOWN);
  EXPECT_EQ(list().Selected(), 1);
}

TEST_F(RecordingsListTest, ExportWritesACopyOfTheSameBytesAndSaysWhere) {
  ThreeRecordings();
  OpenList();
  const std::string chosen = ChosenPath();
  Key('X');
  // The copy keeps the recording's file name and goes under "Exported recordings/" in the game's
  // folder; its bytes are compared with the source through paths relative to that folder.
  const std::string name = std::filesystem::path(chosen).filename().string();
  const std::string copy = ExportFolderFor(game().RecordingsFolder) + name;
  EXPECT_EQ(copy, menu_.folder().Path() + "Exported recordings/" + name);
  ASSERT_TRUE(Exists(copy));
  const std::string prefix = menu_.folder().Path();
  EXPECT_EQ(menu_.folder().Read(copy.substr(prefix.size())),
            menu_.folder().Read(chosen.substr(prefix.size())));
  EXPECT_EQ(list().Status(), "Exported to " + copy);
  // The export folder is not listed, so the entries stay at three.
  EXPECT_EQ(list().Entries().size(), 3u);  // the list holds the player's own folder only
}

// In the browser the page takes the files: Export is a download, Share a
// link holding the whole file, and the browser's storage hears of every
// file kept again or deleted.
TEST_F(RecordingsListTest, OnAPageExportDownloadsShareLinksAndTheStorageFollows) {
  ThreeRecordings();
  OpenList();
  // Without a page there is no Share button, and L makes no link.
  EXPECT_EQ(TRecordingsList::ButtonBox(TRecordingAction::Share).Right, 0);
  Key('L');
  EXPECT_EQ(list().Status().rfind("Cannot share this flight: ", 0), 0u) << list().Status();

  menu_.platform().ActAsAPage(true);
  const std::string chosen = ChosenPath();
  const std::string prefix = menu_.folder().Path();
  const std::string bytes = menu_.folder().Read(chosen.substr(prefix.size()));
  Key('X');
  ASSERT_EQ(menu_.platform().Downloads().size(), 1u);
  // The download carries the file's name and exact bytes, and no export folder is made on disk.
  EXPECT_EQ(menu_.platform().Downloads()[0].Name, std::filesystem::path(chosen).filename());
  EXPECT_EQ(std::string(menu_.platform().Downloads()[0].Bytes.begin(),
                        menu_.platform().Downloads()[0].Bytes.end()),
            bytes);
  EXPECT_FALSE(Exists(ExportFolderFor(game().RecordingsFolder)));  // nothing written beside

  // The Share button, between Export and Delete, makes the link.
  const auto share = TRecordingsList::ButtonBox(TRecordingAction::Share, true);
  // The page layout places Share strictly between Export and Delete, so a click at its corner
  // cannot hit a neighbour.
  EXPECT_GT(share.Left, TRecordingsList::ButtonBox(TRecordingAction::Export, true).Right);
  EXPECT_LT(share.Right, TRecordingsList::ButtonBox(TRecordingAction::Delete, true).Left);
  ClickOn(share);
  ASSERT_EQ(menu_.platform().SharedLinks().size(), 1u);
  EXPECT_EQ(menu_.platform().SharedLinks()[0].Name, "single1, a");  // mission, ship
  EXPECT_EQ(menu_.platform().SharedLinks()[0].Bytes.size(), bytes.size());
  EXPECT_EQ(list().Status(), "A link to this flight is on its way");

  // Keep rewrites the file and Delete removes it; each must be reported to the page's storage with
  // the chosen path.
  Key('K');
  EXPECT_EQ(menu_.platform().WrittenFiles().back(), chosen);
  Key(VK_DELETE);
  Key(VK_DELETE);
  EXPECT_EQ(menu_.platform().RemovedFiles().back(), chosen);
}

TEST_F(RecordingsListTest, AFailureIsToldInWordsAndChangesNothingElse) {
  struct Case {
    const char* what;
    int key;
    const char* says;
  };
  const Case cases[] = {
      {"keep", 'K', "Cannot keep this flight: "},
      {"export", 'X', "Cannot export this flight: "},
      {"delete", VK_DELETE, "Cannot delete this flight: "},
  };
  ThreeRecordings();
  OpenList();
  // Gone behind the list's back.
  std::filesystem::remove(ChosenPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Key(c.key);
    // Delete needs its second press to reach the failing removal.
    if (c.key == VK_DELETE) Key(c.key);
    EXPECT_EQ(list().Status().rfind(c.says, 0), 0u) << list().Status();
    EXPECT_GT(list().Status().size(), std::string(c.says).size());
    // A failure leaves the entries and the selection as they were.
    EXPECT_EQ(list().Entries().size(), 3u);
    EXPECT_EQ(list().Selected(), 0);
  }
  EXPECT_FALSE(Exists(ExportFolderFor(game().RecordingsFolder)));
}

TEST_F(RecordingsListTest, WithoutRecordingsTheListSaysSoAndActsOnNothing) {
  // A file that is no recording is left out, and counted.
  menu_.folder().Write("recordings/notes.zrec", "[ULOZENI]\r\nmise=3\r\n");
  OpenList();
  EXPECT_EQ(list().Status(), "1 file in the folder is no recording this game can read");
  EXPECT_TRUE(list().Entries().empty());
  EXPECT_EQ(list().Selected(), -1);
  EXPECT_TRUE(list().ShownLines().empty());
  // Every action and a move are tried with no entries; the last status must read "No recording
  // chosen" and the list stays open.
  for (int key : std::initializer_list<int>{VK_RETURN, 'K', 'X', VK_DELETE, VK_DOWN}) Key(key);
  EXPECT_FALSE(game().Watch.Active());
  EXPECT_EQ(list().Status(), "No recording chosen");
  EXPECT_TRUE(list().IsOpen());
}

TEST_F(RecordingsListTest, TheMouseChoosesALineWorksAButtonAndADoubleClickWatches) {
  ThreeRecordings();
  game().ToggleSettingsPanel();
  ClickOn(TSettingsPanel::RowBox(TSettingsRow::Recordings));
  ASSERT_TRUE(list().IsOpen());

  // LineBox(2) is the third line on screen, index 2 with no scrolling.
  ClickOn(TRecordingsList::LineBox(2));
  EXPECT_EQ(list().Selected(), 2);
  ClickOn(TRecordingsList::ButtonBox(TRecordingAction::Keep));
  EXPECT_EQ(list().ShownLines()[2].Marks, "Kept");
  // Two clicks on Delete confirm, as two key presses do.
  ClickOn(TRecordingsList::ButtonBox(TRecordingAction::Delete));
  ClickOn(TRecordingsList::ButtonBox(TRecordingAction::Delete));
  EXPECT_EQ(list().Entries().size(), 2u);

  // The wheel has nothing to scroll in a short list.
  Mouse(PlatformEvent::Type::MouseWheel, 0, -1);
  EXPECT_EQ(list().FirstShown(), 0);

  // Back on the bar: the rows again.
  ClickOn(TSettingsPanel::RowBox(TSettingsRow::Back));
  EXPECT_FALSE(list().IsOpen());
  EXPECT_TRUE(game().SettingsPanel.IsOpen());

  ClickOn(TSettingsPanel::RowBox(TSettingsRow::Recordings));
  // The first click only selects; after 1000 on the clock the second click is no double click, and
  // the third, right after it, is.
  ClickOn(TRecordingsList::LineBox(1));
  EXPECT_FALSE(game().Watch.Active());
  menu_.platform().AdvanceClock(1000);  // two slow clicks are no double click
  ClickOn(TRecordingsList::LineBox(1));
  EXPECT_FALSE(game().Watch.Active());
  ClickOn(TRecordingsList::LineBox(1));
  ASSERT_TRUE(game().Watch.Active());
  EXPECT_EQ(game().Watch.Recording().Result, TFlightResult::Left);
}

TEST_F(RecordingsListTest, TheGamepadKeepsDeletesWatchesAndGoesBack) {
  ThreeRecordings();
  game().ToggleSettingsPanel();
  // Two DPadUps from the panel's first row reach Recordings, as OpenList's wrap does with Up.
  Pad(PadButton::DPadUp);
  Pad(PadButton::DPadUp);
  Pad(PadButton::A);
  ASSERT_TRUE(list().IsOpen());
  Pad(PadButton::DPadDown);
  Pad(PadButton::DPadDown);
  Pad(PadButton::X);
  EXPECT_EQ(list().ShownLines()[2].Marks, "Kept");
  Pad(PadButton::Y);
  Pad(PadButton::Y);
  EXPECT_EQ(Results(), (std::vector<std::string>{"Won", "Left"}));
  Pad(PadButton::B);
  EXPECT_FALSE(list().IsOpen());
  Pad(PadButton::A);
  Pad(PadButton::A);
  EXPECT_TRUE(game().Watch.Active());
  EXPECT_EQ(game().Watch.Recording().Result, TFlightResult::Won);
}

TEST_F(RecordingsListTest, ALongListScrollsWithTheSelection) {
  ThreeRecordings();
  TRecordingsFolder folder(game().RecordingsFolder);
  TFlightRecording older = folder.List()[2].Recording;
  std::string path;
  std::string reason;
  // Twenty more copies, each a minute older than the one before; Kept keeps the folder from
  // letting any of them go, giving 23 entries.
  for (int i = 0; i < 20; ++i) {
    older.Date -= kMinute;
    older.Kept = true;  // all stay, though lost
    ASSERT_TRUE(folder.Store(older, path, reason)) << reason;
  }
  OpenList();
  constexpr int kShown = TRecordingsList::kLinesShown;
  ASSERT_EQ(list().Entries().size(), 23u);
  EXPECT_EQ(list().ShownLines().size(), static_cast<size_t>(kShown));

  // Each step pairs an action with the Selected() and FirstShown() it must leave.
  struct Step {
    std::function<void()> act;
    int selected;
    int first;
  };
  // PageDown from 0 moves kShown lines and scrolls one, so the selection is the last line shown;
  // End goes to 22 with the window at its bottom; PageUp puts both at 22 - kShown; wheel -2 from
  // the top moves 3 lines per unit to 6, selection following the top line; -9 would give 33 and is
  // held at 23 - kShown; DPadUp then moves both up one.
  const Step steps[] = {
      {[&] { Key(VK_NEXT); }, kShown, 1},
      {[&] { Key(VK_END); }, 22, 23 - kShown},
      {[&] { Key(VK_PRIOR); }, 22 - kShown, 22 - kShown},
      {[&] { Key(VK_HOME); }, 0, 0},
      {[&] { Mouse(PlatformEvent::Type::MouseWheel, 0, -2); }, 6, 6},
      {[&] { Mouse(PlatformEvent::Type::MouseWheel, 0, -9); }, 23 - kShown, 23 - kShown},
      {[&] { Pad(PadButton::DPadUp); }, 23 - kShown - 1, 23 - kShown - 1},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].act();
    EXPECT_EQ(list().Selected(), steps[i].selected);
    EXPECT_EQ(list().FirstShown(), steps[i].first);
  }
}

}  // namespace
}  // namespace zerant
