/*
 * Keeps leaderboard records in SQL through one TSqlConnection, using the same queries for SQLite
 * and PostgreSQL; only the table definitions differ per database. Constructing the store brings
 * the schema up to date through numbered migrations, which are recorded in schema_migrations, and
 * refuses a store newer than these. After that, each public method locks one mutex around its use
 * of the connection, so requests take turns. Submit also wraps its lookup, write and rank count in
 * one transaction. OpenStore picks the database from the location's prefix.
 */
#include "server/store.h"

#include <ctime>
#include <mutex>

#include "server/sql_connection.h"

namespace zerant::server {

// Each migration holds the SQLite statements, then the PostgreSQL ones, differing only in column
// types (AUTOINCREMENT or BIGSERIAL, BLOB or BYTEA). UNIQUE (mission, name) allows one record per
// name per mission, and records_board has the columns and order that Best filters and sorts by.
const std::vector<TMigration>& Migrations() {
  // Numbered from 1, each applied once, in order, in a transaction of its
  // own; a released migration is never changed, a new one is added.
  static const std::vector<TMigration> migrations = {
      {1,
       {"CREATE TABLE records ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " mission TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " secret TEXT NOT NULL,"
        " ticks INTEGER NOT NULL,"
        " money INTEGER NOT NULL,"
        " date INTEGER NOT NULL,"
        " recording BLOB NOT NULL,"
        " UNIQUE (mission, name))",
        "CREATE INDEX records_board ON records (mission, ticks, money DESC, id)"},
       {"CREATE TABLE records ("
        " id BIGSERIAL PRIMARY KEY,"
        " mission TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " secret TEXT NOT NULL,"
        " ticks INTEGER NOT NULL,"
        " money INTEGER NOT NULL,"
        " date BIGINT NOT NULL,"
        " recording BYTEA NOT NULL,"
        " UNIQUE (mission, name))",
        "CREATE INDEX records_board ON records (mission, ticks, money DESC, id)"}},
  };
  return migrations;
}

namespace {

int64_t Number(const std::optional<std::string>& text) {
  // A NULL column reads as 0; text that is not a number makes std::stoll throw.
  return text ? std::stoll(*text) : 0;
}

// Columns are read in kRecordColumns order; a query may add columns after these six, as
// SubmitInTransaction does with the secret at index 6.
TRecord RecordOf(const TSqlRow& row) {
  TRecord record;
  record.Id = Number(row[0]);
  record.Mission = row[1].value_or("");
  record.Name = row[2].value_or("");
  record.Ticks = static_cast<int>(Number(row[3]));
  record.Money = static_cast<int>(Number(row[4]));
  record.Date = Number(row[5]);
  return record;
}

constexpr const char* kRecordColumns = "id, mission, name, ticks, money, date";

// The store over one connection; the requests take turns on it.
class TSqlStore final : public TStore {
 public:
  explicit TSqlStore(std::unique_ptr<TSqlConnection> connection) : db_(std::move(connection)) {
    Migrate();
  }

  int SchemaVersion() override {
    std::lock_guard lock(mutex_);
    return Version();
  }

  // The mutex is held from BEGIN to COMMIT, so no other request's statement lands inside this
  // transaction on the shared connection. On any exception the transaction is rolled back and the
  // exception rethrown, so nothing of the submission stays.
  TStoreResult Submit(const TNewRecord& n) override {
    std::lock_guard lock(mutex_);
    db_->Run("BEGIN");
    try {
      TStoreResult result = SubmitInTransaction(n);
      db_->Run("COMMIT");
      return result;
    } catch (...) {
      db_->Run("ROLLBACK");
      throw;
    }
  }

  std::vector<std::pair<std::string, int>> Counts() override {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, int>> counts;
    for (const TSqlRow& row :
         db_->Query("SELECT mission, COUNT(*) FROM records GROUP BY mission ORDER BY mission")) {
      counts.emplace_back(row[0].value_or(""), static_cast<int>(Number(row[1])));
    }
    return counts;
  }

  std::vector<TRecord> Best(const std::string& mission, int limit) override {
    std::lock_guard lock(mutex_);
    std::vector<TRecord> records;
    // Fastest first: fewer ticks, then more money, then the lower id (the earlier record) on a
    // full tie. The limit is bound like any other value.
    for (const TSqlRow& row : db_->Query(std::string("SELECT ") + kRecordColumns +
                                             " FROM records WHERE mission = $1"
                                             " ORDER BY ticks, money DESC, id LIMIT $2",
                                         {mission, int64_t{limit}})) {
      records.push_back(RecordOf(row));
    }
    return records;
  }

  std::optional<std::string> Recording(int64_t id) override {
    std::lock_guard lock(mutex_);
    // binary asks PostgreSQL for the bytea's raw bytes rather than its text form. An id with no
    // row gives nullopt.
    const auto rows = db_->Query("SELECT recording FROM records WHERE id = $1", {id}, true);
    if (rows.empty() || !rows[0][0]) return std::nullopt;
    return rows[0][0];
  }

 private:
  int Version() {
    // MAX over an empty table still yields one row holding NULL, which Number reads as 0: a fresh
    // store is at version 0.
    const auto rows = db_->Query("SELECT MAX(version) FROM schema_migrations");
    return rows.empty() ? 0 : static_cast<int>(Number(rows[0][0]));
  }

  void Migrate() {
    // Created outside any migration, so Version can read the table on the very first start.
    db_->Run(
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " version INTEGER PRIMARY KEY, applied BIGINT NOT NULL)");
    const int at = Version();
    const int newest = Migrations().empty() ? 0 : Migrations().back().Version;
    // A store migrated by a later server is refused rather than used with a schema this server
    // does not know.
    if (at > newest) {
      throw TStoreError("the store is at schema version " + std::to_string(at) +
                        ", newer than this server's " + std::to_string(newest) +
                        ": run the newer server");
    }
    // Each pending migration and its version row go in one transaction, so a failure leaves
    // neither and the next start tries that migration again. Migrate runs from the constructor,
    // before the store is shared, so it takes no lock.
    for (const TMigration& migration : Migrations()) {
      if (migration.Version <= at) continue;
      db_->Run("BEGIN");
      try {
        for (const char* statement : db_->IsPostgres() ? migration.Postgres : migration.Sqlite) {
          db_->Run(statement);
        }
        db_->Query("INSERT INTO schema_migrations (version, applied) VALUES ($1, $2)",
                   {int64_t{migration.Version}, int64_t{std::time(nullptr)}});
        db_->Run("COMMIT");
      } catch (...) {
        db_->Run("ROLLBACK");
        throw;
      }
    }
  }

  TStoreResult SubmitInTransaction(const TNewRecord& n) {
    TStoreResult result;
    const auto before = db_->Query(std::string("SELECT ") + kRecordColumns +
                                       ", secret FROM records WHERE mission = $1 AND name = $2",
                                   {n.Mission, n.Name});
    if (!before.empty()) {
      result.Record = RecordOf(before[0]);
      // The name belongs to whoever gave its secret first. A different secret gets NotYours along
      // with the stored record, and no rank is counted.
      if (before[0][6].value_or("") != n.Secret) {
        result.Outcome = TStoreOutcome::NotYours;
        return result;
      }
      // Better means fewer ticks, or equal ticks and more money. Against a stored 1200 ticks and
      // 50 money, 1200 ticks and 80 money replaces it, while 1250 ticks and 900 money is kept.
      const bool better = n.Ticks < result.Record.Ticks ||
                          (n.Ticks == result.Record.Ticks && n.Money > result.Record.Money);
      if (better) {
        // The row keeps its id, name and secret, so among equal scores it keeps its place by id.
        db_->Query(
            "UPDATE records SET ticks = $1, money = $2, date = $3, recording = $4 WHERE id = $5",
            {int64_t{n.Ticks}, int64_t{n.Money}, n.Date, TBlob{n.Recording}, result.Record.Id});
        result.Outcome = TStoreOutcome::Replaced;
        result.Record.Ticks = n.Ticks;
        result.Record.Money = n.Money;
        result.Record.Date = n.Date;
      } else {
        result.Outcome = TStoreOutcome::Kept;
      }
    } else {
      const auto added = db_->Query(
          "INSERT INTO records (mission, name, secret, ticks, money, date, recording)"
          " VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
          {n.Mission, n.Name, n.Secret, int64_t{n.Ticks}, int64_t{n.Money}, n.Date,
           TBlob{n.Recording}});
      result.Outcome = TStoreOutcome::Added;
      // Fields are given in TRecord order: id, mission, name, ticks, money, date. The id comes
      // from RETURNING, or 0 when no row came back.
      result.Record = {
          added.empty() ? 0 : Number(added[0][0]), n.Mission, n.Name, n.Ticks, n.Money, n.Date};
    }
    const TRecord& r = result.Record;
    // Counts the rows that sort ahead in Best's order. For a Kept submission this is the stored
    // record's rank: with two rows at fewer ticks and one at the same ticks and more money, Rank
    // is 4.
    const auto ahead = db_->Query(
        "SELECT COUNT(*) FROM records WHERE mission = $1 AND (ticks < $2"
        " OR (ticks = $2 AND money > $3) OR (ticks = $2 AND money = $3 AND id < $4))",
        {r.Mission, int64_t{r.Ticks}, int64_t{r.Money}, r.Id});
    result.Rank = 1 + static_cast<int>(ahead.empty() ? 0 : Number(ahead[0][0]));
    return result;
  }

  std::unique_ptr<TSqlConnection> db_;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<TStore> OpenSqliteStore(const std::string& file) {
  return std::make_unique<TSqlStore>(ConnectSqlite(file));
}

std::unique_ptr<TStore> OpenPostgresStore(const std::string& connection) {
  return std::make_unique<TSqlStore>(ConnectPostgres(connection));
}

std::unique_ptr<TStore> OpenStore(const std::string& location) {
  if (location.starts_with("sqlite:")) {
    // "sqlite:" is seven characters long; whatever follows is the file path as given, relative or
    // absolute.
    const std::string file = location.substr(7);
    if (file.empty()) throw TStoreError("sqlite: names no file (sqlite:FILE)");
    return OpenSqliteStore(file);
  }
  // A PostgreSQL location is handed to the connection whole, scheme included.
  if (location.starts_with("postgresql://") || location.starts_with("postgres://")) {
    return OpenPostgresStore(location);
  }
  throw TStoreError("the store " + location +
                    " is neither sqlite:FILE nor a postgresql:// connection string");
}

}  // namespace zerant::server
