// Talking HTTP without holding the game up: a request is started and the
// game looks for finished answers on each pass of its loop, never waiting
// for one. The client that reaches the network is the platform's
// (media/platform/*/..._http.cpp), chosen where the program is put
// together; a program that talks to nobody gets the offline client, which
// answers every request with a refusal in words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zerant {

struct HttpRequest {
  std::string Method = "GET";
  // http://HOST[:PORT]/PATH?QUERY or https://...
  std::string Url;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;
  std::string ContentType = "application/octet-stream";  // of the body, when there is one
  // A server that takes longer than this to accept the connection does not
  // answer; the whole exchange ends after TotalMs however it stands.
  uint32_t ConnectMs = 4000;
  uint32_t TotalMs = 20000;
  // An answer longer than this is cut off and counts as no answer.
  size_t MostAnswerBytes = 4u << 20;
};

struct HttpAnswer {
  int Id = 0;
  // The server's status; 0 when there was no answer (Error says why).
  int Status = 0;
  std::string Body;
  std::string Error;
  bool Answered() const { return Status != 0; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts the request; its answer comes back from Finished under the id
  // returned (never 0).
  virtual int Start(const HttpRequest& request) = 0;
  // The answers that came since the last call, in no set order.
  virtual std::vector<HttpAnswer> Finished() = 0;
  // Requests started whose answers have not been handed back yet.
  virtual int Pending() const = 0;
  // The address of the page the game was loaded from ("https://host:port"),
  // where the game is a page; empty elsewhere.
  virtual std::string PageOrigin() const { return {}; }
};

// Answers every request, on the next look, that this program reaches no
// network.
class OfflineHttpClient : public HttpClient {
 public:
  int Start(const HttpRequest& request) override;
  std::vector<HttpAnswer> Finished() override;
  int Pending() const override { return static_cast<int>(waiting_.size()); }

 private:
  int nextId_ = 1;
  std::vector<HttpAnswer> waiting_;
};

// A URL's parts; false when it is no http:// or https:// URL with a host.
struct HttpUrl {
  std::string Scheme;  // "http" or "https"
  std::string Host;
  int Port = 0;                // the scheme's own when the URL names none
  std::string Target;          // path and query, "/" at least
  std::string Origin() const;  // scheme://host[:port]
};
bool ParseHttpUrl(const std::string& url, HttpUrl& parts);

// "the server at ORIGIN did not answer (REASON)": how a failed exchange is
// said, whatever the platform.
std::string NoAnswerText(const std::string& url, const std::string& reason);

}  // namespace zerant
