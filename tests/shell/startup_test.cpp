// Start-up runs its steps in order, and a failure stops it at its step with
// the steps before it done, the message shown and the timer off.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/system.h"

namespace zerant {
namespace {

using testing::GameFixture;

// Returns the recorded message only when exactly one box was shown and null otherwise, so the
// ASSERT_NE checks that follow fail both when no box appears and when extra boxes appear.
const HeadlessPlatform::RecordedMessage* OnlyMessage(GameFixture& f) {
  const auto& messages = f.Platform().Messages();
  return messages.size() == 1 ? &messages[0] : nullptr;
}

// A failure's box: its own message, what was at fault, where the data and
// the log are.
std::string FailureBox(GameFixture& f, const std::string& message, const std::string& fault) {
  // The expected box text is the message, a blank line, the fault, and then the data root and the
  // log path, which is zerant.log directly under Root().
  return message + "\n\n" + fault + "\nThe game looked for its data in " + f.Root() +
         "\nThe log is " + f.Root() + "zerant.log";
}

// Closing a failure's box ends the game: no window, no ticks, status 1.
void ExpectEnded(GameFixture& f, TGameWindow& game) {
  EXPECT_FALSE(game.Timer.Enabled());
  EXPECT_TRUE(game.Closed());
  EXPECT_FALSE(f.Platform().WindowOpen());
  EXPECT_EQ(game.ExitStatus(), 1);
}

// With the minimal data, the texts and no Options.ini, start-up shows no box and leaves every
// setting at its default.
TEST(StartUp, MinimalDataStartsTheTimerWithIntroAndMenuArmed) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts();
  TGameWindow& game = f.Start();
  EXPECT_TRUE(f.Platform().Messages().empty());
  EXPECT_TRUE(game.Timer.Enabled());
  EXPECT_TRUE(game.IntroRunning);
  EXPECT_TRUE(game.MenuActive);
  EXPECT_FALSE(game.CheatMode);
  EXPECT_EQ(game.Caption(), "zerant");
  EXPECT_EQ(f.Platform().CursorCounter(), -1);  // hidden for the intro
  EXPECT_EQ(game.Texts[1], "T1");
  EXPECT_EQ(game.Texts[24], "T24");
  EXPECT_EQ(game.ProgramFolder, f.Root());
  EXPECT_EQ(game.DataFolder, f.Root() + "DATA/");
  EXPECT_EQ(game.SoundsFolder, f.Root() + "DATA/Sounds/");
  EXPECT_EQ(game.CampaignFolder, f.Root() + "DATA/Campaign/");
  // No language is set, so the texts are read from the czech folder.
  EXPECT_EQ(game.LanguageFolder, f.Root() + "czech/");
  // The lookup uses different letter case from the file written for the flame image, so Find
  // matches names whatever their case.
  EXPECT_EQ(game.ImageList.Items.Find("ohen.JPG").PatternCount(), 8);
  // Defaults of a missing Options.ini: a window, 24 bits, sound on, 25 ms.
  EXPECT_EQ(game.Timer.Interval(), 25);
  EXPECT_TRUE(game.SoundOn);
  EXPECT_FALSE(game.FullScreen);
  EXPECT_EQ(game.Draw.Display().BitCount, 24);
  EXPECT_TRUE(f.Platform().WindowSettings().StayOnTop);
  EXPECT_TRUE(f.Platform().WindowSettings().SingleBorder);
  EXPECT_EQ(game.Draw.SurfaceWidth(), 805);
  EXPECT_EQ(game.Draw.SurfaceHeight(), 625);
}

TEST(StartUp, MissingFlameStripStopsAtItsStep) {
  GameFixture f;
  // The minimal data is left out, so only the texts and one ship file exist. The file lists
  // succeed and the step after them fails on the missing flame image.
  f.WriteTexts();
  f.Folder().Write("DATA/a.shi", "");
  TGameWindow& game = f.Start();
  const auto* message = OnlyMessage(f);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Kind, MessageKind::Error);
  EXPECT_EQ(message->Text,
            FailureBox(f, "Image 'Ohen.jpg' not found",
                       f.Root() + "DATA/Ohen.jpg: the picture of the menus' flames is missing"));
  EXPECT_EQ(game.ShipFileCount, 1);  // the file lists (the step before) are done
  ExpectEnded(f, game);
  // The timer is off, so idling the platform advances nothing and Tick stays 0.
  f.Idle(10);
  EXPECT_EQ(game.Tick, 0);
}

TEST(StartUp, BadColourDepthStopsBeforeTheTexts) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts();
  // hloubka=15 is refused, while snimkova_frekvence=50 has already been applied. This shows the
  // interval is read first, and that the texts and the image list come after the depth check.
  f.Folder().Write("Options.ini", "[GRAFIKA]\r\nhloubka=15\r\nsnimkova_frekvence=50\r\n");
  TGameWindow& game = f.Start();
  const auto* message = OnlyMessage(f);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(
      message->Text,
      FailureBox(f, "It should be either of 8 or 16 or 24 or 32",
                 f.Root() + "Options.ini: [GRAFIKA] hloubka=15: the colour depth must be 8, 16, 24 "
                            "or 32 bits per pixel"));
  EXPECT_EQ(game.Timer.Interval(), 50);  // read before the depth
  // The texts are still empty and no image is loaded, because the depth check stops start-up
  // before either step.
  EXPECT_EQ(game.Texts[1], "");
  EXPECT_EQ(game.ImageList.Items.Count(), 0);
  ExpectEnded(f, game);
}

// A bad value that stops the start names the file that holds it, the
// player's own as well as the data set's.
TEST(StartUp, ABadSettingNamesWhereItWasSet) {
  struct Case {
    const char* Options;
    const char* Player;
    std::string Refusal;
    std::string File;     // below the game's root
    std::string Setting;  // as the box's story gives it
  };
  const std::string depth = "It should be either of 8 or 16 or 24 or 32";
  const std::string language = "is not the name of a language folder";
  // The first two cases put a bad value in Player.ini over a good Options.ini, and the box must
  // name Player.ini. The third case writes no Player.ini, so it must name Options.ini. A country
  // value that climbs out through .. is refused, and so is an absolute path.
  const std::vector<Case> cases = {
      {"[GRAFIKA]\nhloubka=24\n", "[GRAFIKA]\nhloubka=12\n", depth, "Player.ini",
       "[GRAFIKA] hloubka=12"},
      {"[OSTATNI]\ncountry=english\n", "[OSTATNI]\ncountry=../english\n", language, "Player.ini",
       "[OSTATNI] country=../english"},
      {"[OSTATNI]\ncountry=/tmp\n", "", language, "Options.ini", "[OSTATNI] country=/tmp"},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.WriteMinimalData();
    f.WriteTexts("english");
    f.Folder().Write("Options.ini", c.Options);
    if (*c.Player) f.Folder().Write("Player.ini", c.Player);
    TGameWindow& game = f.Start();
    const auto* message = OnlyMessage(f);
    ASSERT_NE(message, nullptr) << c.Setting;
    EXPECT_NE(message->Text.find(c.Refusal), std::string::npos) << message->Text;
    // The fault begins with the full path of the file, then the section and key written as
    // "[SECTION] key=value", then ": ".
    EXPECT_NE(message->Text.find("\n\n" + f.Root() + c.File + ": " + c.Setting + ": "),
              std::string::npos)
        << message->Text;
    ExpectEnded(f, game);
  }
}

TEST(StartUp, CampaignFileWithoutDigitStopsTheFileLists) {
  GameFixture f;
  f.WriteMinimalData();
  // one.mis is listed first, giving one mission file. The campaign name starting with x then stops
  // the lists with no campaign file counted.
  f.Folder().Write("DATA/one.mis", "");
  f.Folder().Write("DATA/Campaign/x_first.mis", "");
  TGameWindow& game = f.Start();
  const auto* message = OnlyMessage(f);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(
      message->Text,
      FailureBox(f, "'x' is not a valid integer value",
                 f.Root() + "DATA/Campaign/x_first.mis: a campaign mission's file name must begin "
                            "with its number, 1 to 9"));
  EXPECT_EQ(game.MissionFileCount, 1);
  EXPECT_EQ(game.CampaignFileCount, 0);
  ExpectEnded(f, game);
}

TEST(StartUp, OptionsChooseLanguageSoundIntervalAndFullScreen) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts("english");
  // snimkova_frekvence=0x10 gives an interval of 16, so a hexadecimal prefix is accepted.
  // hloubka=16 sets the drawing surface to 16 bits, and zvuk=0 turns sound off.
  f.Folder().Write("Options.ini",
                   "[GRAFIKA]\nsnimkova_frekvence=0x10\nhloubka=16\n[ZVUK]\nzvuk=0\n"
                   "[OSTATNI]\ncountry=english\nfullscreen=1\n");
  TGameWindow& game = f.Start();
  EXPECT_TRUE(f.Platform().Messages().empty());
  EXPECT_EQ(game.Timer.Interval(), 16);
  EXPECT_FALSE(game.SoundOn);
  EXPECT_EQ(game.Country, "english");
  EXPECT_EQ(game.Texts[2], "T2");
  EXPECT_TRUE(game.FullScreen);
  EXPECT_TRUE(f.Platform().WindowSettings().FullScreen);
  EXPECT_EQ(game.Draw.Surface().Format().BitCount, 16);
}

TEST(StartUp, PlayerSettingsOverrideOptionsKeyByKeyAndAreWrittenOnlyThere) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts("english");
  const std::string options = "[GRAFIKA]\nsnimkova_frekvence=30\n[OSTATNI]\ncountry=english\n";
  f.Folder().Write("Options.ini", options);
  // The player's file names only the window mode: every other key keeps the
  // data set's value.
  f.Folder().Write("Player.ini", "[OSTATNI]\nfullscreen=1\n");
  TGameWindow& game = f.Start();
  EXPECT_TRUE(game.FullScreen);
  EXPECT_EQ(game.Timer.Interval(), 30);
  EXPECT_EQ(game.Country, "english");

  // WritePlayerSetting rewrites Player.ini alone and leaves Options.ini unchanged byte for byte.
  game.WritePlayerSetting("OSTATNI", "fullscreen", "0");
  EXPECT_EQ(f.Folder().Read("Options.ini"), options);
  EXPECT_EQ(f.Folder().Read("Player.ini"), "[OSTATNI]\nfullscreen=0\n");
}

TEST(StartUp, CheatSwitchIsTheFirstArgumentInAnyCase) {
  struct Case {
    std::vector<std::string> args;
    bool cheat;
  };
  // The switch counts only as the first argument. Letter case is ignored but the whole word must
  // match, so PILOT_KEYSX and a later argument both leave cheats off.
  const Case cases[] = {
      {{"PILOT_KEYS"}, true},
      {{"pilot_Keys"}, true},
      {{"other", "PILOT_KEYS"}, false},
      {{"PILOT_KEYSX"}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.WriteMinimalData();
    EXPECT_EQ(f.Start(c.args).CheatMode, c.cheat) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST(StartUp, DataTreeFromWindowsWithOtherLetterCase) {
  GameFixture f;
  // Every name in this tree differs in letter case from the one the game asks for, and start-up
  // still finds each of them without a box.
  f.WritePicture("Data/OHEN.JPG", 396, 190);
  f.Folder().Write("Data/CAMPAIGN/1_A.MIS", "");
  f.Folder().Write("ENGLISH/country.spe", "[alltexts]\n1=Hello\n");
  f.Folder().Write("options.ini", "[OSTATNI]\ncountry=english\n");
  TGameWindow& game = f.Start();
  EXPECT_TRUE(f.Platform().Messages().empty());
  // DataFolder keeps the spelling found on disk where file names are case-sensitive, and the
  // game's own spelling where they are not.
  EXPECT_EQ(game.DataFolder, f.Root() + (testing::FileNamesIgnoreCase() ? "DATA/" : "Data/"));
  EXPECT_EQ(game.CampaignFiles[1], "1_A.MIS");
  EXPECT_EQ(game.Texts[1], "Hello");
  // Text 2 is absent from country.spe, so its entry takes the fallback text "Chyba!".
  EXPECT_EQ(game.Texts[2], "Chyba!");
}

TEST(StartUp, DeepInstallFolderIsNotCut) {
  GameFixture f;
  std::string deep = "data-root";
  while (deep.size() < 300) deep += "/very-long-folder-name";
  f.WritePicture(deep + "/DATA/Ohen.jpg", 396, 190);
  f.Folder().Write(deep + "/DATA/s.shi", "");
  HeadlessPlatform platform(false);
  const std::string root = f.Root() + deep + "/";
  // The game is built directly on this platform, with the deep root as both its program folder and
  // its data root, instead of going through the fixture's Start.
  TGameWindow game(platform, root + "zerant", {}, root);
  game.Create();
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(game.ShipFileCount, 1);
  EXPECT_GT(game.DataFolder.size(), 255u);
}

// The frame interval is held to 0..1000 ms, with a note naming the value
// given; values in range pass silently.
TEST(StartUp, FrameIntervalIsHeldToASecondWithANote) {
  struct Case {
    const char* value;
    int interval;
    bool note;
  };
  // Values above 1000 are held to 1000 and values below 0 are held to 0, each with a note, the
  // extreme int values included. The limits 0 and 1000 themselves pass without a note.
  for (const Case& c : {Case{"2147483647", 1000, true}, Case{"5000", 1000, true},
                        Case{"1001", 1000, true}, Case{"1000", 1000, false}, Case{"0", 0, false},
                        Case{"-5", 0, true}, Case{"-2147483648", 0, true}}) {
    GameFixture f;
    f.WriteMinimalData();
    f.WriteTexts();
    f.Folder().Write("Options.ini", std::string("[GRAFIKA]\nsnimkova_frekvence=") + c.value + "\n");
    ::testing::internal::CaptureStderr();
    TGameWindow& game = f.Start();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(f.Platform().Messages().empty()) << c.value;
    EXPECT_EQ(game.Timer.Interval(), c.interval) << c.value;
    const std::string note = std::string("snimkova_frekvence=") + c.value +
                             " in the options is outside 0..1000 ms; using " +
                             std::to_string(c.interval);
    EXPECT_EQ(errors.find(note) != std::string::npos, c.note) << c.value << ": " << errors;
  }
}

}  // namespace
}  // namespace zerant
