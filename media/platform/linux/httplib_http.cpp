// HTTP on the Linux desktop over Debian's cpp-httplib (built with OpenSSL,
// so https:// URLs are reached too, checked against the system's
// certificates), a thread a request.
#include <httplib.h>

#include <chrono>

#include "media/net/threaded_http.h"
#include "media/platform/system_http.h"

namespace zerant {

namespace {

using Clock = std::chrono::steady_clock;

HttpAnswer Exchange(const HttpRequest& request) {
  HttpAnswer answer;
  HttpUrl url;
  if (!ParseHttpUrl(request.Url, url)) {
    answer.Error = "\"" + request.Url + "\" is no http:// or https:// address";
    return answer;
  }
  httplib::Client client(url.Origin());
  if (!client.is_valid()) {
    answer.Error =
        NoAnswerText(request.Url, "this build cannot reach " + url.Scheme + " addresses");
    return answer;
  }
  // httplib's timeout setters take whole seconds plus microseconds: 2500 ms gives 2 s and 500000
  // µs.
  const auto seconds = [](uint32_t ms) { return static_cast<time_t>(ms / 1000); };
  const auto micros = [](uint32_t ms) { return static_cast<time_t>((ms % 1000) * 1000); };
  client.set_connection_timeout(seconds(request.ConnectMs), micros(request.ConnectMs));
  // These timeouts bound each read or write; the deadline end below is what bounds the whole
  // exchange to TotalMs.
  client.set_read_timeout(seconds(request.TotalMs), micros(request.TotalMs));
  client.set_write_timeout(seconds(request.TotalMs), micros(request.TotalMs));
  // No redirects and no kept connection: one connection per call, and a redirect's own status
  // comes back as Status.
  client.set_follow_location(false);
  client.set_keep_alive(false);

  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(request.TotalMs);
  bool tooLong = false;
  bool tooLate = false;
  httplib::Request sent;
  sent.method = request.Method;
  sent.path = url.Target;
  for (const auto& [name, value] : request.Headers) sent.headers.emplace(name, value);
  // POST and PUT always carry a body and Content-Type, even an empty one; other methods only when
  // they have bytes.
  if (!request.Body.empty() || request.Method == "POST" || request.Method == "PUT") {
    sent.body = request.Body;
    sent.headers.emplace("Content-Type", request.ContentType);
  }
  std::string body;
  // Returning false from this receiver or from progress stops the send; the flags keep why, since
  // send then just fails.
  sent.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
    if (Clock::now() > end) {
      tooLate = true;
      return false;
    }
    // Tested before appending, so body never passes MostAnswerBytes: with a limit of 1000 and 900
    // held, a 200-byte chunk stops the send.
    if (body.size() + length > request.MostAnswerBytes) {
      tooLong = true;
      return false;
    }
    body.append(data, length);
    return true;
  };
  sent.progress = [&](uint64_t, uint64_t) {
    if (Clock::now() <= end) return true;
    tooLate = true;
    return false;
  };
  httplib::Response received;
  httplib::Error error = httplib::Error::Success;
  const bool ok = client.send(sent, received, error);
  // The flags are tested before ok because a stopped send also fails, and its error would hide the
  // cause; too long wins over too late.
  if (tooLong) {
    answer.Error =
        NoAnswerText(request.Url, "its answer was longer than " +
                                      std::to_string(request.MostAnswerBytes) + " bytes");
  } else if (tooLate) {
    answer.Error = NoAnswerText(
        request.Url, "no full answer within " + std::to_string(request.TotalMs / 1000) + " s");
  } else if (!ok) {
    std::string reason = httplib::to_string(error);
    if (error == httplib::Error::Connection) reason = "no connection";
    if (error == httplib::Error::ConnectionTimeout) {
      // Whole seconds, rounded down: a ConnectMs of 1500 reads "1 s".
      reason = "no connection within " + std::to_string(request.ConnectMs / 1000) + " s";
    }
    if (error == httplib::Error::Read) reason = "the connection broke off";
    answer.Error = NoAnswerText(request.Url, reason);
  } else {
    // Any status, 404 included, is an answer; Body is what the receiver collected.
    answer.Status = received.status;
    answer.Body = std::move(body);
  }
  return answer;
}

}  // namespace

std::unique_ptr<HttpClient> MakeSystemHttpClient() {
  return std::make_unique<ThreadedHttpClient>(Exchange);
}

}  // namespace zerant
