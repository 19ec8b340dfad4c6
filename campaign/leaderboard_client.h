// The game's side of the leaderboard server (docs/server.md): won flights
// sent in the background, the boards' top five fetched and kept, a board's
// flight downloaded to watch. Nothing waits: requests go out through the
// platform's HTTP client and their answers are taken on the game's passes
// (Poll). What the player should hear comes back as notices in words.
//
// On disk, in its own folder beside the best times: queue/ holds copies of
// the flights not sent yet with queue.json (what each is, the attempts so
// far), so they survive a restart; boards/ holds each mission's last top
// five as the server gave it, so the choice screen shows it offline too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "media/net/http.h"

namespace zerant {

inline constexpr size_t kMostPlayerNameLength = 20;
// Attempts at sending one flight before it is given up (said in a notice).
inline constexpr int kMostSendAttempts = 5;
// How long a failed sending waits before the next attempt.
inline constexpr uint32_t kResendAfterMs = 60000;
// A board's top five is asked for again after this long.
inline constexpr uint32_t kBoardFreshMs = 60000;

// The name as the server takes it (1 to 20 ASCII letters, digits, spaces,
// '-' and '_', trimmed of spaces at both ends); nothing, with why in words,
// otherwise.
std::optional<std::string> LeaderboardName(const std::string& given, std::string& refusal);

// The address as the game keeps it: trimmed, no '/' at the end; an address
// without a scheme is taken as http://. Empty when it is none, with why.
std::string LeaderboardAddress(const std::string& given, std::string& refusal);

// A mission's id on the server: its file's fingerprint, 16 lower-case hex
// digits.
std::string LeaderboardMissionId(uint64_t fingerprint);

// A flight's time on a board, m:ss.cc, from its ticks (40 a second).
std::string BoardTimeText(int ticks);

// A random token of 32 hex digits: the installation's secret.
std::string NewLeaderboardSecret();

struct TLeaderboardSettings {
  std::string Server;  // empty: nothing is sent anywhere
  std::string Name;
  bool SendWins = false;
  std::string Secret;
};

struct TBoardEntry {
  std::string Id;
  std::string Name;
  int Ticks = 0;
  int Money = 0;
};

struct TBoard {
  std::string Server;  // the address it came from
  std::string Mission;
  std::string Title;
  std::vector<TBoardEntry> Entries;
};

class TLeaderboardClient {
 public:
  static constexpr int kTopCount = 5;

  // folder: where the queue and the boards are kept (ends in '/').
  // written/removed: the platform's word that a file changed (the browser
  // keeps its copy).
  explicit TLeaderboardClient(std::string folder);

  void SetHttp(HttpClient* http) { http_ = http; }
  void SetFileWatch(std::function<void(const std::string&)> written,
                    std::function<void(const std::string&)> removed) {
    written_ = std::move(written);
    removed_ = std::move(removed);
  }
  const std::string& Folder() const { return folder_; }

  TLeaderboardSettings Settings;
  // The address sent to: the player's, else the page's own origin when that
  // is a leaderboard server (the browser's default).
  std::string Server() const;
  // Asks the page's origin whether it is a leaderboard server (GET
  // /healthz); its answer makes it the default address.
  void DetectPageServer();
  const std::string& PageServer() const { return pageServer_; }

  // A won flight's recording file: copied into the queue and sent when
  // sending is on and an address is set. False, with why, when it could
  // not even be queued.
  bool SendFlight(const std::string& recordingPath, const std::string& title, uint32_t now,
                  std::string& reason);
  // Sends what waits in the queue and is due (the game's start, and a
  // while after each failure).
  void SendQueued(uint32_t now);
  // The flights waiting to be sent, oldest first.
  struct TQueued {
    std::string File;  // in the queue folder
    std::string Title;
    int Attempts = 0;
    uint32_t DueAt = 0;  // not kept on disk: due at once after a restart
    int Request = 0;     // the request carrying it now; 0: none
  };
  const std::vector<TQueued>& Queue() const { return queue_; }

  // The board of the mission as last known (the server's answer kept on
  // disk), asking the server again when it was not asked lately. Null when
  // no address is set or nothing is known.
  const TBoard* Board(const std::string& missionId, uint32_t now);

  // Downloads a board's flight to watch; it comes back from
  // TakeDownloaded. False, with why, when it cannot be asked for.
  bool Download(const std::string& recordId, std::string& reason);
  std::optional<std::string> TakeDownloaded();
  bool Downloading() const { return download_ != 0; }

  // Takes the answers that came in; true when something shown changed.
  bool Poll(uint32_t now);
  bool Busy() const;
  // What the player should hear (Windows-1250 safe: ASCII), oldest first.
  std::vector<std::string> TakeNotices();

 private:
  void LoadQueue();
  void SaveQueue();
  void StartSending(TQueued& queued);
  void SendAnswered(size_t index, const HttpAnswer& answer, uint32_t now);
  void BoardAnswered(const std::string& missionId, const HttpAnswer& answer);
  void Say(const std::string& text) { notices_.push_back(text); }
  std::string QueuePath(const std::string& file) const { return folder_ + "queue/" + file; }
  std::string BoardPath(const std::string& missionId) const;
  void Written(const std::string& path) {
    if (written_) written_(path);
  }
  void Removed(const std::string& path) {
    if (removed_) removed_(path);
  }

  std::string folder_;
  HttpClient* http_ = nullptr;
  std::function<void(const std::string&)> written_;
  std::function<void(const std::string&)> removed_;
  std::string pageServer_;
  int healthRequest_ = 0;
  std::vector<TQueued> queue_;
  struct TBoardState {
    std::optional<TBoard> Known;
    bool Read = false;  // the disk's copy looked at
    int Request = 0;
    uint32_t AskedAt = 0;
    bool Asked = false;
    std::string AskedServer;
  };
  std::map<std::string, TBoardState> boards_;
  int download_ = 0;
  std::string downloadUrl_;
  std::optional<std::string> downloaded_;
  std::vector<std::string> notices_;
};

}  // namespace zerant
