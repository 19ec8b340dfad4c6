// The game and a real leaderboard server: zerant-server's HTTP server, its
// leaderboard and a SQLite store in a temporary folder, on loopback (port
// 0), on a thread of the test; the game talks to it through the system's
// HTTP client. A won flight is sent and its rank said; a flight the server
// could not take waits on disk, across a restart, until it is up; a refusal
// is said and never sent again; the choice screen's top five is kept for
// when the server is away, and its Watch downloads the flight and plays it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "campaign/leaderboard_client.h"
#include "media/input/dxinput.h"
#include "media/platform/system_http.h"
#include "server/data_sets.h"
#include "server/http_server.h"
#include "server/leaderboard.h"
#include "server/store.h"
#include "support/menu_game.h"
#include "world/flight_recording.h"

namespace zerant::menutest {
namespace {

constexpr int kSingleMission = 1;
constexpr int kStart = 4;

// The server over a data folder, on 127.0.0.1: a free port, or the one
// given (the same address again after a stop).
class LiveServer {
 public:
  explicit LiveServer(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}
  ~LiveServer() { Stop(); }

  int Start(int port = 0) {
    if (!sets_) {
      sets_ = std::make_unique<server::TDataSets>();
      sets_->Add(dataFolder_);
    }
    store_ = server::OpenStore("sqlite:" + storeFolder_.Path() + "board.sqlite");
    board_ = std::make_unique<server::TLeaderboard>(*sets_, *store_, 0);
    http_ = std::make_unique<server::THttpServer>(*board_, log_);
    port_ = http_->Bind("127.0.0.1", port);
    serving_ = std::thread([this] { http_->Run(); });
    // Serving before anything else: a server stopped before it ran would
    // keep its socket, taking connections it never answers.
    for (int i = 0; i < 500 && !http_->Running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return port_;
  }
  void Stop() {
    if (!http_) return;
    http_->Stop();
    serving_.join();
    http_.reset();
    board_.reset();
    store_.reset();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }

 private:
  std::string dataFolder_;
  zerant::testing::TempFolder storeFolder_;
  std::unique_ptr<server::TDataSets> sets_;
  std::unique_ptr<server::TStore> store_;
  std::unique_ptr<server::TLeaderboard> board_;
  std::ostringstream log_;
  std::unique_ptr<server::THttpServer> http_;
  std::thread serving_;
  int port_ = -1;
};

// A port nothing listens on: bound once, then let go.
int FreePort(const std::string& dataFolder) {
  LiveServer probe(dataFolder);
  const int port = probe.Start();
  probe.Stop();
  return port;
}

std::string PlayerSettings(const std::string& server, const std::string& name = "Tester") {
  return "[LEADERBOARD]\r\nserver=" + server + "\r\nname=" + name + "\r\nsend=1\r\n";
}

bool AnyNotice(TGameWindow& game, const std::string& part) {
  for (const std::string& line : game.Notices.Lines(false)) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string Notices(TGameWindow& game) {
  std::string all;
  for (const std::string& line : game.Notices.Lines(false)) all += line + "\n";
  return all;
}

// The loop's idle passes until done says so, at most 20 s of real time.
template <typename Done>
bool WaitFor(MenuGame& m, Done done) {
  for (int i = 0; i < 800; ++i) {
    m.game().LeaderboardIdle();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

// A game whose missions are won on the first tick, set to send its wins to
// address; the server flies over the game's own data folder.
struct Game {
  std::unique_ptr<HttpClient> http = MakeSystemHttpClient();
  zerant::testing::TempFolder holder;  // the server's data: a copy of the game's
  std::unique_ptr<MenuGame> menu;
  std::unique_ptr<LiveServer> live;

  explicit Game(bool serverUp, bool sending = true) {
    // The server needs the data before the game starts (its address goes
    // into the player's settings): the game's folder is written once here
    // to copy from.
    GameOptions o;
    o.SaveFile = "[ULOZENI]\r\nmise=2\r\n";
    o.MissionExtras = "[CIL]\r\nskore=0\r\n";
    o.Http = http.get();
    WriteMenuData(holder, o);
    live = std::make_unique<LiveServer>(holder.Path() + "DATA/");
    const int port = serverUp ? live->Start() : FreePort(holder.Path() + "DATA/");
    const std::string address = "http://127.0.0.1:" + std::to_string(port);
    o.PlayerSettings = sending ? PlayerSettings(address) : "";
    menu = std::make_unique<MenuGame>(o);
    menu->ToMainMenu();
    port_ = port;
  }
  TGameWindow& game() { return menu->game(); }
  TLeaderboardClient& board() { return *game().Leaderboard(); }
  int port_ = 0;

  // The first single mission won and left: its recording is stored.
  void WinAndLeave() {
    menu->Click(kSingleMission);
    menu->Tick();
    menu->Click(kStart);
    menu->Tick(2);
    ASSERT_TRUE(game().MissionWon);
    game().FormKeyPress(27);  // the end screen left: the flight is stored
    ASSERT_TRUE(game().MenuActive);
  }
};

TEST(LeaderboardGameTest, AWonFlightIsSentAndItsRankSaid) {
  Game g(true);
  g.WinAndLeave();
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return AnyNotice(g.game(), "Rank 1 on single1"); }))
      << Notices(g.game());
  EXPECT_TRUE(g.board().Queue().empty());
  EXPECT_TRUE(std::filesystem::is_empty(g.board().Folder() + "queue/") ||
              !std::filesystem::exists(g.board().Folder() + "queue/single1.zrec"));
  // The secret was made once and kept with the settings.
  const std::string settings = g.menu->folder().Read("Player.ini");
  EXPECT_NE(settings.find("secret="), std::string::npos) << settings;

  // The same flight again: the entry stands as it was.
  std::string reason;
  ASSERT_TRUE(g.board().SendFlight(g.game().LastRecordingFile, "single1", 0, reason)) << reason;
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return AnyNotice(g.game(), "there stands"); }))
      << Notices(g.game());
}

TEST(LeaderboardGameTest, NothingIsSentWhileSendingIsOff) {
  Game g(true, false);
  g.WinAndLeave();
  for (int i = 0; i < 10; ++i) g.game().LeaderboardIdle();
  EXPECT_FALSE(AnyNotice(g.game(), "Rank")) << Notices(g.game());
  EXPECT_TRUE(g.board().Queue().empty());
  EXPECT_EQ(g.board().Server(), "");
}

TEST(LeaderboardGameTest, AFlightTheServerMissedWaitsOnDiskAcrossARestart) {
  Game g(false);
  g.WinAndLeave();
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return AnyNotice(g.game(), "kept to send again"); }))
      << Notices(g.game());
  EXPECT_TRUE(AnyNotice(g.game(), "did not answer")) << Notices(g.game());
  ASSERT_EQ(g.board().Queue().size(), 1u);
  EXPECT_EQ(g.board().Queue()[0].Attempts, 1);

  // Not sent again before its time.
  g.game().LeaderboardIdle();
  EXPECT_EQ(g.board().Queue()[0].Request, 0);

  // The server comes up at the address; the game starts again and sends it.
  ASSERT_EQ(g.live->Start(g.port_), g.port_);
  g.menu->Restart(g.http.get());
  ASSERT_EQ(g.board().Queue().size(), 1u);  // read back from the disk
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return AnyNotice(g.game(), "Rank 1 on single1"); }))
      << Notices(g.game());
  EXPECT_TRUE(g.board().Queue().empty());
}

TEST(LeaderboardGameTest, AFailedSendingIsTriedAgainAfterAWhileThenGivenUp) {
  Game g(false);
  g.WinAndLeave();
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return g.board().Queue().at(0).Attempts == 1; }));
  for (int attempt = 2; attempt <= kMostSendAttempts; ++attempt) {
    g.menu->platform().AdvanceClock(kResendAfterMs);
    ASSERT_TRUE(WaitFor(*g.menu, [&] {
      return g.board().Queue().empty() || g.board().Queue()[0].Attempts == attempt;
    }));
  }
  EXPECT_TRUE(g.board().Queue().empty());
  EXPECT_TRUE(AnyNotice(g.game(), "was not sent after 5 attempts")) << Notices(g.game());
}

TEST(LeaderboardGameTest, ARefusedFlightIsSaidAndNeverSentAgain) {
  Game g(true);
  g.WinAndLeave();
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return AnyNotice(g.game(), "Rank 1"); }));
  // The stored recording again, marked as flown with the cheat keys: the
  // server flies it and refuses it (422).
  std::string stored;
  for (const auto& entry : std::filesystem::directory_iterator(g.game().RecordingsFolder)) {
    stored = entry.path().string();
  }
  ASSERT_FALSE(stored.empty());
  TFlightRecording recording = DecodeRecording(
      g.menu->folder().Read(std::filesystem::relative(stored, g.menu->folder().Path()).string()));
  recording.CheatMode = true;
  const std::string cheated = g.menu->folder().Write("cheated.zrec", EncodeRecording(recording));
  std::string reason;
  ASSERT_TRUE(g.board().SendFlight(cheated, "single1", 0, reason)) << reason;
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return AnyNotice(g.game(), "Leaderboard refused"); }))
      << Notices(g.game());
  EXPECT_TRUE(g.board().Queue().empty());
  EXPECT_FALSE(std::filesystem::exists(g.board().Folder() + "queue/cheated.zrec"));
  // Later passes send nothing more.
  g.menu->platform().AdvanceClock(kResendAfterMs * 2);
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return g.http->Pending() == 0; }));
  EXPECT_TRUE(g.board().Queue().empty());
}

TEST(LeaderboardGameTest, TheTopFiveShowsOfflineAndItsWatchPlaysTheFlight) {
  Game g(true);
  g.WinAndLeave();
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return AnyNotice(g.game(), "Rank 1"); }));
  // The choice screen asks for the board.
  g.menu->Tick();
  ASSERT_TRUE(WaitFor(*g.menu, [&] {
    const TBoard* board = g.game().SelectedMissionBoard();
    return board != nullptr && board->Entries.size() == 1;
  }));
  EXPECT_EQ(g.game().SelectedMissionBoard()->Entries[0].Name, "Tester");

  // Watch: a click on the line downloads the flight and plays it.
  PlatformEvent click;
  click.type = PlatformEvent::Type::MouseDown;
  click.Button = 1;
  click.X = BoardLineBox(0).Left + 5;
  click.Y = BoardLineBox(0).Top + 5;
  g.game().MouseEvent(click);
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return g.game().Watch.Active(); })) << Notices(g.game());
  g.game().StopWatching();

  // The server goes away; a new start shows the board it gave last.
  g.live->Stop();
  g.menu->Restart(g.http.get());
  g.menu->ToMainMenu();
  g.menu->Click(kSingleMission);
  g.menu->Tick();
  const TBoard* kept = g.game().SelectedMissionBoard();
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->Entries.size(), 1u);
  EXPECT_EQ(kept->Entries[0].Name, "Tester");
}

TEST(LeaderboardGameTest, APageServedByTheServerUsesItByDefault) {
  // The page's own origin is the server's.
  class PageClient : public HttpClient {
   public:
    PageClient(HttpClient& real, std::string origin) : real_(real), origin_(std::move(origin)) {}
    int Start(const HttpRequest& request) override { return real_.Start(request); }
    std::vector<HttpAnswer> Finished() override { return real_.Finished(); }
    int Pending() const override { return real_.Pending(); }
    std::string PageOrigin() const override { return origin_; }

   private:
    HttpClient& real_;
    std::string origin_;
  };
  Game g(true, false);
  PageClient page(*g.http, g.live->Address());
  g.menu->Restart(&page);
  EXPECT_EQ(g.board().Server(), "");
  ASSERT_TRUE(WaitFor(*g.menu, [&] { return !g.board().Server().empty(); }));
  EXPECT_EQ(g.board().Server(), g.live->Address());
  EXPECT_EQ(g.board().Settings.Server, "");  // the player's own setting stays empty

  // A page served by anything else keeps no server.
  PageClient other(*g.http,
                   "http://127.0.0.1:" + std::to_string(FreePort(g.holder.Path() + "DATA/")));
  g.menu->Restart(&other);
  for (int i = 0; i < 40 && g.http->Pending() > 0; ++i) {
    g.game().LeaderboardIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  g.game().LeaderboardIdle();
  EXPECT_EQ(g.board().Server(), "");
}

}  // namespace
}  // namespace zerant::menutest
