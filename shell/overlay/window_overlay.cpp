// What lies over the picture the window shows: the notices, "Paused" and
// the settings panel. The game's frames (and screenshots) never hold them.
#include <algorithm>

#include "shell/game_window.h"
#include "shell/overlay/watch_overlay.h"

namespace zerant {

namespace {

constexpr int kNoticeGap = 4;

}  // namespace

void TGameWindow::ConnectWindowOverlay() {
  Draw.WindowOverlay = [this](TDirectDrawSurface& shown) {
    if (Watch.Active()) {
      PaintWatchOverlay(shown, Watch, Timer.Interval());
    } else {
      PaintBestCorner(shown, SelectedMissionBest());
      if (const TBoard* board = SelectedMissionBoard()) PaintBoardCorner(shown, *board);
    }
    if (!SettingsPanel.IsOpen()) {
      if (Watch.Active()) {
        TNotices::Paint(shown, Notices.Lines(Paused()), kWatchStripHeight + kNoticeGap,
                        kDisplayHeight);
      } else {
        TNotices::Paint(shown, Notices.Lines(Paused()));
      }
      return;
    }
    // Under the panel, clear of it; the open panel says itself that the
    // game stands still, so "Paused" waits until it closes.
    SettingsPanel.Paint(shown);
    TNotices::Paint(shown, Notices.Lines(false), TSettingsPanel::Area().Bottom + kNoticeGap,
                    kDisplayHeight);
  };
  Draw.WindowOverlayVisible = [this] {
    return SettingsPanel.IsOpen() || Notices.Visible(Paused()) || Watch.Active() ||
           !SelectedMissionBest().empty() || SelectedMissionBoard() != nullptr;
  };
}

void TGameWindow::RefreshWindow() {
  Draw.RefreshWindow();
}

void TGameWindow::ShowNotice(const std::string& text) {
  Notices.Show(text, platform_.Milliseconds());
  RefreshWindow();
}

uint32_t TGameWindow::MillisecondsUntilOverlayChange() {
  const uint32_t notice = Notices.MillisecondsUntilChange(platform_.Milliseconds());
  // Answers from the leaderboard's server are looked for now and then while
  // requests are out, also while nothing ticks.
  constexpr uint32_t kAnswerLookMs = 50;
  return leaderboard_ && leaderboard_->Busy() ? std::min(notice, kAnswerLookMs) : notice;
}

// A notice whose time is up goes from the window at once, also while no
// tick draws (paused, or the timer stopped after a failure).
void TGameWindow::OverlayIdle() {
  if (Notices.Expire(platform_.Milliseconds())) RefreshWindow();
  LeaderboardIdle();
}

bool TGameWindow::Paused() const {
  // Before start-up has started the timer (and after the game stopped it
  // for good) nothing is paused: nothing runs.
  if (!Timer.Enabled()) return false;
  return PlayerPaused || SettingsPanel.IsOpen() || !Timer.ApplicationActive();
}

void TGameWindow::UpdateTimerHold() {
  Timer.SetHeld(PlayerPaused || SettingsPanel.IsOpen());
  RefreshWindow();
}

// Like the letter it is, P ends the intro; it pauses as well.
void TGameWindow::TogglePause() {
  if (!Timer.Enabled()) return;
  if (IntroRunning) FormKeyPress('p');
  PlayerPaused = !PlayerPaused;
  UpdateTimerHold();
}

// The pointer shows while the panel is open, also over a mission, so that
// the mouse and touch can work it; the count is given back on closing.
void TGameWindow::ToggleSettingsPanel() {
  if (SettingsPanel.IsOpen()) {
    SettingsPanel.Close();
    if (panelShowsPointer_) platform_.ShowCursor(false);
    panelShowsPointer_ = false;
  } else {
    SettingsPanel.Open();
    panelShowsPointer_ = platform_.ShowCursor(true) == 0;
    if (!panelShowsPointer_) platform_.ShowCursor(false);
  }
  UpdateTimerHold();
}

void TGameWindow::FocusChanged(bool gained) {
  if (gained) {
    Timer.Activate();
  } else {
    Timer.Deactivate();
  }
  RefreshWindow();
}

}  // namespace zerant
