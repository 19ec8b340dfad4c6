#include "shell/game_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/files/file_search.h"
#include "base/text/paths.h"
#include "campaign/best_times.h"
#include "media/canvas/canvas.h"
#include "shell/load_sounds.h"

namespace zerant {

namespace {

std::string UpperAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

TGameWindow::TGameWindow(Platform& platform, std::string programPath, std::vector<std::string> args,
                         std::string programFolder)
    : TGameWindow(
          platform, programPath, std::move(args),
          PortableLayout(programFolder.empty() ? ProgramFolderOf(programPath) : programFolder)) {}

TGameWindow::TGameWindow(Platform& platform, std::string programPath, std::vector<std::string> args,
                         TFileLayout layout, TSettingOverrides overrides)
    : TScreens(platform),
      SettingsPanel(*this),
      programPath_(std::move(programPath)),
      args_(std::move(args)),
      layout_(std::move(layout)) {
  SettingOverrides = std::move(overrides);
  Services = &worldServices_;
  Timer.OnTimer = [this](int lagCount) { TimerTimer(lagCount); };
}

TGameWindow::~TGameWindow() = default;

void TGameWindow::Create() {
  // The sound device initialises itself when the window is loaded; a machine
  // without one plays nothing and says nothing.
  RunHandler([this] { Sound.Initialize(); });
  ConnectAboutBox();
  ConnectWindowOverlay();
  ConnectSoundLog(*this);
  try {
    FormCreate();
  } catch (const std::exception& error) {
    // Mended: the classic game opened its window after a failure and left it
    // empty, with the timer off, until the player found a way to close it.
    // Closing the box ends the program, and no window stays behind. Nothing
    // has changed yet, so nothing is saved.
    startupFailed_ = true;
    ShowStartupFailure(error);
    closed_ = true;
    Timer.SetEnabled(false);
    platform_.CloseWindow();
    return;
  }
  if (!platform_.WindowOpen()) {
    WindowSettings settings = Draw.WindowSettings;
    settings.Caption = caption_;
    platform_.OpenWindow(settings);
  }
  ShowSaveNotice();
}

void TGameWindow::FormCreate() {
  // Start-up in 23 numbered steps; a line without a number belongs to the
  // step above it.
  About.Hide();    // start-up step 1: the text box hidden
  SoundCount = 0;  // start-up step 2: the sound and picture lists empty
  ImageCount = 0;
  Timer.SetEnabled(false);  // start-up step 3: the timer stopped until step 23
  // The data set's root: the program's own folder when portable.
  ProgramFolder = WithTrailingSlash(layout_.GameFolder);  // start-up step 4: the program folder
  PlayerSettingsFile = layout_.PlayerSettingsFile;
  PicturesFolder = layout_.PicturesFolder;
  LogFile = layout_.LogFile;
  RecordingsFolder = layout_.RecordingsFolder;
  GameVersion = ZERANT_GAME_VERSION;
  // Folder names are not cut at 255 characters: a deep install still finds its data.
  DataFolder = ChildFolder(ProgramFolder, "DATA");       // start-up step 5: the data folder
  SoundsFolder = ChildFolder(DataFolder, "Sounds");      // start-up step 6: the sounds folder
  CampaignFolder = ChildFolder(DataFolder, "Campaign");  // start-up step 7: the campaign folder
  SaveFile = layout_.SaveFileIn(CampaignFolder);
  StartingSaveFile = layout_.StartingSaveFileIn(CampaignFolder);
  BestTimesFile = FolderOf(SaveFile) + kBestTimesFileName;
  caption_ = NameOf(programPath_);  // start-up step 8: the window's caption
  Draw.WindowSettings.Caption = caption_;
  InitIntroAndMenuVariables();  // start-up step 9: intro and menu state
  platform_.ShowCursor(false);  // start-up step 10: no pointer over the intro
  LoadSMission();               // start-up step 11: the campaign progress
  LoadOptions();                // start-up step 12: options
  LoadLeaderboard();            // the leaderboard: its settings, its queue
  ChooseLanguageFolder();       // start-up step 13: the language folder
  LoadSpeech();                 // start-up step 14: the language's texts
  ReportMissingFolder("data folder", DataFolder);
  LoadGraphic(DataFolder, "*.bmp");  // start-up step 15: every picture
  LoadGraphic(DataFolder, "*.jpg");
  LoadSounds(SoundsFolder, "*.wav");  // start-up step 16: every sound
  FindFiles(DataFolder, "*.shi", 1);  // start-up step 17: ships and missions
  FindFiles(DataFolder, "*.mis", 2);
  FindFiles(CampaignFolder, "*.mis", 3);
  Startup = {DataFolder + "Ohen.jpg", "", "", "", "the picture of the menus' flames is missing"};
  // start-up step 18: the flame strip cut into its cells
  TPictureCollectionItem& flames = ImageList.Items.Find("Ohen.jpg");
  flames.PatternHeight = 95;
  flames.PatternWidth = 99;
  flames.Restore();
  Startup = {};
  InitMenuButtons();  // start-up step 19: menu buttons and flames
  InitAnimations();
  Draw.Surface().Canvas();  // start-up step 20: the surface's canvas made
  Draw.Surface().Canvas().Release();
  MenuActive = true;  // start-up step 21: the menus, under the intro
  Draw.Surface().Canvas().Brush.Style = TBrushStyle::bsClear;
  // start-up step 22: the cheat keys, when the command line asks for them
  if (!args_.empty() && UpperAscii(args_[0]) == "PILOT_KEYS") {
    CheatMode = true;
  }
  Timer.SetEnabled(true);  // start-up step 23: frames from now on
}

void TGameWindow::FormClose() {
  // A flight the window closes over is recorded as left.
  FinishRecording();
  SaveSMission();
}

void TGameWindow::Close() {
  if (closed_) return;
  for (;;) {
    try {
      FormClose();
      break;
    } catch (const std::exception& error) {
      // The progress could not be stored. The player may free the disk or
      // fix the folder and try again, or leave: never a window that cannot
      // be closed. The old save file is untouched either way.
      const std::string question =
          std::string(error.what()) + "\n\nTry again, or quit without saving the progress?";
      if (platform_.AskRetryOrQuit(CaptionOrError(), question) == RetryOrQuit::Quit) {
        std::fprintf(stderr, "zerant: quit without saving the progress: %s\n", error.what());
        progressLost_ = true;
        break;
      }
    }
  }
  closed_ = true;
  Timer.SetEnabled(false);
  platform_.CloseWindow();
}

void TGameWindow::ShowException(const std::exception& error) {
  platform_.ShowMessage(MessageKind::Error, CaptionOrError(), error.what());
}

// The failure's own message stays first in the box; the whole story (file,
// section and key, value, reason) follows it, and goes to standard error and
// to the log file too.
void TGameWindow::ShowStartupFailure(const std::exception& error) {
  const std::string folder = ProgramFolder.empty() ? layout_.GameFolder : ProgramFolder;
  const std::string detail = DescribeStartupFailure(Startup, error.what());
  std::fprintf(stderr, "zerant: start-up failed: %s\n", detail.c_str());
  const std::string logFile = layout_.LogFile;
  std::string logged;
  if (!logFile.empty()) {
    std::string reason;
    if (AppendToLog(logFile, "start-up failed: " + detail + " (data folder " + folder + ")",
                    reason)) {
      logged = "\nThe log is " + logFile;
    } else {
      std::fprintf(stderr, "zerant: cannot write the log %s: %s\n", logFile.c_str(),
                   reason.c_str());
    }
  }
  const std::string message = error.what();
  const std::string story = detail == message ? std::string() : detail + "\n";
  platform_.ShowMessage(
      MessageKind::Error, CaptionOrError(),
      message + "\n\n" + story + "The game looked for its data in " + folder + logged);
}

std::string TGameWindow::CaptionOrError() const {
  return caption_.empty() ? "Error" : caption_;
}

}  // namespace zerant
