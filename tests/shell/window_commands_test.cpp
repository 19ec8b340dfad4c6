// The game's side of the player's window commands and of the sound device
// coming and going: full screen switched while playing is a start in that
// mode, the screenshot is the picture the replay's "shot" writes, mute and
// volume scale the mix, every choice is remembered in the player's file, and
// a lost sound device leaves the game running silently until one returns.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files/fs_path.h"
#include "base/text/paths.h"
#include "content/profile_file.h"
#include "media/display/png_writer.h"
#include "media/sound/dxsound.h"
#include "shell/application.h"
#include "shell/state_dump.h"
#include "support/menu_game.h"
#include "support/replay_runner.h"

namespace zerant {
namespace {

using menutest::GameOptions;
using menutest::MenuGame;
namespace fs = std::filesystem;

// Reads Player.ini from disk on every call, so it checks what the game actually wrote rather than
// its state in memory; "(none)" stands for a missing key and can be told apart from "0" or "1".
std::string PlayerSetting(const MenuGame& game, const std::string& section,
                          const std::string& key) {
  return TIniFile(game.folder().Path() + "Player.ini").ReadString(section, key, "(none)");
}

// Every pixel of two pictures, as the colours they show.
int DifferentPixels(const TDirectDrawSurface& a, const TDirectDrawSurface& b) {
  // -1 for pictures of different sizes, so a size mismatch can never pass a check that expects 0
  // different pixels.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      // Both sides go through RGBFromNative, so a 16-bit and a 32-bit surface showing the same
      // colour count as equal; the bool result adds 1 for each mismatch.
      different += a.RGBFromNative(a.GetPixel(x, y)) != b.RGBFromNative(b.GetPixel(x, y));
    }
  }
  return different;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The screenshots' paths, as the game writes paths.
std::vector<std::string> Screenshots(const std::string& folder) {
  std::vector<std::string> found;
  // directory_iterator gives no fixed order, so the list is sorted before it is returned.
  for (const auto& entry : fs::directory_iterator(FsPath(folder))) {
    const std::string path = Utf8Path(entry.path());
    // Only names starting with "zerant-" are kept, which leaves out files such as reference.png
    // and shot.png in the same folder.
    if (NameOf(path).rfind("zerant-", 0) == 0) found.push_back(path);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// "zerant-YYYY-MM-DD_HH-MM-SS.png", or with "-2" before ".png".
bool ScreenshotName(const std::string& name) {
  // Each 'd' in the pattern must be a digit and every other character must match exactly.
  const std::string pattern = "zerant-dddd-dd-dd_dd-dd-dd";
  // Shorter names are rejected before the loop so that name[i] never reads past the end.
  if (name.size() < pattern.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The cast avoids passing a negative char to isdigit, which the standard leaves undefined.
    const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    if (pattern[i] == 'd' ? !digit : name[i] != pattern[i]) return false;
  }
  const std::string rest = name.substr(pattern.size());
  // Only ".png" or "-2.png" may follow the pattern, so the test allows at most two shots that
  // share a name stem.
  return rest == ".png" || rest == "-2.png";
}

void Deliver(MenuGame& game, PlatformEvent::Type type) {
  PlatformEvent event;
  event.type = type;
  // A new TApplication is built for each event, so any state that must last between events has to
  // live in the platform or the game.
  TApplication(game.platform(), game.game()).Dispatch(event);
}

TEST(FullScreenToggle, SwitchingWhilePlayingIsAStartInThatMode) {
  // The options ask for 16 bits in full screen, so the back surface changes
  // its depth and every picture is converted again.
  GameOptions windowed;
  // The windowed game gets the same depth setting as the full-screen one, so the two differ only
  // in the full-screen key.
  windowed.PlayerSettings = "[GRAFIKA]\r\nhloubka=16\r\n";
  GameOptions fullScreen;
  fullScreen.PlayerSettings = "[GRAFIKA]\r\nhloubka=16\r\n[OSTATNI]\r\nfullscreen=1\r\n";
  MenuGame toggled(windowed);
  MenuGame started(fullScreen);
  for (MenuGame* game : {&toggled, &started}) {
    game->ToMainMenu();
    // Both games must reach the same screen, because their presented pictures are compared pixel
    // by pixel after the toggle.
    game->Click(1);  // the choice screen, with its text box
    game->Tick(3);
  }
  const TDirectDrawSurface& before = *toggled.game().Draw.LastPresented();
  // The shown colour is taken before the toggle, while the surface still has its old format.
  const uint32_t shownBefore = before.RGBFromNative(before.GetPixel(60, 60));

  Deliver(toggled, PlatformEvent::Type::FullScreenToggle);
  EXPECT_TRUE(toggled.game().FullScreen);
  EXPECT_TRUE(toggled.platform().WindowSettings().FullScreen);
  EXPECT_EQ(toggled.game().Draw.Surface().Format(), TPixelFormat::ForBitCount(16));
  EXPECT_EQ(PlayerSetting(toggled, "OSTATNI", "fullscreen"), "1");
  // Until the next tick the window still shows the last picture.
  const TDirectDrawSurface& back = toggled.game().Draw.Surface();
  // shownBefore packs red, green and blue into 24 bits; shifting by 16 and 8 and cutting to
  // uint8_t gives the three arguments in that order.
  EXPECT_EQ(back.GetPixel(60, 60), back.NativeFromRGB(static_cast<uint8_t>(shownBefore >> 16),
                                                      static_cast<uint8_t>(shownBefore >> 8),
                                                      static_cast<uint8_t>(shownBefore)));

  toggled.Tick(2);
  started.Tick(2);
  // Zero differences means toggling while playing gives the same picture as starting in full
  // screen.
  EXPECT_EQ(
      DifferentPixels(*toggled.game().Draw.LastPresented(), *started.game().Draw.LastPresented()),
      0);
  EXPECT_EQ(DumpState(toggled.game())["FullScreen"], true);

  // Toggling again must bring back the 32-bit surface and a single-border window, and write "0" to
  // the player's file.
  Deliver(toggled, PlatformEvent::Type::FullScreenToggle);
  EXPECT_FALSE(toggled.game().FullScreen);
  EXPECT_FALSE(toggled.platform().WindowSettings().FullScreen);
  EXPECT_TRUE(toggled.platform().WindowSettings().SingleBorder);
  EXPECT_EQ(toggled.game().Draw.Surface().Format(), TPixelFormat::ForBitCount(32));
  EXPECT_EQ(PlayerSetting(toggled, "OSTATNI", "fullscreen"), "0");
}

TEST(FullScreenToggle, TheNextStartTakesTheRememberedMode) {
  MenuGame first;
  // The game is toggled before reaching the main menu; the Player.ini it writes is then fed to a
  // second game as its settings.
  Deliver(first, PlatformEvent::Type::FullScreenToggle);
  GameOptions again;
  again.PlayerSettings = first.folder().Read("Player.ini");
  MenuGame second(again);
  EXPECT_TRUE(second.game().FullScreen);
  EXPECT_TRUE(second.platform().WindowSettings().FullScreen);
}

TEST(Screenshot, WritesThePictureOnScreenIntoThePicturesFolder) {
  MenuGame game;
  game.ToMainMenu();
  game.Click(2);  // the about screen: the text box is part of the picture
  game.Tick(2);
  const std::string reference = game.folder().Path() + "reference.png";
  // The picture last presented is written as the reference, so each screenshot file must equal it
  // byte for byte.
  WritePng(*game.game().Draw.LastPresented(), reference);

  ::testing::internal::CaptureStdout();
  Deliver(game, PlatformEvent::Type::ScreenshotRequest);
  // Two requests in a row can share a name stem, which is why the name check accepts the "-2"
  // suffix.
  Deliver(game, PlatformEvent::Type::ScreenshotRequest);
  const std::string printed = ::testing::internal::GetCapturedStdout();

  const std::vector<std::string> shots = Screenshots(game.game().PicturesFolder);
  ASSERT_EQ(shots.size(), 2u);
  for (const std::string& shot : shots) {
    EXPECT_TRUE(ScreenshotName(NameOf(shot))) << shot;
    EXPECT_EQ(FileBytes(shot), FileBytes(reference)) << shot;
    EXPECT_NE(printed.find(shot), std::string::npos) << printed;
  }
  // Each shot prints exactly one line, and that line contains the shot's path.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
  EXPECT_TRUE(game.platform().Messages().empty());
}

TEST(Screenshot, AFolderThatCannotBeMadeIsReportedAndTheGameGoesOn) {
  MenuGame game;
  game.ToMainMenu();
  // A plain file is put where the pictures folder's parent should be, so creating the folder has
  // to fail.
  const std::string blocker = game.folder().Write("not-a-folder", "x");
  game.game().PicturesFolder = blocker + "/pictures/";
  Deliver(game, PlatformEvent::Type::ScreenshotRequest);
  ASSERT_EQ(game.platform().Messages().size(), 1u);
  EXPECT_NE(game.platform().Messages()[0].Text.find("Unable to write to"), std::string::npos);
  EXPECT_NE(game.platform().Messages()[0].Text.find("pictures"), std::string::npos);
  // After the reported failure, one more tick must still leave the game open.
  game.Tick();
  EXPECT_FALSE(game.game().Closed());
}

TEST(Screenshot, TheReplaysScreenshotIsItsShotOfTheSameFrame) {
  MenuGame game;  // only for its program folder
  const std::string root = game.folder().Path();
  const zerant::testing::ReplayResult result = zerant::testing::RunReplay(
      {"--root", root}, "char 32\ntick 3\nscreenshot\nshot " + root + "shot.png\n");
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  const std::vector<std::string> shots = Screenshots(root);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(FileBytes(shots[0]), FileBytes(root + "shot.png"));
}

// The mix the headless device played while the game clicked one button.
std::vector<int16_t> ClickSound(MenuGame& game) {
  // Earlier capture is cleared, so the result holds only the audio of these two clicks.
  game.platform().ClearCapturedAudio();
  game.Click(2);
  // The clock is advanced after each click so that the headless device pulls mixed samples.
  game.platform().AdvanceClock(50);
  game.Click(10);
  game.platform().AdvanceClock(50);
  return game.platform().CapturedAudio();
}

bool Silent(const std::vector<int16_t>& samples) {
  // all_of returns true on an empty vector, so an empty capture counts as silent; tests that need
  // real output check for emptiness separately.
  return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

TEST(SoundKeys, MuteSilencesTheMixButTheGamePlaysOn) {
  MenuGame game;
  game.ToMainMenu();
  ASSERT_FALSE(Silent(ClickSound(game)));

  Deliver(game, PlatformEvent::Type::MuteToggle);
  EXPECT_TRUE(game.game().SoundMuted);
  EXPECT_EQ(PlayerSetting(game, "ZVUK", "mute"), "1");
  // The list of requested sounds is cleared, so what follows shows that muted clicks still ask for
  // Click.wav even though the mix is all zeros.
  game.sounds().clear();
  const std::vector<int16_t> muted = ClickSound(game);
  EXPECT_FALSE(muted.empty());
  EXPECT_TRUE(Silent(muted));
  EXPECT_EQ(game.sounds(), (std::vector<std::string>{"Click.wav", "Click.wav"}));

  Deliver(game, PlatformEvent::Type::MuteToggle);
  EXPECT_FALSE(game.game().SoundMuted);
  EXPECT_EQ(PlayerSetting(game, "ZVUK", "mute"), "0");
  EXPECT_FALSE(Silent(ClickSound(game)));
}

TEST(SoundKeys, MuteAndVolumeAreReadAtStart) {
  GameOptions muted;
  muted.PlayerSettings = "[ZVUK]\r\nmute=1\r\n";
  MenuGame mutedGame(muted);
  EXPECT_TRUE(mutedGame.game().SoundMuted);
  EXPECT_TRUE(mutedGame.game().Sound.Muted());
  mutedGame.ToMainMenu();
  EXPECT_TRUE(Silent(ClickSound(mutedGame)));

  MenuGame full;
  GameOptions half;
  half.PlayerSettings = "[ZVUK]\r\nvolume=50\r\n";
  MenuGame halfGame(half);
  EXPECT_EQ(halfGame.game().SoundVolume, 50);
  full.ToMainMenu();
  halfGame.ToMainMenu();
  const std::vector<int16_t> loud = ClickSound(full);
  const std::vector<int16_t> quiet = ClickSound(halfGame);
  ASSERT_EQ(loud.size(), quiet.size());
  ASSERT_FALSE(Silent(loud));
  // Half volume must equal integer division by 2 for every sample; for example, a loud sample of
  // -7 must come out as -3, not -4.
  for (size_t i = 0; i < loud.size(); ++i) ASSERT_EQ(quiet[i], loud[i] / 2) << i;
}

TEST(SoundKeys, VolumeOutsideItsRangeIsHeldToIt) {
  // Values above 100 are held to 100, negative values to 0, and text that is not a number falls
  // back to 100.
  for (const auto& [text, volume] : {std::pair{"150", 100}, {"-5", 0}, {"abc", 100}}) {
    GameOptions options;
    options.PlayerSettings = std::string("[ZVUK]\r\nvolume=") + text + "\r\n";
    MenuGame game(options);
    EXPECT_EQ(game.game().SoundVolume, volume) << text;
    EXPECT_EQ(game.game().Sound.Volume(), volume) << text;
  }
}

TEST(Scaling, TheSettingChoosesSharpIntegerOrSmooth) {
  struct Case {
    const char* text;
    FrameScaling scaling;
    const char* dumped;
  };
  // An empty text writes no setting at all, an unknown word falls back to sharp, and "Smooth"
  // shows that capitalisation is ignored.
  for (const Case& c : {Case{"", FrameScaling::Sharp, "sharp"},
                        {"sharp", FrameScaling::Sharp, "sharp"},
                        {"integer", FrameScaling::Integer, "integer"},
                        {"smooth", FrameScaling::Smooth, "smooth"},
                        {"Smooth", FrameScaling::Smooth, "smooth"},
                        {"blurry", FrameScaling::Sharp, "sharp"}}) {
    GameOptions options;
    if (*c.text) options.PlayerSettings = std::string("[GRAFIKA]\r\nscale=") + c.text + "\r\n";
    MenuGame game(options);
    EXPECT_EQ(game.platform().WindowSettings().Scaling, c.scaling) << c.text;
    EXPECT_EQ(DumpState(game.game())["Scaling"], c.dumped) << c.text;
  }
}

TEST(PaintRequest, ThePictureIsShownAgainWhileTheTimerIsOff) {
  MenuGame game;
  game.ToMainMenu();
  TApplication application(game.platform(), game.game());
  PlatformEvent event;
  event.type = PlatformEvent::Type::FocusLost;
  // Losing focus stops the timer, so the Paint event that follows is the only thing that presents
  // a picture.
  application.Dispatch(event);
  ASSERT_FALSE(game.game().Timer.Ticking());
  const int presented = game.platform().PresentCount();
  event.type = PlatformEvent::Type::Paint;
  application.Dispatch(event);
  EXPECT_EQ(game.platform().PresentCount(), presented + 1);
  // A repaint presents at once and does not wait for the vertical blank.
  EXPECT_FALSE(game.platform().LastPresentWaitedForVBlank());
}

TEST(AudioDevice, LostDeviceLeavesTheGameSilentUntilOneReturns) {
  MenuGame game;
  game.ToMainMenu();
  ASSERT_TRUE(game.game().Sound.Initialized());

  // Pulled out, and nothing else to play on.
  game.platform().SetAudioDevice(false);
  Deliver(game, PlatformEvent::Type::AudioDeviceRemoved);
  EXPECT_FALSE(game.game().Sound.Initialized());
  EXPECT_FALSE(game.platform().AudioOpen());
  // With no device open, nothing is captured at all, which is different from a silent mix.
  EXPECT_TRUE(ClickSound(game).empty());
  EXPECT_FALSE(game.game().MenuButtons[10].Visible);  // the clicks still worked
  game.Tick(2);

  // A device at another rate appears: every sound is converted for it.
  game.platform().SetAudioRate(22050);
  game.platform().SetAudioDevice(true);
  Deliver(game, PlatformEvent::Type::AudioDeviceAdded);
  ASSERT_TRUE(game.game().Sound.Initialized());
  EXPECT_EQ(game.game().Sound.SampleRate(), 22050);
  EXPECT_FALSE(Silent(ClickSound(game)));

  // Another device added while one plays changes nothing.
  game.platform().SetAudioRate(44100);
  Deliver(game, PlatformEvent::Type::AudioDeviceAdded);
  EXPECT_EQ(game.game().Sound.SampleRate(), 22050);
}

TEST(AudioDevice, WhenTheDeviceGoesTheDefaultOneLeftTakesOver) {
  GameOptions options;
  options.PlayerSettings = "[ZVUK]\r\nmute=1\r\n";
  MenuGame game(options);
  game.ToMainMenu();
  // The device stays available here, so after the removal event the sound system reopens at the
  // current rate of 44100.
  game.platform().SetAudioRate(44100);
  Deliver(game, PlatformEvent::Type::AudioDeviceRemoved);
  ASSERT_TRUE(game.game().Sound.Initialized());
  EXPECT_EQ(game.game().Sound.SampleRate(), 44100);
  // Mute outlasts the change of device.
  EXPECT_TRUE(Silent(ClickSound(game)));
}

}  // namespace
}  // namespace zerant
