// Processes the game makes end with it. The display library shows a message
// box in a child process of its own (forked, so it inherits the game's
// handlers of the requests to quit); were the game ended while the box is
// open, the box would stay on screen with nobody to answer. A handler that
// runs in every child right after the fork ties it to the game instead.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <csignal>
#include <initializer_list>

#include "base/os/system.h"

namespace zerant::os {

namespace {

// The forking process, written just before each fork: a child compares its
// parent with it, in case the parent died before the tie was made.
volatile pid_t forkingProcess = 0;

extern "C" void BeforeFork() {
  forkingProcess = ::getpid();
}

extern "C" void InChildAfterFork() {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
#if defined(__linux__)
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != forkingProcess) ::_exit(1);
#endif
}

}  // namespace

void EndChildProcessesWithThisOne() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ::pthread_atfork(BeforeFork, nullptr, InChildAfterFork);
}

}  // namespace zerant::os
