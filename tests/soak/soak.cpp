/*
 * Plays the real game on the headless platform with a seeded random player, over a throwaway copy
 * of a data tree, until a tick budget is spent. TreeCopy builds that copy; Player owns it along
 * with the platform, the game window and the application. Run starts the game, then loops Step and
 * the checks. Step reads the current screen from the game's flags and hands it to a per-screen
 * step, which sends events through Deliver and advances time through Tick. Any check that fails
 * throws SoakFailure, which Run turns into a report of the last actions and a replay command;
 * RunSoak catches every other exception.
 */
#include "tests/soak/soak.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/files/fs_path.h"
#include "media/platform/headless/headless_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"
#include "support/system.h"

namespace zerant::soak {

namespace {

namespace fs = std::filesystem;

constexpr int kEscape = 27;
constexpr int kBackspace = 8;
// Tick samples resident memory whenever the tick count is a multiple of this.
constexpr int kMemorySampleTicks = 250;
// Idle passes in focus without a single frame: the game has stopped.
constexpr int kStalledPasses = 500;
// The number of most recent Note lines kept in actions_ for the failure report.
constexpr size_t kActionsKept = 40;

// Menu buttons by number (the table of the menu screens).
constexpr int kCampaign = 0, kSingle = 1, kAbout = 2, kExit = 3, kStart = 4, kBackFromChoice = 5,
              kPreviousShip = 6, kNextShip = 7, kPreviousMission = 8, kNextMission = 9,
              kBackFromAbout = 10, kInformation = 11, kBackFromInformation = 12;

// Every key the flight tick samples, in all its assignments.
constexpr int kFlightKeys[] = {0x26, 0x28, 0x25, 0x27, 0x20, 0x0D, 'K',  'J', 'H',
                               'L',  'Z',  'X',  0x68, 0x62, 0x64, 0x66, 0x71};

// Stopped covers both a closed game and a menu state that matches none of the other screens.
enum class Screen { Intro, MainMenu, Choice, About, Information, Flight, MissionEnd, Stopped };

const char* ScreenName(Screen screen) {
  switch (screen) {
    case Screen::Intro:
      return "intro";
    case Screen::MainMenu:
      return "main menu";
    case Screen::Choice:
      return "choice screen";
    case Screen::About:
      return "about screen";
    case Screen::Information:
      return "information screen";
    case Screen::Flight:
      return "flight";
    case Screen::MissionEnd:
      return "mission end";
    case Screen::Stopped:
      return "no screen";
  }
  return "?";
}

// A separate type, so Run catches only soak failures; other exceptions, such as TreeCopy's, go on
// to RunSoak.
class SoakFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A copy of the data tree the game may write into (progress, settings).
class TreeCopy {
 public:
  // Throws before copying anything when the source lacks Options.ini or DATA/. Names are appended
  // to root_ with no separator, so the folder name it is given must already end in one.
  explicit TreeCopy(const std::string& source) {
    root_ = testing::MakeTemporaryFolder("zerant-soak-");
    const fs::path from = FsPath(source);
    if (!fs::exists(from / "Options.ini") || !fs::is_directory(from / "DATA")) {
      throw std::runtime_error(source + " holds no data tree (Options.ini and DATA/)");
    }
    fs::copy_file(from / "Options.ini", FsPath(root_ + "Options.ini"));
    fs::copy(from / "DATA", FsPath(root_ + "DATA"), fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(from)) {
      // Only top-level folders that hold a Country.spe (the language folders) are copied;
      // everything else in the source is left out.
      if (entry.is_directory() && fs::exists(entry.path() / "Country.spe")) {
        fs::copy(entry.path(), FsPath(root_ + Utf8Path(entry.path().filename())),
                 fs::copy_options::recursive);
      }
    }
    // A new player: no progress, no settings of their own.
    std::error_code ignored;
    // The error_code overloads make a missing file a no-op rather than an exception.
    fs::remove(FsPath(root_ + "DATA/Campaign/Save.ini"), ignored);
    fs::remove(FsPath(root_ + "Player.ini"), ignored);
  }
  // Removes the whole copy and ignores any errors, so the destructor never throws.
  ~TreeCopy() {
    std::error_code ignored;
    fs::remove_all(FsPath(root_), ignored);
  }
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

long ResidentBytes() {
  return static_cast<long>(testing::ResidentMemoryBytes());
}

class Player {
 public:
  // The default warm-up is a tenth of the run but at least 1000 ticks: 5000 ticks give 1000 and
  // 20000 give 2000. The members are initialized in their declared order, so options_ is already
  // set when tree_ and warmUp_ use it.
  explicit Player(const TSoakOptions& options)
      : options_(options),
        tree_(options.Root),
        random_(options.Seed),
        warmUp_(options.WarmUpTicks >= 0 ? options.WarmUpTicks
                                         : std::max(1000, options.Ticks / 10)) {}

  // Restarts the game whenever it has closed itself, from the menu's Exit button or a close event.
  // After the budget it sends Close and requires the game to stop. It returns 1 on a soak failure
  // and 0 with a summary otherwise.
  int Run() {
    try {
      StartGame();
      while (ticks_ < options_.Ticks) {
        if (game_->Closed()) {
          ++restarts_;
          StartGame();
        }
        Step();
        CheckMessages();
        CheckProgress();
      }
      Note("close");
      PlatformEvent close;
      close.type = PlatformEvent::Type::Close;
      Deliver(close);
      CheckMessages();
      if (!game_->Closed()) throw SoakFailure("the game did not close on the close command");
    } catch (const SoakFailure& failure) {
      Report(failure.what());
      return 1;
    }
    Summary();
    return 0;
  }

 private:
  // --- the game ----------------------------------------------------------
  void StartGame() {
    // The application goes first, then the game, so both are gone before the platform they were
    // built over is replaced.
    application_.reset();
    game_.reset();
    platform_ = std::make_unique<HeadlessPlatform>(true);
    platform_->KeepCapturedAudio(false);
    game_ = std::make_unique<TGameWindow>(*platform_, tree_.Root() + "zerant",
                                          std::vector<std::string>{"PILOT_KEYS"}, tree_.Root());
    application_ = std::make_unique<TApplication>(*platform_, *game_);
    messagesSeen_ = 0;
    // Held keys belonged to the old platform, so the new session starts with none.
    held_.clear();
    focused_ = true;
    target_ = 0;
    Note("start the game");
    game_->Create();
    CheckMessages();
    // progress_ survives restarts, so this compares the progress loaded at start-up with what the
    // previous session reached.
    CheckProgress();  // what the last session saved on closing
  }

  // The first matching test wins. A closed game, the intro and flight come before the menu
  // screens, and each menu screen is told apart by a button only it shows. Anything unmatched
  // gives Stopped, which Step treats as a failure.
  Screen Current() const {
    const TGameWindow& g = *game_;
    if (g.Closed()) return Screen::Stopped;
    if (g.IntroRunning) return Screen::Intro;
    if (!g.MenuActive) return g.MissionOver ? Screen::MissionEnd : Screen::Flight;
    if (g.MenuButtons[kStart].Visible) return Screen::Choice;
    if (g.MenuButtons[kBackFromAbout].Visible) return Screen::About;
    if (g.MenuButtons[kBackFromInformation].Visible) return Screen::Information;
    if (g.MenuButtons[kCampaign].Visible) return Screen::MainMenu;
    return Screen::Stopped;
  }

  // Each event is dispatched at once, so the game handles it before the player's next action.
  void Deliver(const PlatformEvent& event) {
    platform_->PushEvent(event);
    application_->DispatchPendingEvents();
  }

  // Each pass moves the clock by the game's timer interval (at least 1 so time always advances),
  // dispatches, and runs an idle pass. The loop ends early when the game closes or the tick budget
  // runs out.
  void Tick(int passes) {
    Note("tick " + std::to_string(passes));
    for (int i = 0; i < passes && !game_->Closed() && ticks_ < options_.Ticks; ++i) {
      const int framesBefore = game_->Tick;
      platform_->AdvanceClock(static_cast<uint32_t>(std::max(game_->Timer.Interval(), 1)));
      application_->DispatchPendingEvents();
      if (!game_->Closed()) application_->IdlePass();
      ++ticks_;
      // A pass counts as stalled only while focused and only when the game's frame counter did not
      // move; a pass out of focus or a new frame resets the count.
      stalled_ = focused_ && game_->Tick == framesBefore ? stalled_ + 1 : 0;
      if (stalled_ >= kStalledPasses) {
        throw SoakFailure("the game stopped drawing frames on the " +
                          std::string(ScreenName(Current())));
      }
      if (ticks_ % kMemorySampleTicks == 0) SampleMemory();
    }
  }

  void Char(int code) {
    Note("char " + std::to_string(code));
    PlatformEvent event;
    event.type = PlatformEvent::Type::Char;
    event.Char = code;
    Deliver(event);
  }

  // The key is both sent as an event and set in the platform's key state, so handlers and any
  // polling see the same thing. held_ records it for ReleaseKeys.
  void Key(int key, bool down) {
    Note(std::string(down ? "down " : "up ") + std::to_string(key));
    PlatformEvent event;
    event.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
    event.Key = key;
    Deliver(event);
    platform_->SetKey(key, down);
    if (down) {
      held_.insert(key);
    } else {
      held_.erase(key);
    }
  }

  void ReleaseKeys() {
    // Iterates over a copy because Key erases from held_ inside the loop.
    const std::set<int> held = held_;
    for (const int key : held) Key(key, false);
  }

  void Move(int x, int y) {
    Note("move " + std::to_string(x) + " " + std::to_string(y));
    platform_->SetCursor(x, y);
    PlatformEvent event;
    event.type = PlatformEvent::Type::MouseMove;
    event.X = x;
    event.Y = y;
    Deliver(event);
  }

  // The menus test a click where their last frame saw the pointer, so the
  // pointer moves, a frame passes, then the button goes down and up.
  void Click(int x, int y) {
    Move(x, y);
    Tick(1);
    Note("click " + std::to_string(x) + " " + std::to_string(y));
    PlatformEvent event;
    event.type = PlatformEvent::Type::MouseDown;
    event.X = x;
    event.Y = y;
    // A random button from 1 to 3.
    event.Button = 1 + Below(3);
    Deliver(event);
    event.type = PlatformEvent::Type::MouseUp;
    Deliver(event);
  }

  void ClickButton(int button) {
    const TRect& r = game_->MenuButtons[button].Bounds;
    // A random point inside the bounds, right and bottom edges excluded: Left 10 and Right 20 give
    // x from 10 to 19. An empty or inverted rectangle falls back to its left and top edge.
    const int x = r.Right > r.Left ? Between(r.Left, r.Right - 1) : r.Left;
    const int y = r.Bottom > r.Top ? Between(r.Top, r.Bottom - 1) : r.Top;
    Click(x, y);
  }

  void Focus(bool on) {
    Note(on ? "focus on" : "focus off");
    PlatformEvent event;
    event.type = on ? PlatformEvent::Type::FocusGained : PlatformEvent::Type::FocusLost;
    // The platform's foreground state changes before the event is handled; focused_ follows and
    // governs the stall count.
    platform_->SetForeground(on);
    Deliver(event);
    focused_ = on;
  }

  // --- the player --------------------------------------------------------
  void Step() {
    // About one step in 250 loses the focus for 1 to 40 passes before taking it back.
    if (Chance(0.004)) {
      Focus(false);
      Tick(Between(1, 40));
      Focus(true);
      return;
    }
    switch (Current()) {
      case Screen::Intro:
        return IntroStep();
      case Screen::MainMenu:
        return MainMenuStep();
      case Screen::Choice:
        return ChoiceStep();
      case Screen::About:
        return TextScreenStep(kBackFromAbout);
      case Screen::Information:
        return TextScreenStep(kBackFromInformation);
      case Screen::Flight:
        return FlightStep();
      case Screen::MissionEnd:
        return MissionEndStep();
      case Screen::Stopped:
        throw SoakFailure("the game shows no screen it can be played from");
    }
  }

  void IntroStep() {
    // One intro step in ten sends a random character from 1 to 255.
    if (Chance(0.1)) return Char(Between(1, 255));  // any key skips it
    Tick(Between(5, 60));
  }

  void MainMenuStep() {
    // Of 100 draws: 33 pick the campaign, 41 single missions, 7 about, 7 information, 3 Exit, 3 a
    // window close and 6 a random click. Exit and close return without ticking, and Run restarts
    // the game.
    const int choice = Below(100);
    if (choice < 33) {
      ClickButton(kCampaign);
    } else if (choice < 74) {
      ClickButton(kSingle);
    } else if (choice < 81) {
      ClickButton(kAbout);
    } else if (choice < 88) {
      ClickButton(kInformation);
    } else if (choice < 91) {
      ClickButton(kExit);
      return;
    } else if (choice < 94) {
      Note("close");
      PlatformEvent close;
      close.type = PlatformEvent::Type::Close;
      Deliver(close);
      return;
    } else {
      Click(Below(kWindowClientWidth), Below(kWindowClientHeight));
    }
    Tick(Between(1, 6));
  }

  // The mission the player heads for: most often one flown least so far.
  int ChooseTarget(int count) {
    // An empty list yields mission 1. Otherwise three draws in ten pick uniformly; the rest pick
    // the least flown mission, ties going to the lowest index because of the strict less-than.
    // Flown counts {1: 2, 2: 0, 3: 0} pick 2.
    if (count <= 0) return 1;
    if (Chance(0.3)) return Between(1, count);
    const std::map<std::string, int>& flown = Flown();
    int best = 1;
    int fewest = INT32_MAX;
    for (int i = 1; i <= count; ++i) {
      const auto found = flown.find(MissionName(i));
      const int times = found == flown.end() ? 0 : found->second;
      if (times < fewest) {
        fewest = times;
        best = i;
      }
    }
    return best;
  }

  const std::map<std::string, int>& Flown() const { return flown_; }

  std::string MissionName(int index) const {
    const TGameWindow& g = *game_;
    // An index outside 1..kFileListCapacity gives an empty name.
    if (index < 1 || index > kFileListCapacity) return "";
    return g.CampaignMode ? "Campaign/" + g.CampaignFiles[index] : g.MissionFiles[index];
  }

  void ChoiceStep() {
    TGameWindow& g = *game_;
    // In a campaign only the missions reached so far count, so the target never lies past the
    // progress.
    const int count =
        g.CampaignMode ? std::min(g.CampaignReached, g.CampaignFileCount) : g.MissionFileCount;
    const int index = g.CampaignMode ? g.CampaignIndex : g.MissionIndex;
    // target_ holds across steps until it is reached; StartGame clears it.
    if (target_ == 0) target_ = ChooseTarget(count);
    if (Chance(0.05)) {
      if (!g.CampaignMode) ClickButton(Chance(0.5) ? kNextShip : kPreviousShip);
      return Tick(Between(1, 10));
    }
    if (Chance(0.02)) return Click(Below(kWindowClientWidth), Below(kWindowClientHeight));
    // Moves one mission per step toward the target, never below 1 or above count.
    if (index < target_ && index < count) {
      ClickButton(kNextMission);
      return Tick(Between(1, 3));
    }
    if (index > target_ && index > 1) {
      ClickButton(kPreviousMission);
      return Tick(Between(1, 3));
    }
    // At the target, or stuck at a bound, the target is cleared so the next visit chooses afresh.
    target_ = 0;
    if (Chance(0.2)) {
      ClickButton(kBackFromChoice);
      return Tick(Between(1, 5));
    }
    // The name is read before Start is clicked, while the index still shows the chosen mission.
    const std::string name = MissionName(index);
    ClickButton(kStart);
    // A mission counts as flown only if the click really entered flight; it then gets a budget of
    // 100 to 1500 passes.
    if (Current() == Screen::Flight) {
      ++flown_[name];
      flightLeft_ = Between(100, 1500);
    }
    Tick(1);
  }

  void TextScreenStep(int back) {
    const int choice = Below(100);
    // 55 draws in 100 wait, 30 click inside the About box, and 15 go back. The same box is used on
    // the information screen too.
    if (choice < 55) return Tick(Between(10, 200));
    if (choice < 85) {
      // Anywhere in the text box: its scroll bar, its arrows, its text.
      const TAboutBox& box = game_->About;
      return Click(box.Left + Below(std::max(1, box.Width)),
                   box.Top + Below(std::max(1, box.Height)));
    }
    ClickButton(back);
    Tick(Between(1, 5));
  }

  void FlightStep() {
    // Once the budget is spent, keys are released 80% of the time, then the step either sends 's'
    // (30%) or presses Esc.
    if (flightLeft_ <= 0) {
      if (Chance(0.8)) ReleaseKeys();
      if (Chance(0.3)) {
        Char('s');  // the cheat wins the mission; Esc follows at its end
        return Tick(Between(1, 10));
      }
      Char(kEscape);
      return Tick(Between(1, 5));
    }
    // Toggles 0 to 2 random flight keys: a key is pressed if it is not held, and released if it
    // is.
    for (int changes = Below(3); changes > 0; --changes) {
      const int key = kFlightKeys[Below(static_cast<int>(std::size(kFlightKeys)))];
      Key(key, !held_.count(key));
    }
    // Of 100 draws: 3 send Backspace, 4 's', 4 'd', 4 'e', 2 a random character and 1 a random
    // click; the other 82 send nothing extra.
    const int extra = Below(100);
    if (extra < 3)
      Char(kBackspace);
    else if (extra < 7)
      Char('s');
    else if (extra < 11)
      Char('d');
    else if (extra < 15)
      Char('e');
    else if (extra < 17)
      Char(Between(1, 255));
    else if (extra < 18)
      Click(Below(kWindowClientWidth), Below(kWindowClientHeight));
    const int passes = Between(1, 30);
    // The budget drops by the passes asked for, even when Tick stops early.
    flightLeft_ -= passes;
    Tick(passes);
  }

  void MissionEndStep() {
    Tick(Between(10, 80));
    if (Chance(0.8)) ReleaseKeys();
    Char(kEscape);
    Tick(Between(1, 5));
  }

  // --- checks ------------------------------------------------------------
  void CheckMessages() {
    // Any message box beyond those already seen fails the soak, and the first unseen one is
    // reported.
    const auto& messages = platform_->Messages();
    if (messages.size() > messagesSeen_) {
      const auto& m = messages[messagesSeen_];
      throw SoakFailure("a message box: \"" + m.Caption + "\": " + m.Text);
    }
  }

  // Campaign progress only ever rises, within a session and across a close
  // and a new start.
  void CheckProgress() {
    // progress_ starts at 1 and is not reset by StartGame, so the check spans restarts.
    const int reached = game_->CampaignReached;
    if (reached < progress_) {
      throw SoakFailure("the campaign progress went back from " + std::to_string(progress_) +
                        " to " + std::to_string(reached));
    }
    progress_ = reached;
  }

  void SampleMemory() {
    const long resident = ResidentBytes();
    peak_ = std::max(peak_, resident);
    // Up to the end of the warm-up the peak sets the baseline. After it, anything above the
    // baseline plus the bound fails: with a bound of 16 (16 << 20 = 16777216 bytes) and a 100 MB
    // baseline, the limit is 116 MB.
    if (ticks_ <= warmUp_) {
      warmPeak_ = std::max(warmPeak_, resident);
      return;
    }
    const long bound = static_cast<long>(options_.MemoryBoundMb) << 20;
    if (resident > warmPeak_ + bound) {
      throw SoakFailure("resident memory grew from " + Mb(warmPeak_) + " after the warm-up to " +
                        Mb(resident) + ", more than " + std::to_string(options_.MemoryBoundMb) +
                        " MB");
    }
  }

  // --- what is printed ---------------------------------------------------
  void Note(const std::string& action) {
    // Each line is prefixed with the tick count it happened at, so a trace can be matched to the
    // report.
    std::string line = "[" + std::to_string(ticks_) + "] " + action;
    if (options_.Trace) std::cout << line << '\n';
    actions_.push_back(std::move(line));
    if (actions_.size() > kActionsKept) actions_.pop_front();
  }

  static std::string Mb(long bytes) {
    char text[32];
    // Bytes divided by 2^20 and shown with one decimal.
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
  }

  // The replay command repeats the root, the seed and the tick count with tracing on; a custom
  // warm-up or memory bound is not included.
  std::string ReplayCommand() const {
    return "zerant-soak --root " + options_.Root + " --seed " + std::to_string(options_.Seed) +
           " --ticks " + std::to_string(options_.Ticks) + " --trace";
  }

  void Report(const std::string& reason) const {
    std::cerr << "SOAK FAILED at tick " << ticks_ << " (seed " << options_.Seed << "): " << reason
              << "\nThe last actions:\n";
    for (const std::string& action : actions_) std::cerr << "  " << action << '\n';
    std::cerr << "Replay: " << ReplayCommand() << '\n';
  }

  void Summary() const {
    std::cout << "soak passed: " << ticks_ << " ticks, seed " << options_.Seed << ", " << restarts_
              << " restarts, campaign progress " << game_->CampaignReached << "\nmissions flown:";
    for (const auto& [name, times] : flown_) std::cout << ' ' << name << " x" << times;
    std::cout << "\nresident memory: " << Mb(warmPeak_) << " at the end of the warm-up (" << warmUp_
              << " ticks), " << Mb(peak_) << " at most\n";
  }

  // --- random draws ------------------------------------------------------
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  // Below gives 0..n-1, and 0 for any n of 1 or less. Between is inclusive at both ends:
  // Between(1, 3) is 1, 2 or 3.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  // Compares a uniform draw in [0, 1) with p.
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  // A reference: the caller's options must outlive the Player, which RunSoak ensures.
  const TSoakOptions& options_;
  TreeCopy tree_;
  std::mt19937_64 random_;
  const int warmUp_;

  // Destroyed in reverse order: application, game, platform, then tree_, so the copied data is
  // removed only after the game is gone.
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TGameWindow> game_;
  std::unique_ptr<TApplication> application_;

  int ticks_ = 0;
  int stalled_ = 0;
  int restarts_ = 0;
  size_t messagesSeen_ = 0;
  bool focused_ = true;
  std::set<int> held_;
  int target_ = 0;
  int progress_ = 1;
  int flightLeft_ = 0;
  std::map<std::string, int> flown_;
  std::deque<std::string> actions_;
  long warmPeak_ = 0;
  long peak_ = 0;
};

}  // namespace

// Setup failures, such as a source without a data tree, surface here as any std::exception and
// give exit status 1.
int RunSoak(const TSoakOptions& options) {
  std::cout << "soak: seed " << options.Seed << ", " << options.Ticks << " ticks over "
            << options.Root << std::endl;
  try {
    Player player(options);
    return player.Run();
  } catch (const std::exception& error) {
    std::cerr << "soak: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace zerant::soak
