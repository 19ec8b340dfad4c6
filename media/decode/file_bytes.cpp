/*
 * Maps each kind of file to a byte limit and reads whole files through os::ReadRegularFile. Each
 * result it can report becomes either the bytes or an EFOpenError that gives the reason. Writes
 * open an ofstream on an FsPath built from the UTF-8 name.
 */
#include "media/decode/file_bytes.h"

#include <fstream>

#include "base/capacities.h"
#include "base/files/fs_path.h"
#include "base/os/system.h"
#include "media/errors.h"

namespace zerant {

namespace {

[[noreturn]] void CannotOpen(const std::string& path) {
  throw EFOpenError(Format("Cannot open file %s", path.c_str()));
}

[[noreturn]] void NotRegular(const std::string& path) {
  throw EFOpenError(Format("Cannot open file %s (not a regular file)", path.c_str()));
}

// The limit is shown in whole megabytes. For example, 64 << 20 bytes prints as 64.
[[noreturn]] void TooLarge(const std::string& path, TFileKind kind) {
  throw EFOpenError(
      Format("Cannot open file %s (larger than %lld MB, the limit for its kind of file)",
             path.c_str(), FileLimit(kind) >> 20));
}

}  // namespace

// Each kind maps to its constant. The return after the switch only covers a value outside the
// enum, which gets the profile limit.
long long FileLimit(TFileKind kind) {
  switch (kind) {
    case TFileKind::Picture:
      return kPictureFileLimit;
    case TFileKind::Sound:
      return kSoundFileLimit;
    case TFileKind::Profile:
      return kProfileFileLimit;
    case TFileKind::Text:
      return kTextFileLimit;
    case TFileKind::Recording:
      return kRecordingFileLimit;
  }
  return kProfileFileLimit;
}

// Every case except Read throws through a [[noreturn]] helper. The CannotOpen after the switch
// only covers a result that none of the cases lists.
std::vector<uint8_t> ReadFileBytes(const std::string& path, TFileKind kind) {
  std::vector<uint8_t> bytes;
  switch (os::ReadRegularFile(path, FileLimit(kind), bytes)) {
    case os::TReadResult::Read:
      return bytes;
    case os::TReadResult::Failed:
    case os::TReadResult::Folder:
      // A folder is what the game has always failed to open; anything else
      // that is not a plain file gets its own reason.
      CannotOpen(path);
    case os::TReadResult::NotRegularFile:
      NotRegular(path);
    case os::TReadResult::TooLarge:
      TooLarge(path, kind);
  }
  CannotOpen(path);
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Opened by its UTF-8 name (fopen would take the system's code page).
  std::ofstream file(FsPath(path), std::ios::binary | std::ios::trunc);
  if (!file) throw Exception(Format("Unable to write to %s", path.c_str()));
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so checking again after close catches a write that only failed at
  // flush.
  file.close();
  if (!file) throw Exception(Format("Unable to write to %s", path.c_str()));
}

}  // namespace zerant
