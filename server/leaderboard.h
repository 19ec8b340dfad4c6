// The leaderboard's answers, apart from HTTP: each request as its parts
// (the path's id, the query's values, the body, the sender's address) and
// each answer as a status and a JSON body. The HTTP server (http_server.h)
// only routes to these; a fuzz target or a test calls them alone.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/data_sets.h"
#include "server/store.h"

namespace zerant::server {

// The largest body a submission may have; a recording of a real flight is
// a few kilobytes a minute.
inline constexpr size_t kMostSubmissionBytes = 1 << 20;
inline constexpr int kDefaultListLimit = 10;
inline constexpr int kMostListLimit = 100;
inline constexpr size_t kMostNameLength = 20;

struct TReply {
  int Status = 200;
  std::string Body;  // JSON, or the recording's bytes for a recording
  std::string Type = "application/json";
};

// The name trimmed of spaces at both ends; nothing when it is empty, longer
// than 20 characters or holds anything but letters, digits, spaces, '-'
// and '_' (ASCII only: a name shows the same everywhere).
std::optional<std::string> PlayerName(const std::string& given);

// The submissions each address made in the last minute; a minute's limit
// refuses the rest.
class TSubmissionLimit {
 public:
  explicit TSubmissionLimit(int perMinute) : perMinute_(perMinute) {}
  // True, counting it, when the address may submit now.
  bool Allow(const std::string& address, std::chrono::steady_clock::time_point now);

 private:
  int perMinute_;  // 0: no limit
  std::mutex mutex_;
  std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> recent_;
};

class TLeaderboard {
 public:
  TLeaderboard(const TDataSets& dataSets, TStore& store, int submissionsPerMinute)
      : dataSets_(dataSets), store_(store), limit_(submissionsPerMinute) {}

  TReply Submit(const std::string& name, const std::string& secret, const std::string& body,
                const std::string& address);
  TReply Missions();
  TReply Records(const std::string& missionId, const std::string& limit);
  TReply Recording(const std::string& id);
  TReply Health();

  // The seconds since 1970 a record is dated by; the clock by default.
  std::int64_t (*Now)() = nullptr;

 private:
  const TDataSets& dataSets_;
  TStore& store_;
  TSubmissionLimit limit_;
};

// {"error": message} with the status.
TReply ErrorReply(int status, const std::string& message);

}  // namespace zerant::server
