/*
 * TIniFile reads through a TProfileCache (the shared one, or its own) that hands back a parsed
 * TProfileIndex for the path once its letter case is resolved. Every typed read is a lookup on
 * that index. Writes bypass the index: the file is decoded whole, the one key is set, and the text
 * is encoded back and the file replaced. The cached parse is then dropped, so the next read sees
 * the new content.
 */
#include "content/profile_file.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "base/files/file_replace.h"
#include "base/files/file_search.h"
#include "base/os/system.h"
#include "content/profile_syntax.h"
#include "content/profile_text.h"
#include "media/decode/file_bytes.h"
#include "media/errors.h"

namespace zerant {

namespace {

// The file as it is before a write: empty when it does not exist yet. False
// with the reason when it exists and cannot be read, so that it is never
// replaced by a file holding only the new key.
bool ReadForRewrite(const std::string& path, TProfileText& text, std::string& reason) {
  // Only a missing entry counts as a new, empty file; anything else that exists must be read
  // successfully before it may be rewritten.
  if (os::Look(path).Kind == os::TEntryKind::Missing) return true;
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, TFileKind::Profile);
    text =
        DecodeProfile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
}

}  // namespace

TIniFile::TIniFile(std::string path, TProfileCache* cache)
    : path_(std::move(path)),
      cache_(cache),
      ownCache_(cache == nullptr ? std::make_shared<TProfileCache>() : nullptr) {}

// The case is resolved on every call and the cache checks the file's identity, so a file changed
// on disk is picked up by the next read.
std::shared_ptr<const TProfileIndex> TIniFile::Index() const {
  return Cache().Find(ResolvePathCase(path_));
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  const std::shared_ptr<const TProfileIndex> index = Index();
  const std::string* value = index ? index->Find(section, key) : nullptr;
  return value != nullptr ? *value : defaultValue;
}

bool TIniFile::ReadValidInteger(const std::string& section, const std::string& key,
                                int& value) const {
  const std::shared_ptr<const TProfileIndex> index = Index();
  const std::string* text = index ? index->Find(section, key) : nullptr;
  return text != nullptr && ParseProfileInteger(*text, value);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key,
                          int defaultValue) const {
  int value;
  return ReadValidInteger(section, key, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
  // Any nonzero number reads as true; a value that is not a number, such as "yes", gives
  // defaultValue.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  const std::string target = ResolvePathCase(path_);
  TProfileText text;
  std::string reason;
  // The current content is read through any symbolic link, while ReplaceFile is handed the path
  // itself.
  bool written = ReadForRewrite(FollowLinks(target), text, reason);
  if (written) {
    SetProfileValue(text, section, key, value);
    written = ReplaceFile(target, EncodeProfile(text), reason);
  }
  // Dropped whether or not the write succeeded, so the next read parses what is actually on disk.
  Cache().Forget(target);
  if (!written) {
    std::fprintf(stderr, "zerant: cannot write %s: %s\n", target.c_str(), reason.c_str());
    throw Exception(Format("Unable to write to %s: %s", path_.c_str(), reason.c_str()));
  }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace zerant
