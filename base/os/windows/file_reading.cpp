// Whole-file reads: a look before opening, GetFileType after it, binary reads.
#include <windows.h>

#include <algorithm>

#include "base/os/system.h"
#include "base/os/windows/entries.h"
#include "base/os/windows/wide.h"

namespace zerant::os {

namespace {

constexpr DWORD kChunk = 65536;

// The device namespace (\\.\COM1, \\.\pipe\...): never a file, and opening
// one can act.
bool NamesADevice(const std::string& path) {
  return path.size() >= 4 && (path[0] == '\\' || path[0] == '/') &&
         (path[1] == '\\' || path[1] == '/') && path[2] == '.' &&
         (path[3] == '\\' || path[3] == '/');
}

}  // namespace

TReadResult ReadRegularFile(const std::string& path, int64_t limit, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (NamesADevice(path)) return TReadResult::NotRegularFile;
  const std::wstring systemPath = SystemPath(path);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (::GetFileAttributesExW(systemPath.c_str(), GetFileExInfoStandard, &data) &&
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return TReadResult::Folder;
  }
  // Others may go on reading, writing, renaming or deleting it meanwhile, as
  // on a POSIX system.
  THandle file(::CreateFileW(systemPath.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) {
    return ::GetLastError() == ERROR_ACCESS_DENIED && Look(path).Kind == TEntryKind::Folder
               ? TReadResult::Folder
               : TReadResult::Failed;
  }
  const TEntryInfo info = InfoOfHandle(file.get(), true);
  if (info.Kind == TEntryKind::Folder) return TReadResult::Folder;
  if (info.Kind != TEntryKind::File) return TReadResult::NotRegularFile;
  if (info.Size > limit) return TReadResult::TooLarge;

  // The reported size is only a hint: a file that grows while it is read
  // still stops at the limit.
  bytes.reserve(static_cast<size_t>(std::min<int64_t>(info.Size, limit)));
  std::vector<uint8_t> chunk(kChunk);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), chunk.data(), kChunk, &got, nullptr)) return TReadResult::Failed;
    if (got == 0) break;
    if (static_cast<int64_t>(bytes.size()) + got > limit) return TReadResult::TooLarge;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  return TReadResult::Read;
}

}  // namespace zerant::os
