// PostgreSQL through libpq: texts and numbers sent as text, the recording
// as binary; every value bound, none written into a statement.
#include <libpq-fe.h>

#include "server/sql_connection.h"
#include "server/store.h"

namespace zerant::server {

namespace {

class TPostgresConnection final : public TSqlConnection {
 public:
  // A failed connection is finished and nulled before the throw, because the destructor does not
  // run for a constructor that throws.
  explicit TPostgresConnection(const std::string& connection)
      : connection_(PQconnectdb(connection.c_str())) {
    if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
      const std::string why = connection_ ? PQerrorMessage(connection_) : "out of memory";
      PQfinish(connection_);
      connection_ = nullptr;
      throw TStoreError("cannot connect to PostgreSQL: " + Trimmed(why));
    }
    // Raises the threshold for server messages to warning. Notices such as the one CREATE TABLE IF
    // NOT EXISTS gives for an existing table are then not printed by libpq's default notice
    // handler.
    Run("SET client_min_messages = warning");
  }
  ~TPostgresConnection() override { PQfinish(connection_); }

  std::vector<TSqlRow> Query(const std::string& sql, const std::vector<TSqlValue>& parameters,
                             bool binary) override {
    Reconnect();
    // texts owns every parameter's bytes and is never resized, so the pointers stored in values
    // stay valid through PQexecParams. formats stays 0 (text) except for blobs, which are sent as
    // binary with their exact length.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size());
    std::vector<int> lengths(parameters.size());
    std::vector<int> formats(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
      const TSqlValue& value = parameters[i];
      if (const auto* number = std::get_if<int64_t>(&value)) {
        texts[i] = std::to_string(*number);
      } else if (const auto* text = std::get_if<std::string>(&value)) {
        texts[i] = *text;
      } else {
        texts[i] = std::get<TBlob>(value).Bytes;
        formats[i] = 1;
      }
      values[i] = texts[i].data();
      lengths[i] = static_cast<int>(texts[i].size());
    }
    // Parameter types are passed as null, so the server infers each one from its use in the
    // statement. When binary is set, the last argument asks for every result column in binary, not
    // only the blob.
    PGresult* result =
        PQexecParams(connection_, sql.c_str(), static_cast<int>(parameters.size()), nullptr,
                     values.data(), lengths.data(), formats.data(), binary ? 1 : 0);
    // Frees the result on every way out, including the throw below.
    struct Clear {
      PGresult* r;
      ~Clear() { PQclear(r); }
    } clear{result};
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      throw TStoreError("PostgreSQL: " + Trimmed(PQerrorMessage(connection_)));
    }
    std::vector<TSqlRow> rows;
    for (int r = 0; r < PQntuples(result); ++r) {
      TSqlRow row;
      for (int c = 0; c < PQnfields(result); ++c) {
        // A NULL column becomes an empty optional, kept apart from an empty string. Values are
        // copied by PQgetlength, since a binary value may hold zero bytes.
        if (PQgetisnull(result, r, c)) {
          row.emplace_back();
        } else {
          row.emplace_back(std::string(PQgetvalue(result, r, c),
                                       static_cast<size_t>(PQgetlength(result, r, c))));
        }
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  void Run(const char* sql) override {
    Reconnect();
    PGresult* result = PQexec(connection_, sql);
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      throw TStoreError("PostgreSQL: " + Trimmed(PQerrorMessage(connection_)));
    }
  }

  bool IsPostgres() const override { return true; }

 private:
  // A connection the database closed (a restart of PostgreSQL) is opened
  // again before the next statement; the request that met the break failed
  // with the database's words.
  void Reconnect() {
    // PQreset closes and reopens with the same parameters. If it fails, the status stays bad and
    // the statement that follows fails with libpq's message.
    if (PQstatus(connection_) == CONNECTION_BAD) PQreset(connection_);
  }

  // libpq's messages end in a newline; trimming it lets them be joined into one-line errors.
  static std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }

  PGconn* connection_ = nullptr;
};

}  // namespace

std::unique_ptr<TSqlConnection> ConnectPostgres(const std::string& connection) {
  return std::make_unique<TPostgresConnection>(connection);
}

}  // namespace zerant::server
