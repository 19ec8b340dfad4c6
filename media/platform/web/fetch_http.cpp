// HTTP in the browser over the page's fetch: the request runs in the
// page's own event loop, and its answer is handed back to the client the
// request came from when it has all come (or failed, or run out of time).
// The page's origin is the address it was loaded from.
#include <emscripten.h>

#include <cstdint>
#include <map>
#include <string>

#include "media/platform/system_http.h"

namespace zerant {

namespace {

// Why a fetch gave no answer, as the page tells it.
enum FetchFailure { kNoConnection = 1, kTooLate = 2, kTooLong = 3 };

// Starts the fetch; when its answer has all come, the page asks
// zerant_http_buffer for room for the body and copies it there, then calls
// zerant_http_done (all of it is here: tools/web/site knows nothing of it).
// The browser bounds the connection itself; the whole exchange is bounded
// by totalMs.
// clang-format off
EM_JS(void, zerant_fetch, (int client, int id, const char* method, const char* url,
                           const char* headers, const char* body, int bodyLength, int totalMs,
                           double mostBytes), {
  var request = {method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)),
                 redirect: "error", cache: "no-store"};
  if (bodyLength > 0) request.body = HEAPU8.slice(body, body + bodyLength);
  var controller = new AbortController();
  request.signal = controller.signal;
  var late = false;
  var timer = setTimeout(function() { late = true; controller.abort(); }, totalMs);
  var done = function(status, bytes, failure) {
    clearTimeout(timer);
    if (bytes && bytes.length > 0) {
      var pointer = Module["_zerant_http_buffer"](client, id, bytes.length);
      HEAPU8.set(bytes, pointer);
    }
    Module["_zerant_http_done"](client, id, status, failure);
  };
  fetch(UTF8ToString(url), request).then(function(response) {
    var length = Number(response.headers.get("Content-Length") || 0);
    if (length > mostBytes) { controller.abort(); done(0, null, 3); return; }
    return response.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      if (bytes.length > mostBytes) { done(0, null, 3); return; }
      done(response.status, bytes, 0);
    });
  }).catch(function() { done(0, null, late ? 2 : 1); });
});

// The page's origin into buffer (an origin is ASCII: a name in another
// script comes as its punycode); its length, 0 when there is none.
EM_JS(int, zerant_page_origin, (char* buffer, int size), {
  var origin = (typeof location === "undefined") ? "" : (location.origin || "");
  if (origin.indexOf("http") !== 0 || origin.length >= size) return 0;
  for (var i = 0; i < origin.length; ++i) HEAPU8[buffer + i] = origin.charCodeAt(i) & 0x7f;
  return origin.length;
});
// clang-format on

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

class FetchHttpClient : public HttpClient {
 public:
  int Start(const HttpRequest& request) override {
    const int id = nextId_++;
    Exchange& exchange = running_[id];
    exchange.Request = request;
    std::string headers = "{";
    for (const auto& [name, value] : request.Headers) {
      if (headers.size() > 1) headers += ",";
      headers += JsonString(name) + ":" + JsonString(value);
    }
    if (!request.Body.empty()) {
      if (headers.size() > 1) headers += ",";
      headers += JsonString("Content-Type") + ":" + JsonString(request.ContentType);
    }
    headers += "}";
    zerant_fetch(static_cast<int>(reinterpret_cast<intptr_t>(this)), id, request.Method.c_str(),
                 request.Url.c_str(), headers.c_str(), request.Body.data(),
                 static_cast<int>(request.Body.size()), static_cast<int>(request.TotalMs),
                 static_cast<double>(request.MostAnswerBytes));
    return id;
  }

  std::vector<HttpAnswer> Finished() override {
    std::vector<HttpAnswer> done;
    done.swap(done_);
    return done;
  }

  int Pending() const override { return static_cast<int>(running_.size() + done_.size()); }

  std::string PageOrigin() const override {
    char origin[512];
    const int length = zerant_page_origin(origin, sizeof(origin));
    return std::string(origin, static_cast<size_t>(length));
  }

  char* Buffer(int id, int size) {
    auto found = running_.find(id);
    if (found == running_.end() || size < 0) return nullptr;
    found->second.Body.resize(static_cast<size_t>(size));
    return found->second.Body.data();
  }

  void Done(int id, int status, int failure) {
    auto found = running_.find(id);
    if (found == running_.end()) return;
    HttpAnswer answer;
    answer.Id = id;
    const HttpRequest& request = found->second.Request;
    if (failure == kTooLong) {
      answer.Error =
          NoAnswerText(request.Url, "its answer was longer than " +
                                        std::to_string(request.MostAnswerBytes) + " bytes");
    } else if (failure == kTooLate) {
      answer.Error = NoAnswerText(
          request.Url, "no full answer within " + std::to_string(request.TotalMs / 1000) + " s");
    } else if (failure != 0 || status == 0) {
      answer.Error = NoAnswerText(request.Url, "no connection, or the page may not reach it");
    } else {
      answer.Status = status;
      answer.Body = std::move(found->second.Body);
    }
    running_.erase(found);
    done_.push_back(std::move(answer));
  }

 private:
  struct Exchange {
    HttpRequest Request;
    std::string Body;
  };
  int nextId_ = 1;
  std::map<int, Exchange> running_;
  std::vector<HttpAnswer> done_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeSystemHttpClient() {
  return std::make_unique<FetchHttpClient>();
}

}  // namespace zerant

// The page's fetch, back (see zerant_fetch above). The client lives as long
// as the game, which lives as long as the page.
extern "C" EMSCRIPTEN_KEEPALIVE char* zerant_http_buffer(int client, int id, int size) {
  return reinterpret_cast<zerant::FetchHttpClient*>(static_cast<intptr_t>(client))
      ->Buffer(id, size);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zerant_http_done(int client, int id, int status, int failure) {
  reinterpret_cast<zerant::FetchHttpClient*>(static_cast<intptr_t>(client))
      ->Done(id, status, failure);
}
