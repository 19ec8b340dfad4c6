/*
 * Splits '/'-separated paths at their last slash and marks folders with a trailing one: for
 * "a/b/c.bmp", FolderOf gives "a/b/" and NameOf gives "c.bmp".
 */
#include "base/text/paths.h"

namespace zerant {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace zerant
