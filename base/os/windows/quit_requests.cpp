// Requests to quit: the console's Ctrl+C and Ctrl+Break, its window closed,
// the player logging off, Windows shutting down (SetConsoleCtrlHandler).
#include <windows.h>

#include <atomic>

#include "base/os/system.h"

namespace zerant::os {

namespace {

// A handler runs on a thread of its own: the flag belongs to the process,
// not to any game, and the message loop reads it.
std::atomic<int> quitRequest{0};

// The console's events count from 0 (Ctrl+C); the game's request numbers
// from 1, 0 meaning none.
int RequestNumber(DWORD event) {
  return static_cast<int>(event) + 1;
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  int none = 0;
  if (!quitRequest.compare_exchange_strong(none, RequestNumber(event))) {
    // Asked twice: the default handler ends the program now.
    return FALSE;
  }
  switch (event) {
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Windows ends the process once this returns (or after a few seconds):
      // the handler waits while the game saves and leaves, which ends the
      // process and this thread with it.
      ::Sleep(INFINITE);
      return TRUE;
    default:
      return TRUE;
  }
}

}  // namespace

void InstallQuitSignalHandlers() {
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

int QuitSignalReceived() {
  return quitRequest.load();
}

}  // namespace zerant::os
