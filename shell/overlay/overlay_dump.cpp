/*
 * Builds the JSON picture of the overlay that the state dump reads: pause state, the notices as
 * the window would show them, the menus' highlight, the settings panel with its three sub-pages,
 * and the chosen flight keys and pad buttons. Each page is asked through its public getters, so
 * the dump sees the same values the pages paint. Game text is Windows-1250, so every such string
 * goes through Cp1250ToUtf8 before it reaches the JSON; the JSON library works in UTF-8.
 */
#include "shell/overlay/overlay_dump.h"

#include "base/text/cp1250.h"
#include "media/input/key_names.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

// The recordings page as the player sees it: the lines shown, the chosen
// one (its index in the whole list), the status.
nlohmann::json DumpRecordingsList(const TRecordingsList& list) {
  nlohmann::json lines = nlohmann::json::array();
  for (const TRecordingLine& line : list.ShownLines()) {
    // Date, Result, Time and Marks go in as they are, without the conversion used for the other
    // texts.
    lines.push_back({{"Date", line.Date},
                     {"Mission", Cp1250ToUtf8(line.Mission)},
                     {"Ship", Cp1250ToUtf8(line.Ship)},
                     {"Result", line.Result},
                     {"Time", line.Time},
                     {"Money", Cp1250ToUtf8(line.Money)},
                     {"Marks", line.Marks}});
  }
  // Count is the whole list, while Lines holds only the rows now on screen.
  return {{"Open", list.IsOpen()},
          {"Count", list.Entries().size()},
          {"Selected", list.Selected()},
          {"FirstShown", list.FirstShown()},
          {"Lines", lines},
          {"Status", Cp1250ToUtf8(list.Status())}};
}

// The progress page: its facts, its lines (all of them), the chosen one.
nlohmann::json DumpProgressPage(const TProgressPage& page) {
  nlohmann::json facts = nlohmann::json::array();
  for (const std::string& fact : page.Facts()) facts.push_back(Cp1250ToUtf8(fact));
  nlohmann::json lines = nlohmann::json::array();
  for (const TProgressLine& line : page.Lines()) {
    lines.push_back({{"Label", Cp1250ToUtf8(line.Label)},
                     {"Detail", Cp1250ToUtf8(line.Detail)},
                     {"Path", line.Path}});
  }
  return {{"Open", page.IsOpen()},
          {"Facts", facts},
          {"Lines", lines},
          {"Selected", page.Selected()},
          {"FirstShown", page.FirstShown()},
          {"Status", Cp1250ToUtf8(page.Status())}};
}

nlohmann::json DumpLeaderboardPage(const TGameWindow& w, const TLeaderboardPage& page) {
  nlohmann::json lines = nlohmann::json::object();
  // Lines are keyed by each line's label, so every line from 0 to Count - 1 appears once.
  for (int l = 0; l < kLeaderboardLineCount; ++l) {
    const auto line = static_cast<TLeaderboardLine>(l);
    lines[TLeaderboardPage::Label(line)] = Cp1250ToUtf8(page.Value(line));
  }
  // With no leaderboard client the server is an empty string and the queue count is 0.
  const TLeaderboardClient* board = w.Leaderboard();
  return {{"Open", page.IsOpen()},
          {"Lines", lines},
          {"Status", Cp1250ToUtf8(page.Status())},
          {"Server", board ? board->Server() : std::string()},
          {"Queued", board ? board->Queue().size() : 0}};
}

}  // namespace

void DumpOverlay(const TGameWindow& w, nlohmann::json& out) {
  out["Paused"] = w.Paused();
  out["PlayerPaused"] = w.PlayerPaused;
  out["TimerHeld"] = w.Timer.Held();
  nlohmann::json notices = nlohmann::json::array();
  // Lines is called with the current pause state, so "Paused" comes first here exactly when the
  // window shows it.
  for (const std::string& line : w.Notices.Lines(w.Paused())) notices.push_back(Cp1250ToUtf8(line));
  out["Notices"] = notices;
  out["MenuHighlight"] = w.MenuHighlight;

  const TSettingsPanel& panel = w.SettingsPanel;
  nlohmann::json rows = nlohmann::json::object();
  for (int r = 0; r < kSettingsRowCount; ++r) {
    const auto row = static_cast<TSettingsRow>(r);
    rows[TSettingsPanel::Label(row)] = Cp1250ToUtf8(panel.Value(row));
  }
  out["SettingsPanel"] = {
      {"Open", panel.IsOpen()},
      {"Selected", TSettingsPanel::Label(panel.Selected())},
      {"Capturing", panel.Capturing() == TSettingsRow::Count
                        ? std::string()
                        : std::string(TSettingsPanel::Label(panel.Capturing()))},
      {"Status", Cp1250ToUtf8(panel.Status())},
      {"Rows", rows},
      {"Recordings", DumpRecordingsList(panel.Recordings())},
      {"Progress", DumpProgressPage(panel.ProgressPage())},
      {"Leaderboard", DumpLeaderboardPage(w, panel.LeaderboardPage())},
  };

  nlohmann::json keys = nlohmann::json::object();
  // These names are matched by position to the TFlightAction values 0 to kFlightActionCount - 1,
  // so their order must follow that enum and there must be at least kFlightActionCount of them.
  const char* names[] = {"Thrust", "TurnLeft", "TurnRight", "Fire"};
  for (int a = 0; a < kFlightActionCount; ++a) {
    const int chosen = w.Input.Keyboard.Remap.Chosen(static_cast<TFlightAction>(a));
    // A chosen key of 0 means no key is set, shown as an empty string.
    keys[names[a]] = chosen == 0 ? std::string() : KeyName(chosen);
  }
  out["FlightKeys"] = keys;
  out["PadFlightButtons"] = {{"Fire", PadButtonName(w.PadFlightButtons.Fire)},
                             {"Thrust", PadButtonName(w.PadFlightButtons.Thrust)}};
  out["PreferredGamepad"] = w.PreferredGamepad;
  out["PendingCountry"] = Cp1250ToUtf8(w.PendingCountry);
}

}  // namespace zerant
