// zerant-server-load: the leaderboard server under load on loopback. The
// server runs in this process on 127.0.0.1 (a free port) over a SQLite file
// in a temporary folder, with no submission limit; 50 clients of their own
// send 1,000 submissions (the corpus's won flights under many names) and
// 10,000 list reads, and the latencies are printed with their 50th and 99th
// percentiles. Then the cost of flying again: the corpus's flights, each
// verified alone, in milliseconds per minute of flight. Figures only: no
// time is a test. Usage: zerant-server-load [CLIENTS] [SUBMISSIONS] [READS]
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/data_sets.h"
#include "server/http_server.h"
#include "server/leaderboard.h"
#include "server/store.h"
#include "world/flight_recording.h"

namespace {

using Clock = std::chrono::steady_clock;
using zerant::server::TVerdictKind;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Sorts the caller's vector in place and picks index floor(p × size), clamped to the last element:
// for 200 values, p 0.99 gives index 198; for 3 values, p 0.5 gives index 1, the middle one. An
// empty vector gives 0.
double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
  return values[index];
}

// Takes the latencies by value, so the sorting in Percentile leaves the caller's vector as it was.
// The rate is requests over the phase's wall seconds.
void Report(const char* what, std::vector<double> ms, int failed, double seconds) {
  std::printf("%-12s %6zu requests, %3d failed, %7.1f per second, p50 %7.2f ms, p99 %7.2f ms\n",
              what, ms.size(), failed, ms.size() / seconds, Percentile(ms, 0.5),
              Percentile(ms, 0.99));
}

// A missing argument gives the fallback; a non-numeric or non-positive one gives 1, since atoi
// returns 0 for text that is not a number.
int Argument(int argc, char** argv, int index, int fallback) {
  return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int clients = Argument(argc, argv, 1, 50);
  const int submissions = Argument(argc, argv, 2, 1000);
  const int reads = Argument(argc, argv, 3, 10000);

  zerant::server::TDataSets sets;
  sets.Add(ZERANT_BENCH_DATA);
  std::vector<std::string> won;
  std::vector<std::pair<std::string, std::string>> corpus;  // name, bytes
  // Every .zrec is kept for the replay timing at the end, won or not; only the flights verified as
  // Won are sent to the server.
  for (const auto& entry : std::filesystem::directory_iterator(ZERANT_BENCH_RECORDINGS)) {
    if (entry.path().extension() != ".zrec") continue;
    corpus.emplace_back(entry.path().filename().string(), ReadBytes(entry.path().string()));
    if (sets.Verify(corpus.back().second).Kind == TVerdictKind::Won) {
      won.push_back(corpus.back().second);
    }
  }
  if (won.empty()) {
    std::fprintf(stderr, "zerant-server-load: no won flight in %s\n", ZERANT_BENCH_RECORDINGS);
    return 1;
  }

  // mkdtemp rewrites the X's in place, so the array then names the created folder.
  char folder[] = "/tmp/zerant-server-load-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  int status = 0;
  {
    auto store = zerant::server::OpenStore(std::string("sqlite:") + folder + "/board.sqlite");
    zerant::server::TLeaderboard board(sets, *store, 0);
    std::ostringstream log;
    zerant::server::THttpServer server(board, log);
    // Port 0 lets the system choose a free port; Bind returns it for the clients.
    const int port = server.Bind("127.0.0.1", 0);
    std::thread serving([&] { server.Run(); });

    // The shared counters hand out request indexes, so each index below the total is taken by
    // exactly one client thread.
    std::atomic<int> nextSubmission = 0, nextRead = 0, failedSubmissions = 0, failedReads = 0;
    // One latency vector per client, so threads never push to a shared vector; they are merged
    // after the joins.
    std::vector<std::vector<double>> submitMs(clients), readMs(clients);
    const std::string mission = sets.Missions().front().Id;
    // Starts one thread per client with its index, joins them all, and returns the phase's wall
    // seconds.
    auto run = [&](auto body) {
      std::vector<std::thread> threads;
      const auto start = Clock::now();
      for (int c = 0; c < clients; ++c) threads.emplace_back(body, c);
      for (std::thread& t : threads) t.join();
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const double submitSeconds = run([&](int c) {
      httplib::Client client("127.0.0.1", port);
      for (int i; (i = nextSubmission++) < submissions;) {
        // Submissions cycle over 400 names and over the won flights: i = 401 posts as player1,
        // with flight 401 mod the number of won flights.
        const std::string path = "/api/v1/records?name=player" + std::to_string(i % 400);
        const auto start = Clock::now();
        const auto result =
            client.Post(path.c_str(), won[i % won.size()], "application/octet-stream");
        submitMs[c].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Both 201 and 200 count as success. Only the first failure is printed, since only it sees
        // the counter at 0.
        if (!result || (result->status != 201 && result->status != 200)) {
          if (failedSubmissions++ == 0) {
            std::fprintf(stderr, "a submission failed: %s\n",
                         result ? (std::to_string(result->status) + " " + result->body).c_str()
                                : httplib::to_string(result.error()).c_str());
          }
        }
      }
    });
    const double readSeconds = run([&](int c) {
      httplib::Client client("127.0.0.1", port);
      for (int i; (i = nextRead++) < reads;) {
        // Every tenth read lists the missions, and the rest read the first mission's top 10: of
        // 10,000 reads, 1,000 and 9,000.
        const std::string path = i % 10 == 0 ? std::string("/api/v1/missions")
                                             : "/api/v1/missions/" + mission + "/records?limit=10";
        const auto start = Clock::now();
        const auto result = client.Get(path.c_str());
        readMs[c].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->status != 200) ++failedReads;
      }
    });
    // Stop comes before the join, so Run returns before the server is destroyed at the end of the
    // scope.
    server.Stop();
    serving.join();

    std::vector<double> allSubmits, allReads;
    for (auto& v : submitMs) allSubmits.insert(allSubmits.end(), v.begin(), v.end());
    for (auto& v : readMs) allReads.insert(allReads.end(), v.begin(), v.end());
    std::printf("%d clients on 127.0.0.1, SQLite store\n", clients);
    Report("submissions", allSubmits, failedSubmissions, submitSeconds);
    Report("list reads", allReads, failedReads, readSeconds);
    // Any failed request makes the exit status 1.
    status = failedSubmissions + failedReads ? 1 : 0;
  }
  std::filesystem::remove_all(folder);

  std::printf("\nflying again, alone (ms per minute of flight):\n");
  for (const auto& [name, bytes] : corpus) {
    const zerant::TFlightRecording recording = zerant::DecodeRecording(bytes);
    constexpr int kRounds = 5;
    const auto start = Clock::now();
    zerant::server::TVerdict verdict;
    // Five verifications are averaged; the verdict printed is the last one's.
    for (int i = 0; i < kRounds; ++i) verdict = sets.Verify(bytes);
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
    // At 40 ticks a second; a flight of zero ticks prints 0 ms/min instead of dividing by zero.
    const double minutes = recording.Ticks() / (40.0 * 60.0);
    std::printf("  %-42s %6.2f min  %7.2f ms  %7.2f ms/min  %s\n", name.c_str(), minutes, ms,
                minutes > 0 ? ms / minutes : 0.0,
                verdict.Kind == TVerdictKind::Won ? "won" : verdict.Reason.c_str());
  }
  return status;
}
