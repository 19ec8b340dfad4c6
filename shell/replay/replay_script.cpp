/*
 * Drives the game from a text script, where each line's first word picks a command from a static
 * table. The command turns its arguments into platform events, clock advances or files. Events are
 * pushed to the headless platform and dispatched at once through the application, so a later
 * command sees their effect without a tick. Time passes only through idle passes that move the
 * virtual clock. All commands share one ReplayContext; the run stops at the first bad line with
 * status 2, or with status 0 when the script ends or the window closes.
 */
#include "shell/replay/replay_script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "base/files/fs_path.h"
#include "media/display/png_writer.h"
#include "media/input/dxinput.h"
#include "shell/state_dump.h"

namespace zerant {

namespace {

std::string Trim(const std::string& text) {
  // Carriage returns are trimmed too, so a script saved with CRLF line ends reads the same.
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

void ExpectWords(const std::vector<std::string>& words, size_t least, size_t most,
                 const char* usage) {
  // Every command with a fixed shape checks its word count here and throws its usage text
  // otherwise.
  if (words.size() < least || words.size() > most) throw ScriptError(usage);
}

// One idle pass of the message loop: the virtual clock moves by the timer's
// interval (at least 1 ms), waiting events are delivered, the timer may tick.
void IdlePass(ReplayContext& c) {
  // The max with 1 keeps the clock moving even when the timer's interval is 0.
  c.platform.AdvanceClock(static_cast<uint32_t>(std::max(c.window.Timer.Interval(), 1)));
  c.application.DispatchPendingEvents();
  // An event just dispatched may have closed the window, and then no idle pass runs.
  if (!c.window.Closed()) c.application.IdlePass();
}

void Deliver(ReplayContext& c, const PlatformEvent& event) {
  c.platform.PushEvent(event);
  c.application.DispatchPendingEvents();
}

void CommandTick(ReplayContext& c, const std::string& args) {
  const std::vector<std::string> words = Words(args);
  ExpectWords(words, 0, 1, "usage: tick [N]");
  // No argument means one pass; the loop also ends early once the window closes.
  const int count = words.empty() ? 1 : ParseNumber(words[0]);
  if (count < 0) throw ScriptError("tick count must not be negative");
  for (int i = 0; i < count && !c.window.Closed(); ++i) IdlePass(c);
}

// "first-frame": ticks until the game has presented its first frame, then
// prints the processor time the process has taken since it started (for
// the start-up benchmark, which starts the program afresh).
void CommandFirstFrame(ReplayContext& c, const std::string& args) {
  ExpectWords(Words(args), 0, 0, "usage: first-frame");
  while (!c.window.Closed() && c.window.Draw.LastPresented() == nullptr) IdlePass(c);
  // Reached only when the window closed first, since the loop above runs until a frame exists.
  if (c.window.Draw.LastPresented() == nullptr) throw ScriptError("the game closed before a frame");
  // std::clock counts the process's processor time, not wall time, scaled to milliseconds here.
  std::printf("first frame: process cpu ms %.3f\n",
              1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
  std::fflush(stdout);
}

void CommandChar(ReplayContext& c, const std::string& args) {
  int code;
  // The quoted form is checked on the raw arguments because Words would split a quoted space: "'
  // '" gives code 32.
  if (args.size() == 3 && args.front() == '\'' && args.back() == '\'') {
    code = static_cast<unsigned char>(args[1]);
  } else {
    const std::vector<std::string> words = Words(args);
    ExpectWords(words, 1, 1, "usage: char CODE or char 'C'");
    code = ParseNumber(words[0]);
    // Codes are bytes: "0x41" and "65" both give 65, while 256 is refused.
    if (code < 0 || code > 255) throw ScriptError("character code out of range: " + words[0]);
  }
  PlatformEvent event;
  event.type = PlatformEvent::Type::Char;
  event.Char = code;
  Deliver(c, event);
}

void CommandKey(ReplayContext& c, const std::string& args, PlatformEvent::Type type) {
  const std::vector<std::string> words = Words(args);
  ExpectWords(words, 1, 1, "usage: down KEY / up KEY");
  PlatformEvent event;
  event.type = type;
  event.Key = ParseKey(words[0]);
  Deliver(c, event);
}

void MoveCursor(ReplayContext& c, int x, int y) {
  // The platform's cursor is set first so that a later click without coordinates reads this
  // position back.
  c.platform.SetCursor(x, y);
  PlatformEvent event;
  event.type = PlatformEvent::Type::MouseMove;
  event.X = x;
  event.Y = y;
  Deliver(c, event);
}

void CommandMove(ReplayContext& c, const std::string& args) {
  const std::vector<std::string> words = Words(args);
  ExpectWords(words, 2, 2, "usage: move X Y");
  MoveCursor(c, ParseNumber(words[0]), ParseNumber(words[1]));
}

void CommandClick(ReplayContext& c, const std::string& args) {
  const std::vector<std::string> words = Words(args);
  // Zero or two coordinates only; a bare click presses at the cursor's current position.
  if (words.size() == 1 || words.size() > 2) throw ScriptError("usage: click [X Y]");
  if (words.size() == 2) MoveCursor(c, ParseNumber(words[0]), ParseNumber(words[1]));
  int x;
  int y;
  c.platform.CursorPosition(x, y);
  PlatformEvent event;
  event.type = PlatformEvent::Type::MouseDown;
  event.Button = 1;
  event.X = x;
  event.Y = y;
  Deliver(c, event);
}

void CommandFocus(ReplayContext& c, const std::string& args) {
  const std::string word = Trim(args);
  if (word != "on" && word != "off") throw ScriptError("usage: focus on|off");
  PlatformEvent event;
  event.type = word == "on" ? PlatformEvent::Type::FocusGained : PlatformEvent::Type::FocusLost;
  Deliver(c, event);
}

void CommandShot(ReplayContext& c, const std::string& args) {
  const std::string file = Trim(args);
  if (file.empty()) throw ScriptError("usage: shot FILE");
  const TDirectDrawSurface* picture = c.window.Draw.LastPresented();
  if (picture == nullptr) {
    // Before any frame is presented, the draw surface itself is written, provided drawing has
    // started.
    if (!c.window.Draw.Initialized()) throw ScriptError("nothing has been drawn yet");
    picture = &c.window.Draw.Surface();
  }
  try {
    WritePng(*picture, file);
  } catch (const std::exception& error) {
    throw ScriptError(error.what());
  }
}

// "shown FILE": the picture as the window shows it, with the notices and
// the settings panel over it (a "shot" never has them).
void CommandShown(ReplayContext& c, const std::string& args) {
  const std::string file = Trim(args);
  if (file.empty()) throw ScriptError("usage: shown FILE");
  const TDirectDrawSurface* picture = c.platform.LastShown();
  if (picture == nullptr) throw ScriptError("nothing has been shown yet");
  try {
    WritePng(*picture, file);
  } catch (const std::exception& error) {
    throw ScriptError(error.what());
  }
}

// "pad BUTTON" presses and releases a gamepad button, "pad down BUTTON" and
// "pad up BUTTON" hold and release it, "pad stick X Y" puts the left stick
// (-32768..32767), "pad connect [NAME]" and "pad disconnect" plug a pad in
// and out (the first use plugs one in).
void CommandPad(ReplayContext& c, const std::string& args) {
  const std::vector<std::string> words = Words(args);
  const char* usage =
      "usage: pad [down|up] BUTTON, pad stick X Y, pad connect [NAME], pad disconnect";
  if (words.empty()) throw ScriptError(usage);
  if (words[0] == "connect") {
    // The name is cut from the raw arguments after "connect" (7 letters), so a name of several
    // words keeps its inner spacing.
    c.platform.ConnectPad(words.size() > 1 ? Trim(args.substr(args.find("connect") + 7))
                                           : "Virtual pad");
    return;
  }
  if (words[0] == "disconnect") {
    ExpectWords(words, 1, 1, usage);
    c.platform.DisconnectPad();
    return;
  }
  // Stick and button commands plug in a virtual pad first when none is connected.
  if (!c.platform.PadConnected()) c.platform.ConnectPad("Virtual pad");
  if (words[0] == "stick") {
    ExpectWords(words, 3, 3, usage);
    c.platform.SetPadStick(ParseNumber(words[1]), ParseNumber(words[2]));
    return;
  }
  const bool hold = words[0] == "down" || words[0] == "up";
  ExpectWords(words, hold ? 2 : 1, hold ? 2 : 1, usage);
  PadButton button;
  if (!PadButtonFromName(words.back(), button))
    throw ScriptError("unknown button: " + words.back());
  // The event's Key field carries the button state: 1 for pressed, 0 for released.
  auto send = [&c, button](bool down) {
    PlatformEvent event;
    event.type = PlatformEvent::Type::GamepadButton;
    event.Button = static_cast<int>(button);
    event.Key = down ? 1 : 0;
    Deliver(c, event);
  };
  // A plain "pad BUTTON" sends both a press and a release; "down" sends only the press and "up"
  // only the release.
  if (words[0] != "up") send(true);
  if (words[0] != "down") send(false);
}

void CommandDump(ReplayContext& c, const std::string& args) {
  const std::string file = Trim(args);
  if (file.empty()) throw ScriptError("usage: dump FILE");
  nlohmann::json state = DumpState(c.window);
  // The cursor counter and the recorded message and question boxes come from the platform, so the
  // dump adds them after the window's own state.
  state["CursorCounter"] = c.platform.CursorCounter();
  nlohmann::json messages = nlohmann::json::array();
  for (const HeadlessPlatform::RecordedMessage& m : c.platform.Messages()) {
    // Any kind other than Warning is written as "error".
    messages.push_back({{"kind", m.Kind == MessageKind::Warning ? "warning" : "error"},
                        {"caption", DumpPath(m.Caption)},
                        {"text", DumpPath(m.Text)}});
  }
  state["Messages"] = messages;
  nlohmann::json questions = nlohmann::json::array();
  for (const HeadlessPlatform::RecordedQuestion& q : c.platform.Questions()) {
    questions.push_back({{"caption", DumpPath(q.Caption)},
                         {"text", DumpPath(q.Text)},
                         {"answer", q.Answer == RetryOrQuit::Retry ? "retry" : "quit"}});
  }
  state["Questions"] = questions;
  std::ofstream out(FsPath(file), std::ios::binary);
  out << state.dump(1) << '\n';
  // The stream is checked after writing, so a failure to open and a failure to write both end the
  // script.
  if (!out) throw ScriptError("cannot write " + file);
}

// "answer retry|quit": how the player answers the next retry-or-quit box
// (one answer per box, in order; a box with none waiting is answered quit).
void CommandAnswer(ReplayContext& c, const std::string& args) {
  const std::string word = Trim(args);
  if (word != "retry" && word != "quit") throw ScriptError("usage: answer retry|quit");
  c.platform.QueueAnswer(word == "retry" ? RetryOrQuit::Retry : RetryOrQuit::Quit);
}

// The player's window commands, delivered as the window gives them.
ReplayCommand WindowCommand(PlatformEvent::Type type, const char* usage) {
  // The lambda keeps its own copies of type and usage, so each table entry stays valid after this
  // returns.
  return [type, usage](ReplayContext& c, const std::string& args) {
    if (!Trim(args).empty()) throw ScriptError(usage);
    PlatformEvent event;
    event.type = type;
    Deliver(c, event);
  };
}

// "watch FILE" watches a recorded flight, as a file given to the game or
// dropped on its page is watched; "watch" alone, the last flight the game
// stored.
void CommandWatch(ReplayContext& c, const std::string& args) {
  std::string file = Trim(args);
  if (file.empty()) file = c.window.LastRecordingFile;
  if (file.empty()) throw ScriptError("no flight has been recorded yet");
  c.window.RunHandler([&] { c.window.WatchFile(file); });
}

void CommandClose(ReplayContext& c, const std::string& args) {
  if (!Trim(args).empty()) throw ScriptError("usage: close");
  PlatformEvent event;
  event.type = PlatformEvent::Type::Close;
  Deliver(c, event);
}

}  // namespace

// Takes a decimal or "0x" hexadecimal number that must fill the whole text and fit 32 bits: "12ab"
// stops after 2 of 4 characters and is refused. std::stol's invalid_argument and out_of_range both
// derive from std::logic_error and come back as the same ScriptError.
int ParseNumber(const std::string& text) {
  try {
    size_t used = 0;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const long value = std::stol(hex ? text.substr(2) : text, &used, hex ? 16 : 10);
    if (used != text.size() - (hex ? 2 : 0) || value < INT32_MIN || value > INT32_MAX) {
      throw ScriptError("not a number: " + text);
    }
    return static_cast<int>(value);
  } catch (const std::logic_error&) {
    throw ScriptError("not a number: " + text);
  }
}

// Names match in any letter case, and a single letter or digit is its own character code ("a"
// gives 65). F1 to F12 and NUMPAD0 to NUMPAD9 map to their virtual keys. Any other text starting
// with a digit is a numeric code from 1 to 255.
int ParseKey(const std::string& text) {
  std::string name = text;
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  static const std::map<std::string, int> kNames = {
      {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},  {"UP", VK_UP},        {"DOWN", VK_DOWN},
      {"SPACE", VK_SPACE},   {"ESC", VK_ESCAPE},   {"TAB", VK_TAB},      {"BACKSPACE", VK_BACK},
      {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"PAGEUP", VK_PRIOR}, {"PAGEDOWN", VK_NEXT},
      {"DELETE", VK_DELETE}, {"HOME", VK_HOME},    {"END", VK_END},
  };
  if (const auto it = kNames.find(name); it != kNames.end()) return it->second;
  if (name.size() == 1 &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    return name[0];
  }
  if (name.size() >= 2 && name[0] == 'F' && std::all_of(name.begin() + 1, name.end(), ::isdigit)) {
    const int n = std::stoi(name.substr(1));
    if (n >= 1 && n <= 12) return VK_F(n);
  }
  if (name.size() == 7 && name.rfind("NUMPAD", 0) == 0 &&
      std::isdigit(static_cast<unsigned char>(name[6]))) {
    return VK_NUMPAD(name[6] - '0');
  }
  // A lone digit such as "5" was already taken as the character '5' above, so numeric codes here
  // have two or more characters, as "65" or "0x41".
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
    const int code = ParseNumber(text);
    if (code >= 1 && code <= 255) return code;
  }
  throw ScriptError("unknown key: " + text);
}

std::map<std::string, ReplayCommand>& ReplayCommands() {
  // Built once on the first call and returned by reference; RunReplayScript looks commands up by
  // their exact word, so command names are case-sensitive.
  static std::map<std::string, ReplayCommand> commands = {
      {"tick", CommandTick},
      {"first-frame", CommandFirstFrame},
      {"char", CommandChar},
      {"down", [](ReplayContext& c,
                  const std::string& a) { CommandKey(c, a, PlatformEvent::Type::KeyDown); }},
      {"up", [](ReplayContext& c,
                const std::string& a) { CommandKey(c, a, PlatformEvent::Type::KeyUp); }},
      {"move", CommandMove},
      {"click", CommandClick},
      {"focus", CommandFocus},
      {"shot", CommandShot},
      {"dump", CommandDump},
      {"close", CommandClose},
      {"answer", CommandAnswer},
      {"start", CommandStart},
      {"fullscreen", WindowCommand(PlatformEvent::Type::FullScreenToggle, "usage: fullscreen")},
      {"screenshot", WindowCommand(PlatformEvent::Type::ScreenshotRequest, "usage: screenshot")},
      {"mute", WindowCommand(PlatformEvent::Type::MuteToggle, "usage: mute")},
      {"pause", WindowCommand(PlatformEvent::Type::PauseToggle, "usage: pause")},
      {"settings", WindowCommand(PlatformEvent::Type::SettingsRequest, "usage: settings")},
      {"shown", CommandShown},
      {"watch", CommandWatch},
      {"pad", CommandPad},
      {"state", CommandState},
  };
  return commands;
}

int RunReplayScript(ReplayContext& context, std::istream& script) {
  std::string line;
  int number = 0;
  // Checked before each line, so lines after a command that closed the window are never read.
  while (!context.window.Closed() && std::getline(script, line)) {
    // Counted before blank and comment lines are skipped, so error messages give the script's own
    // line numbers.
    ++number;
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    const size_t space = text.find_first_of(" \t");
    const std::string word = text.substr(0, space);
    // The command word ends at the first space or tab; the rest, trimmed, is the command's
    // argument text.
    const std::string args = space == std::string::npos ? "" : Trim(text.substr(space));
    const auto command = ReplayCommands().find(word);
    try {
      if (command == ReplayCommands().end()) throw ScriptError("unknown command: " + word);
      command->second(context, args);
    } catch (const ScriptError& error) {
      std::cerr << "line " << number << ": " << error.what() << '\n';
      return 2;
    }
  }
  return 0;
}

}  // namespace zerant
