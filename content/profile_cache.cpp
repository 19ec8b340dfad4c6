#include "content/profile_cache.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "base/capacities.h"
#include "media/decode/file_bytes.h"

namespace zerant {

std::shared_ptr<const TProfileIndex> TProfileCache::Find(const std::string& path) {
  const os::TEntryInfo info = os::Look(path);
  if (!info.Exists() || info.Kind == os::TEntryKind::Folder) {
    // A missing file is not an error: every value takes its default. A
    // folder is what an empty entry of a file list names (a campaign slot
    // without its file): the same.
    Forget(path);
    return nullptr;
  }
  const TIdentity identity{info.Id, info.Size, info.Modified, info.Changed};
  const auto kept = entries_.find(path);
  if (kept != entries_.end() && kept->second.Identity == identity) return kept->second.Index;
  Forget(path);

  TEntry entry;
  entry.Identity = identity;
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, TFileKind::Profile);
    ++parses_;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    entry.Index = std::make_shared<const TProfileIndex>(text);
    entry.Bytes = static_cast<long long>(bytes.size());
  } catch (const std::exception& error) {
    // Kept as unreadable, so the message is not repeated on every read.
    std::fprintf(stderr, "zerant: %s; its values are read as defaults\n", error.what());
  }
  if (bytes_ + entry.Bytes > kProfileCacheBudget) {
    entries_.clear();
    bytes_ = 0;
  }
  bytes_ += entry.Bytes;
  return entries_.insert_or_assign(path, std::move(entry)).first->second.Index;
}

void TProfileCache::Forget(const std::string& path) {
  const auto kept = entries_.find(path);
  if (kept == entries_.end()) return;
  bytes_ -= kept->second.Bytes;
  entries_.erase(kept);
}

}  // namespace zerant
