// The program entry of the browser build. The page loads the packed data
// and the player's kept files, and calls main when the player has clicked
// "Click to play" (the click that lets the page play sound). main builds the
// one window as the native program does and hands the message loop to the
// browser: the page calls back for every pass, and a pass that is not due
// yet waits as the native loop would sleep.
//
// A page is never closed the way a window is (the player reloads it or
// closes the tab, and nothing runs to the end then), so the campaign progress
// is saved as soon as it changes, not only when the window closes.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "media/platform/web/web_platform.h"
#include "media/platform/web/web_storage.h"
#include "shell/application.h"
#include "shell/game_window.h"
#include "shell/state_dump.h"

namespace {

// Where the page's data lie: the program folder of the portable layout.
constexpr const char* kProgramPath = "/zerant/zerant";

// main returns to the browser at once, so the game lives beyond it.
struct TWebGame {
  zerant::WebPlatform Platform;
  std::unique_ptr<zerant::TGameWindow> Window;
  std::unique_ptr<zerant::TApplication> Application;
  std::string StateText;
  int SavedProgress = 0;
};

TWebGame* game = nullptr;

void SaveChangedProgress() {
  zerant::TGameWindow& window = *game->Window;
  if (window.CampaignReached == game->SavedProgress) return;
  // Tried once per change: a failure shows its message and the next change
  // (or the Exit button) tries again.
  game->SavedProgress = window.CampaignReached;
  window.RunHandler([&window] { window.SaveSMission(); });
}

void Pass() {
  // Behind a message box the game waits for its OK, as on the desktop.
  if (game->Platform.MessageShowing()) return;
  if (!game->Application->Step()) {
    emscripten_cancel_main_loop();
    game->Platform.WindowClosed();
    return;
  }
  SaveChangedProgress();
  const uint32_t wait = std::max<uint32_t>(game->Application->MillisecondsUntilNextStep(), 1);
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(wait));
}

}  // namespace

// The game state as JSON, as zerant-replay dumps it: the page's tests wait on
// it (the intro's end, the screen shown) before they read the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zerant_state() {
  if (game == nullptr || !game->Window) return "{}";
  game->StateText = zerant::DumpState(*game->Window).dump();
  return game->StateText.c_str();
}

int main(int argc, char** argv) {
  zerant::RestoreKeptFiles();
  game = new TWebGame;
  std::vector<std::string> args(argv + 1, argv + argc);
  game->Window = std::make_unique<zerant::TGameWindow>(game->Platform, kProgramPath, args);
  game->Window->Create();
  game->SavedProgress = game->Window->CampaignReached;
  game->Application = std::make_unique<zerant::TApplication>(game->Platform, *game->Window);
  emscripten_set_main_loop(Pass, 0, 0);
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1);
  return 0;
}
