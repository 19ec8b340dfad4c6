// A throw-away PostgreSQL cluster for the server's tests: Debian's server
// binaries make it in a temporary folder and serve it on loopback, on a
// free port, with trust for the local user alone; it is stopped and removed
// with the object. Run as root (as CI is), the cluster belongs to the
// "postgres" user the package made, since PostgreSQL refuses root.
#pragma once

#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace zerant::server_test {

class PostgresCluster {
 public:
  // Nothing when the server binaries are not installed; why in Missing().
  static std::unique_ptr<PostgresCluster> Start(std::string& missing);
  ~PostgresCluster();

  // A new, empty database on the cluster, as a connection string.
  std::string NewDatabase();

 private:
  PostgresCluster() = default;
  bool Run(const std::string& command, std::string& output);

  testing::TempFolder folder_;
  std::string data_;
  std::string asUser_;  // "runuser -u postgres -- " as root
  int port_ = 0;
  int databases_ = 0;
  bool started_ = false;
};

}  // namespace zerant::server_test
