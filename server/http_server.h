// The leaderboard over HTTP/1.1 (cpp-httplib): the routes of the versioned
// interface, a JSON error for every failure, one log line per request.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "server/leaderboard.h"

namespace httplib {
class Server;
}

namespace zerant::server {

class THttpServer {
 public:
  THttpServer(TLeaderboard& board, std::ostream& log);
  ~THttpServer();

  // Serves the browser build's site folder (site_files.h) at every path
  // outside the interface; before Run().
  void ServeSite(const std::string& folder);

  // Binds to the address; port 0 takes a free one. Returns the port bound,
  // or -1 when the address cannot be had.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); returns false when serving failed.
  bool Run();
  // Stops taking connections and lets the requests in flight finish before
  // Run() returns. Safe from any thread, before Run() too (it then returns
  // at once).
  void Stop();
  bool Running() const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::ostream& log_;
  std::mutex stopping_;
  bool started_ = false;
  bool stopRequested_ = false;
  std::atomic<bool> finished_ = false;
};

}  // namespace zerant::server
