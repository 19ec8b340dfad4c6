// Running a program on Windows: CreateProcessW with its output in files,
// an environment block of the test's own with changes, and its exit code.
#include "support/run_program.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files/fs_path.h"
#include "base/os/windows/wide.h"
#include "support/system.h"
#include "support/temp_folder.h"

namespace zerant::testing {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One argument as the C run-time reads it back: in quotes, a quote after n
// backslashes written as 2n+1 backslashes and the quote.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      quoted.append(backslashes * 2 + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::wstring NameOf(const std::wstring& entry) {
  // "=C:=C:\..." entries (each drive's current folder) keep their first '='.
  return entry.substr(0, entry.find(L'=', 1));
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return std::towupper(x) == std::towupper(y); });
}

// The test's environment with setEnv's entries set and unsetEnv's names
// removed, as CreateProcessW takes it: sorted by name, each entry ended by
// a NUL, the block by another.
std::wstring EnvironmentBlock(const std::vector<std::string>& setEnv,
                              const std::vector<std::string>& unsetEnv) {
  std::vector<std::wstring> entries;
  for (const std::string& entry : setEnv) entries.push_back(os::Wide(entry));
  wchar_t* own = ::GetEnvironmentStringsW();
  for (const wchar_t* e = own; *e; e += wcslen(e) + 1) {
    const std::wstring name = NameOf(e);
    bool drop = false;
    for (const std::string& entry : setEnv) drop |= SameName(NameOf(os::Wide(entry)), name);
    for (const std::string& unset : unsetEnv) drop |= SameName(os::Wide(unset), name);
    if (!drop) entries.emplace_back(e);
  }
  ::FreeEnvironmentStringsW(own);
  std::sort(entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(NameOf(a).c_str(), NameOf(b).c_str()) < 0;
  });
  std::wstring block;
  for (const std::wstring& entry : entries) block += entry + L'\0';
  return block + L'\0';
}

HANDLE Inheritable(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(os::SystemPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& args,
                         const std::vector<std::string>& setEnv,
                         const std::vector<std::string>& unsetEnv) {
  TempFolder output;
  const std::string out = output.Path() + "stdout";
  const std::string err = output.Path() + "stderr";
  // The tests name the project's programs as on Linux, without ".exe".
  std::string program = args[0];
  if (program.find('.', program.find_last_of("/\\") + 1) == std::string::npos) program += ".exe";
  std::wstring commandLine = Quoted(os::Wide(program));
  for (size_t i = 1; i < args.size(); ++i) commandLine += L" " + Quoted(os::Wide(args[i]));
  std::wstring environment = EnvironmentBlock(setEnv, unsetEnv);

  ProgramResult result;
  os::THandle input(Inheritable("NUL", GENERIC_READ, OPEN_EXISTING));
  os::THandle standardOutput(Inheritable(out, GENERIC_WRITE, CREATE_ALWAYS));
  os::THandle standardError(Inheritable(err, GENERIC_WRITE, CREATE_ALWAYS));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = standardOutput.get();
  startup.hStdError = standardError.get();
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(os::SystemPath(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &process)) {
    result.standardError = "cannot start " + args[0] + ": " + os::ErrorText(::GetLastError());
    return result;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  result.exitStatus = static_cast<int>(code);
  standardOutput.Close();
  standardError.Close();
  result.standardOutput = ReadAll(out);
  result.standardError = ReadAll(err);
  return result;
}

}  // namespace zerant::testing
