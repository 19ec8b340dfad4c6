/*
 * Talks to a leaderboard HTTP server without blocking: requests are started through http_, and
 * Poll picks up their answers and routes each by its id to the page-server health check, the one
 * flight download, a queued flight or a mission board. Won flights are copied into the queue
 * folder and listed in queue.json, which survives restarts, then sent by POST and resent after a
 * delay on failures that may pass, up to an attempt limit. Boards of top records are kept per
 * mission in memory and in the boards folder and asked for again when stale or when the server
 * changes.
 */
#include "campaign/leaderboard_client.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "base/files/file_replace.h"
#include "base/files/fs_path.h"

namespace zerant {

namespace {

using nlohmann::json;

constexpr const char* kQueueIndex = "queue.json";
// 1,048,576 bytes: larger recordings are refused before being queued, and downloads are capped at
// the same size.
constexpr size_t kMostRecordingBytes = 1u << 20;  // the server takes no more

// An end of file is not a failure; only a file that cannot be opened or a hard read error is.
bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream file(FsPath(path), std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// An existing folder is no error; the reason names the folder and the system's message.
bool MakeFolder(const std::string& folder, std::string& reason) {
  std::error_code error;
  std::filesystem::create_directories(FsPath(folder), error);
  if (error) reason = "cannot make the folder " + folder + ": " + error.message();
  return !error;
}

// The query's value with everything but letters and digits escaped.
std::string UrlEscaped(const std::string& text) {
  // Letters, digits, '-', '_' and '.' pass as they are; every other byte becomes '%' and two
  // uppercase hex digits, so a space (0x20) becomes "%20" and each byte of a multibyte character
  // is escaped on its own.
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The server's "error" in its answer, else the status.
std::string ServerError(const HttpAnswer& answer) {
  // A body that is not JSON, or has no string "error", gives the status instead, such as "it
  // answered with status 503".
  try {
    const json body = json::parse(answer.Body);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
      return body["error"].get<std::string>();
    }
  } catch (const json::exception&) {
  }
  return "it answered with status " + std::to_string(answer.Status);
}

std::string Ascii(std::string text) {
  for (char& c : text) {
    // Control bytes and every byte of 0x80 or above become '?', so one non-English character may
    // turn into several question marks.
    if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return text;
}

}  // namespace

std::string BoardTimeText(int ticks) {
  // A tick is taken as 25 ms here: 2600 ticks are 65000 ms, shown as "1:05.00", and 2601 ticks as
  // "1:05.02", hundredths truncated.
  const long long ms = static_cast<long long>(std::max(ticks, 0)) * 25;
  char text[32];
  std::snprintf(text, sizeof(text), "%lld:%02lld.%02lld", ms / 60000, ms / 1000 % 60,
                ms % 1000 / 10);
  return text;
}

std::optional<std::string> LeaderboardName(const std::string& given, std::string& refusal) {
  // Only spaces are trimmed; an empty or all-space name is refused.
  const size_t first = given.find_first_not_of(' ');
  if (first == std::string::npos) {
    refusal = "a name needs at least one letter or digit";
    return std::nullopt;
  }
  const std::string name = given.substr(first, given.find_last_not_of(' ') - first + 1);
  // The length is checked after trimming, so surrounding spaces never count.
  if (name.size() > kMostPlayerNameLength) {
    refusal = "a name has at most 20 characters";
    return std::nullopt;
  }
  for (const unsigned char c : name) {
    const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == ' ' || c == '-' || c == '_';
    if (!fits) {
      refusal = "a name holds only English letters, digits, spaces, '-' and '_'";
      return std::nullopt;
    }
  }
  return name;
}

std::string LeaderboardAddress(const std::string& given, std::string& refusal) {
  const size_t first = given.find_first_not_of(" \t");
  // A blank address gives an empty result with no refusal: no server is set.
  if (first == std::string::npos) return {};
  std::string address = given.substr(first, given.find_last_not_of(" \t") - first + 1);
  for (const unsigned char c : address) {
    if (c <= ' ' || c >= 0x7F) {
      refusal = "an address holds no spaces and only English letters, digits and signs";
      return {};
    }
  }
  if (address.find("://") == std::string::npos) address = "http://" + address;
  while (!address.empty() && address.back() == '/') address.pop_back();
  HttpUrl url;
  if (!ParseHttpUrl(address, url) || url.Target != "/") {
    refusal = "an address is http://HOST:PORT or https://HOST, with nothing after it";
    return {};
  }
  return url.Origin();
}

std::string LeaderboardMissionId(uint64_t fingerprint) {
  char text[17];
  // The same sixteen zero-padded lowercase hex digits as the fingerprints in the bests file.
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(fingerprint));
  return text;
}

std::string NewLeaderboardSecret() {
  std::random_device device;
  std::string secret;
  static const char* hex = "0123456789abcdef";
  // Each of the 32 hex digits comes from the low four bits of one random_device draw.
  for (int i = 0; i < 32; ++i) secret += hex[device() & 15];
  return secret;
}

TLeaderboardClient::TLeaderboardClient(std::string folder) : folder_(std::move(folder)) {
  // The queue is read at once, so flights left unsent by an earlier run are known before the first
  // Poll.
  LoadQueue();
}

std::string TLeaderboardClient::Server() const {
  // A server set by the player always wins; the page's own server is used only once its health
  // check has answered ok.
  return Settings.Server.empty() ? pageServer_ : Settings.Server;
}

void TLeaderboardClient::DetectPageServer() {
  // At most one health check is ever started, and nothing is asked when the page has no origin;
  // Poll handles the answer.
  if (http_ == nullptr || healthRequest_ != 0) return;
  const std::string origin = http_->PageOrigin();
  if (origin.empty()) return;
  HttpRequest request;
  request.Url = origin + "/healthz";
  request.TotalMs = 5000;
  request.MostAnswerBytes = 4096;
  healthRequest_ = http_->Start(request);
}

std::string TLeaderboardClient::BoardPath(const std::string& missionId) const {
  return folder_ + "boards/" + missionId + ".json";
}

void TLeaderboardClient::LoadQueue() {
  queue_.clear();
  std::string bytes;
  // No index file is an empty queue, not an error.
  if (!ReadWhole(folder_ + "queue/" + kQueueIndex, bytes)) return;
  try {
    const json index = json::parse(bytes);
    for (const json& item : index.at("flights")) {
      TQueued queued;
      queued.File = item.at("file").get<std::string>();
      queued.Title = item.value("title", std::string());
      queued.Attempts = item.value("attempts", 0);
      // Only names this client writes: never a path out of the folder.
      if (queued.File.find_first_of("/\\") != std::string::npos || queued.File.empty()) continue;
      queue_.push_back(queued);
    }
  } catch (const json::exception& error) {
    Say("Leaderboard: the queue of flights to send cannot be read (" + Ascii(error.what()) + ")");
  }
}

void TLeaderboardClient::SaveQueue() {
  json flights = json::array();
  // Only file, title and attempts are written; requests in flight and due times are not kept
  // across a restart.
  for (const TQueued& queued : queue_) {
    flights.push_back(
        {{"file", queued.File}, {"title", queued.Title}, {"attempts", queued.Attempts}});
  }
  const std::string path = folder_ + "queue/" + kQueueIndex;
  std::string reason;
  if (!MakeFolder(folder_ + "queue/", reason) ||
      !ReplaceFile(path, json{{"flights", flights}}.dump(1) + "\n", reason)) {
    Say("Leaderboard: the queue cannot be written: " + Ascii(reason));
    return;
  }
  Written(path);
}

bool TLeaderboardClient::SendFlight(const std::string& recordingPath, const std::string& title,
                                    uint32_t now, std::string& reason) {
  std::string bytes;
  if (!ReadWhole(recordingPath, bytes)) {
    reason = "cannot read " + recordingPath;
    return false;
  }
  // Checked before copying, so an oversized flight never enters the queue.
  if (bytes.size() > kMostRecordingBytes) {
    reason = "the recording is larger than the server takes (1 MB)";
    return false;
  }
  std::string name = FsPath(recordingPath).filename().string();
  if (name.empty()) name = "flight.zrec";
  // Two flights of one name (an export named alike) are kept apart.
  for (int n = 2;
       std::any_of(queue_.begin(), queue_.end(), [&](const TQueued& q) { return q.File == name; });
       ++n) {
    name = std::to_string(n) + "-" + FsPath(recordingPath).filename().string();
  }
  // The copy is written and recorded before the queue entry is added, so the index never names a
  // file that was not written.
  if (!MakeFolder(folder_ + "queue/", reason) || !ReplaceFile(QueuePath(name), bytes, reason)) {
    return false;
  }
  Written(QueuePath(name));
  queue_.push_back({name, title, 0, now, 0});
  SaveQueue();
  // Sending is tried at once; SendQueued does nothing while sending is off or no server or name is
  // set.
  SendQueued(now);
  return true;
}

void TLeaderboardClient::SendQueued(uint32_t now) {
  if (http_ == nullptr || !Settings.SendWins || Server().empty() || Settings.Name.empty()) return;
  for (TQueued& queued : queue_) {
    // The signed difference keeps due times right across the 32-bit clock's wrap: DueAt 5 at now
    // 4294967290 gives 11, not yet due.
    if (queued.Request != 0 || static_cast<int32_t>(queued.DueAt - now) > 0) continue;
    StartSending(queued);
  }
}

void TLeaderboardClient::StartSending(TQueued& queued) {
  std::string bytes;
  if (!ReadWhole(QueuePath(queued.File), bytes)) {
    // Setting the attempts to the limit marks a copy that has vanished as having nothing left to
    // send.
    queued.Attempts = kMostSendAttempts;  // gone from the disk: nothing to send
    Say("Leaderboard: the flight on " + queued.Title + " is no longer on the disk");
    return;
  }
  HttpRequest request;
  request.Method = "POST";
  // The name goes in the query, escaped; the secret goes in a header.
  request.Url = Server() + "/api/v1/records?name=" + UrlEscaped(Settings.Name);
  request.Headers = {{"X-Zerant-Secret", Settings.Secret}, {"Accept", "application/json"}};
  request.ContentType = "application/x-zerant-recording";
  request.Body = std::move(bytes);
  request.MostAnswerBytes = 64 * 1024;
  queued.Request = http_->Start(request);
}

void TLeaderboardClient::SendAnswered(size_t index, const HttpAnswer& answer, uint32_t now) {
  TQueued& queued = queue_[index];
  queued.Request = 0;
  const std::string title = queued.Title.empty() ? std::string("the mission") : queued.Title;
  bool done = false;
  // 200 and 201 finish the flight even when the body cannot be parsed; only the message differs.
  if (answer.Status == 200 || answer.Status == 201) {
    done = true;
    try {
      const json body = json::parse(answer.Body);
      const int rank = body.at("rank").get<int>();
      // The mission's board is asked for again: the flight may be on it now.
      if (body.contains("mission") && body["mission"].is_string()) {
        // Clearing Asked makes the next Board call fetch that board again.
        boards_[body["mission"].get<std::string>()].Asked = false;
      }
      const std::string time = BoardTimeText(body.at("ticks").get<int>());
      if (body.value("kept", false)) {
        Say("Rank " + std::to_string(rank) + " on " + title + ": your " + time +
            " there stands, as fast or faster");
      } else {
        Say("Rank " + std::to_string(rank) + " on " + title + " (" + time + ")");
      }
    } catch (const json::exception&) {
      Say("Leaderboard: the flight on " + title + " was taken");
    }
  } else if (answer.Status >= 400 && answer.Status < 500 && answer.Status != 429 &&
             answer.Status != 408) {
    // Refused for good: sending it again would be refused again.
    done = true;
    Say("Leaderboard refused the flight on " + title + ": " + Ascii(ServerError(answer)));
  } else {
    ++queued.Attempts;
    const std::string why =
        answer.Answered() ? "the server said: " + Ascii(ServerError(answer)) : Ascii(answer.Error);
    if (queued.Attempts >= kMostSendAttempts) {
      done = true;
      Say("Leaderboard: the flight on " + title + " was not sent after " +
          std::to_string(queued.Attempts) + " attempts; " + why);
    } else {
      // kResendAfterMs later, SendQueued starts it again.
      queued.DueAt = now + kResendAfterMs;
      Say("Leaderboard: not sent, kept to send again: " + why);
    }
  }
  if (done) {
    const std::string path = QueuePath(queued.File);
    std::error_code ignored;
    std::filesystem::remove(FsPath(path), ignored);
    Removed(path);
    // Erasing invalidates index, so Poll stops its queue search right after this call.
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // The index is saved after every answer, so the attempt count survives a restart.
  SaveQueue();
}

const TBoard* TLeaderboardClient::Board(const std::string& missionId, uint32_t now) {
  const std::string server = Server();
  if (server.empty() || missionId.empty()) return nullptr;
  TBoardState& state = boards_[missionId];
  // The first call for a mission loads its kept file through BoardAnswered as if the server had
  // answered 200, so a board shows before the network answers.
  if (!state.Read) {
    state.Read = true;
    std::string bytes;
    if (ReadWhole(BoardPath(missionId), bytes)) {
      HttpAnswer kept;
      kept.Status = 200;
      kept.Body = bytes;
      BoardAnswered(missionId, kept);
    }
  }
  // Stale when never asked, asked of another server, or kBoardFreshMs old; the unsigned difference
  // stays right across the clock's wrap.
  const bool stale = !state.Asked || state.AskedServer != server ||
                     static_cast<uint32_t>(now - state.AskedAt) >= kBoardFreshMs;
  if (http_ != nullptr && state.Request == 0 && stale) {
    HttpRequest request;
    request.Url =
        server + "/api/v1/missions/" + missionId + "/records?limit=" + std::to_string(kTopCount);
    request.MostAnswerBytes = 64 * 1024;
    request.TotalMs = 10000;
    state.Request = http_->Start(request);
    state.Asked = true;
    state.AskedAt = now;
    state.AskedServer = server;
  }
  // Null until a board from the current server is known, so a board kept from another server is
  // never shown.
  if (!state.Known || state.Known->Server != server) return nullptr;
  return &*state.Known;
}

void TLeaderboardClient::BoardAnswered(const std::string& missionId, const HttpAnswer& answer) {
  TBoardState& state = boards_[missionId];
  if (answer.Status == 404) {
    // The server has no such mission: an empty board, kept as such.
    state.Known = TBoard{state.AskedServer, missionId, "", {}};
    return;
  }
  if (answer.Status != 200) return;  // offline: the kept board stays
  try {
    const json body = json::parse(answer.Body);
    TBoard board;
    board.Server = body.value("server", state.AskedServer);
    board.Mission = body.at("mission").get<std::string>();
    board.Title = body.value("title", std::string());
    for (const json& record : body.at("records")) {
      TBoardEntry entry;
      const json& id = record.at("id");
      // A record id may come as a string or a number; a number is kept as its decimal text.
      entry.Id = id.is_string() ? id.get<std::string>() : std::to_string(id.get<long long>());
      entry.Name = Ascii(record.at("name").get<std::string>());
      entry.Ticks = record.at("ticks").get<int>();
      entry.Money = record.value("money", 0);
      board.Entries.push_back(entry);
      // Records past kTopCount are ignored.
      if (static_cast<int>(board.Entries.size()) == kTopCount) break;
    }
    // A board for a different mission than asked is dropped without changing anything.
    if (board.Mission != missionId) return;
    // Only the server's own answer lacks "server"; a board read back from the kept file has it and
    // is not written again.
    const bool fromServer = !body.contains("server");
    state.Known = board;
    if (fromServer) {
      // Kept with the address it came from: another server's board is not shown.
      json kept = body;
      kept["server"] = board.Server;
      std::string reason;
      if (MakeFolder(folder_ + "boards/", reason) &&
          ReplaceFile(BoardPath(missionId), kept.dump() + "\n", reason)) {
        Written(BoardPath(missionId));
      }
    }
  } catch (const json::exception&) {
    // An answer that is no board changes nothing shown.
  }
}

bool TLeaderboardClient::Download(const std::string& recordId, std::string& reason) {
  if (http_ == nullptr || Server().empty()) {
    reason = "no leaderboard server is set";
    return false;
  }
  // One download at a time; Poll stores its body for TakeDownloaded.
  if (download_ != 0) {
    reason = "a flight is being downloaded already";
    return false;
  }
  HttpRequest request;
  request.Url = Server() + "/api/v1/records/" + UrlEscaped(recordId);
  request.MostAnswerBytes = kMostRecordingBytes;
  downloadUrl_ = request.Url;
  download_ = http_->Start(request);
  return true;
}

std::optional<std::string> TLeaderboardClient::TakeDownloaded() {
  std::optional<std::string> taken;
  // The swap empties downloaded_, so each download is handed over once and the next call returns
  // none.
  taken.swap(downloaded_);
  return taken;
}

bool TLeaderboardClient::Busy() const {
  return http_ != nullptr && http_->Pending() > 0;
}

bool TLeaderboardClient::Poll(uint32_t now) {
  if (http_ == nullptr) return false;
  bool changed = false;
  // Each answer is matched in turn against the health check, the download, the queued flights and
  // the boards; the first match handles it.
  for (const HttpAnswer& answer : http_->Finished()) {
    if (answer.Id == healthRequest_) {
      try {
        const json body = json::parse(answer.Body);
        // Only a 200 answer whose status is "ok" adopts the page's origin as the server, and
        // queued flights are sent at once.
        if (answer.Status == 200 && body.value("status", std::string()) == "ok") {
          pageServer_ = http_->PageOrigin();
          changed = true;
          SendQueued(now);
        }
      } catch (const json::exception&) {
      }
      continue;
    }
    if (answer.Id == download_) {
      download_ = 0;
      if (answer.Status == 200) {
        downloaded_ = answer.Body;
      } else {
        Say("Cannot download the flight: " +
            Ascii(answer.Answered() ? ServerError(answer) : answer.Error));
      }
      changed = true;
      continue;
    }
    bool taken = false;
    for (size_t i = 0; i < queue_.size() && !taken; ++i) {
      if (queue_[i].Request == answer.Id) {
        SendAnswered(i, answer, now);
        taken = changed = true;
      }
    }
    for (auto& [mission, state] : boards_) {
      // Once a queued flight has handled the answer, no board takes it.
      if (taken || state.Request != answer.Id) continue;
      state.Request = 0;
      BoardAnswered(mission, answer);
      taken = changed = true;
    }
  }
  // Started again on every poll, so a flight waiting for its resend time goes out as soon as it is
  // due.
  SendQueued(now);
  // True also while notices wait to be taken, so the caller refreshes and calls TakeNotices.
  return changed || !notices_.empty();
}

std::vector<std::string> TLeaderboardClient::TakeNotices() {
  std::vector<std::string> taken;
  // The swap leaves notices_ empty, so each notice is handed over once.
  taken.swap(notices_);
  return taken;
}

}  // namespace zerant
