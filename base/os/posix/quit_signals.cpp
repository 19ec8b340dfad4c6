// Requests to quit: SIGTERM, SIGINT and SIGHUP.
#include <signal.h>

#include <csignal>
#include <initializer_list>

#include "base/os/system.h"

namespace zerant::os {

namespace {

// A signal handler can reach nothing but a flag of the process: this one
// belongs to the process, not to any game, and the message loop reads it.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) {
  if (quitSignal != 0) {
    // Asked twice: the default action ends the program now.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  quitSignal = signal;
}

}  // namespace

void InstallQuitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int QuitSignalReceived() {
  return quitSignal;
}

}  // namespace zerant::os
