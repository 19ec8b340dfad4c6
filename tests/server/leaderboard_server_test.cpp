// The leaderboard server over real HTTP on loopback (httplib's client), over
// a real SQLite file and, where Debian's PostgreSQL server is installed, a
// real PostgreSQL cluster the test starts itself: the same cases for both.
// The flights are the corpus of real recordings (tests/data/recordings),
// flown again over the data set the build ships.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "server/data_sets.h"
#include "server/http_server.h"
#include "server/leaderboard.h"
#include "server/sql_connection.h"
#include "server/store.h"
#include "support/temp_folder.h"
#include "tests/server/postgres_cluster.h"
#include "world/flight_recording.h"

namespace zerant::server_test {
namespace {

using nlohmann::json;
using server::TDataSets;

// Both roots come from compile-time macros, so the tests read the source tree's recordings and the
// data set the build put in its own folder.
const std::string kCorpus = ZERANT_SOURCE_DIR "/tests/data/recordings/";
const std::string kShippedData = ZERANT_BUILD_DIR "/DATA/";

// A file that cannot be opened gives an empty string rather than an error, because the iterator
// range is empty.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Corpus(const std::string& name) {
  return ReadBytes(kCorpus + name + ".zrec");
}

// The corpus recording with a change made to it, written again whole (a
// valid file, checksum and all).
template <typename Edit>
std::string Edited(const std::string& name, Edit edit) {
  // Decoding, editing and then encoding again yields a well-formed file, so any refusal comes from
  // the edited content and not from a broken checksum.
  TFlightRecording recording = DecodeRecording(Corpus(name));
  edit(recording);
  return EncodeRecording(recording);
}

// The shipped data set and a second one: the shipped folder's files with
// a mission of its own (Ice_Field.mis again, its bytes a comment longer, so
// another fingerprint) under another name.
struct DataFixture {
  testing::TempFolder other;
  TDataSets sets;
  std::string otherMissionId;
  // Only regular files at the top of the shipped folder are copied, which makes the second data
  // set the shipped one plus Ice_Copy.mis.
  DataFixture() {
    for (const auto& entry : std::filesystem::directory_iterator(kShippedData)) {
      if (entry.is_regular_file()) {
        other.Write("DATA/" + entry.path().filename().string(), ReadBytes(entry.path().string()));
      }
    }
    // The appended comment line changes the bytes and so the fingerprint, which gives the copy a
    // mission id that differs from Ice Field's.
    const std::string bytes = ReadBytes(kShippedData + "Ice_Field.mis") + "\r\n; a copy\r\n";
    other.Write("DATA/Ice_Copy.mis", bytes);
    otherMissionId = server::MissionId(Fingerprint(bytes));
    sets.Add(kShippedData);
    sets.Add(other.Path() + "DATA");
  }
};

DataFixture& Data() {
  // Built once, on first use, and kept for the whole process, so every test and both store
  // parameters share the same data sets.
  static DataFixture* data = new DataFixture;
  return *data;
}

std::unique_ptr<PostgresCluster>& Cluster(std::string& missing) {
  static std::string why;
  // Statics make the cluster start at most once per process. why keeps the start-up failure, so
  // every later call reports the same reason.
  static std::unique_ptr<PostgresCluster> cluster = PostgresCluster::Start(why);
  missing = why;
  return cluster;
}

// A fresh store of the kind, a board over it and the HTTP server on a free
// loopback port, with a client to it.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      location_ = "sqlite:" + folder_.Path() + "board.sqlite";
    } else {
      std::string missing;
      auto& cluster = Cluster(missing);
      // Skipping in SetUp still runs TearDown; Stop then returns at once because http_ was never
      // set.
      if (!cluster) GTEST_SKIP() << missing;
      location_ = cluster->NewDatabase();
    }
    // The board is made with a per-minute figure of 0. The other tests submit freely under it,
    // while LimitsSubmissionsPerAddressAMinute restarts the board with 2.
    Start(0);
  }
  void TearDown() override { Stop(); }

  void Start(int perMinute) {
    store_ = server::OpenStore(location_);
    board_ = std::make_unique<server::TLeaderboard>(Data().sets, *store_, perMinute);
    // A fixed clock, so a stored record's date is known in advance:
    // TimeAndMoneyAreTheServersOwnNeverTheClaim expects 1800000000 after claiming 1.
    board_->Now = [] { return int64_t{1800000000}; };
    http_ = std::make_unique<server::THttpServer>(*board_, log_);
    // Port 0 lets the system pick a free port; Bind returns the one chosen, and the client
    // connects to it.
    const int port = http_->Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    serving_ = std::thread([this] { http_->Run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
    client_->set_read_timeout(60, 0);
  }
  // The order matters: stop the server, join its thread, and only then free the server, the board
  // and the store, in reverse of construction, because each was built over a reference to the
  // next.
  void Stop() {
    // Tests that restart or stop early call Stop before TearDown does, and a skipped SetUp never
    // started a server, so a second call must do nothing.
    if (!http_) return;
    http_->Stop();
    serving_.join();
    http_.reset();
    board_.reset();
    store_.reset();
  }

  struct Answer {
    int status = 0;
    json body;
    std::string bytes;
  };
  // With no response at all, the failure is recorded and status 0 is returned, so callers' status
  // checks fail instead of dereferencing. The body is parsed only for an exact application/json
  // type; a recording download leaves body null and its bytes in bytes.
  Answer Read(const httplib::Result& result) {
    Answer answer;
    if (!result) {
      ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
      return answer;
    }
    answer.status = result->status;
    answer.bytes = result->body;
    if (result->get_header_value("Content-Type") == "application/json") {
      answer.body = json::parse(result->body);
    }
    return answer;
  }
  // The secret header is sent only when one is given. The name is percent-encoded into the query,
  // so spaces, tabs, line ends and zero bytes reach the server as they are.
  Answer Submit(const std::string& bytes, const std::string& name, const std::string& secret = "") {
    httplib::Headers headers;
    if (!secret.empty()) headers.emplace("X-Zerant-Secret", secret);
    const std::string path = "/api/v1/records?name=" + httplib::detail::encode_query_param(name);
    return Read(client_->Post(path.c_str(), headers, bytes, "application/x-zerant-recording"));
  }
  Answer Get(const std::string& path) { return Read(client_->Get(path.c_str())); }

  testing::TempFolder folder_;
  std::string location_;
  std::ostringstream log_;
  std::unique_ptr<server::TStore> store_;
  std::unique_ptr<server::TLeaderboard> board_;
  std::unique_ptr<server::THttpServer> http_;
  std::thread serving_;
  std::unique_ptr<httplib::Client> client_;
};

const std::string kIceTur = "Ice_Field-Tur-bot";
// Three ships' wins on one mission.
const std::string kBeltSokol = "Asteroid_Belt-Sokol-bot";
const std::string kBeltTur = "Asteroid_Belt-Tur-bot";
const std::string kBeltVlastovka = "Asteroid_Belt-Vlastovka-bot";

// What the server refuses, and why, each with its status and a word of the
// reason it gives.
struct Refusal {
  // what labels the case in the trace; says is a fragment the server's error text must contain.
  const char* what;
  // A plain function pointer, filled from non-capturing lambdas, so each case's bytes are built
  // only when the test loops over it, after the data fixture exists.
  std::string (*bytes)();
  std::string name;
  int status;
  const char* says;
};

// Statuses by kind: 400 for bytes or names the server cannot take, 404 for a mission no data set
// holds, 413 for an oversized body, and 422 for a recording that decodes but does not hold up as a
// fair win.
const Refusal kRefusals[] = {
    {"a lost flight", [] { return Corpus("Campaign-5_Zerant-bot-lost"); }, "Ann", 422, "lost"},
    {"a lost flight claimed won, with money",
     [] {
       return Edited("Campaign-5_Zerant-bot-lost", [](TFlightRecording& r) {
         r.Result = TFlightResult::Won;
         r.Money = 100000;
       });
     },
     "Ann", 422, "not won"},
    {"a flight with the cheat keys", [] { return Corpus("Asteroid_Belt-Sokol-bot-cheats"); }, "Ann",
     422, "cheat keys"},
    {"a flight that never ends its mission",
     [] { return Corpus("Asteroid_Belt-Sokol-idle-five-minutes"); }, "Ann", 422, "ends before"},
    {"a mission of another data set",
     [] {
       // Flipping the lowest bit gives a fingerprint that no data set holds, hence 404 rather than
       // 422.
       return Edited(kIceTur, [](TFlightRecording& r) { r.Dependencies.MissionFingerprint ^= 1; });
     },
     "Ann", 404, "not one this server knows"},
    {"the target lowered in the recording's setup",
     [] { return Edited(kIceTur, [](TFlightRecording& r) { r.Setup.Mission.TargetScore = 5; }); },
     "Ann", 422, "not the one its file gives"},
    {"a faster ship in the recording's setup",
     [] { return Edited(kIceTur, [](TFlightRecording& r) { r.Setup.Ship.Acceleration *= 2; }); },
     "Ann", 422, "ship"},
    {"a picture of another size",
     [] {
       return Edited(kIceTur, [](TFlightRecording& r) { r.Dependencies.Pictures[0].Width += 1; });
     },
     "Ann", 422, "other data"},
    {"cut short", [] { return Corpus(kIceTur).substr(0, 200); }, "Ann", 400, "cut"},
    {"a byte changed",
     [] {
       std::string bytes = Corpus(kIceTur);
       // Flipping one bit of the middle byte without encoding again, unlike Edited, so the file no
       // longer decodes as a recording.
       bytes[bytes.size() / 2] ^= 0x20;
       return bytes;
     },
     "Ann", 400, "recording"},
    {"not a recording", [] { return std::string("GIF89a, a picture"); }, "Ann", 400,
     "not a flight recording"},
    {"empty", [] { return std::string(); }, "Ann", 400, "recording"},
    {"enormous", [] { return std::string(server::kMostSubmissionBytes + 1, 'Z'); }, "Ann", 413,
     "1 MB"},
    {"no name", [] { return Corpus(kIceTur); }, "", 400, "name"},
    {"spaces for a name", [] { return Corpus(kIceTur); }, "   ", 400, "name"},
    {"a name of 21 characters", [] { return Corpus(kIceTur); }, "abcdefghijklmnopqrstu", 400,
     "name"},
    {"SQL in the name", [] { return Corpus(kIceTur); }, "x'); DROP TABLE records;--", 400, "name"},
    {"HTML in the name", [] { return Corpus(kIceTur); }, "<b>Ann</b>", 400, "name"},
    {"a tab in the name", [] { return Corpus(kIceTur); }, "Ann\tLee", 400, "name"},
    {"a line end in the name", [] { return Corpus(kIceTur); }, "Ann\r\nX-Evil: 1", 400, "name"},
    {"a zero byte in the name", [] { return Corpus(kIceTur); }, std::string("Ann\0Lee", 7), 400,
     "name"},
    {"a letter beyond ASCII", [] { return Corpus(kIceTur); }, "Ji\xc5\x99\xc3\xad", 400, "name"},
};

// Besides each status and reason, no refused submission may leave a record: afterwards every
// mission shows 0.
TEST_P(ServerTest, RefusesWhatItMayNotStoreAndStoresNothing) {
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.what);
    const Answer answer = Submit(refusal.bytes(), refusal.name);
    EXPECT_EQ(answer.status, refusal.status) << answer.bytes;
    ASSERT_TRUE(answer.body.is_object()) << answer.bytes;
    EXPECT_NE(answer.body.value("error", "").find(refusal.says), std::string::npos)
        << answer.body.dump();
  }
  const Answer missions = Get("/api/v1/missions");
  for (const json& mission : missions.body["missions"]) EXPECT_EQ(mission["records"], 0);
}

// The claimed money and date are edited. The answer must carry the money the server's own flight
// reached, and the board must show the server clock's date.
TEST_P(ServerTest, TimeAndMoneyAreTheServersOwnNeverTheClaim) {
  const TFlightRecording real = DecodeRecording(Corpus(kIceTur));
  const Answer answer = Submit(Edited(kIceTur,
                                      [](TFlightRecording& r) {
                                        r.Money = 99999;
                                        r.Date = 1;
                                      }),
                               "Ann");
  ASSERT_EQ(answer.status, 201) << answer.bytes;
  EXPECT_EQ(answer.body["money"], real.Money);
  // The ticks to the mission's end, not the ones the player spent on the
  // end screen after it.
  EXPECT_GT(answer.body["ticks"].get<int>(), 0);
  // Ticks are counted to the mission's end, so they never exceed the recording's full length.
  EXPECT_LE(answer.body["ticks"].get<int>(), real.Ticks());
  EXPECT_EQ(answer.body["rank"], 1);
  const Answer board =
      Get("/api/v1/missions/" + answer.body["mission"].get<std::string>() + "/records");
  EXPECT_EQ(board.body["records"][0]["money"], real.Money);
  EXPECT_EQ(board.body["records"][0]["date"], 1800000000);
}

TEST_P(ServerTest, RanksListsAndFetches) {
  // Three ships on one mission under three names, and one campaign win.
  std::vector<std::pair<int, std::string>> submitted;  // ticks, name
  std::string mission;
  for (const auto& [recording, name] : {std::pair{kBeltTur, std::string("Ann")},
                                        {kBeltSokol, "Bob"},
                                        {kBeltVlastovka, " Cid Lee "}}) {
    const Answer answer = Submit(Corpus(recording), name);
    ASSERT_EQ(answer.status, 201) << answer.bytes;
    mission = answer.body["mission"];
    // The server trims " Cid Lee " to "Cid Lee", so the expectation uses the trimmed form.
    submitted.emplace_back(answer.body["ticks"], name == " Cid Lee " ? "Cid Lee" : name);
  }
  // A campaign win on another mission; it counts only toward the total of 4.
  ASSERT_EQ(Submit(Corpus("Campaign-1_Training-bot-won"), "Ann").status, 201);
  // Sorting by ticks, then name, gives the order the board is checked against.
  std::sort(submitted.begin(), submitted.end());

  const Answer board = Get("/api/v1/missions/" + mission + "/records");
  ASSERT_EQ(board.status, 200);
  ASSERT_EQ(board.body["records"].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(board.body["records"][i]["ticks"], submitted[i].first);
    EXPECT_EQ(board.body["records"][i]["name"], submitted[i].second);
  }
  EXPECT_EQ(Get("/api/v1/missions/" + mission + "/records?limit=2").body["records"].size(), 2u);

  // The fastest's recording comes back byte for byte.
  const std::string fastestName = submitted[0].second;
  // The fastest name is mapped back to the recording submitted under it.
  const std::string fastest = fastestName == "Ann"   ? kBeltTur
                              : fastestName == "Bob" ? kBeltSokol
                                                     : kBeltVlastovka;
  const Answer recording =
      Get("/api/v1/records/" + std::to_string(board.body["records"][0]["id"].get<int64_t>()));
  EXPECT_EQ(recording.status, 200);
  EXPECT_EQ(recording.bytes, Corpus(fastest));

  const Answer missions = Get("/api/v1/missions");
  int total = 0;
  for (const json& m : missions.body["missions"]) {
    total += m["records"].get<int>();
    if (m["id"] == mission) {
      EXPECT_EQ(m["records"], 3);
      EXPECT_EQ(m["title"], "Asteroid Belt");
    }
  }
  // The store is fresh for each test, so the 4 are exactly this test's submissions.
  EXPECT_EQ(total, 4);
}

TEST_P(ServerTest, APlayerReplacesOnlyTheirOwnEntryAndOnlyWithABetterOne) {
  // The three ships' times on the mission, each under a name of its own.
  std::map<int, std::string> byTicks;
  for (const std::string& r : {kBeltSokol, kBeltTur, kBeltVlastovka}) {
    // substr(14, 3) skips "Asteroid_Belt-", giving "Sok", "Tur" and "Vla", so each flight has its
    // own name. Equal tick counts fall into one map key.
    byTicks[Submit(Corpus(r), "probe " + r.substr(14, 3)).body["ticks"].get<int>()] = r;
  }
  ASSERT_GE(byTicks.size(), 2u) << "the corpus needs two times on Asteroid Belt";
  // The largest key is the slowest time, the smallest the fastest.
  const std::string slower = std::prev(byTicks.end())->second;
  const std::string faster = byTicks.begin()->second;

  const Answer first = Submit(Corpus(slower), "Ann", "secret-of-ann");
  ASSERT_EQ(first.status, 201);
  // The same flight again: no better, the entry stays.
  const Answer again = Submit(Corpus(slower), "Ann", "secret-of-ann");
  // 200 with kept means the stored entry was left as it was; a new or replaced entry answers 201.
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["kept"], true);
  EXPECT_EQ(again.body["id"], first.body["id"]);
  // Someone else under the name, or with no secret: refused.
  EXPECT_EQ(Submit(Corpus(faster), "Ann", "another-secret").status, 403);
  // A name already held with a secret refuses both a different secret and no secret at all.
  EXPECT_EQ(Submit(Corpus(faster), "Ann").status, 403);
  // The player's faster flight replaces theirs, in place.
  const Answer better = Submit(Corpus(faster), "Ann", "secret-of-ann");
  EXPECT_EQ(better.status, 201);
  EXPECT_EQ(better.body["replaced"], true);
  // The same id shows the entry was overwritten in place, not added.
  EXPECT_EQ(better.body["id"], first.body["id"]);

  const Answer board =
      Get("/api/v1/missions/" + first.body["mission"].get<std::string>() + "/records?limit=100");
  int anns = 0;
  for (size_t i = 0; i < board.body["records"].size(); ++i) {
    if (board.body["records"][i]["name"] != "Ann") continue;
    ++anns;
    EXPECT_EQ(better.body["rank"], static_cast<int>(i) + 1);
    // Ann's single row holds the fastest time, and its position matches the rank the server
    // reported.
    EXPECT_EQ(board.body["records"][i]["ticks"], byTicks.begin()->first);
  }
  EXPECT_EQ(anns, 1);
  // The stored recording under the old id is now the faster flight's bytes.
  EXPECT_EQ(Get("/api/v1/records/" + std::to_string(first.body["id"].get<int64_t>())).bytes,
            Corpus(faster));
}

TEST_P(ServerTest, NamesAreStoredAsPlainText) {
  // Names built only from characters the name check allows still read like SQL; they must be
  // accepted and come back exactly as given.
  for (const std::string name : {"x--1 OR 1_1", "DROP TABLE records", "a_b-c 9"}) {
    const Answer answer = Submit(Corpus(kIceTur), name);
    ASSERT_EQ(answer.status, 201) << name << ": " << answer.bytes;
  }
  const Answer board =
      Get("/api/v1/missions/" +
          server::MissionId(DecodeRecording(Corpus(kIceTur)).Dependencies.MissionFingerprint) +
          "/records");
  std::vector<std::string> names;
  for (const json& r : board.body["records"]) names.push_back(r["name"]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DROP TABLE records", "a_b-c 9", "x--1 OR 1_1"}));
}

TEST_P(ServerTest, KnowsTheMissionsOfEveryDataSetGiven) {
  // The copy of Ice Field in the second data set is a mission of its own: a
  // flight of the shipped one names the other fingerprint and file.
  const Answer missions = Get("/api/v1/missions");
  bool copy = false;
  // The copy's mission, from the second data set, must appear in the list.
  for (const json& m : missions.body["missions"]) copy = copy || m["id"] == Data().otherMissionId;
  EXPECT_TRUE(copy);
  const std::string otherBytes = ReadBytes(Data().other.Path() + "DATA/Ice_Copy.mis");
  const Answer flown = Submit(Edited(kIceTur,
                                     [&](TFlightRecording& r) {
                                       r.Dependencies.MissionFile = "Ice_Copy.mis";
                                       // File name and fingerprint both point at the copy, so the
                                       // flight is filed under the copy's mission id. Below, the
                                       // shipped fingerprint with an unknown file name is refused
                                       // with 422.
                                       r.Dependencies.MissionFingerprint = Fingerprint(otherBytes);
                                     }),
                              "Ann");
  EXPECT_EQ(flown.status, 201) << flown.bytes;
  EXPECT_EQ(flown.body["mission"], Data().otherMissionId);
  // Another file under a known fingerprint is no flight of it.
  EXPECT_EQ(
      Submit(Edited(kIceTur, [](TFlightRecording& r) { r.Dependencies.MissionFile = "x.mis"; }),
             "Bob")
          .status,
      422);
}

TEST_P(ServerTest, AnswersEveryOtherRequestInJson) {
  struct Case {
    const char* path;
    int status;
  } cases[] = {
      {"/healthz", 200},
      {"/api/v1/missions/ffffffffffffffff/records", 404},
      {"/api/v1/missions/0/records?limit=5", 404},
      {"/api/v1/records/999", 404},
      {"/api/v1/records/abc", 404},
      {"/api/v2/missions", 404},
      {"/", 404},
  };
  for (const Case& c : cases) {
    const Answer answer = Get(c.path);
    EXPECT_EQ(answer.status, c.status) << c.path;
    EXPECT_TRUE(answer.body.is_object()) << c.path << ": " << answer.bytes;
    // Any status other than 200 must carry an error field in its JSON.
    if (c.status != 200) {
      EXPECT_TRUE(answer.body.contains("error")) << c.path;
    }
  }
  const std::string mission = Data().sets.Missions().front().Id;
  // 0 and 101 fall outside what the server takes, as do a negative, a non-number and a value too
  // big for an integer. 100 is accepted.
  for (const char* limit : {"0", "101", "-1", "x", "99999999999999999999"}) {
    EXPECT_EQ(Get("/api/v1/missions/" + mission + "/records?limit=" + limit).status, 400) << limit;
  }
  EXPECT_EQ(Get("/api/v1/missions/" + mission + "/records?limit=100").status, 200);
}

TEST_P(ServerTest, LimitsSubmissionsPerAddressAMinute) {
  Stop();
  // A board that takes two submissions a minute per address.
  Start(2);
  // The refused submission still counts toward the limit, so the second valid one is already the
  // third attempt and gets 429.
  EXPECT_EQ(Submit("no recording", "Ann").status, 400);
  EXPECT_EQ(Submit(Corpus(kIceTur), "Ann").status, 201);
  const Answer third = Submit(Corpus(kIceTur), "Ann");
  EXPECT_EQ(third.status, 429);
  EXPECT_NE(third.body.value("error", "").find("too many"), std::string::npos);
  // Reading goes on.
  EXPECT_EQ(Get("/api/v1/missions").status, 200);
}

TEST_P(ServerTest, KeepsItsRecordsAcrossARestart) {
  const Answer stored = Submit(Corpus(kIceTur), "Ann");
  ASSERT_EQ(stored.status, 201);
  // The restart reopens the same location_, so the records must come from the store, which is now
  // at the newest migration's version.
  Stop();
  Start(0);
  EXPECT_EQ(store_->SchemaVersion(), server::Migrations().back().Version);
  const Answer again = Get("/api/v1/records/" + std::to_string(stored.body["id"].get<int64_t>()));
  EXPECT_EQ(again.bytes, Corpus(kIceTur));
}

TEST_P(ServerTest, LogsOneLinePerRequest) {
  Get("/healthz");
  Submit("x", "Ann");
  Stop();
  const std::string log = log_.str();
  // One line per request: two requests, two lines, written by the time Stop returns.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find("\"GET /healthz\" 200"), std::string::npos) << log;
  EXPECT_NE(log.find("\"POST /api/v1/records\" 400"), std::string::npos) << log;
  // The name (in the query) is not written down.
  EXPECT_EQ(log.find("Ann"), std::string::npos) << log;
}

// Every ServerTest case runs once per store kind, with the kind as the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Stores, ServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// The server's own flight of every real recording comes to what the game
// said of it: won ones are won (but for the cheat keys), with the money the
// game had; the rest are refused.
TEST(ServerVerdictTest, AgreesWithTheGameOnEveryRecordingOfTheCorpus) {
  // Verify is called directly on the data sets, without HTTP, for every .zrec file in the corpus.
  int won = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    if (entry.path().extension() != ".zrec") continue;
    const std::string bytes = ReadBytes(entry.path().string());
    const TFlightRecording recording = DecodeRecording(bytes);
    const server::TVerdict verdict = Data().sets.Verify(bytes);
    SCOPED_TRACE(entry.path().filename().string() + ": " + verdict.Reason);
    // Fair means the game recorded a win and cheat mode was off; only those must be won, and every
    // other recording must be refused.
    const bool fair = recording.Result == TFlightResult::Won && !recording.CheatMode;
    EXPECT_EQ(verdict.Kind == server::TVerdictKind::Won, fair);
    if (fair) {
      ++won;
      EXPECT_EQ(verdict.Money, recording.Money);
      EXPECT_LE(verdict.Ticks, recording.Ticks());
    } else {
      EXPECT_EQ(verdict.Kind, server::TVerdictKind::Refused);
    }
  }
  // Guards against a corpus with no fair win, where the loop would check nothing.
  EXPECT_GT(won, 0);
}

// A store whose schema is newer than the server's is not touched.
TEST(ServerStoreTest, RefusesAStoreNewerThanItself) {
  testing::TempFolder folder;
  const std::string location = "sqlite:" + folder.Path() + "board.sqlite";
  // The first open creates the file and its schema.
  server::OpenStore(location);
  {
    auto db = server::ConnectSqlite(folder.Path() + "board.sqlite");
    // A migration version beyond anything the server knows, so the next open must throw.
    db->Run("INSERT INTO schema_migrations (version, applied) VALUES (99, 0)");
  }
  EXPECT_THROW(server::OpenStore(location), server::TStoreError);
  // An unknown scheme and a folder that does not exist also throw TStoreError.
  EXPECT_THROW(server::OpenStore("mysql://x"), server::TStoreError);
  EXPECT_THROW(server::OpenStore("sqlite:" + folder.Path() + "no/such/folder/x.sqlite"),
               server::TStoreError);
}

}  // namespace
}  // namespace zerant::server_test
