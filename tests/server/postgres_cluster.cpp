/*
 * Starts a throw-away PostgreSQL cluster for the server tests and hands out fresh databases on it.
 * Start checks for the PostgreSQL 15 binaries, hands the temporary folder to the postgres user
 * when run as root, then runs initdb and pg_ctl through Run, which prefixes every command with
 * asUser_. Any failure leaves a reason in the caller's string and returns nothing. NewDatabase
 * needs a started cluster. The destructor stops the server only if pg_ctl start succeeded.
 */
#include "tests/server/postgres_cluster.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "server/sql_connection.h"

namespace zerant::server_test {

namespace {

// The binary folder is fixed to version 15, so Start reports the binaries as missing when only
// another version is installed.
const std::string kBin = "/usr/lib/postgresql/15/bin/";

// A port free on loopback now.
int FreePort() {
  // Binding to port 0 makes the system choose a free port, which getsockname then reads back; the
  // socket is closed so the server can bind the port itself. If bind or getsockname fails, the
  // result is 0.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(s);
  return port;
}

}  // namespace

bool PostgresCluster::Run(const std::string& command, std::string& output) {
  // stderr is merged into the pipe so failure messages reach output. Output is appended, never
  // cleared, so a failed pg_ctl start also reports what initdb printed.
  FILE* pipe = popen((asUser_ + command + " 2>&1").c_str(), "r");
  if (!pipe) return false;
  std::array<char, 512> buffer;
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), read);
  // True only when the command exits with status 0.
  return pclose(pipe) == 0;
}

std::unique_ptr<PostgresCluster> PostgresCluster::Start(std::string& missing) {
  if (!std::filesystem::exists(kBin + "initdb") || !std::filesystem::exists(kBin + "pg_ctl")) {
    missing = "PostgreSQL 15's server binaries are not installed (" + kBin + ")";
    return nullptr;
  }
  std::unique_ptr<PostgresCluster> cluster(new PostgresCluster);
  // Under root the folder is given to the postgres user and every command runs through runuser as
  // that user.
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    if (!user) {
      missing = "run as root, and there is no postgres user to run the cluster as";
      return nullptr;
    }
    if (chown(cluster->folder_.Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
      missing = "cannot give the cluster's folder to the postgres user";
      return nullptr;
    }
    cluster->asUser_ = "runuser -u postgres -- ";
  }
  cluster->data_ = cluster->folder_.Path() + "data";
  cluster->port_ = FreePort();
  std::string output;
  // The superuser is zerant with trust authentication, which matches the password-less connection
  // strings NewDatabase builds.
  if (!cluster->Run(kBin + "initdb -D " + cluster->data_ +
                        " -U zerant --auth=trust --no-sync -E UTF8 --locale=C.UTF-8",
                    output)) {
    missing = "initdb failed: " + output;
    return nullptr;
  }
  // The server listens only on loopback at the chosen port, keeps its socket in the temporary
  // folder and skips fsync.
  const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(cluster->port_) +
                              " -k " + cluster->folder_.Path() + " -c fsync=off";
  // -w makes pg_ctl wait, for up to 60 seconds, until the server accepts connections.
  if (!cluster->Run(kBin + "pg_ctl -D " + cluster->data_ + " -l " + cluster->folder_.Path() +
                        "log -w -t 60 -o '" + options + "' start",
                    output)) {
    missing = "pg_ctl start failed: " + output;
    return nullptr;
  }
  // Set only after a successful start, so the destructor never tries to stop a cluster that was
  // never started.
  cluster->started_ = true;
  return cluster;
}

PostgresCluster::~PostgresCluster() {
  if (!started_) return;
  std::string output;
  Run(kBin + "pg_ctl -D " + data_ + " -m fast -w stop", output);
}

std::string PostgresCluster::NewDatabase() {
  const std::string base = "postgresql://zerant@127.0.0.1:" + std::to_string(port_) + "/";
  // Databases are numbered board1, board2 and so on, so every test gets an empty one. Each is
  // created over a connection to the postgres database.
  const std::string name = "board" + std::to_string(++databases_);
  server::ConnectPostgres(base + "postgres")->Run(("CREATE DATABASE " + name).c_str());
  return base + name;
}

}  // namespace zerant::server_test
