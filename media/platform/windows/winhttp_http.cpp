// HTTP on Windows over WinHTTP (the system's own client: https with the
// system's certificates), a thread a request.
#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <string>

#include "media/net/threaded_http.h"
#include "media/platform/system_http.h"

namespace zerant {

namespace {

using Clock = std::chrono::steady_clock;

// Converts UTF-8 to UTF-16 in two passes: the first call only measures, and the second fills a
// string of that length. Empty text returns early, because the conversion fails on a zero length.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// Closes a WinHTTP handle when it goes.
struct Handle {
  HINTERNET Value = nullptr;
  explicit Handle(HINTERNET value) : Value(value) {}
  ~Handle() {
    if (Value != nullptr) WinHttpCloseHandle(Value);
  }
  // Copying is deleted so that each handle is closed exactly once.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

// The wait is given in whole seconds, rounded down, so a TotalMs of 2500 reads "no answer within 2
// s".
std::string Reason(DWORD code, const HttpRequest& request) {
  switch (code) {
    case ERROR_WINHTTP_TIMEOUT:
      return "no answer within " + std::to_string(request.TotalMs / 1000) + " s";
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "no connection";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "the name is not known";
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return "the connection broke off";
    case ERROR_WINHTTP_SECURE_FAILURE:
      return "its certificate is not trusted";
    default:
      return "WinHTTP error " + std::to_string(code);
  }
}

// Runs one request to its end on the calling thread and returns either Status and Body or only
// Error. Redirects are not followed, so a 3xx comes back as its status.
HttpAnswer Exchange(const HttpRequest& request) {
  HttpAnswer answer;
  HttpUrl url;
  if (!ParseHttpUrl(request.Url, url)) {
    answer.Error = "\"" + request.Url + "\" is no http:// or https:// address";
    return answer;
  }
  // Reads GetLastError when it is called, so each use must come straight after the WinHTTP call
  // that failed.
  auto fail = [&](const HttpRequest& r) {
    answer.Error = NoAnswerText(r.Url, Reason(GetLastError(), r));
    return answer;
  };
  // The deadline for the whole body, checked between chunks on top of WinHTTP's own timeout for
  // each call.
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(request.TotalMs);
  Handle session(WinHttpOpen(L"Zerant", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0));
  if (session.Value == nullptr) {
    // Older systems lack the automatic proxy: the default one then.
    session.Value = WinHttpOpen(L"Zerant", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                WINHTTP_NO_PROXY_BYPASS, 0);
  }
  if (session.Value == nullptr) return fail(request);
  const int total = static_cast<int>(request.TotalMs);
  // Resolving, sending and receiving each get the whole TotalMs; only connecting gets ConnectMs.
  WinHttpSetTimeouts(session.Value, total, static_cast<int>(request.ConnectMs), total, total);
  Handle connection(WinHttpConnect(session.Value, Wide(url.Host).c_str(),
                                   static_cast<INTERNET_PORT>(url.Port), 0));
  if (connection.Value == nullptr) return fail(request);
  Handle exchange(WinHttpOpenRequest(connection.Value, Wide(request.Method).c_str(),
                                     Wide(url.Target).c_str(), nullptr, WINHTTP_NO_REFERER,
                                     WINHTTP_DEFAULT_ACCEPT_TYPES,
                                     url.Scheme == "https" ? WINHTTP_FLAG_SECURE : 0));
  if (exchange.Value == nullptr) return fail(request);
  DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
  WinHttpSetOption(exchange.Value, WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects,
                   sizeof(noRedirects));
  // Each header becomes "Name: value\r\n", and Content-Type is added only when there is a body. A
  // length of -1 marks the wide string as null-terminated.
  std::string headers;
  for (const auto& [name, value] : request.Headers) headers += name + ": " + value + "\r\n";
  if (!request.Body.empty()) headers += "Content-Type: " + request.ContentType + "\r\n";
  const std::wstring wideHeaders = Wide(headers);
  // The body is passed whole, with its size as both the buffer length and the total, so one send
  // carries it.
  if (!WinHttpSendRequest(
          exchange.Value, wideHeaders.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : wideHeaders.c_str(),
          wideHeaders.empty() ? 0 : static_cast<DWORD>(-1L),
          request.Body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(request.Body.data()),
          static_cast<DWORD>(request.Body.size()), static_cast<DWORD>(request.Body.size()), 0) ||
      !WinHttpReceiveResponse(exchange.Value, nullptr)) {
    return fail(request);
  }
  DWORD status = 0;
  DWORD size = sizeof(status);
  // Asks for the status as a number, written straight into the DWORD, not as text.
  if (!WinHttpQueryHeaders(exchange.Value, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    return fail(request);
  }
  std::string body;
  // Reads chunk by chunk until WinHTTP reports that no more data is available.
  for (;;) {
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(exchange.Value, &available)) return fail(request);
    if (available == 0) break;
    // This is checked before reading: with a limit of 1000, 900 bytes held and 200 available, the
    // request fails without reading that chunk.
    if (body.size() + available > request.MostAnswerBytes) {
      answer.Error =
          NoAnswerText(request.Url, "its answer was longer than " +
                                        std::to_string(request.MostAnswerBytes) + " bytes");
      return answer;
    }
    if (Clock::now() > end) {
      answer.Error = NoAnswerText(
          request.Url, "no full answer within " + std::to_string(request.TotalMs / 1000) + " s");
      return answer;
    }
    // Grows the string by the announced size, then trims it to what was really read.
    const size_t before = body.size();
    body.resize(before + available);
    DWORD read = 0;
    if (!WinHttpReadData(exchange.Value, body.data() + before, available, &read)) {
      return fail(request);
    }
    body.resize(before + read);
  }
  // Status and Body are set only here, so an answer carrying an Error has neither.
  answer.Status = static_cast<int>(status);
  answer.Body = std::move(body);
  return answer;
}

}  // namespace

std::unique_ptr<HttpClient> MakeSystemHttpClient() {
  return std::make_unique<ThreadedHttpClient>(Exchange);
}

}  // namespace zerant
