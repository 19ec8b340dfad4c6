// zerant-server: the leaderboard that flies every submitted recording again.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_search.h"
#include "base/os/system.h"
#include "server/data_sets.h"
#include "server/http_server.h"
#include "server/leaderboard.h"
#include "server/store.h"

namespace {

constexpr const char* kUsage =
    "usage: zerant-server [--listen HOST:PORT] [--data DIR]... [--store LOCATION]\n"
    "                     [--submissions-per-minute N] [--site DIR]\n"
    "\n"
    "The leaderboard of Zerant: it takes flight recordings, flies each again\n"
    "to its end and keeps the won ones, fastest first.\n"
    "\n"
    "  --listen HOST:PORT   where to take requests (default 127.0.0.1:8080)\n"
    "  --data DIR           a data folder (DATA/) whose missions it knows, besides\n"
    "                       the data set shipped with it; may be given again\n"
    "  --store LOCATION     sqlite:FILE (default sqlite:zerant-server.sqlite)\n"
    "                       or a postgresql://USER@HOST/DATABASE connection string\n"
    "  --submissions-per-minute N\n"
    "                       submissions one address may make a minute (default 10;\n"
    "                       0: no limit)\n"
    "  --site DIR           also serve the browser build's site from DIR, so the\n"
    "                       game in the page sends its flights to this server\n"
    "  --help, --version\n";

// The folder part of a path, keeping its trailing slash so a name can be appended directly:
// "/usr/bin/zerant-server" gives "/usr/bin/", and a bare "zerant-server" gives "./".
std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// The data set beside the program (the build folder's DATA/), or the one
// installed with it.
std::string ShippedData(const char* argv0) {
  // ProgramPath may come back empty; argv[0] is then used instead, which is relative when the
  // program was started through a relative path.
  std::string program = zerant::os::ProgramPath();
  if (program.empty()) program = argv0;
  const std::string folder = Folder(program);
  // For "/usr/bin/" the candidates are "/usr/bin/DATA/" and then "/usr/bin/../share/zerant/DATA/";
  // the first that exists wins. If neither exists, the result is "", which main takes as no
  // shipped data set.
  for (const std::string& candidate : {folder + "DATA/", folder + "../share/zerant/DATA/"}) {
    if (zerant::FolderExists(candidate)) return candidate;
  }
  return "";
}

// Only ASCII digits pass, with no sign or spaces. At most nine digits keep parsed below 10^9,
// inside int, before the range check. On failure value is left untouched.
bool WholeNumber(const std::string& text, int low, int high, int& value) {
  if (text.empty() || text.size() > 9) return false;
  int parsed = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    parsed = parsed * 10 + (c - '0');
  }
  if (parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string listen = "127.0.0.1:8080";
  std::string store = "sqlite:zerant-server.sqlite";
  std::vector<std::string> dataFolders;
  int perMinute = 10;
  std::string site;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last on the line fails hasValue, so it falls through
    // to the unknown-or-incomplete error below, with exit status 2.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "zerant-server " << ZERANT_SERVER_VERSION << '\n';
      return 0;
    } else if (arg == "--listen" && hasValue) {
      listen = argv[++i];
    } else if (arg == "--data" && hasValue) {
      dataFolders.push_back(argv[++i]);
    } else if (arg == "--store" && hasValue) {
      store = argv[++i];
    } else if (arg == "--site" && hasValue) {
      site = argv[++i];
      if (!zerant::FolderExists(site + "/") || !zerant::FileExists(site + "/index.html")) {
        std::cerr << "zerant-server: --site " << site
                  << " is no site folder (it holds no index.html); build one with "
                     "tools/web/build.sh\n";
        return 2;
      }
    } else if (arg == "--submissions-per-minute" && hasValue) {
      if (!WholeNumber(argv[++i], 0, 1000000, perMinute)) {
        std::cerr << "zerant-server: --submissions-per-minute takes a whole number\n";
        return 2;
      }
    } else {
      std::cerr << "zerant-server: unknown or incomplete option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  // rfind takes the last colon, so the colons of an IPv6 address stay in the host: "[::1]:8080"
  // gives host "[::1]" and port 8080.
  const size_t colon = listen.rfind(':');
  int port = 0;
  if (colon == std::string::npos || !WholeNumber(listen.substr(colon + 1), 0, 65535, port)) {
    std::cerr << "zerant-server: --listen takes HOST:PORT (e.g. 127.0.0.1:8080)\n";
    return 2;
  }
  std::string host = listen.substr(0, colon);
  // Strips the brackets, so "[::1]" becomes "::1" for Bind; a host of just "[]" (size 2) is left
  // as it is.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }

  // The shipped set is added first, then the --data folders in the order given. An exception from
  // Add for any folder ends the program with status 1.
  zerant::server::TDataSets dataSets;
  try {
    const std::string shipped = ShippedData(argv[0]);
    if (!shipped.empty()) dataSets.Add(shipped);
    for (const std::string& folder : dataFolders) dataSets.Add(folder);
  } catch (const std::exception& error) {
    std::cerr << "zerant-server: " << error.what() << '\n';
    return 1;
  }
  if (dataSets.Missions().empty()) {
    std::cerr << "zerant-server: no data set found beside the program: give one with --data DIR\n";
    return 1;
  }

  std::unique_ptr<zerant::server::TStore> opened;
  try {
    opened = zerant::server::OpenStore(store);
  } catch (const std::exception& error) {
    std::cerr << "zerant-server: " << error.what() << '\n';
    return 1;
  }

  // SIGTERM and SIGINT are taken by one thread of their own; the serving
  // threads never see them.
  sigset_t stopSignals;
  // Threads created after this inherit the blocked mask, so a stop signal stays pending until the
  // sigwait below takes it, instead of interrupting whichever thread it lands on.
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // board and server refer to dataSets and the opened store. Those are declared earlier, so they
  // are destroyed after board and server.
  zerant::server::TLeaderboard board(dataSets, *opened, perMinute);
  zerant::server::THttpServer server(board, std::cout);
  if (!site.empty()) server.ServeSite(site);
  const int bound = server.Bind(host, port);
  if (bound < 0) {
    std::cerr << "zerant-server: cannot listen on " << listen << '\n';
    return 1;
  }
  std::cout << "zerant-server " << ZERANT_SERVER_VERSION << ": " << dataSets.Missions().size()
            << " missions, store " << (store.starts_with("sqlite:") ? store : "postgresql")
            << (site.empty() ? "" : ", the site " + site) << ", listening on " << host << ':'
            << bound << std::endl;

  std::atomic<bool> stopping = false;
  // Blocks in sigwait until SIGTERM or SIGINT is pending. stopping is set before Stop, so once Run
  // returns, main can tell that a stop was asked for.
  std::thread signals([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    stopping = true;
    std::cout << "zerant-server: stopping (" << (signal == SIGTERM ? "SIGTERM" : "SIGINT")
              << "), finishing the requests in flight" << std::endl;
    server.Stop();
  });
  const bool served = server.Run();
  // SIGTERM is blocked here, so sending it does not end the process: it only becomes pending,
  // which lets the sigwait in the signal thread return so the thread can be joined.
  if (!stopping) {
    // Serving ended on its own: wake the signal thread so it ends too.
    kill(getpid(), SIGTERM);
  }
  signals.join();
  std::cout << "zerant-server: stopped" << std::endl;
  return served || stopping ? 0 : 1;
}
