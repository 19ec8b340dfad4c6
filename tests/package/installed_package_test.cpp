// The packages as a packager and a player meet them, built with CPack.
//
// The .deb: lintian finds no error in it; unpacked into a throw-away root
// that is then made read-only, it is started from there by an ordinary user
// on a virtual X server. It reaches the menu, keeps its progress in the
// user's XDG folder, and ends with status 0 on the Exit button, the window's
// close button, Ctrl+C (SIGINT), SIGTERM and SIGHUP; each start finds the
// progress and the setting (mute, M) the one before saved. A save folder it
// cannot write to gives the Retry-or-Quit box, and closing it quits.
//
// The portable archive: one folder, unpacked where nothing else may be
// written (the home folder included), played there headless and in a
// window, with every save beside it.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "content/profile_file.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/x_session.h"

// Xlib last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace zerant {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::Capture;
using testing::CloseDialogs;
using testing::FindProgram;
using testing::ProgramResult;
using testing::RunProgram;
using testing::SendCloseRequest;
using testing::TempFolder;
using testing::VirtualDisplay;

constexpr const char* kPlayerName = "zerant-player";

// The ordinary user the game runs as: this test's own user, or (run as
// root) a system user made for the purpose.
struct Player {
  uid_t uid = 0;
  gid_t gid = 0;
};

std::optional<Player> OrdinaryUser() {
  if (::geteuid() != 0) return Player{::geteuid(), ::getegid()};
  if (::getpwnam(kPlayerName) == nullptr) {
    RunProgram({FindProgram("useradd"), "--system", "--no-create-home", "--shell",
                "/usr/sbin/nologin", kPlayerName});
  }
  const passwd* user = ::getpwnam(kPlayerName);
  if (user == nullptr) return std::nullopt;
  return Player{user->pw_uid, user->pw_gid};
}

void RemoveWritePermission(const fs::path& root) {
  constexpr fs::perms kAllWrite =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink()) continue;
    fs::permissions(entry.path(), kAllWrite, fs::perm_options::remove);
  }
  fs::permissions(root, kAllWrite, fs::perm_options::remove);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One run of the installed game as the player.
class GameRun {
 public:
  GameRun(const fs::path& program, const Player& player, const fs::path& home,
          const std::string& display, const fs::path& log, std::vector<std::string> args,
          std::vector<std::string> env = {})
      : display_(display) {
    args.insert(args.begin(), program.string());
    for (const char* entry : {"PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy", "LANG=C.UTF-8"}) {
      env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("DISPLAY=" + display);
    // The display libraries keep allocations until exit in a sanitizer
    // build; leaks are checked by the headless tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                  "detect_leaks=0");
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      if (::setgroups(0, nullptr) != 0 && ::geteuid() == 0) ::_exit(126);
      if (::setgid(player.gid) != 0 || ::setuid(player.uid) != 0) ::_exit(126);
      if (::chdir(home.c_str()) != 0) ::_exit(126);
      std::vector<char*> argv, envp;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      for (std::string& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~GameRun() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  pid_t Pid() const { return pid_; }

  // The game window's id, once it shows (and the program still runs).
  std::optional<std::string> WaitForWindow() {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end && !Ended()) {
      std::stringstream ids(Xdo("search --onlyvisible --name '^zerant$'"));
      std::string id;
      if (ids >> id) {
        // Start-up runs before the window shows its first frame; keys sent
        // before the intro runs would be lost.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return id;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return std::nullopt;
  }

  std::string Xdo(const std::string& command) {
    return Capture("DISPLAY=" + display_ + " xdotool " + command + " 2>/dev/null");
  }
  // Keys go to the focused window; the pointer moves and clicks in the
  // window's own coordinates. Each waits a little, so that the game draws a
  // frame (and samples the pointer) before the next.
  void Key(const std::string& window, const std::string& key) {
    Xdo("windowfocus --sync " + window);
    Xdo("key " + key);
    Pause();
  }
  void Click(const std::string& window, int x, int y) {
    Xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    Pause();
    Xdo("click 1");
    Pause();
  }
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

  // The exit status once the program ends (128 + signal when killed by one).
  std::optional<int> ExitStatusWithin(std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (!Ended() && Clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return status_;
  }

 private:
  bool Ended() {
    if (status_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_.has_value();
  }

  std::string display_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Menu buttons of the 805 x 625 window (window coordinates inside each
// button's caption).
constexpr int kCampaignX = 60, kCampaignY = 62;
constexpr int kExitX = 60, kExitY = 222;
constexpr int kStartX = 662, kStartY = 462;
constexpr int kBackX = 60, kBackY = 462;

class InstalledPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the package is built and run from the ordinary build";
#endif
    xvfb_ = FindProgram("Xvfb");
    if (xvfb_.empty() || FindProgram("xdotool").empty()) {
      GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    // One package test at a time: cpack builds what it packs first, in the
    // build folder, and the played windows keep to their timing best alone.
    lock_ = ::open((std::string(ZERANT_BUILD_DIR) + "/package-test.lock").c_str(),
                   O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    fs::permissions(work_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
  }

  // Builds the packages of one CPack generator; returns the package file
  // with that ending, or an empty path.
  fs::path BuildPackage(const std::string& generator, const std::string& ending) {
    const fs::path packages = work_.Path() + "packages";
    const ProgramResult cpack =
        RunProgram({ZERANT_CPACK_COMMAND, "-G", generator, "--config",
                    std::string(ZERANT_BUILD_DIR) + "/CPackConfig.cmake", "-B", packages.string()});
    EXPECT_EQ(cpack.exitStatus, 0) << cpack.standardOutput << cpack.standardError;
    for (const auto& entry : fs::directory_iterator(packages)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending) {
        return entry.path();
      }
    }
    return {};
  }

  // Builds the .deb and unpacks it into root_; returns the .deb.
  fs::path BuildAndUnpack() {
    const fs::path deb = BuildPackage("DEB", ".deb");
    if (deb.empty()) return deb;
    const ProgramResult unpack =
        RunProgram({FindProgram("dpkg-deb"), "-x", deb.string(), root_.string()});
    EXPECT_EQ(unpack.exitStatus, 0) << unpack.standardError;
    return deb;
  }

  void TearDown() override {
    if (lock_ >= 0) ::close(lock_);
  }

  int lock_ = -1;
  TempFolder work_;
  fs::path root_ = work_.Path() + "root";
  std::string xvfb_;
};

TEST_F(InstalledPackageTest, PlaysReadOnlyAsAnOrdinaryUserAndEveryWayOutSaves) {
  const fs::path deb = BuildAndUnpack();
  ASSERT_FALSE(deb.empty()) << "no .deb was built";

  // Lintian, as a distribution runs it: no error (its warnings and notes are
  // printed when it fails, to show the whole picture).
  const std::string lintian = FindProgram("lintian");
  ASSERT_FALSE(lintian.empty()) << "lintian is missing: run tools/setup.sh";
  const ProgramResult lint = RunProgram({lintian, "--fail-on", "error", deb.string()});
  EXPECT_EQ(lint.exitStatus, 0) << lint.standardOutput << lint.standardError;
  EXPECT_EQ(lint.standardOutput.find("\nE: "), std::string::npos) << lint.standardOutput;
  EXPECT_NE(lint.standardOutput.rfind("E: ", 0), 0u) << lint.standardOutput;

  // The FHS layout with the programs where Debian keeps games, and
  // dependencies found from the shared libraries.
  for (const char* file :
       {"usr/games/zerant", "usr/games/zerant-check", "usr/share/zerant/Options.ini",
        "usr/share/zerant/DATA/Ohen.jpg", "usr/share/zerant/english/Country.spe",
        "usr/share/applications/zerant.desktop", "usr/share/icons/hicolor/scalable/apps/zerant.svg",
        "usr/share/icons/hicolor/64x64/apps/zerant.png",
        "usr/share/icons/hicolor/128x128/apps/zerant.png",
        "usr/share/icons/hicolor/256x256/apps/zerant.png",
        "usr/share/metainfo/io.github.zerant.zerant.metainfo.xml",
        "usr/share/mime/packages/zerant.xml", "usr/share/man/man6/zerant.6.gz",
        "usr/share/man/man6/zerant-check.6.gz", "usr/share/doc/zerant/copyright",
        "usr/share/doc/zerant/changelog.gz", "usr/share/lintian/overrides/zerant"}) {
    EXPECT_TRUE(fs::is_regular_file(root_ / file)) << file;
  }
  EXPECT_FALSE(fs::exists(root_ / "usr/bin"));
  EXPECT_FALSE(fs::exists(root_ / "usr/share/zerant/DATA/Campaign/Save.ini"));
  EXPECT_FALSE(fs::exists(root_ / "usr/share/zerant/portable"));
  const std::string entry = ReadFile(root_ / "usr/share/applications/zerant.desktop");
  // A recording opened from a file manager is given to the game to watch.
  EXPECT_NE(entry.find("\nExec=/usr/games/zerant %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-zerant-recording;\n"), std::string::npos);
  const ProgramResult valid =
      RunProgram({FindProgram("desktop-file-validate"),
                  (root_ / "usr/share/applications/zerant.desktop").string()});
  EXPECT_EQ(valid.exitStatus, 0) << valid.standardOutput << valid.standardError;
  EXPECT_NE(ReadFile(root_ / "usr/share/doc/zerant/copyright").find("License: MIT\n"),
            std::string::npos);
  // The checker beside the game finds the installed data set and passes it.
  const ProgramResult check = RunProgram({(root_ / "usr/games/zerant-check").string()});
  EXPECT_EQ(check.exitStatus, 0) << check.standardOutput << check.standardError;
  EXPECT_NE(check.standardOutput.find(": no problems"), std::string::npos) << check.standardOutput;
  const ProgramResult depends =
      RunProgram({FindProgram("dpkg-deb"), "-f", deb.string(), "Depends"});
  EXPECT_NE(depends.standardOutput.find("libsdl2"), std::string::npos) << depends.standardOutput;
  EXPECT_NE(depends.standardOutput.find("fonts-dejavu-core"), std::string::npos);

  RemoveWritePermission(root_);
  const std::optional<Player> player = OrdinaryUser();
  ASSERT_TRUE(player.has_value()) << "no ordinary user to run the game as";
  const fs::path home = work_.Path() + "home";
  fs::create_directories(home);
  ASSERT_EQ(::chown(home.c_str(), player->uid, player->gid), 0);

  VirtualDisplay server(xvfb_);
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  // Held for the whole test: the server resets when its last client leaves,
  // and would refuse the next run's connection meanwhile.
  Display* x = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(x, nullptr);
  auto closeWindow = [x](const std::string& window) { SendCloseRequest(x, std::stoul(window)); };
  const fs::path program = root_ / "usr/games/zerant";
  const fs::path save = home / ".local/share/zerant/Save.ini";
  const fs::path settings = home / ".config/zerant/Options.ini";
  auto progress = [&] { return TIniFile(save.string()).ReadInteger("ULOZENI", "mise", -1); };
  auto muted = [&] { return TIniFile(settings.string()).ReadInteger("ZVUK", "mute", -1); };

  // Exit button, after winning the first campaign mission with a cheat key
  // and muting the sound (M).
  {
    const fs::path log = work_.Path() + "exit.log";
    GameRun run(program, *player, home, server.Name(), log, {"--pilot-keys", "--window"});
    const std::optional<std::string> window = run.WaitForWindow();
    ASSERT_TRUE(window) << ReadFile(log);
    run.Key(*window, "space");  // past the intro
    run.Key(*window, "space");  // (a second one does nothing on the menu)
    run.Key(*window, "m");
    run.Click(*window, kCampaignX, kCampaignY);
    run.Click(*window, kStartX, kStartY);
    run.Key(*window, "s");
    run.Key(*window, "Escape");
    run.Click(*window, kBackX, kBackY);
    run.Click(*window, kExitX, kExitY);
    EXPECT_EQ(run.ExitStatusWithin(std::chrono::seconds(30)), 0) << ReadFile(log);
  }
  EXPECT_EQ(progress(), 2) << "the won mission was not saved";
  EXPECT_EQ(muted(), 1) << "the setting was not kept";

  // Every other way out saves too, and each start finds the progress (a
  // start that did not would write 1 back).
  const std::vector<std::pair<std::string, std::function<void(GameRun&, const std::string&)>>>
      ways = {
          {"close button", [&](GameRun&, const std::string& w) { closeWindow(w); }},
          {"SIGINT", [](GameRun& r, const std::string&) { ::kill(r.Pid(), SIGINT); }},
          {"SIGTERM", [](GameRun& r, const std::string&) { ::kill(r.Pid(), SIGTERM); }},
          {"SIGHUP", [](GameRun& r, const std::string&) { ::kill(r.Pid(), SIGHUP); }},
      };
  // M toggles the sound each time: a start that did not find the setting
  // would mute again instead of unmuting.
  int expectedMute = 1;
  for (const auto& [name, leave] : ways) {
    const fs::path log = work_.Path() + "run.log";
    GameRun run(program, *player, home, server.Name(), log, {"--window"});
    const std::optional<std::string> window = run.WaitForWindow();
    ASSERT_TRUE(window) << name << "\n" << ReadFile(log);
    run.Key(*window, "space");
    run.Key(*window, "m");
    expectedMute = 1 - expectedMute;
    leave(run, *window);
    EXPECT_EQ(run.ExitStatusWithin(std::chrono::seconds(30)), 0) << name << "\n" << ReadFile(log);
    EXPECT_EQ(progress(), 2) << name;
    EXPECT_EQ(muted(), expectedMute) << name;
  }

  struct stat info {};
  ASSERT_EQ(::stat(save.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, player->uid);

  // A save folder the player cannot write to: closing asks Retry or Quit,
  // closing that box quits (status 1), and the old progress stays.
  const fs::path locked = work_.Path() + "locked";
  fs::create_directories(locked / "zerant");
  fs::copy_file(save, locked / "zerant/Save.ini");
  RemoveWritePermission(locked);
  {
    const fs::path log = work_.Path() + "locked.log";
    GameRun run(program, *player, home, server.Name(), log, {"--window"},
                {"XDG_DATA_HOME=" + locked.string()});
    const std::optional<std::string> window = run.WaitForWindow();
    ASSERT_TRUE(window) << ReadFile(log);
    closeWindow(*window);
    // The box, closed as a player closes it.
    int boxes = 0;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (boxes == 0 && Clock::now() < end) {
      GameRun::Pause();
      boxes = CloseDialogs(x, std::stoul(*window));
    }
    ASSERT_EQ(boxes, 1) << "no retry-or-quit box\n" << ReadFile(log);
    EXPECT_EQ(run.ExitStatusWithin(std::chrono::seconds(30)), 1) << ReadFile(log);
    const std::string output = ReadFile(log);
    const std::string failure = "quit without saving the progress: Unable to write to " +
                                (locked / "zerant/Save.ini").string() + ": ";
    EXPECT_NE(output.find(failure), std::string::npos) << output;
    EXPECT_NE(output.find("Permission denied"), std::string::npos) << output;
  }
  EXPECT_EQ(TIniFile((locked / "zerant/Save.ini").string()).ReadInteger("ULOZENI", "mise", -1), 2);
  XCloseDisplay(x);
}

TEST_F(InstalledPackageTest, PortableArchiveRunsWhereItIsUnpackedAndSavesBesideItself) {
  const fs::path archive = BuildPackage("TGZ", ".tar.gz");
  ASSERT_FALSE(archive.empty()) << "no .tar.gz was built";
  EXPECT_EQ(archive.filename().string().rfind("zerant-", 0), 0u) << archive;
  EXPECT_NE(archive.filename().string().find("-linux-"), std::string::npos) << archive;

  // Unpacked into a folder of the player's own; nothing around it, the home
  // folder included, is the player's to write.
  const std::optional<Player> player = OrdinaryUser();
  ASSERT_TRUE(player.has_value()) << "no ordinary user to run the game as";
  const fs::path games = work_.Path() + "games";
  fs::create_directories(games);
  const ProgramResult unpack =
      RunProgram({FindProgram("tar"), "-xzf", archive.string(), "-C", games.string()});
  ASSERT_EQ(unpack.exitStatus, 0) << unpack.standardError;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(games)) folders.push_back(entry.path());
  ASSERT_EQ(folders.size(), 1u) << "the archive unpacks to one folder";
  const fs::path game = folders.front();
  EXPECT_EQ(game.filename().string() + ".tar.gz", archive.filename().string());
  for (const char* file : {"zerant", "zerant-check", "portable", "LICENSE", "README.txt",
                           "Options.ini", "DATA/Ohen.jpg", "DATA/Campaign/1_Training.mis",
                           "english/Country.spe", "czech/Country.spe"}) {
    EXPECT_TRUE(fs::is_regular_file(game / file)) << file;
  }
  EXPECT_FALSE(fs::exists(game / "DATA/Campaign/Save.ini"));
  EXPECT_FALSE(fs::exists(game / "usr"));
  // The headless driver plays it from beside it, as a player's copy would.
  fs::copy_file(std::string(ZERANT_BUILD_DIR) + "/zerant-replay", work_.Path() + "zerant-replay");
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), player->uid, player->gid), 0) << entry.path();
  }
  ASSERT_EQ(::chown(game.c_str(), player->uid, player->gid), 0);
  const fs::path home = work_.Path() + "home";
  fs::create_directories(home);
  RemoveWritePermission(home);

  // Checked by its own checker, in place.
  const ProgramResult check = RunProgram({(game / "zerant-check").string()});
  EXPECT_EQ(check.exitStatus, 0) << check.standardOutput << check.standardError;

  // Headless: the first campaign mission won with a cheat key, the sound
  // muted, a screenshot taken, the window closed.
  const fs::path script = work_.Path() + "win.txt";
  std::ofstream(script) << "char 32\ntick 2\nmute\ntick 2\n"
                           "move 60 65\ntick 2\nclick\ntick 2\n"
                           "move 665 465\ntick 2\nclick\ntick 2\n"
                           "char 's'\ntick 2\nchar 27\ntick 2\nscreenshot\ntick 2\nclose\n";
  {
    const fs::path log = work_.Path() + "replay.log";
    GameRun run(work_.Path() + "zerant-replay", *player, home, "", log,
                {"--root", game.string(), "--pilot-keys", script.string()});
    EXPECT_EQ(run.ExitStatusWithin(std::chrono::seconds(60)), 0) << ReadFile(log);
  }
  EXPECT_EQ(TIniFile((game / "DATA/Campaign/Save.ini").string()).ReadInteger("ULOZENI", "mise", -1),
            2)
      << "the won mission was not saved beside the game";
  EXPECT_EQ(TIniFile((game / "Player.ini").string()).ReadInteger("ZVUK", "mute", -1), 1);
  bool screenshot = false;
  for (const auto& entry : fs::directory_iterator(game)) {
    screenshot = screenshot || entry.path().extension() == ".png";
  }
  EXPECT_TRUE(screenshot) << "no screenshot beside the game";

  // In a window: the unpacked program itself finds the marker beside it,
  // keeps the progress it finds there and saves there when closed.
  VirtualDisplay server(xvfb_);
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  Display* x = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(x, nullptr);
  {
    const fs::path log = work_.Path() + "window.log";
    GameRun run(game / "zerant", *player, home, server.Name(), log, {"--window"});
    const std::optional<std::string> window = run.WaitForWindow();
    ASSERT_TRUE(window) << ReadFile(log);
    run.Key(*window, "space");
    run.Key(*window, "m");  // sound on again
    SendCloseRequest(x, std::stoul(*window));
    EXPECT_EQ(run.ExitStatusWithin(std::chrono::seconds(30)), 0) << ReadFile(log);
  }
  XCloseDisplay(x);
  EXPECT_EQ(TIniFile((game / "DATA/Campaign/Save.ini").string()).ReadInteger("ULOZENI", "mise", -1),
            2);
  EXPECT_EQ(TIniFile((game / "Player.ini").string()).ReadInteger("ZVUK", "mute", -1), 0);
  EXPECT_TRUE(fs::is_empty(home));
}

}  // namespace
}  // namespace zerant
