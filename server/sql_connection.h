// One connection to a database, as the store's queries use it: statements
// with numbered parameters ($1, $2 ...), whose values are bound, never
// written into the text; rows come back as texts (a blob as its bytes).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zerant::server {

struct TBlob {
  std::string Bytes;
};
using TSqlValue = std::variant<int64_t, std::string, TBlob>;
using TSqlRow = std::vector<std::optional<std::string>>;

class TSqlConnection {
 public:
  virtual ~TSqlConnection() = default;
  // Raises TStoreError with the database's own words. A blob comes back as
  // its bytes when binary is asked for (PostgreSQL sends text otherwise);
  // numbers are read as text.
  virtual std::vector<TSqlRow> Query(const std::string& sql,
                                     const std::vector<TSqlValue>& parameters = {},
                                     bool binary = false) = 0;
  // Several statements without parameters (a migration).
  virtual void Run(const char* sql) = 0;
  virtual bool IsPostgres() const = 0;
};

std::unique_ptr<TSqlConnection> ConnectSqlite(const std::string& file);
std::unique_ptr<TSqlConnection> ConnectPostgres(const std::string& connection);

}  // namespace zerant::server
