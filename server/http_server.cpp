/*
 * Connects a TLeaderboard to a cpp-httplib server: each route turns its request's parameters,
 * headers and body into a leaderboard call and copies the TReply back. Failures the library raises
 * itself, and exceptions thrown by handlers, become JSON errors. Each request and each exception
 * is logged with a UTC time under one process-wide mutex. An optional catch-all GET serves the
 * site folder for paths outside /api/, and Run and Stop share a small handshake so a Stop from
 * another thread ends a started Run or keeps it from starting.
 */
#include "server/http_server.h"

#include <httplib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "server/site_files.h"

namespace zerant::server {

namespace {

// Status, body and content type are passed on exactly as the leaderboard built them.
void Answer(httplib::Response& res, const TReply& reply) {
  res.status = reply.Status;
  res.set_content(reply.Body, reply.Type.c_str());
}

// Failures the library answers itself (no route, a body too large), in
// words like every other.
std::string StatusWords(int status) {
  switch (status) {
    case 400:
      return "the request is malformed";
    case 404:
      return "no such path on this server (the interface is under /api/v1/)";
    case 405:
      return "that method is not allowed here";
    case 413:
      return "the recording is larger than 1 MB";
    case 414:
      return "the address is too long";
    default:
      return "the request failed (HTTP " + std::to_string(status) + ")";
  }
}

// UTC through POSIX gmtime_r, in ISO 8601 form to the second with a trailing Z.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// A single function-local mutex for every log write, so lines from concurrent requests never
// interleave.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

THttpServer::THttpServer(TLeaderboard& board, std::ostream& log)
    : server_(std::make_unique<httplib::Server>()), log_(log) {
  httplib::Server& s = *server_;
  // Bodies over kMostSubmissionBytes are refused by the library with 413 before Submit sees them,
  // and the error handler words that refusal.
  s.set_payload_max_length(kMostSubmissionBytes);
  s.Post("/api/v1/records", [&board](const httplib::Request& req, httplib::Response& res) {
    // The player's name comes from the query string and the secret from a header; the recording is
    // the raw body, and the client address feeds the rate limit.
    Answer(res, board.Submit(req.get_param_value("name"), req.get_header_value("X-Zerant-Secret"),
                             req.body, req.remote_addr));
  });
  s.Get("/api/v1/missions", [&board](const httplib::Request&, httplib::Response& res) {
    Answer(res, board.Missions());
  });
  s.Get(R"(/api/v1/missions/([^/]+)/records)",
        [&board](const httplib::Request& req, httplib::Response& res) {
          Answer(res, board.Records(req.matches[1], req.get_param_value("limit")));
        });
  s.Get(R"(/api/v1/records/([^/]+))",
        [&board](const httplib::Request& req, httplib::Response& res) {
          Answer(res, board.Recording(req.matches[1]));
        });
  s.Get("/healthz",
        [&board](const httplib::Request&, httplib::Response& res) { Answer(res, board.Health()); });
  s.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // A reply already built, such as a leaderboard JSON 404, has a body and is left as it is;
        // only the library's bare failures get a JSON body here.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Answer(res, ErrorReply(res.status, StatusWords(res.status)));
        return httplib::Server::HandlerResponse::Handled;
      }));
  s.set_exception_handler(
      [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        // A non-std exception is logged as "unknown"; the client sees only the 500, never the
        // cause.
        std::string what = "unknown";
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        {
          std::lock_guard lock(LogMutex());
          log_ << UtcNow() << " error in " << req.method << ' ' << req.path << ": " << what
               << std::endl;
        }
        Answer(res, ErrorReply(500, "the server failed to answer; nothing was stored"));
      });
  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    std::lock_guard lock(LogMutex());
    // One line per request: time, address, the quoted method and path, then status and body size.
    log_ << UtcNow() << ' ' << req.remote_addr << " \"" << req.method << ' ' << req.path << "\" "
         << res.status << ' ' << res.body.size() << std::endl;
  });
}

THttpServer::~THttpServer() = default;

void THttpServer::ServeSite(const std::string& folder) {
  // The root is made absolute and normalized, and its trailing slashes are dropped except for "/"
  // itself, before FindSiteFile checks paths against it.
  std::string root = std::filesystem::absolute(folder).lexically_normal().string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // Registered after the constructor's routes, this pattern takes every GET path they did not
  // match.
  server_->Get(".*", [root](const httplib::Request& req, httplib::Response& res) {
    // A path under the interface that no route took stays a JSON refusal.
    if (req.path.starts_with("/api/")) {
      Answer(res, ErrorReply(404, StatusWords(404)));
      return;
    }
    const TSiteAnswer site = FindSiteFile(root, {req.path, req.get_header_value("Accept-Encoding"),
                                                 req.get_header_value("If-None-Match")});
    // Vary is set on every answer, since the same path can be sent compressed or not.
    res.set_header("Vary", "Accept-Encoding");
    if (site.Status == 200 || site.Status == 304) {
      // Asked again every time, answered "not modified" while unchanged:
      // an update of the site reaches every browser at once.
      res.set_header("Cache-Control", "no-cache");
      res.set_header("ETag", site.ETag);
    }
    if (site.Status != 200) {
      res.status = site.Status;
      // A 304 carries headers only; 403 and 404 get short plain-text bodies.
      if (site.Status != 304)
        res.set_content(site.Status == 403 ? "Forbidden\n" : "Not found\n", "text/plain");
      return;
    }
    std::ifstream in(site.File, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read that stopped before the end of the file gives a 500, not a short body.
    if (!in.good() && !in.eof()) {
      Answer(res, ErrorReply(500, "the site's file could not be read"));
      return;
    }
    if (!site.Encoding.empty()) res.set_header("Content-Encoding", site.Encoding);
    res.status = 200;
    res.set_content(std::move(bytes), site.Type.c_str());
  });
}

int THttpServer::Bind(const std::string& host, int port) {
  // Port 0 returns whatever port the library chose; otherwise the requested port on success and -1
  // on failure.
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

bool THttpServer::Run() {
  {
    // If Stop came first, Run returns true without listening. Otherwise started_ is set under the
    // same lock, so a later Stop knows it must wait for listening.
    std::lock_guard lock(stopping_);
    if (stopRequested_) return true;
    started_ = true;
  }
  const bool served = server_->listen_after_bind();
  // Set once listening has ended, so Stop does not wait for or stop a server that has already
  // finished.
  finished_ = true;
  return served;
}

void THttpServer::Stop() {
  {
    std::lock_guard lock(stopping_);
    stopRequested_ = true;
    if (!started_) return;
  }
  // The library stops only a server already listening: Run() may be on
  // its way there.
  while (!finished_ && !server_->is_running()) std::this_thread::yield();
  if (!finished_) server_->stop();
}

bool THttpServer::Running() const {
  return server_->is_running();
}

}  // namespace zerant::server
