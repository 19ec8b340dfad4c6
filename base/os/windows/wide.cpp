/*
 * Converts text between the game's UTF-8 and Windows' UTF-16, and paths between the game's form
 * and the system's. Wide and Utf8 ask the Windows converter twice, first for the length and then
 * to fill a buffer of it. SystemPath makes a long path full and prefixed; GamePath strips the
 * prefix from paths the system returns.
 */
#include "base/os/windows/wide.h"

#include <vector>

namespace zerant::os {

namespace {

// Paths at least this long take the "\\?\" prefix: MAX_PATH less the 12
// characters a folder's path leaves for a file name in it.
constexpr size_t kLongPath = MAX_PATH - 12;

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

std::wstring FullPath(const std::wstring& path) {
  // Asked without a buffer, the call counts the terminating null; filled, it does not, so a result
  // not below the buffer's size means the name did not fit. On either failure the path comes back
  // as given.
  DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return path;
  full.resize(size);
  return full;
}

bool HasLongPathPrefix(const std::wstring& path) {
  return path.rfind(LR"(\\?\)", 0) == 0;
}

}  // namespace

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
  return wide;
}

std::string Utf8(const wchar_t* text, size_t length) {
  if (length == 0) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                         nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                        nullptr);
  return utf8;
}

std::string Utf8(const std::wstring& text) {
  return Utf8(text.data(), text.size());
}

std::wstring SystemPath(const std::string& path) {
  std::wstring wide = path.empty() ? std::wstring(L".") : Wide(path);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  if (wide.size() < kLongPath || HasLongPathPrefix(wide)) return wide;
  // The prefix takes only a full path, with nothing left to work out.
  const std::wstring full = FullPath(wide);
  // Resolving "." and ".." can bring a full path back under the limit, and then it needs no
  // prefix.
  if (full.size() < kLongPath) return full;
  // \\server\share\x becomes \\?\UNC\server\share\x: the prefix takes the place of the two leading
  // separators.
  if (full.size() > 2 && IsSeparator(full[0]) && IsSeparator(full[1])) {
    return LR"(\\?\UNC\)" + full.substr(2);  // \\server\share\...
  }
  return LR"(\\?\)" + full;
}

std::string GamePath(const std::wstring& path) {
  std::wstring plain = path;
  if (plain.rfind(LR"(\\?\UNC\)", 0) == 0) {
    // The UNC prefix is eight characters long: \\?\UNC\server\share becomes \\server\share.
    plain = LR"(\\)" + plain.substr(8);
  } else if (HasLongPathPrefix(plain)) {
    plain = plain.substr(4);
  }
  std::string utf8 = Utf8(plain);
  for (char& c : utf8) {
    if (c == '\\') c = '/';
  }
  return utf8;
}

std::string ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? Utf8(text, length) : std::string();
  if (text != nullptr) ::LocalFree(text);
  // A message ending in ".\r\n" ends at its last word.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  // With no text from the system, the code itself is shown, as "error 87".
  return message.empty() ? "error " + std::to_string(error) : message;
}

}  // namespace zerant::os
