// The game's leaderboard: its settings in the player's settings file
// ([LEADERBOARD] server, name, send, secret), won flights sent as they are
// stored, the answers taken on the loop's idle passes, and the choice
// screen's board with its flights to watch.
#include "base/files/file_search.h"
#include "base/os/system.h"
#include "base/text/cp1250.h"
#include "base/text/paths.h"
#include "campaign/recordings_folder.h"
#include "content/player_settings.h"
#include "media/decode/file_bytes.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

// Section of the player's settings file that holds the keys server, name, send and secret. Each
// Choose method writes back under the same key it is read with.
constexpr const char* kSection = "LEADERBOARD";
constexpr const char* kFolderName = "Leaderboard/";

}  // namespace

// Stores the client and passes it on at once if the leaderboard already exists; otherwise
// LoadLeaderboard passes http_ on when it creates the client. This works whether it is called
// before or after LoadLeaderboard.
void TGameWindow::UseHttp(HttpClient& http) {
  http_ = &http;
  if (leaderboard_) leaderboard_->SetHttp(http_);
}

void TGameWindow::LoadLeaderboard() {
  // Makes a new client in a leaderboard folder beside the save file and drops any earlier one, so
  // the settings below start from the file again.
  leaderboard_ = std::make_unique<TLeaderboardClient>(FolderOf(SaveFile) + kFolderName);
  leaderboard_->SetHttp(http_);
  // The client's writes and removals of files are reported to the platform, as WritePlayerSetting
  // reports the settings file.
  leaderboard_->SetFileWatch([this](const std::string& path) { platform_.FileWritten(path); },
                             [this](const std::string& path) { platform_.FileRemoved(path); });
  // Settings are read before the queue is offered, so SendQueued starts from the stored server,
  // name and send flag.
  LoadLeaderboardSettings(Settings());
  leaderboard_->DetectPageServer();
  leaderboard_->SendQueued(platform_.Milliseconds());
}

// Does nothing until LoadLeaderboard has made the client.
void TGameWindow::LoadLeaderboardSettings(const TOptionsReader& file) {
  if (!leaderboard_) return;
  TLeaderboardSettings& s = leaderboard_->Settings;
  std::string refusal;
  // Both readers share refusal and nothing here reads it, so a stored value that breaks a rule is
  // not reported at load.
  s.Server = LeaderboardAddress(file.ReadString(kSection, "server", ""), refusal);
  const std::optional<std::string> name =
      LeaderboardName(file.ReadString(kSection, "name", ""), refusal);
  // A stored name that LeaderboardName refuses loads as empty, and FlightStored then treats it as
  // not set.
  s.Name = name ? *name : "";
  s.SendWins = file.ReadBool(kSection, "send", false);
  s.Secret = file.ReadString(kSection, "secret", "");
}

// The installation's secret is made the first time the player sets up the
// leaderboard, and kept.
static void EnsureSecret(TGameWindow& game, TLeaderboardClient& board) {
  // An existing secret is never replaced, so every setter below can call this again.
  if (!board.Settings.Secret.empty()) return;
  board.Settings.Secret = NewLeaderboardSecret();
  game.WritePlayerSetting(kSection, "secret", board.Settings.Secret);
}

// Returns false and leaves said untouched when there is no client. On a refusal nothing changes
// and said carries the reason. On success the address is stored in memory and in the file.
bool TGameWindow::ChooseLeaderboardServer(const std::string& typed, std::string& said) {
  if (!leaderboard_) return false;
  std::string refusal;
  const std::string address = LeaderboardAddress(typed, refusal);
  // The refusal text, not the address, decides. An empty address with no refusal is accepted and
  // means nothing is sent, as the message below says.
  if (!refusal.empty()) {
    said = "Not a server address: " + refusal;
    return false;
  }
  leaderboard_->Settings.Server = address;
  WritePlayerSetting(kSection, "server", address);
  EnsureSecret(*this, *leaderboard_);
  said =
      address.empty() ? "No leaderboard server: nothing is sent" : "Leaderboard server: " + address;
  // Queued flights are offered again at once under the new address.
  leaderboard_->SendQueued(platform_.Milliseconds());
  return true;
}

bool TGameWindow::ChooseLeaderboardName(const std::string& typed, std::string& said) {
  if (!leaderboard_) return false;
  std::string refusal;
  const std::optional<std::string> name = LeaderboardName(typed, refusal);
  // A refused name leaves the stored name as it was.
  if (!name) {
    said = "Name refused: " + refusal;
    return false;
  }
  leaderboard_->Settings.Name = *name;
  WritePlayerSetting(kSection, "name", *name);
  EnsureSecret(*this, *leaderboard_);
  said = "Player name: " + *name;
  leaderboard_->SendQueued(platform_.Milliseconds());
  return true;
}

void TGameWindow::ChooseLeaderboardSending(bool on) {
  if (!leaderboard_) return;
  leaderboard_->Settings.SendWins = on;
  // Stored as "1" or "0", which ReadBool reads back in LoadLeaderboardSettings.
  WritePlayerSetting(kSection, "send", on ? "1" : "0");
  EnsureSecret(*this, *leaderboard_);
  leaderboard_->SendQueued(platform_.Milliseconds());
}

// Runs after a recording is stored at path. Only a won flight flown without cheat mode goes on.
void TGameWindow::FlightStored(const std::string& path, const TFlightRecording& recording) {
  if (!leaderboard_ || recording.Result != TFlightResult::Won || recording.CheatMode) return;
  const TLeaderboardSettings& s = leaderboard_->Settings;
  // With sending off or no server, the flight is skipped without a word.
  if (!s.SendWins || leaderboard_->Server().empty()) return;
  // Only a missing name is reported, because the player asked for sending.
  if (s.Name.empty()) {
    Notice("Leaderboard: not sent; set your player name in the settings (F1)");
    return;
  }
  EnsureSecret(*this, *leaderboard_);
  std::string reason;
  if (!leaderboard_->SendFlight(path, recording.MissionTitle, platform_.Milliseconds(), reason)) {
    // The client's reason is converted from UTF-8 to CP1250 before it is shown.
    Notice("Leaderboard: the flight cannot be sent: " + Utf8ToCp1250(reason));
  }
}

// Runs on each idle pass. It polls the client, shows its notices, plays a downloaded flight, and
// repaints only when Poll reported a change.
void TGameWindow::LeaderboardIdle() {
  if (!leaderboard_) return;
  const bool changed = leaderboard_->Poll(platform_.Milliseconds());
  for (const std::string& notice : leaderboard_->TakeNotices()) Notice(notice);
  // A download that WatchBoardEntry started arrives here on a later pass, and watchingBoardTitle_
  // set there names its source.
  if (std::optional<std::string> bytes = leaderboard_->TakeDownloaded()) {
    const std::string source =
        watchingBoardTitle_.empty() ? "the leaderboard" : watchingBoardTitle_;
    // A flight that comes once the player has gone on to fly is not forced
    // on them.
    if (!MenuActive || Watch.Active()) {
      Notice("The flight of " + source + " came too late to be played; choose it again");
      return;
    }
    // A recording that DecodeRecording rejects becomes a notice, and the idle pass goes on.
    try {
      StartWatching(DecodeRecording(*bytes), source);
    } catch (const std::exception& error) {
      Notice("Cannot watch the flight: " + std::string(error.what()));
    }
  }
  if (changed) RefreshWindow();
}

// Returns null when not on the choice screen, when no server is set, when the index is outside
// 1..kFileListCapacity, when the slot is empty, or when the file cannot be read. Otherwise it
// returns the client's Board for the mission's id.
const TBoard* TGameWindow::SelectedMissionBoard() {
  const bool choice = MenuActive && !IntroRunning && MenuButtons[kButtonStart].Visible;
  if (!choice || !leaderboard_ || leaderboard_->Server().empty()) return nullptr;
  const int index = CampaignMode ? CampaignIndex : MissionIndex;
  if (index < 1 || index > kFileListCapacity) return nullptr;
  const std::string& name = CampaignMode ? CampaignFiles[index] : MissionFiles[index];
  if (name.empty()) return nullptr;
  const std::string path = ResolvePathCase((CampaignMode ? CampaignFolder : DataFolder) + name);
  // The file is read again only when the selection or the file changed.
  const std::string key = path + "|" + std::to_string(os::Look(path).Modified);
  if (key != boardKey_) {
    boardKey_ = key;
    // Cleared before the read, so a failed read does not leave the previous selection's board.
    boardMission_.clear();
    try {
      const std::vector<uint8_t> bytes = ReadFileBytes(path, TFileKind::Profile);
      // The id comes from a fingerprint of the whole file, so a changed mission gets a different
      // board.
      boardMission_ = LeaderboardMissionId(
          Fingerprint(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    } catch (const std::exception&) {
      // A mission file that cannot be read has no board.
    }
  }
  if (boardMission_.empty()) return nullptr;
  return leaderboard_->Board(boardMission_, platform_.Milliseconds());
}

// index counts entries from 0, as BoardLineBox does. An index out of range, or no board, returns
// false with no notice.
bool TGameWindow::WatchBoardEntry(int index) {
  const TBoard* board = SelectedMissionBoard();
  if (board == nullptr || index < 0 || index >= static_cast<int>(board->Entries.size())) {
    return false;
  }
  const TBoardEntry& entry = board->Entries[static_cast<size_t>(index)];
  std::string reason;
  // Only starts the download; LeaderboardIdle plays the bytes when they come.
  if (!leaderboard_->Download(entry.Id, reason)) {
    Notice("Cannot download the flight: " + reason);
    return false;
  }
  // For example, entry "Pilot" on a board titled "Canyon" gives "Pilot on Canyon".
  watchingBoardTitle_ = entry.Name + " on " + (board->Title.empty() ? "the board" : board->Title);
  Notice("Downloading the flight of " + entry.Name);
  return true;
}

// Only a mouse press inside a drawn line counts. true tells MouseEvent the event is used up.
bool TGameWindow::BoardClick(const PlatformEvent& event) {
  if (event.type != PlatformEvent::Type::MouseDown) return false;
  const TBoard* board = SelectedMissionBoard();
  if (board == nullptr) return false;
  for (int i = 0; i < static_cast<int>(board->Entries.size()); ++i) {
    const TOverlayBox box = BoardLineBox(i);
    // Right and bottom edges are excluded, so neighbouring 15-pixel lines touch without sharing a
    // pixel.
    if (event.X >= box.Left && event.X < box.Right && event.Y >= box.Top && event.Y < box.Bottom) {
      WatchBoardEntry(i);
      return true;
    }
  }
  return false;
}

}  // namespace zerant
