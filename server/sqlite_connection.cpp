// SQLite: one file, opened once, in write-ahead mode so that reads go on
// while a submission is stored.
#include <sqlite3.h>

#include "server/sql_connection.h"
#include "server/store.h"

namespace zerant::server {

namespace {

class TSqliteConnection final : public TSqlConnection {
 public:
  explicit TSqliteConnection(const std::string& file) {
    // sqlite3_open_v2 may hand back a handle even when opening fails, so its message is read and
    // the handle closed before the throw. FULLMUTEX opens the connection in serialized mode.
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw TStoreError("cannot open the SQLite file " + file + ": " + why);
    }
    // Waits up to 5000 ms on a lock held by another connection to the same file before a statement
    // fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // WAL mode is stored in the file and outlives the connection, while foreign_keys holds only
    // for this connection, so it is set on every open.
    Run("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;");
  }
  ~TSqliteConnection() override { sqlite3_close(db_); }

  // The binary flag goes unused: SQLite hands blobs back as their bytes either way.
  std::vector<TSqlRow> Query(const std::string& sql, const std::vector<TSqlValue>& parameters,
                             bool) override {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
      throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    // Finalizes the statement on every way out, the throws included.
    struct Finalize {
      sqlite3_stmt* s;
      ~Finalize() { sqlite3_finalize(s); }
    } finalize{statement};
    for (size_t i = 0; i < parameters.size(); ++i) {
      // Parameters are bound by name: the value at i goes to "$<i+1>". A name used twice, as $2
      // and $3 in the store's rank query, has one index, so one bind fills both places. A value
      // whose name the statement lacks (index 0) is skipped.
      const int index =
          sqlite3_bind_parameter_index(statement, ("$" + std::to_string(i + 1)).c_str());
      if (index == 0) continue;
      const TSqlValue& value = parameters[i];
      int status = SQLITE_OK;
      if (const auto* number = std::get_if<int64_t>(&value)) {
        status = sqlite3_bind_int64(statement, index, *number);
      } else if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string need not outlive
        // the bind.
        status = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
      } else {
        const std::string& bytes = std::get<TBlob>(value).Bytes;
        status = sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT);
      }
      if (status != SQLITE_OK) throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    std::vector<TSqlRow> rows;
    for (;;) {
      const int status = sqlite3_step(statement);
      if (status == SQLITE_DONE) break;
      if (status != SQLITE_ROW) throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
      TSqlRow row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
          row.emplace_back();
          continue;
        }
        // Every non-NULL column is read as a blob, so integers come back as their decimal text,
        // which the store parses. The size is read after the data pointer, the order SQLite calls
        // for.
        const void* data = sqlite3_column_blob(statement, c);
        const int size = sqlite3_column_bytes(statement, c);
        row.emplace_back(std::string(static_cast<const char*>(data), static_cast<size_t>(size)));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  void Run(const char* sql) override {
    char* message = nullptr;
    // sqlite3_exec runs each statement in the string in turn; its error message is allocated by
    // SQLite and freed with sqlite3_free.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string why = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw TStoreError("SQLite: " + why);
    }
  }

  bool IsPostgres() const override { return false; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<TSqlConnection> ConnectSqlite(const std::string& file) {
  return std::make_unique<TSqliteConnection>(file);
}

}  // namespace zerant::server
