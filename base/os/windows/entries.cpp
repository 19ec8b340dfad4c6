// Entries of the file system: a handle's file information (the file index,
// the volume and 100 ns times), reparse points as links, FindFirstFileW,
// MoveFileExW.
#include "base/os/windows/entries.h"

#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "base/os/system.h"
#include "base/os/windows/wide.h"

namespace zerant::os {

namespace {

// FILETIME counts from 1601-01-01; the game's ticks from 1970-01-01.
constexpr int64_t kTicksFrom1601To1970 = 116444736000000000LL;

int64_t Ticks(int64_t since1601) {
  return since1601 - kTicksFrom1601To1970;
}

int64_t Ticks(const FILETIME& time) {
  return Ticks(static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                                    time.dwLowDateTime));
}

bool IsMissing(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_DIRECTORY:
      return true;
    default:
      return false;
  }
}

TEntryKind KindOfAttributes(DWORD attributes, bool followed) {
  if (!followed && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return TEntryKind::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return TEntryKind::Folder;
  return TEntryKind::File;
}

// What the name alone says, when the entry cannot be opened (a file the
// system holds without sharing, a folder without the right to look in).
TEntryInfo InfoFromAttributes(const std::wstring& path, bool followed) {
  TEntryInfo entry;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    entry.Kind = IsMissing(::GetLastError()) ? TEntryKind::Missing : TEntryKind::Unreachable;
    return entry;
  }
  entry.Kind = KindOfAttributes(data.dwFileAttributes, followed);
  entry.Size =
      static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  entry.Modified = Ticks(data.ftLastWriteTime);
  entry.Changed = entry.Modified;
  return entry;
}

TEntryInfo LookAt(const std::string& path, bool followLinks) {
  const std::wstring systemPath = SystemPath(path);
  // No access asked for: only the entry's information is read, so a file
  // held open by anyone can still be looked at.
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;  // folders open too
  if (!followLinks) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  THandle file(::CreateFileW(systemPath.c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, flags, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    if (IsMissing(error)) return TEntryInfo{};
    return InfoFromAttributes(systemPath, followLinks);
  }
  return InfoOfHandle(file.get(), followLinks);
}

// The reparse data of a symbolic link or a junction (ntifs.h's
// REPARSE_DATA_BUFFER, which MinGW-w64's user-mode headers lack).
struct TReparseData {
  ULONG ReparseTag;
  USHORT ReparseDataLength;
  USHORT Reserved;
  USHORT SubstituteNameOffset;
  USHORT SubstituteNameLength;
  USHORT PrintNameOffset;
  USHORT PrintNameLength;
  // Symbolic links have ULONG Flags here; junctions go straight on to the names.
};
constexpr ULONG kSymlinkRelative = 1;

std::wstring NameAt(const BYTE* names, USHORT offset, USHORT length) {
  return std::wstring(reinterpret_cast<const wchar_t*>(names + offset), length / sizeof(wchar_t));
}

}  // namespace

TEntryInfo InfoOfHandle(HANDLE file, bool followed) {
  TEntryInfo entry;
  // A device or a pipe opened under a file's name (NUL, CON, \\.\pipe\...),
  // asked first: a device need not tell its file information at all.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    entry.Kind = TEntryKind::Other;
    return entry;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file, &info)) {
    entry.Kind = TEntryKind::Unreachable;
    return entry;
  }
  entry.Kind = KindOfAttributes(info.dwFileAttributes, followed);
  entry.Size =
      static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  entry.Id.Parts = {info.dwVolumeSerialNumber,
                    (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, 0};
  FILE_BASIC_INFO times;
  if (::GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)) {
    entry.Modified = Ticks(times.LastWriteTime.QuadPart);
    entry.Changed = Ticks(times.ChangeTime.QuadPart);
  } else {
    entry.Modified = Ticks(info.ftLastWriteTime);
    entry.Changed = entry.Modified;
  }
  return entry;
}

TEntryInfo Look(const std::string& path) {
  return LookAt(path, true);
}

TEntryInfo LookAtEntry(const std::string& path) {
  return LookAt(path, false);
}

std::string LinkTarget(const std::string& path) {
  THandle link(::CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!link.valid()) return {};
  std::vector<BYTE> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD size = 0;
  if (!::DeviceIoControl(link.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                         static_cast<DWORD>(buffer.size()), &size, nullptr) ||
      size < sizeof(TReparseData)) {
    return {};
  }
  TReparseData data;
  std::memcpy(&data, buffer.data(), sizeof data);
  const BYTE* names = buffer.data() + sizeof data;
  bool relative = false;
  if (data.ReparseTag == IO_REPARSE_TAG_SYMLINK) {
    ULONG flags;
    std::memcpy(&flags, names, sizeof flags);
    relative = (flags & kSymlinkRelative) != 0;
    names += sizeof flags;
  } else if (data.ReparseTag != IO_REPARSE_TAG_MOUNT_POINT) {
    return {};  // not a link of the kind a path can follow
  }
  if (names + data.PrintNameOffset + data.PrintNameLength > buffer.data() + size ||
      names + data.SubstituteNameOffset + data.SubstituteNameLength > buffer.data() + size) {
    return {};
  }
  std::wstring target = NameAt(names, data.PrintNameOffset, data.PrintNameLength);
  if (target.empty()) {
    // The name the system follows: "\??\C:\..." for a full path.
    target = NameAt(names, data.SubstituteNameOffset, data.SubstituteNameLength);
    if (!relative && target.rfind(LR"(\??\)", 0) == 0) target = target.substr(4);
  }
  return GamePath(target);
}

bool IsAbsolutePath(const std::string& path) {
  const auto separator = [](char c) { return c == '/' || c == '\\'; };
  if (path.size() >= 3 && path[1] == ':' && separator(path[2])) return true;  // C:\...
  // \\server\share\... and \\?\...; a single one is the current drive's root.
  return !path.empty() && separator(path[0]);
}

std::string AbsolutePath(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return path;
  full.resize(size);
  return GamePath(full);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::wstring pattern = SystemPath(folder);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  const HANDLE search =
      ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    names.push_back(Utf8(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

bool RenameEntry(const std::string& from, const std::string& to, std::string& reason) {
  if (MoveReplacing(SystemPath(from), SystemPath(to), 0)) return true;
  reason = ErrorText(::GetLastError());
  return false;
}

}  // namespace zerant::os
