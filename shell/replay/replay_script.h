// zerant-replay's script: one command a line, run against the real game on
// the headless platform.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>

#include "media/platform/headless/headless_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"

namespace zerant {

// A line that cannot be read; the message becomes "line N: REASON".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReplayContext {
  HeadlessPlatform& platform;
  TGameWindow& window;
  TApplication& application;
};

// A command gets the rest of its line (trimmed) and raises ScriptError when
// it cannot read it.
using ReplayCommand = std::function<void(ReplayContext&, const std::string& arguments)>;

// The commands by their first word. Each part of the game may add its own.
std::map<std::string, ReplayCommand>& ReplayCommands();

// Runs the script; returns the process exit status (0, or 2 after a line
// that cannot be read, with "line N: REASON" on standard error).
int RunReplayScript(ReplayContext& context, std::istream& script);

// "start [MISSIONFILE]": the choice screen's start button (replay_start.cpp).
void CommandStart(ReplayContext& context, const std::string& arguments);
// "state": one line of JSON on standard output for a pilot reading as it
// flies (replay_state.cpp).
void CommandState(ReplayContext& context, const std::string& arguments);

// Helpers for commands.
int ParseNumber(const std::string& text);  // decimal or 0x hexadecimal
int ParseKey(const std::string& text);     // virtual-key code or key name

}  // namespace zerant
