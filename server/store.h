// Where the leaderboard keeps its records: one schema, in SQLite (one file,
// nothing to set up) or in PostgreSQL (given a connection string), brought
// up to date with numbered migrations when the store opens. Every query is
// parameterised: nothing a player sends is ever written into a query's text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zerant::server {

// A store that cannot be opened or used, in words.
class TStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TRecord {
  int64_t Id = 0;
  std::string Mission;  // the mission's id (its fingerprint)
  std::string Name;     // the player's name, trimmed
  int Ticks = 0;
  int Money = 0;
  int64_t Date = 0;  // when the server stored it, seconds since 1970 UTC
};

// A submission the server flew and found won.
struct TNewRecord {
  std::string Mission;
  std::string Name;
  std::string Secret;  // the player's install secret; empty when none was sent
  int Ticks = 0;
  int Money = 0;
  int64_t Date = 0;
  std::string Recording;  // the recording's bytes
};

// What a submission did to the board.
enum class TStoreOutcome {
  Added,     // a first entry under the name on the mission
  Replaced,  // better than the player's entry before: it took its place
  Kept,      // no better than the player's entry, which stays
  NotYours,  // the name's entry on the mission belongs to another secret
};

struct TStoreResult {
  TStoreOutcome Outcome = TStoreOutcome::Added;
  TRecord Record;  // the entry on the board now
  int Rank = 0;    // its place on the mission's board, 1 the fastest
};

// The order of a board: fewest ticks, then most money, then the earlier.
class TStore {
 public:
  virtual ~TStore() = default;

  // The schema version the store is at after opening.
  virtual int SchemaVersion() = 0;
  virtual TStoreResult Submit(const TNewRecord& record) = 0;
  // The number of entries each mission has, by mission id.
  virtual std::vector<std::pair<std::string, int>> Counts() = 0;
  virtual std::vector<TRecord> Best(const std::string& mission, int limit) = 0;
  virtual std::optional<std::string> Recording(int64_t id) = 0;
};

// "sqlite:FILE" or "postgresql://..." (also "postgres://..."); raises
// TStoreError in words. The migrations are applied before it returns.
std::unique_ptr<TStore> OpenStore(const std::string& location);

std::unique_ptr<TStore> OpenSqliteStore(const std::string& file);
std::unique_ptr<TStore> OpenPostgresStore(const std::string& connection);

// The schema, step by step: each migration's number and its statements in
// each dialect (the tables are the same; only the column types differ).
struct TMigration {
  int Version;
  std::vector<const char*> Sqlite;
  std::vector<const char*> Postgres;
};
const std::vector<TMigration>& Migrations();

}  // namespace zerant::server
