// An HttpClient over a blocking exchange: each request runs on a thread of
// its own, and its answer waits for the game's next look. The threads hold
// only what they share with the client, so a client destroyed while a
// request is out (the game quitting) waits for none of them.
#pragma once

#include <functional>
#include <memory>

#include "media/net/http.h"

namespace zerant {

// Sends the request and waits for its answer (or for its time to run out).
using HttpExchange = std::function<HttpAnswer(const HttpRequest&)>;

class ThreadedHttpClient : public HttpClient {
 public:
  explicit ThreadedHttpClient(HttpExchange exchange);
  ~ThreadedHttpClient() override;

  int Start(const HttpRequest& request) override;
  std::vector<HttpAnswer> Finished() override;
  int Pending() const override;

 private:
  struct Shared;
  HttpExchange exchange_;
  std::shared_ptr<Shared> shared_;
  int nextId_ = 1;
};

}  // namespace zerant
