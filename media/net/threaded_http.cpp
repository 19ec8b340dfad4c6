/*
 * Runs each request's blocking exchange on a detached thread of its own. The threads and the
 * client meet only in the Shared block, whose mutex guards the finished answers and the pending
 * count. Start raises the count before the thread starts, and Finished takes every answer and
 * lowers the count by as many. Pending therefore counts requests started but not yet handed back.
 */
#include "media/net/threaded_http.h"

#include <exception>
#include <mutex>
#include <thread>

namespace zerant {

struct ThreadedHttpClient::Shared {
  std::mutex Mutex;
  std::vector<HttpAnswer> Done;
  int Pending = 0;
};

ThreadedHttpClient::ThreadedHttpClient(HttpExchange exchange)
    : exchange_(std::move(exchange)), shared_(std::make_shared<Shared>()) {}

ThreadedHttpClient::~ThreadedHttpClient() = default;

int ThreadedHttpClient::Start(const HttpRequest& request) {
  const int id = nextId_++;
  {
    const std::lock_guard<std::mutex> lock(shared_->Mutex);
    ++shared_->Pending;
  }
  // The lambda copies the shared pointer, the exchange and the request, so it needs nothing of the
  // client once started.
  std::thread([shared = shared_, exchange = exchange_, request, id] {
    HttpAnswer answer;
    try {
      answer = exchange(request);
    } catch (const std::exception& error) {
      answer = {};
      answer.Error = NoAnswerText(request.Url, error.what());
    }
    answer.Id = id;
    const std::lock_guard<std::mutex> lock(shared->Mutex);
    shared->Done.push_back(std::move(answer));
  }).detach();
  return id;
}

std::vector<HttpAnswer> ThreadedHttpClient::Finished() {
  const std::lock_guard<std::mutex> lock(shared_->Mutex);
  std::vector<HttpAnswer> done;
  done.swap(shared_->Done);
  shared_->Pending -= static_cast<int>(done.size());
  return done;
}

int ThreadedHttpClient::Pending() const {
  const std::lock_guard<std::mutex> lock(shared_->Mutex);
  return shared_->Pending;
}

}  // namespace zerant
