// The system's HTTP client against a small HTTP server of the test's own on
// loopback: a request goes out with its headers and body and its answer
// comes back on a later look, never holding the caller; an answer over the
// cap, one that takes too long, no server, a URL that is no http:// one and
// https to a plain server each end in words naming the server.
#include "media/platform/system_http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace zerant {
namespace {

class SystemHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.status = 201;
      response.set_content(request.get_header_value("X-Zerant-Secret") + "|" + request.body,
                           "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(5000, 'x'), "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      response.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    serving_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  void TearDown() override {
    server_.stop();
    serving_.join();
  }
  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  // The answer of one request, looked for as the game's loop does.
  HttpAnswer Exchange(const HttpRequest& request) {
    const int id = http_->Start(request);
    for (int i = 0; i < 1000; ++i) {
      for (HttpAnswer& answer : http_->Finished()) {
        if (answer.Id == id) return answer;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "no answer to " << request.Url;
    return {};
  }

  httplib::Server server_;
  std::thread serving_;
  int port_ = 0;
  std::unique_ptr<HttpClient> http_ = MakeSystemHttpClient();
};

TEST_F(SystemHttpTest, ARequestGoesOutWithItsHeadersAndBody) {
  HttpRequest request;
  request.Method = "POST";
  request.Url = Url("/echo");
  request.Headers = {{"X-Zerant-Secret", "abc"}};
  request.Body = std::string("rec\0ord", 7);
  const auto started = std::chrono::steady_clock::now();
  const int id = http_->Start(request);
  // Starting it took no round trip.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
  EXPECT_EQ(http_->Pending(), 1);
  HttpAnswer answer;
  for (int i = 0; i < 500 && answer.Id != id; ++i) {
    for (HttpAnswer& done : http_->Finished()) answer = done;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(answer.Id, id);
  EXPECT_EQ(answer.Status, 201);
  EXPECT_EQ(answer.Body, std::string("abc|rec\0ord", 11));
  EXPECT_EQ(http_->Pending(), 0);
}

TEST_F(SystemHttpTest, FailuresAreSaidInWords) {
  struct Case {
    std::string Url;
    size_t MostAnswerBytes;
    uint32_t TotalMs;
    std::string Error;
  };
  // A port bound for a moment and let go, never listened on.
  const int nobody = [] {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return static_cast<int>(ntohs(address.sin_port));
  }();
  const std::string server = "the server at http://127.0.0.1:" + std::to_string(port_);
  const Case cases[] = {
      {Url("/big"), 4000, 5000, server + " did not answer (its answer was longer than 4000 bytes)"},
      {Url("/slow"), 4000, 500, server + " did not answer ("},
      {"http://127.0.0.1:" + std::to_string(nobody) + "/", 4000, 5000,
       "the server at http://127.0.0.1:" + std::to_string(nobody) +
           " did not answer (no connection)"},
      {"ftp://127.0.0.1/", 4000, 5000, "\"ftp://127.0.0.1/\" is no http:// or https:// address"},
      {Url("/big", "https"), 4000, 5000,
       "the server at https://127.0.0.1:" + std::to_string(port_) + " did not answer ("},
  };
  for (const Case& c : cases) {
    HttpRequest request;
    request.Url = c.Url;
    request.MostAnswerBytes = c.MostAnswerBytes;
    request.TotalMs = c.TotalMs;
    const HttpAnswer answer = Exchange(request);
    EXPECT_FALSE(answer.Answered()) << c.Url;
    EXPECT_EQ(answer.Error.rfind(c.Error, 0), 0u) << c.Url << ": " << answer.Error;
  }
}

}  // namespace
}  // namespace zerant
