// The border between the game's UTF-8 paths and Windows' UTF-16 ones.
#pragma once

#include <windows.h>

#include <string>

namespace zerant::os {

// UTF-8 to UTF-16 and back; an invalid sequence becomes U+FFFD.
std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);
std::string Utf8(const wchar_t* text, size_t length);

// path as the wide-character file functions take it: backslashes between
// folders, "" as the current folder, and a path too long for MAX_PATH made
// absolute with the "\\?\" prefix that lifts the limit.
std::wstring SystemPath(const std::string& path);

// A path the system gave, as the game writes paths: UTF-8, '/' between
// folders, without the "\\?\" prefix.
std::string GamePath(const std::wstring& path);

// The system's message for an error code (GetLastError), in UTF-8.
std::string ErrorText(DWORD error);

// A handle of the file functions, closed when it goes.
class THandle {
 public:
  explicit THandle(HANDLE handle) : handle_(handle) {}
  ~THandle() { Close(); }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  void Close() { Reset(INVALID_HANDLE_VALUE); }
  void Reset(HANDLE handle) {
    if (valid()) ::CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace zerant::os
