// The browser build's site, served by the leaderboard server beside its
// interface, so the game in the page finds its leaderboard at its own
// address. Each request for a path becomes a file of the site folder: the
// folder's index.html for a path ending in "/", the compressed copy beside
// a file (NAME.br, NAME.gz) when the browser takes it (text is left to the
// HTTP layer, which compresses text as it sends it), "not modified" when
// the browser has the file already, and nothing outside the folder.
#pragma once

#include <string>

namespace zerant::server {

struct TSiteRequest {
  std::string Path;            // decoded, as "/zerant.wasm"
  std::string AcceptEncoding;  // the request's Accept-Encoding
  std::string IfNoneMatch;     // the request's If-None-Match
};

struct TSiteAnswer {
  int Status = 404;      // 200, 304, 403 or 404
  std::string File;      // the file to send (the compressed copy when one is sent)
  std::string Type;      // the Content-Type of the file asked for
  std::string Encoding;  // "br", "gzip" or empty
  std::string ETag;      // changes with the file's size, time and encoding
};

// root: the site folder, absolute, without a trailing "/".
TSiteAnswer FindSiteFile(const std::string& root, const TSiteRequest& request);

}  // namespace zerant::server
