// The one game window: its components and all game state. Every handler and
// game method is a member; the state is inherited from one struct per
// subsystem so that each folder owns the fields it defines.
#pragma once

#include <string>
#include <vector>

#include "campaign/campaign_state.h"
#include "media/display/dxdraw.h"
#include "media/images/image_list.h"
#include "media/input/dxinput.h"
#include "media/platform/platform.h"
#include "media/sound/dxsound.h"
#include "media/sound/wave_list.h"
#include "media/timer/dxtimer.h"
#include "screens/about_box.h"
#include "screens/menu_state.h"
#include "screens/screen_flags.h"
#include "shell/file_layout.h"
#include "shell/shell_state.h"
#include "world/world_state.h"

namespace zerant {

class TOptionsReader;

class TGameWindow : public TShellState,
                    public TScreenFlags,
                    public TMenuState,
                    public TCampaignState,
                    public TWorldState {
 public:
  // programPath: the program's own file (its folder is ProgramFolder unless
  // programFolder is given); args: the command-line arguments after it.
  TGameWindow(Platform& platform, std::string programPath, std::vector<std::string> args,
              std::string programFolder = {});
  // The same with the files where layout puts them, and settings given for
  // this run only.
  TGameWindow(Platform& platform, std::string programPath, std::vector<std::string> args,
              TFileLayout layout, TSettingOverrides overrides = {});
  ~TGameWindow();
  TGameWindow(const TGameWindow&) = delete;
  TGameWindow& operator=(const TGameWindow&) = delete;

  // Components, in the order of the window's fields.
  TDXDraw Draw;
  TDXImageList ImageList;
  TDXTimer Timer;
  TDXInput Input;
  TAboutBox About;
  TDXSound Sound;
  TDXWaveList WaveList;

  Platform& platform() { return platform_; }
  const std::string& Caption() const { return caption_; }
  bool Closed() const { return closed_; }
  // What the program returns once the window has closed: 1 when start-up
  // failed or the player quit without the progress saved, else 0.
  int ExitStatus() const { return startupFailed_ || progressLost_ ? 1 : 0; }

  // Builds the window as the program entry does: the sound device
  // initialises itself, FormCreate runs (a failure is shown and ends it at
  // that step), and the window opens.
  void Create();

  // Handlers.
  void FormCreate();
  void FormClose();
  void FormKeyPress(int key);
  void DrawMouseDown(int button, int x, int y);
  void TimerTimer(int lagCount);

  // Mouse events from the message loop, routed to the text box or the display.
  void MouseEvent(const PlatformEvent& event);

  // Closes the window as the system's close command does: FormClose runs;
  // when it fails the player chooses between trying again and quitting
  // without saving (the old save file stays as it was).
  void Close();

  // Runs a handler; an exception that escapes it ends the handler at that
  // step and its message is shown in the error box.
  template <typename F>
  void RunHandler(F&& handler);
  void ShowException(const std::exception& error);
  // A failed start-up's box also names the data folder it searched.
  void ShowStartupFailure(const std::exception& error);
  std::string CaptionOrError() const;

  // Game methods.
  void FindFiles(const std::string& folder, const std::string& mask, int kind);
  // The folder of the language named (a folder of the data set); raises
  // Exception for a name that is no plain folder name, its message ended by
  // origin (where the name was set) when one is given.
  std::string LanguageFolderOf(const std::string& country, const std::string& origin = "") const;
  // LanguageFolder from the options' Country.
  void ChooseLanguageFolder();
  void LoadOptions();
  // The settings as this run sees them: the command line's, the player's
  // file, then "Options.ini".
  TOptionsReader Settings();
  // The volume, mute and scaling keys (part of LoadOptions).
  void LoadPlayerSoundAndScaling(const TOptionsReader& file);
  // The display options and window settings for FullScreen, as start-up
  // gives them (part of LoadOptions and of the full-screen toggle).
  void ApplyDisplayMode();
  // Remembers a setting the player changed while the game runs (in the
  // player's settings file; the next start reads it over "Options.ini").
  void WritePlayerSetting(const std::string& section, const std::string& key,
                          const std::string& value);
  void LoadSpeech();
  void Error(int n, bool closeAfter);
  void LoadGraphic(const std::string& folder, const std::string& mask);
  void LoadSounds(const std::string& folder, const std::string& mask);
  void LoadMission(const std::string& folder, const std::string& fileName);
  void LoadShipInfo(const std::string& fileName);
  void LoadSMission();
  void SaveSMission();
  // Saves at once when the progress has risen; a failure is shown, and the
  // close tries again.
  void SaveRaisedProgress();
  // The start-up warning about a save file that cannot be read, if any.
  void ShowSaveNotice();
  void CalcSinCos();
  void MapGen();
  void PointsDelete();
  void metGen(int index);
  void MissilesUpdate();
  void Fire();
  void SRectUpdate();
  void Colision();
  void Animation(int index, int mode);
  void DrawBkWindow();

  // First values of the menu button table and of the two menu flames
  // (start-up fills them once).
  void InitMenuButtons();
  void InitAnimations();
  // Has the About box drawn over every presented frame (start-up, once).
  void ConnectAboutBox();

  // The player's commands from the window (Alt+Enter or F11, F12, M) and
  // the sound device coming and going. Each choice is remembered in the
  // player's settings.
  void ToggleFullScreen();
  void SaveScreenshot();
  void ToggleMute();
  void AudioDeviceAdded();
  void AudioDeviceRemoved();

  // The intro and menu variables' first values (start-up, once).
  void InitIntroAndMenuVariables();

  // Screen steps called by the frame handler.
  void IntroStep();
  void MenuFrame();
  void MissionSimulationStep();
  void MissionDraw();
  // The start of a mission from the choice screen's start button.
  void StartMission();

 private:
  Platform& platform_;
  std::string programPath_;
  std::vector<std::string> args_;
  TFileLayout layout_;
  std::string caption_;
  bool closed_ = false;
  bool startupFailed_ = false;
  bool progressLost_ = false;
};

template <typename F>
void TGameWindow::RunHandler(F&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

}  // namespace zerant
