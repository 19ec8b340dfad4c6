// The leaderboard server's requests on any bytes: what a request carries
// (the name and secret of a submission, its body, a mission's id, a list's
// limit, a record's id) goes to the answers a real server gives, over a
// store in memory and, when ZERANT_FUZZ_DATA_DIR names a build folder, the
// data set generated there. Every answer is JSON in words with a status the
// interface has; a stored flight is then listed under its name and fetched
// back byte for byte.
//
// The input: its first byte picks the request; the rest is lines, the last
// field running to the end (a submission's body may hold any byte):
//   0 submit:    NAME \n SECRET \n ADDRESS \n BODY
//   1 records:   MISSION \n LIMIT
//   2 recording: ID
//   3 missions;  4 health
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "server/data_sets.h"
#include "server/leaderboard.h"
#include "server/store.h"

namespace {

using zerant::server::TReply;

[[noreturn]] void Fail(const char* what, const TReply& reply) {
  std::fprintf(stderr, "request: %s (status %d, body %.300s)\n", what, reply.Status,
               reply.Body.c_str());
  std::abort();
}

struct Server {
  zerant::server::TDataSets sets;
  std::unique_ptr<zerant::server::TStore> store;
  std::unique_ptr<zerant::server::TLeaderboard> board;
  Server() {
    if (const char* build = std::getenv("ZERANT_FUZZ_DATA_DIR")) {
      const std::string data = std::string(build) + "/DATA/";
      if (std::filesystem::is_directory(data)) sets.Add(data);
    }
    store = zerant::server::OpenSqliteStore(":memory:");
    // No limit a minute: every input comes from the same few addresses.
    board = std::make_unique<zerant::server::TLeaderboard>(sets, *store, 0);
  }
};

Server& TheServer() {
  static Server server;
  return server;
}

// The first `count` lines; the last part runs to the end.
std::vector<std::string> Fields(const std::string& text, size_t count) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() + 1 < count) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) break;
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  fields.push_back(start <= text.size() ? text.substr(start) : std::string());
  fields.resize(count);
  return fields;
}

nlohmann::json Checked(const TReply& reply) {
  static const std::set<int> kStatuses = {200, 201, 400, 403, 404, 413, 422, 429};
  if (!kStatuses.contains(reply.Status)) Fail("a status the interface does not have", reply);
  if (reply.Type != "application/json") return nullptr;
  const nlohmann::json body = nlohmann::json::parse(reply.Body, nullptr, false);
  if (!body.is_object()) Fail("the answer is not a JSON object", reply);
  if (reply.Status >= 400) {
    if (!body.contains("error") || !body["error"].is_string() ||
        body["error"].get<std::string>().empty()) {
      Fail("a refusal without words", reply);
    }
  }
  return body;
}

void Submit(zerant::server::TLeaderboard& board, const std::string& input) {
  const std::vector<std::string> f = Fields(input, 4);
  const TReply reply = board.Submit(f[0], f[1], f[3], f[2].substr(0, 2));
  const nlohmann::json answer = Checked(reply);
  if (reply.Status != 201) return;
  // Stored: it is listed under its name and fetched back as it was sent.
  const std::string mission = answer.at("mission").get<std::string>();
  const nlohmann::json list = Checked(board.Records(mission, "100"));
  const std::optional<std::string> name = zerant::server::PlayerName(f[0]);
  bool listed = false;
  for (const auto& record : list.at("records")) {
    if (record.at("name").get<std::string>() == *name) listed = true;
  }
  if (!listed) Fail("a stored record is not listed under its name", reply);
  const TReply fetched = board.Recording(std::to_string(answer.at("id").get<int64_t>()));
  if (fetched.Status != 200 || fetched.Body != f[3])
    Fail("a stored flight fetched back differs", fetched);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  zerant::server::TLeaderboard& board = *TheServer().board;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      Submit(board, rest);
      break;
    case 1: {
      const std::vector<std::string> f = Fields(rest, 2);
      Checked(board.Records(f[0], f[1]));
      break;
    }
    case 2: {
      const TReply reply = board.Recording(rest);
      if (reply.Status != 200) Checked(reply);
      break;
    }
    case 3:
      Checked(board.Missions());
      break;
    default:
      Checked(board.Health());
      break;
  }
  return 0;
}
