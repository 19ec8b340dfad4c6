// The program entry of the browser build. The page loads the packed data
// and the player's kept files, and calls main when the player has clicked
// "Click to play" (the click that lets the page play sound). main builds the
// one window as the native program does and hands the message loop to the
// browser: each pass asks to be called again when the game's timer is next
// due, as the native loop sleeps until then (tools/web/site/loop.js). The
// timer decides from the clock when a tick runs, and the browser's refresh
// has no say in it.
//
// A page is never closed the way a window is (the player reloads it or
// closes the tab, and nothing runs to the end then); the game saves the
// campaign progress as soon as it rises, as it does on the desktop.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "media/platform/system_http.h"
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
  // The page's fetch, for the leaderboard.
  std::unique_ptr<zerant::HttpClient> Http = zerant::MakeSystemHttpClient();
  std::unique_ptr<zerant::TGameWindow> Window;
  std::unique_ptr<zerant::TApplication> Application;
  std::string StateText;
};

TWebGame* game = nullptr;

// The next pass when the platform's clock reads `due` (tools/web/site/loop.js).
EM_JS(void, zerant_pass_at, (double due), { Module.zerantLoop.at(due); });

// How long to wait while a message box is showing before looking again.
constexpr int kMessageWaitMs = 50;

}  // namespace

// One pass of the message loop, then the next is asked for.
extern "C" EMSCRIPTEN_KEEPALIVE void zerant_pass() {
  // Behind a message box the game waits for its OK, as on the desktop.
  if (game->Platform.MessageShowing()) {
    zerant_pass_at(game->Platform.Milliseconds() + kMessageWaitMs);
    return;
  }
  if (!game->Application->Step()) {
    game->Platform.WindowClosed();
    return;
  }
  // The platform's clock is the page's own in whole milliseconds, so the
  // page knows the very moment the timer is due.
  const uint32_t wait = std::min<uint32_t>(game->Application->MillisecondsUntilNextStep(), 1000);
  zerant_pass_at(static_cast<double>(game->Platform.Milliseconds()) + wait);
}

// The page's pointer, on-screen controls and state (tools/web/site/page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void zerant_pointer(int action, int x, int y, int button,
                                                    int touch) {
  if (game == nullptr) return;
  using Action = zerant::WebPlatform::PointerAction;
  if (action < 0 || action > static_cast<int>(Action::Wheel)) return;
  game->Platform.PagePointer(static_cast<Action>(action), x, y, button, touch != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zerant_control(int control, int down) {
  if (game == nullptr) return;
  if (control < 0 || control >= static_cast<int>(zerant::TouchControl::Count)) return;
  game->Platform.PageControl(static_cast<zerant::TouchControl>(control), down != 0);
}

// The page's gear button: the settings panel opens (or closes).
extern "C" EMSCRIPTEN_KEEPALIVE void zerant_settings() {
  if (game != nullptr) game->Platform.PageSettings();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zerant_page_hold(int hold) {
  if (game != nullptr) game->Platform.PageHold(hold != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zerant_page_resized() {
  if (game != nullptr) game->Platform.PageResized();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zerant_page_full_screen_changed(int on) {
  if (game != nullptr) game->Platform.PageFullScreen(on != 0);
}

// The game state as JSON, as zerant-replay dumps it: the page's tests wait on
// it (the intro's end, the screen shown) before they read the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zerant_state() {
  if (game == nullptr || !game->Window) return "{}";
  game->StateText = zerant::DumpState(*game->Window).dump();
  return game->StateText.c_str();
}

// A flight to watch, written by the page into the module's files: dropped
// on the page or opened from a shared link (tools/web/site/page.js). A file
// that cannot be watched is said in words; the game goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void zerant_watch_file(const char* path) {
  if (game == nullptr || !game->Window || path == nullptr) return;
  game->Window->RunHandler([&] { game->Window->WatchFile(path); });
}

// A progress file the player picked in the page's chooser or dropped on the
// page, written by the page into the module's files: imported as the
// desktop imports one (docs/progress-files.md), said in words either way.
extern "C" EMSCRIPTEN_KEEPALIVE void zerant_import_progress(const char* path) {
  if (game == nullptr || !game->Window || path == nullptr) return;
  game->Window->RunHandler([&] { game->Window->ImportProgressAndSay(path); });
}

// A short notice from the page (a link copied), drawn as the game's own.
extern "C" EMSCRIPTEN_KEEPALIVE void zerant_notice(const char* text) {
  if (game != nullptr && game->Window && text != nullptr) game->Window->Notice(text);
}

int main(int argc, char** argv) {
  zerant::RestoreKeptFiles();
  game = new TWebGame;
  // The page's words after "?", as the desktop's command line; a flight
  // recording among them is watched once the game stands.
  std::vector<std::string> args;
  std::string recording;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.ends_with(".zrec")) {
      recording = arg;
    } else {
      args.push_back(arg);
    }
  }
  game->Window = std::make_unique<zerant::TGameWindow>(game->Platform, kProgramPath, args);
  game->Window->UseHttp(*game->Http);
  game->Window->Create();
  if (!recording.empty()) zerant_watch_file(recording.c_str());
  game->Application = std::make_unique<zerant::TApplication>(game->Platform, *game->Window);
  zerant_pass_at(0);
  return 0;
}
