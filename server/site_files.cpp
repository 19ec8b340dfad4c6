/*
 * Turns a request path into a file inside the site folder, with the status, type, encoding and
 * ETag to send it by. FindSiteFile refuses malformed paths and any path whose normalized form
 * leaves the root, and answers 404 for names that are not regular files. For types the HTTP layer
 * does not compress itself, it then picks a precompressed NAME.br or NAME.gz copy that the
 * Accept-Encoding allows. The ETag is built from the file's size, write time and encoding, and
 * If-None-Match is checked against it last, so 304 is decided only after the file is chosen. The
 * helpers keep no state between calls.
 */
#include "server/site_files.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <utility>

namespace zerant::server {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  for (char& c : text) {
    // ASCII letters only, as header tokens are; every other byte is kept unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The encodings an Accept-Encoding header takes ("br;q=0" refuses br).
std::set<std::string> Accepted(const std::string& header) {
  std::set<std::string> names;
  std::stringstream parts(header);
  std::string part;
  while (std::getline(parts, part, ',')) {
    std::stringstream fields(part);
    std::string name;
    std::getline(fields, name, ';');
    name = Lower(Trimmed(name));
    bool refused = false;
    std::string parameter;
    while (std::getline(fields, parameter, ';')) {
      const std::string p = Lower(Trimmed(parameter));
      // Any q made only of zeros and dots is a refusal: "q=0", "q=0.0" and "q=0.000" refuse, while
      // "q=0.5" does not. So "gzip, br;q=0" gives {"gzip"}.
      if (p.starts_with("q=") && p.find_first_not_of("0.", 2) == std::string::npos) refused = true;
    }
    if (!name.empty() && !refused) names.insert(name);
  }
  return names;
}

std::string TypeOf(const std::string& extension) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".data", "application/octet-stream"},
      {".css", "text/css; charset=utf-8"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".svg", "image/svg+xml"},
      {".txt", "text/plain; charset=utf-8"},
      {".webmanifest", "application/manifest+json"},
  };
  for (const auto& [ending, type] : kTypes) {
    // The extension is matched exactly and case-sensitively, so ".PNG" or any unlisted extension
    // gets application/octet-stream.
    if (extension == ending) return type;
  }
  return "application/octet-stream";
}

// What the HTTP layer compresses itself as it sends it: a compressed copy
// of such a file would be compressed twice.
bool CompressedWhenSent(const std::string& type) {
  return type.starts_with("text/") || type.starts_with("image/svg+xml") ||
         type.starts_with("application/javascript") || type.starts_with("application/json");
}

// Fails for anything but a regular file (a symbolic link is followed) and on any error reading its
// size or time. time is the last write in milliseconds since 1970.
bool RegularFile(const fs::path& path, std::uintmax_t& size, std::int64_t& time) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  size = fs::file_size(path, error);
  if (error) return false;
  const auto written = fs::last_write_time(path, error);
  if (error) return false;
  const auto since1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
  time = std::chrono::duration_cast<std::chrono::milliseconds>(since1970).count();
  return true;
}

}  // namespace

TSiteAnswer FindSiteFile(const std::string& root, const TSiteRequest& request) {
  TSiteAnswer answer;
  std::string path = request.Path;
  // A relative path, or one holding a NUL or a backslash, gets 403 before any filesystem access.
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos ||
      path.find('\\') != std::string::npos) {
    answer.Status = 403;
    return answer;
  }
  // "/" and "/docs/" both become the index.html of their folder.
  if (path.back() == '/') path += "index.html";
  // No step out of the folder, whatever the path's dots and slashes.
  const fs::path file = (fs::path(root) / path.substr(1)).lexically_normal();
  const fs::path base = fs::path(root).lexically_normal();
  // Every component of the root must begin the normalized path, and at least one more must follow.
  // With root "/srv/site", "/../etc/passwd" normalizes to "/srv/etc/passwd", which parts from the
  // root at "etc", and "/.." gives "/srv", which ends before the root does; both get 403.
  const auto [end, rest] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (end != base.end() || rest == file.end()) {
    answer.Status = 403;
    return answer;
  }
  // The compressed copies are sent in place of their file, never by name.
  const std::string extension = file.extension().string();
  std::uintmax_t size = 0;
  std::int64_t time = 0;
  // A .br or .gz asked for by name, or a missing or non-regular file, keeps the default status
  // 404.
  if (extension == ".br" || extension == ".gz" || !RegularFile(file, size, time)) return answer;

  answer.File = file.string();
  answer.Type = TypeOf(extension);
  std::set<std::string> takes;
  // takes stays empty for the types the HTTP layer compresses, so their plain file is always sent.
  // .wasm, .png and .webmanifest may get a compressed copy; .html, .js and .svg never do.
  if (!CompressedWhenSent(answer.Type)) takes = Accepted(request.AcceptEncoding);
  // br is tried before gzip, so a browser that takes both gets the .br copy whenever one lies
  // beside the file.
  for (const auto& [name, ending] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
    std::uintmax_t copySize = 0;
    std::int64_t copyTime = 0;
    if (takes.contains(name) && RegularFile(answer.File + ending, copySize, copyTime)) {
      answer.File += ending;
      answer.Encoding = name;
      break;
    }
  }
  // Size and time come from the original file, not from the copy, so the encoding is appended to
  // keep the two forms apart. Size 255 and time 16 give "ff-10" for the plain file and "ff-10-br"
  // for the br copy, each in quotes.
  char tag[80];
  std::snprintf(tag, sizeof tag, "\"%jx-%llx%s%s\"", size, static_cast<unsigned long long>(time),
                answer.Encoding.empty() ? "" : "-", answer.Encoding.c_str());
  answer.ETag = tag;
  answer.Status = 200;
  std::stringstream tags(request.IfNoneMatch);
  std::string given;
  // Each comma-separated tag is compared after dropping a weak "W/" prefix. A match or "*" turns
  // 200 into 304, while File and ETag stay filled.
  while (std::getline(tags, given, ',')) {
    given = Trimmed(given);
    if (given.starts_with("W/")) given = given.substr(2);
    if (given == answer.ETag || given == "*") answer.Status = 304;
  }
  return answer;
}

}  // namespace zerant::server
