// The Windows side of the operating-system seam: what only Windows has to
// get right (files held open by others, 100 ns times, reparse points, paths
// past MAX_PATH, device names, AppData and Pictures, the console's requests
// to quit).
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/os/system.h"
#include "base/os/windows/wide.h"
#include "content/file_layout.h"
#include "support/run_program.h"
#include "support/system.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

const std::string kJiri = "Ji\xC5\x99\xC3\xAD";  // "Jiří"

std::string ReadBack(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(os::ReadRegularFile(path, 1 << 20, bytes), os::TReadResult::Read) << path;
  return std::string(bytes.begin(), bytes.end());
}

// Opens path as another program would, sharing only what share allows.
HANDLE Hold(const std::string& path, DWORD share) {
  return ::CreateFileW(os::SystemPath(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Another program (a virus scanner, say) holding the save without letting it
// be deleted or renamed over: the replacement waits a moment for it, and
// fails cleanly when it is never let go.
TEST(WindowsFiles, ReplacementWaitsForAFileHeldAMomentAndFailsCleanlyWhenItStaysHeld) {
  TempFolder folder;
  const std::string target = folder.Write("Save.ini", "old");
  std::string reason;
  {
    os::THandle held(Hold(target, FILE_SHARE_READ | FILE_SHARE_WRITE));
    ASSERT_TRUE(held.valid());
    std::thread release([&held] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      held.Close();
    });
    const bool replaced = os::ReplaceThroughTemporary(target, ".Save.ini.zerant-", "new", reason);
    release.join();
    ASSERT_TRUE(replaced) << reason;
  }
  EXPECT_EQ(ReadBack(target), "new");

  os::THandle held(Hold(target, FILE_SHARE_READ | FILE_SHARE_WRITE));
  ASSERT_TRUE(held.valid());
  EXPECT_FALSE(os::ReplaceThroughTemporary(target, ".Save.ini.zerant-", "newer", reason));
  EXPECT_FALSE(reason.empty());
  held.Close();
  EXPECT_EQ(ReadBack(target), "new") << "the old save is untouched";
  EXPECT_EQ(os::FolderEntries(folder.Path()), std::vector<std::string>{"Save.ini"})
      << "and no temporary is left";
}

// The game's own reads let others rename over the file meanwhile.
TEST(WindowsFiles, AFileReadWithDeleteSharingCanBeReplaced) {
  if (testing::RunningUnderWine()) {
    GTEST_SKIP() << "Wine refuses to rename over a file open anywhere, delete sharing or not";
  }
  TempFolder folder;
  const std::string target = folder.Write("Save.ini", "old");
  os::THandle reader(Hold(target, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
  ASSERT_TRUE(reader.valid());
  std::string reason;
  ASSERT_TRUE(os::ReplaceThroughTemporary(target, ".Save.ini.zerant-", "new", reason)) << reason;
  reader.Close();
  EXPECT_EQ(ReadBack(target), "new");
}

// A running write holds its temporary without delete sharing: another
// game's clean-up cannot take it; once let go it is a stale one.
TEST(WindowsFiles, ARunningWritesTemporaryIsHeld) {
  TempFolder folder;
  const std::string temporary = folder.Write(".Save.ini.zerant-a1B2c3", "half written");
  os::THandle writing(::CreateFileW(os::SystemPath(temporary).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(writing.valid());
  os::RemoveUnheldTemporary(temporary);
  EXPECT_EQ(os::Look(temporary).Kind, os::TEntryKind::File);
  writing.Close();
  os::RemoveUnheldTemporary(temporary);
  EXPECT_EQ(os::Look(temporary).Kind, os::TEntryKind::Missing);
}

// The profile cache tells a rewritten file by its times: 100 ns ticks, from
// the file system's own.
TEST(WindowsEntries, TimesIn100NanosecondTicksSince1970) {
  TempFolder folder;
  const std::string file = folder.Write("Options.ini", "x");
  // 2020-01-02 03:04:05.1234567 UTC, in FILETIME's ticks since 1601.
  const int64_t ticksSince1970 = 15779342451234567LL;
  const uint64_t filetime = static_cast<uint64_t>(ticksSince1970 + 116444736000000000LL);
  FILETIME written{static_cast<DWORD>(filetime), static_cast<DWORD>(filetime >> 32)};
  {
    os::THandle handle(::CreateFileW(os::SystemPath(file).c_str(), FILE_WRITE_ATTRIBUTES,
                                     FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(::SetFileTime(handle.get(), nullptr, nullptr, &written));
  }
  EXPECT_EQ(os::Look(file).Modified, ticksSince1970);
}

TEST(WindowsEntries, ReparsePointsAreLinks) {
  if (testing::RunningUnderWine()) {
    GTEST_SKIP() << "Wine makes symbolic links that its own file calls do not follow";
  }
  TempFolder folder;
  const std::string target = folder.Write("real.ini", "real");
  const std::string link = folder.Path() + "link.ini";
  if (!::CreateSymbolicLinkW(os::SystemPath(link).c_str(), os::SystemPath(target).c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    GTEST_SKIP() << "this system lets no one without the privilege make a symbolic link";
  }
  EXPECT_EQ(os::LookAtEntry(link).Kind, os::TEntryKind::Link);
  EXPECT_EQ(os::Look(link).Kind, os::TEntryKind::File);
  EXPECT_EQ(os::Look(link).Id, os::Look(target).Id);
  EXPECT_EQ(os::LinkTarget(link), target);
  EXPECT_EQ(os::LinkTarget(target), "");
}

// Device names and the device namespace are never read as files.
TEST(WindowsEntries, DevicesAreNoFiles) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(os::ReadRegularFile("NUL", 100, bytes), os::TReadResult::NotRegularFile);
  EXPECT_EQ(os::ReadRegularFile(R"(\\.\pipe\zerant-none)", 100, bytes),
            os::TReadResult::NotRegularFile);
  EXPECT_EQ(os::Look("NUL").Kind, os::TEntryKind::Other);
}

TEST(WindowsPaths, DrivesUncAndBackslashes) {
  for (const char* absolute :
       {"C:/Games", R"(C:\Games)", R"(\\server\share\x)", "//server/share"}) {
    EXPECT_TRUE(os::IsAbsolutePath(absolute)) << absolute;
  }
  for (const char* relative : {"Games", "C:Games", "DATA\\Options.ini", ""}) {
    EXPECT_FALSE(os::IsAbsolutePath(relative)) << relative;
  }
  EXPECT_EQ(os::AbsolutePath(R"(C:\Games\zerant\..\Zerant\DATA\)"), "C:/Games/Zerant/DATA/");
  EXPECT_EQ(os::AbsolutePath(R"(\\server\share\a\.\b)"), "//server/share/a/b");
}

// Paths past MAX_PATH (260 characters) work throughout, with names beyond
// ASCII in them.
TEST(WindowsPaths, LongPathsWork) {
  TempFolder base;
  std::string folder = base.Path();
  while (folder.size() < 400) {
    folder += kJiri + "-a-rather-long-folder-name/";
    ASSERT_TRUE(::CreateDirectoryW(os::SystemPath(folder).c_str(), nullptr)) << folder;
  }
  const std::string target = folder + "Save.ini";
  std::string reason;
  ASSERT_TRUE(os::ReplaceThroughTemporary(target, ".Save.ini.zerant-", "far", reason)) << reason;
  EXPECT_EQ(ReadBack(target), "far");
  EXPECT_EQ(os::Look(target).Size, 3);
  EXPECT_EQ(os::FolderEntries(folder), std::vector<std::string>{"Save.ini"});
  EXPECT_EQ(os::AbsolutePath(folder + "./x/../Save.ini"), target);
  ASSERT_TRUE(os::RenameEntry(target, folder + "Kept.ini", reason)) << reason;
  os::RemoveUnheldTemporary(folder + "Kept.ini");
  EXPECT_EQ(os::Look(folder + "Kept.ini").Kind, os::TEntryKind::Missing);
  // std::filesystem, which removes the test's folder, stops at MAX_PATH.
  while (folder.size() > base.Path().size()) {
    ::RemoveDirectoryW(os::SystemPath(folder).c_str());
    folder.resize(folder.find_last_of('/', folder.size() - 2) + 1);
  }
}

TEST(WindowsFolders, AppDataForProgressAndSettingsPicturesForScreenshots) {
  const std::string appData = R"(C:\Users\)" + kJiri + R"(\AppData\Roaming)";
  const os::TEnvironment environment = [&](const std::string& name) {
    return name == "APPDATA" ? appData : std::string();
  };
  const os::TUserFolders folders = os::UserFolders(environment);
  EXPECT_EQ(folders.Data, "C:/Users/" + kJiri + "/AppData/Roaming/");
  EXPECT_EQ(folders.Settings, folders.Data);
  EXPECT_TRUE(folders.Pictures.ends_with("/")) << folders.Pictures;
  EXPECT_TRUE(os::IsAbsolutePath(folders.Pictures)) << folders.Pictures;

  TLayoutRequest request;
  request.ProgramFolder = R"(C:\Program Files\Zerant\)";
  const TFileLayout layout = ChooseFileLayout(request, environment);
  EXPECT_EQ(layout.Kind, TLayoutKind::Installed);
  EXPECT_EQ(layout.SaveFile, folders.Data + "Zerant/Save.ini");
  EXPECT_EQ(layout.PlayerSettingsFile, folders.Data + "Zerant/Options.ini");
  EXPECT_EQ(layout.PicturesFolder, folders.Pictures + "Zerant/");

  // Without APPDATA, the known folder.
  const os::TUserFolders known = os::UserFolders([](const std::string&) { return std::string(); });
  EXPECT_TRUE(os::IsAbsolutePath(known.Data)) << known.Data;
  EXPECT_TRUE(known.Data.ends_with("/")) << known.Data;
}

TEST(WindowsFolders, HomeIsTheUserProfileAndNamesKeepTheirLetters) {
  testing::ScopedEnvironmentVariable home("HOME", std::nullopt);
  testing::ScopedEnvironmentVariable profile("USERPROFILE", R"(C:\Users\)" + kJiri);
  testing::ScopedEnvironmentVariable named("ZERANT_TEST_NAME", kJiri);
  const os::TEnvironment environment = os::ProcessEnvironment();
  EXPECT_EQ(environment("HOME"), "C:/Users/" + kJiri);
  EXPECT_EQ(environment("ZERANT_TEST_NAME"), kJiri);
}

// The console's requests to quit, in a child process (this test program,
// with a console group of its own): Ctrl+Break reaches it, it sees the
// request and leaves as the game would.
TEST(WindowsQuit, ChildSideWaitsForARequest) {
  const std::optional<std::string> ready = testing::EnvironmentValue("ZERANT_QUIT_CHILD_READY");
  if (!ready) GTEST_SKIP() << "the child side of WindowsQuit.CtrlBreakAsksTheProgramToQuit";
  os::InstallQuitSignalHandlers();
  std::string reason;
  ASSERT_TRUE(os::ReplaceThroughTemporary(*ready, ".ready.zerant-", "ready", reason));
  for (int i = 0; i < 200 && os::QuitSignalReceived() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(os::QuitSignalReceived(), CTRL_BREAK_EVENT + 1);
}

TEST(WindowsQuit, CtrlBreakAsksTheProgramToQuit) {
  TempFolder folder;
  const std::string ready = folder.Path() + "ready";
  testing::ScopedEnvironmentVariable child("ZERANT_QUIT_CHILD_READY", ready);
  std::wstring commandLine =
      L"zerant_tests.exe --gtest_filter=WindowsQuit.ChildSideWaitsForARequest";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(::CreateProcessW(os::SystemPath(os::ProgramPath()).c_str(), commandLine.data(),
                               nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr, nullptr,
                               &startup, &process));
  os::THandle childProcess(process.hProcess);
  os::THandle childThread(process.hThread);
  for (int i = 0; i < 400 && !os::Look(ready).Exists(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(os::Look(ready).Exists()) << "the child never became ready";
  if (!::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process.dwProcessId)) {
    ::TerminateProcess(process.hProcess, 1);
    GTEST_SKIP() << "no console here to send Ctrl+Break through: "
                 << os::ErrorText(::GetLastError());
  }
  ASSERT_EQ(::WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 1;
  ::GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u) << "the child did not see the request";
}

}  // namespace
}  // namespace zerant
