/*
 * Resolves a write's target through its symbolic links, removes the temporaries an interrupted
 * write left beside that target, then hands the bytes to the system layer, which writes a fresh
 * temporary and renames it over the target. Temporaries are recognised only by the exact name
 * pattern made here, so the clean-up touches no other file in the folder.
 */
#include "base/files/file_replace.h"

#include "base/os/system.h"
#include "base/text/paths.h"

namespace zerant {

namespace {

constexpr int kMaxLinkHops = 40;  // as the system itself gives up
// The temporary of "Save.ini" is ".Save.ini.zerant-" and six characters:
// hidden from every listing, and never the name of anything else.
constexpr const char* kTemporaryTag = ".zerant-";
constexpr size_t kTemporaryRandomLength = 6;

std::string TemporaryPrefix(const std::string& path) {
  return "." + NameOf(path) + kTemporaryTag;
}

bool IsTemporaryOf(const std::string& entry, const std::string& prefix) {
  // A name with one character more or fewer, or anything but an ASCII letter or digit after the
  // prefix, is not one of these temporaries and is left alone.
  if (entry.size() != prefix.size() + kTemporaryRandomLength || !entry.starts_with(prefix)) {
    return false;
  }
  for (size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    if (os::LookAtEntry(current).Kind != os::TEntryKind::Link) return current;
    const std::string next = os::LinkTarget(current);
    if (next.empty()) return current;
    // A relative target is read from the link's own folder, not from the working folder.
    current = os::IsAbsolutePath(next) ? next : FolderOf(current) + next;
  }
  return path;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(path);
  for (const std::string& entry : os::FolderEntries(folder)) {
    if (IsTemporaryOf(entry, prefix)) os::RemoveUnheldTemporary(folder + entry);
  }
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason) {
  const std::string target = FollowLinks(path);
  const os::TEntryKind kind = os::Look(target).Kind;
  // Look follows links, so a link never shows here; a missing or unreachable target is not
  // refused, and a missing one is created by the replace.
  if (kind == os::TEntryKind::Folder || kind == os::TEntryKind::Other) {
    reason = "not a regular file";
    return false;
  }
  // Cleared before the new temporary exists, so the new one is never among those removed.
  RemoveStaleTemporaries(target);
  return os::ReplaceThroughTemporary(target, TemporaryPrefix(target), bytes, reason);
}

}  // namespace zerant
