#include "shell/game_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/files/file_search.h"
#include "base/text/paths.h"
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
  About.Hide();    // 1
  SoundCount = 0;  // 2
  ImageCount = 0;
  Timer.SetEnabled(false);  // 3
  // The data set's root: the program's own folder when portable.
  ProgramFolder = WithTrailingSlash(layout_.GameFolder);  // 4
  PlayerSettingsFile = layout_.PlayerSettingsFile;
  PicturesFolder = layout_.PicturesFolder;
  LogFile = layout_.LogFile;
  // Folder names are not cut at 255 characters: a deep install still finds its data.
  DataFolder = ChildFolder(ProgramFolder, "DATA");       // 5
  SoundsFolder = ChildFolder(DataFolder, "Sounds");      // 6
  CampaignFolder = ChildFolder(DataFolder, "Campaign");  // 7
  SaveFile = layout_.SaveFileIn(CampaignFolder);
  StartingSaveFile = layout_.StartingSaveFileIn(CampaignFolder);
  caption_ = NameOf(programPath_);  // 8
  Draw.WindowSettings.Caption = caption_;
  InitIntroAndMenuVariables();  // 9
  platform_.ShowCursor(false);  // 10
  LoadSMission();               // 11
  LoadOptions();                // 12
  ChooseLanguageFolder();       // 13
  LoadSpeech();                 // 14
  ReportMissingFolder("data folder", DataFolder);
  LoadGraphic(DataFolder, "*.bmp");  // 15
  LoadGraphic(DataFolder, "*.jpg");
  LoadSounds(SoundsFolder, "*.wav");  // 16
  FindFiles(DataFolder, "*.shi", 1);  // 17
  FindFiles(DataFolder, "*.mis", 2);
  FindFiles(CampaignFolder, "*.mis", 3);
  Startup = {DataFolder + "Ohen.jpg", "", "", "", "the picture of the menus' flames is missing"};
  TPictureCollectionItem& flames = ImageList.Items.Find("Ohen.jpg");  // 18
  flames.PatternHeight = 95;
  flames.PatternWidth = 99;
  flames.Restore();
  Startup = {};
  InitMenuButtons();  // 19
  InitAnimations();
  Draw.Surface().Canvas();  // 20
  Draw.Surface().Canvas().Release();
  MenuActive = true;  // 21
  Draw.Surface().Canvas().Brush.Style = TBrushStyle::bsClear;
  if (!args_.empty() && UpperAscii(args_[0]) == "PILOT_KEYS") {  // 22
    CheatMode = true;
  }
  Timer.SetEnabled(true);  // 23
}

void TGameWindow::FormClose() {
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
