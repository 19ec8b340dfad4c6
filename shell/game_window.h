// The one game window: it composes the floors below (the game's parts, the
// world, the campaign, the screens), answers the window's events with its
// handlers, and holds what only the window has: the message loop's state,
// the notices and the settings panel over the picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "campaign/leaderboard_client.h"
#include "content/file_layout.h"
#include "media/platform/platform.h"
#include "screens/screens.h"
#include "shell/game_world_services.h"
#include "shell/overlay/notices.h"
#include "shell/overlay/settings_panel.h"
#include "shell/taken_presses.h"

namespace zerant {

class TOptionsReader;

class TGameWindow : public TScreens {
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

  // What lies over the picture the window shows, never in the game's frames.
  TNotices Notices;
  TSettingsPanel SettingsPanel;
  // The player paused the game (P, the gamepad's Start).
  bool PlayerPaused = false;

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

  // The player's input as the message loop delivers it (typed characters,
  // keys, the mouse, the gamepad): to the settings panel while it is open,
  // held back while the player paused, else to the menus' keys and the
  // game's own handlers.
  void InputEvent(const PlatformEvent& event);
  // The panel or the pause takes this event, and the rest of its press.
  void TakePress(const PlatformEvent& event);
  // A key the player chose for a flight action.
  bool ChosenFlightKey(int virtualKey) const;
  // The window gained or lost the focus: the timer follows, and "Paused"
  // shows while it is away.
  void FocusChanged(bool gained);

  // Closes the window as the system's close command does: FormClose runs;
  // when it fails the player chooses between trying again and quitting
  // without saving (the old save file stays as it was).
  void Close() override;

  // Runs a handler; an exception that escapes it ends the handler at that
  // step and its message is shown in the error box.
  template <typename F>
  void RunHandler(F&& handler);
  void ShowException(const std::exception& error) override;
  void Notice(const std::string& text) override { ShowNotice(text); }
  // A failed start-up's box also names the data folder it searched.
  void ShowStartupFailure(const std::exception& error);
  std::string CaptionOrError() const override;

  // Game methods.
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
  void LoadGraphic(const std::string& folder, const std::string& mask);
  void LoadSounds(const std::string& folder, const std::string& mask);

  // The player's commands from the window (Alt+Enter or F11, F12, M) and
  // the sound device coming and going. Each choice is remembered in the
  // player's settings.
  void ToggleFullScreen();
  void SaveScreenshot();
  void ToggleMute();
  void AudioDeviceAdded();
  void AudioDeviceRemoved();
  // P and the gamepad's Start in flight; the settings panel (F1, the
  // gamepad's Back in the menus, a page's gear button).
  void TogglePause();
  void ToggleSettingsPanel();
  // Paused for any reason: the player, the settings panel, the focus away.
  bool Paused() const;
  // The timer held while the player paused or the panel is open.
  void UpdateTimerHold();

  // A notice in the window's corner for about two seconds (text in
  // Windows-1250), shown at once.
  void ShowNotice(const std::string& text);
  // Draws notices and panel over every picture the window shows.
  void ConnectWindowOverlay();
  // The window's picture again when the overlay changed between ticks.
  void RefreshWindow();
  // Milliseconds until a notice goes (TNotices::kNoChange: none), and the
  // message loop's look at them on each pass.
  uint32_t MillisecondsUntilOverlayChange();
  void OverlayIdle();

  // The player's choices, each applied and written at once.
  void SetSoundVolume(int volume);
  void SetFrameScaling(FrameScaling scaling);
  std::vector<std::string> LanguageFolders() const;
  // True when the texts changed at once, false when they change at the
  // next start.
  bool ChooseLanguage(const std::string& country);
  void ChooseFlightKey(TFlightAction action, int virtualKey);
  void ChoosePadFlightButton(bool fire, PadButton button);
  void ChooseGamepad(const std::string& name);
  void ResetControls();
  // The flight keys and gamepad buttons of the settings (part of LoadOptions).
  void LoadPlayerControls(const TOptionsReader& file);

  // Menus by keyboard and gamepad: a highlight moves among the visible
  // buttons (step -1 back, +1 on in reading order), is pressed, and Esc or
  // B works the screen's Back button.
  void PressMenuHighlight();
  void MenuBack();
  void PressMenuButton(int button);
  // A key going down in the menus (arrows, page keys in a text, Enter, Esc).
  void MenuKeyDown(int virtualKey);
  // A gamepad button outside the flight controls.
  void GamepadCommand(PadButton button, bool down);

  // The text the About box shows on the present screen; empty: none.
  std::string BoxTextFile() const;

  // Watching a recorded flight. A recording made over other data than the
  // installed is refused with a message naming what differs, as is a file
  // that is no recording; nothing else changes then.
  bool StartWatching(TFlightRecording recording, const std::string& source);
  bool WatchFile(const std::string& path);
  // The flight just flown, from its first tick to now (R on the end screen).
  bool WatchCurrentFlight() override;
  void StopWatching();
  // A key, button or click while a flight is watched.
  void WatchInput(const PlatformEvent& event);
  // Progress files (campaign/progress_file.h): the player's progress,
  // settings and best times in one file to take along.
  // The places the settings panel exports to and imports from.
  std::vector<TExchangeFolder> ExchangeFolders() const;
  // The file's bytes as the player's files stand now.
  std::string ProgressFileBytes();
  // Hands a progress file to the player: the browser's download when the
  // platform has one, else a new file in folder (written: its path). False
  // with the reason in words.
  bool ExportProgress(const std::string& folder, std::string& written, std::string& reason);
  // Imports the progress file at path (see docs/progress-files.md): the
  // progress never goes back, a best is only bettered, the file's settings
  // replace the player's key by key. said: what it did, or why the file is
  // refused (nothing changes then). The game shows the merge at once.
  bool ImportProgress(const std::string& path, std::string& said);
  // The same for a file given on the command line, dropped on the window or
  // picked on the page: a notice says what it did, a message box why not.
  void ImportProgressAndSay(const std::string& path);
  // A file dropped on the window: a progress file is imported, a flight
  // recording watched; anything else is said to be neither.
  void OpenDroppedFile(const std::string& path);
  // The player's settings file read again after an import and applied.
  void ApplyImportedSettings();

  // The leaderboard (docs/leaderboard.md). The program entry hands over the
  // platform's HTTP client before Create; without one the game is offline
  // and every request is answered so in words.
  void UseHttp(HttpClient& http);
  // Null before start-up made it.
  TLeaderboardClient* Leaderboard() { return leaderboard_.get(); }
  const TLeaderboardClient* Leaderboard() const { return leaderboard_.get(); }
  // Start-up: the client over its folder, the settings, the page's own
  // server asked for, the queued flights sent.
  void LoadLeaderboard();
  void LoadLeaderboardSettings(const TOptionsReader& file);
  // The player's leaderboard settings, each checked, applied and written at
  // once; said: what was done, or why the value is refused (nothing
  // changes then).
  bool ChooseLeaderboardServer(const std::string& typed, std::string& said);
  bool ChooseLeaderboardName(const std::string& typed, std::string& said);
  void ChooseLeaderboardSending(bool on);
  void FlightStored(const std::string& path, const TFlightRecording& recording) override;
  // The answers that came in: notices said, a downloaded flight watched.
  void LeaderboardIdle();
  // The board of the mission the choice screen shows; null elsewhere, with
  // no server set, or when nothing is known of it.
  const TBoard* SelectedMissionBoard();
  // Downloads the board's flight on line index (0 the fastest) and watches it
  // when it comes.
  bool WatchBoardEntry(int index);
  // A click on the choice screen's board; true when it took it.
  bool BoardClick(const PlatformEvent& event);

  // The best time of the mission the choice screen shows ("Best 1:05,
  // 250 €", Windows-1250); empty elsewhere or when it has none.
  std::string SelectedMissionBest();

 private:
  std::string programPath_;
  std::vector<std::string> args_;
  TFileLayout layout_;
  std::string caption_;
  bool closed_ = false;
  // The pointer shown for the settings panel over a screen without one.
  bool panelShowsPointer_ = false;
  // The text box was showing when the watching began: it shows again after.
  bool watchHidBox_ = false;
  // The choice screen's best, as last read, and what it was read for.
  std::string bestKey_;
  std::string bestText_;
  bool startupFailed_ = false;
  bool progressLost_ = false;
  OfflineHttpClient offlineHttp_;
  HttpClient* http_ = &offlineHttp_;
  std::unique_ptr<TLeaderboardClient> leaderboard_;
  // The choice screen's mission id, as last worked out, and what for.
  std::string boardKey_;
  std::string boardMission_;
  std::string watchingBoardTitle_;
  TTakenPresses takenPresses_;
  // The pictures, sounds and display the world uses.
  TGameWorldServices worldServices_{*this};
};

// The best over the corner of the choice screen's mission preview.
void PaintBestCorner(TDirectDrawSurface& frame, const std::string& text);
// The board's top five under it.
void PaintBoardCorner(TDirectDrawSurface& frame, const TBoard& board);
// Where line index of the board lies on the frame (tests click there).
TOverlayBox BoardLineBox(int index);

template <typename F>
void TGameWindow::RunHandler(F&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

}  // namespace zerant
