/*
 * Covers the HTTP work that needs no network. The offline client queues a refusal for each request
 * and hands the whole queue over on the next Finished. ParseHttpUrl splits a URL into scheme,
 * host, port and target, checking each part. NoAnswerText words every failed exchange in one form
 * through the parsed origin, and the offline client uses it for its own refusals.
 */
#include "media/net/http.h"

#include <algorithm>
#include <cctype>

namespace zerant {

int OfflineHttpClient::Start(const HttpRequest& request) {
  HttpAnswer answer;
  // Ids start at 1 and only count up, so 0 never names a request.
  answer.Id = nextId_++;
  answer.Error = NoAnswerText(request.Url, "this program reaches no network");
  waiting_.push_back(answer);
  return answer.Id;
}

std::vector<HttpAnswer> OfflineHttpClient::Finished() {
  std::vector<HttpAnswer> done;
  // Swapping leaves the queue empty, so each answer is handed back once and Pending drops to zero.
  done.swap(waiting_);
  return done;
}

std::string HttpUrl::Origin() const {
  const bool usual = (Scheme == "http" && Port == 80) || (Scheme == "https" && Port == 443);
  return Scheme + "://" + Host + (usual ? "" : ":" + std::to_string(Port));
}

bool ParseHttpUrl(const std::string& url, HttpUrl& parts) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return false;
  const size_t hostStart = colon + 3;
  const size_t pathStart = url.find_first_of("/?#", hostStart);
  std::string authority = url.substr(
      hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
  // A user part such as user@host makes the whole URL refused.
  if (authority.find('@') != std::string::npos) return false;
  int port = scheme == "https" ? 443 : 80;
  std::string host = authority;
  // [v6 address]:port, or host:port.
  const size_t close = authority.rfind(']');
  const size_t portColon = authority.rfind(':');
  // A colon counts as the port only after any closing bracket, so "[::1]" keeps its colons in the
  // host, while "[::1]:8080" gives port 8080.
  if (portColon != std::string::npos && (close == std::string::npos || portColon > close)) {
    const std::string digits = authority.substr(portColon + 1);
    // At most five digits keeps stoi within int before the range check.
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](unsigned char c) { return std::isdigit(c); })) {
      return false;
    }
    port = std::stoi(digits);
    if (port < 1 || port > 65535) return false;
    host = authority.substr(0, portColon);
  }
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  if (host.empty() || host.find_first_of(" \t\r\n/") != std::string::npos) return false;
  std::string target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (const size_t hash = target.find('#'); hash != std::string::npos) target.resize(hash);
  if (target.empty() || target.front() != '/') target = "/" + target;
  parts = {scheme, host, port, target};
  return true;
}

std::string NoAnswerText(const std::string& url, const std::string& reason) {
  HttpUrl parts;
  // A URL that does not parse is quoted whole.
  const std::string where = ParseHttpUrl(url, parts) ? parts.Origin() : url;
  return "the server at " + where + " did not answer (" + reason + ")";
}

}  // namespace zerant
