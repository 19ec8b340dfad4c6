// The soak: the real game on the headless platform, played for a long time
// by a seeded random player over a copy of a data tree. The player reads the
// screen from the game's flags and works the menus, flies every mission
// (single and campaign) with random keys and cheats, leaves by Esc, loses
// and regains the focus, and now and then closes the game and starts it
// again. It fails on any message box, on a game that stops ticking, on campaign
// progress that goes back, and on resident memory growing past a bound after the warm-up; a
// sanitizer build adds every memory and undefined-behaviour report.
#pragma once

#include <cstdint>
#include <string>

namespace zerant::soak {

struct TSoakOptions {
  std::string Root;  // the data tree to copy: Options.ini, DATA/, the language folders
  uint64_t Seed = 1;
  int Ticks = 5000;  // idle passes of the message loop, one frame each
  int WarmUpTicks =
      -1;  // memory is measured against the warm-up's peak; -1: a tenth, at least 1000
  int MemoryBoundMb = 16;
  bool Trace = false;  // print every action
};

// Plays the soak; the process exit status (0 passed, 1 failed).
int RunSoak(const TSoakOptions& options);

}  // namespace zerant::soak
