/*
 * Turns the HTTP interface's requests into work for the store and the data sets, and turns their
 * results into JSON replies. Submit checks in a fixed order: the per-address rate limit, body
 * size, name, then secret. It then has the data sets fly the recording again and stores only a won
 * flight, mapping each verdict and store outcome to a status. The read routes list missions with
 * record counts, a mission's best records and a stored recording's bytes, and Health touches the
 * store.
 */
#include "server/leaderboard.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace zerant::server {

using nlohmann::json;

namespace {

// Submit refuses secrets longer than this; an empty secret is allowed.
constexpr size_t kMostSecretLength = 128;

// ASCII letters, digits, space, '-' and '_' only; any other byte, every non-ASCII one included,
// fails.
bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_';
}

// A whole decimal number in [low, high]; nothing otherwise.
std::optional<int64_t> WholeNumber(const std::string& text, int64_t low, int64_t high) {
  // At most 18 digits keeps value * 10 within int64_t, the largest being 999999999999999999.
  // Leading zeros are accepted ("007" gives 7), while a sign or a space fails.
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Seconds since the epoch; Submit uses it for the record's date when Now is not set.
int64_t ClockNow() {
  return static_cast<int64_t>(std::time(nullptr));
}

json RecordJson(const TRecord& r) {
  return {{"id", r.Id}, {"name", r.Name}, {"ticks", r.Ticks}, {"money", r.Money}, {"date", r.Date}};
}

TReply JsonReply(int status, const json& body) {
  // Names are ASCII by rule; a stored byte that is not UTF-8 still never
  // breaks the answer.
  return {status, body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json"};
}

}  // namespace

TReply ErrorReply(int status, const std::string& message) {
  return JsonReply(status, {{"error", message}});
}

// Spaces at both ends are dropped before the length and character checks, so "  Ann  " gives
// "Ann". Inner spaces stay, and an empty or all-space name gives nothing.
std::optional<std::string> PlayerName(const std::string& given) {
  const size_t first = given.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = given.find_last_not_of(' ');
  std::string name = given.substr(first, last - first + 1);
  if (name.size() > kMostNameLength) return std::nullopt;
  for (char c : name) {
    if (!NameCharacter(c)) return std::nullopt;
  }
  return name;
}

bool TSubmissionLimit::Allow(const std::string& address,
                             std::chrono::steady_clock::time_point now) {
  // A limit of zero or less turns limiting off.
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  // Addresses quiet for a minute are forgotten, so the table stays small.
  for (auto it = recent_.begin(); it != recent_.end();) {
    auto& times = it->second;
    while (!times.empty() && now - times.front() >= std::chrono::minutes(1)) times.pop_front();
    it = times.empty() ? recent_.erase(it) : std::next(it);
  }
  auto& times = recent_[address];
  // A refused attempt is not recorded, so it does not extend the window.
  if (static_cast<int>(times.size()) >= perMinute_) return false;
  times.push_back(now);
  return true;
}

TReply TLeaderboard::Submit(const std::string& givenName, const std::string& secret,
                            const std::string& body, const std::string& address) {
  // The limit is checked first, so every request that passes it uses a slot, even one rejected
  // afterwards for its name or body.
  if (!limit_.Allow(address, std::chrono::steady_clock::now())) {
    return ErrorReply(429, "too many submissions from this address: wait a minute");
  }
  if (body.size() > kMostSubmissionBytes) {
    return ErrorReply(413, "the recording is larger than 1 MB");
  }
  const std::optional<std::string> name = PlayerName(givenName);
  if (!name) {
    return ErrorReply(400,
                      "the name must be 1 to 20 letters, digits, spaces, '-' or '_' (give it as "
                      "?name=NAME)");
  }
  if (secret.size() > kMostSecretLength) {
    return ErrorReply(400, "the install secret is longer than 128 characters");
  }
  for (char c : secret) {
    // Only bytes from 0x21 to 0x7e are accepted, so no spaces or control bytes; an empty secret
    // passes.
    if (c < 0x21 || c > 0x7e) {
      return ErrorReply(400, "the install secret may hold only visible ASCII characters");
    }
  }
  const TVerdict verdict = dataSets_.Verify(body);
  // NotRecording maps to 400, Unknown to 404 and Refused to 422; only Won goes on to the store.
  switch (verdict.Kind) {
    case TVerdictKind::NotRecording:
      return ErrorReply(400, verdict.Reason);
    case TVerdictKind::Unknown:
      return ErrorReply(404, verdict.Reason);
    case TVerdictKind::Refused:
      return ErrorReply(422, verdict.Reason);
    case TVerdictKind::Won:
      break;
  }
  TNewRecord record{verdict.MissionId,        *name, secret, verdict.Ticks, verdict.Money,
                    (Now ? Now : ClockNow)(), body};
  const TStoreResult stored = store_.Submit(record);
  // NotYours gives 403. Kept gives 200, with the flight's own numbers beside the stored ones. Any
  // other outcome gives 201, with replaced telling whether an older entry was overwritten.
  if (stored.Outcome == TStoreOutcome::NotYours) {
    return ErrorReply(
        403, "the name " + *name + " already holds a record on this mission from another player");
  }
  json answer = {{"id", stored.Record.Id},
                 {"mission", stored.Record.Mission},
                 {"ticks", stored.Record.Ticks},
                 {"money", stored.Record.Money},
                 {"rank", stored.Rank}};
  if (stored.Outcome == TStoreOutcome::Kept) {
    // The flight was good, but the player's entry is as fast or faster.
    answer["kept"] = true;
    answer["flown"] = {{"ticks", verdict.Ticks}, {"money", verdict.Money}};
    return JsonReply(200, answer);
  }
  answer["replaced"] = stored.Outcome == TStoreOutcome::Replaced;
  return JsonReply(201, answer);
}

TReply TLeaderboard::Missions() {
  std::map<std::string, int> counts;
  // Counts are copied into a map so each known mission can find its count; a mission with no
  // records shows 0.
  for (const auto& [mission, count] : store_.Counts()) counts[mission] = count;
  json missions = json::array();
  for (const TKnownMission& m : dataSets_.Missions()) {
    const auto count = counts.find(m.Id);
    missions.push_back({{"id", m.Id},
                        {"file", m.File},
                        {"title", m.Title},
                        {"records", count == counts.end() ? 0 : count->second}});
  }
  return JsonReply(200, {{"missions", missions}});
}

TReply TLeaderboard::Records(const std::string& missionId, const std::string& limitText) {
  const TKnownMission* mission = dataSets_.Mission(missionId);
  if (!mission) return ErrorReply(404, "no mission " + missionId + " on this server");
  // With no limit given, kDefaultListLimit is used; a given limit must be a whole number from 1 to
  // kMostListLimit.
  int limit = kDefaultListLimit;
  if (!limitText.empty()) {
    const auto given = WholeNumber(limitText, 1, kMostListLimit);
    if (!given) {
      return ErrorReply(400,
                        "limit must be a whole number from 1 to " + std::to_string(kMostListLimit));
    }
    limit = static_cast<int>(*given);
  }
  json records = json::array();
  for (const TRecord& r : store_.Best(mission->Id, limit)) records.push_back(RecordJson(r));
  return JsonReply(200,
                   {{"mission", mission->Id}, {"title", mission->Title}, {"records", records}});
}

TReply TLeaderboard::Recording(const std::string& idText) {
  // A malformed id and an unknown one get the same 404.
  const auto id = WholeNumber(idText, 1, INT64_MAX);
  if (!id) return ErrorReply(404, "no record " + idText);
  std::optional<std::string> bytes = store_.Recording(*id);
  if (!bytes) return ErrorReply(404, "no record " + idText);
  // The stored bytes go back raw, under the recording's own content type.
  return {200, std::move(*bytes), "application/x-zerant-recording"};
}

TReply TLeaderboard::Health() {
  // The store answers: a query that reads nothing heavy.
  store_.SchemaVersion();
  return JsonReply(200, {{"status", "ok"}, {"missions", dataSets_.Missions().size()}});
}

}  // namespace zerant::server
