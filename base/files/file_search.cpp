/*
 * Case-blind name matching and lookup for the data tree: a wildcard matcher, a folder search that
 * filters and sorts its matches, and two lookups that correct a path's spelling against the disk.
 * Sorting by lower-cased name, with the exact bytes as a tie-break, gives one fixed order, and the
 * lookups walk entries in that order, so when several entries match, the same one wins on every
 * machine. Existence checks use the system layer's Look, which follows links.
 */
#include "base/files/file_search.h"

#include <algorithm>
#include <cstdio>

#include "base/files/file_names.h"
#include "base/os/system.h"

namespace zerant {

namespace {

char LowerChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Exists(const std::string& path) {
  return os::Look(path).Exists();
}

// "a.mis" sorts before "B.mis"; "A" and "a" are equal lower-cased, and the tie-break then puts "A"
// first by byte value.
bool LessNoCase(const std::string& a, const std::string& b) {
  const std::string la = LowerAscii(a);
  const std::string lb = LowerAscii(b);
  if (la != lb) return la < lb;
  return a < b;  // names differing only in case keep a fixed order
}

}  // namespace

std::string LowerAscii(std::string text) {
  for (char& c : text) c = LowerChar(c);
  return text;
}

bool SameTextAscii(const std::string& a, const std::string& b) {
  // Equal lengths are checked first, since lowering never changes a length, so unequal texts are
  // not copied.
  return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  // Iterative wildcard match with one backtrack point for the last '*'.
  size_t n = 0, m = 0, starMask = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || LowerChar(mask[m]) == LowerChar(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Trailing stars match an empty rest of the name, so "x*" accepts "x"; any other mask left over
  // means no match.
  return m == mask.size();
}

std::vector<std::string> SearchFolder(const std::string& folder, const std::string& mask) {
  std::vector<std::string> found;
  for (const std::string& name : os::FolderEntries(folder)) {
    if (!IsHiddenName(name) && MatchesMask(name, mask)) found.push_back(name);
  }
  std::sort(found.begin(), found.end(), LessNoCase);
  return found;
}

std::string ResolvePathCase(const std::string& path) {
  // A path that exists as written comes back without listing any folder.
  if (path.empty() || Exists(path)) return path;
  // Walk the components from the root, fixing the case of each that is missing.
  const bool absolute = path[0] == '/';
  std::string resolved = absolute ? "/" : "";
  size_t start = absolute ? 1 : 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty()) {
      std::string candidate = resolved + part;
      if (!Exists(candidate)) {
        // Only a component missing as spelled is searched for; a relative path starts its search
        // in the working folder, and the first match in sorted order wins.
        std::vector<std::string> entries = os::FolderEntries(resolved.empty() ? "." : resolved);
        std::sort(entries.begin(), entries.end(), LessNoCase);
        for (const std::string& entry : entries) {
          if (SameFileName(entry, part)) {
            candidate = resolved + entry;
            break;
          }
        }
        // A component with no match ends the walk, and the whole path comes back as the caller
        // spelled it.
        if (!Exists(candidate)) return path;
      }
      resolved = candidate;
      // Slashes go only between components, and empty parts are skipped, so "a//b" resolves as
      // "a/b".
      if (end < path.size()) resolved += '/';
    }
    start = end + 1;
  }
  // A trailing slash of the input is kept, since the loop adds none after the last component.
  if (!path.empty() && path.back() == '/' && (resolved.empty() || resolved.back() != '/')) {
    resolved += '/';
  }
  return resolved;
}

std::string ChildFolder(const std::string& folder, const std::string& child) {
  // Unlike ResolvePathCase, a child that matches nothing is still returned as spelled.
  if (!Exists(folder + child)) {
    std::vector<std::string> entries = os::FolderEntries(folder);
    std::sort(entries.begin(), entries.end(), LessNoCase);
    for (const std::string& entry : entries) {
      if (SameFileName(entry, child)) return folder + entry + "/";
    }
  }
  return folder + child + "/";
}

}  // namespace zerant

namespace zerant {
bool FileExists(const std::string& path) {
  // Look follows links, so a link to a regular file counts as a file.
  return os::Look(path).Kind == os::TEntryKind::File;
}

bool FolderExists(const std::string& path) {
  return os::Look(path).Kind == os::TEntryKind::Folder;
}

void ReportMissingFolder(const std::string& what, const std::string& path) {
  if (!FolderExists(path)) {
    std::fprintf(stderr, "zerant: the %s was not found: %s\n", what.c_str(), path.c_str());
  }
}
}  // namespace zerant
