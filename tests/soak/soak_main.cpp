// zerant-soak: the game played for a long time by a seeded random player
// (see soak.h). A failure prints its seed and the command that replays it.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/soak/soak.h"

// Freed memory stays in the address sanitizer's quarantine (256 MB by
// default), which would read as growth; a small one keeps the measure honest.
extern "C" __attribute__((used)) const char* __asan_default_options() {
  return "quarantine_size_mb=8";
}

namespace {

constexpr const char* kUsage =
    "usage: zerant-soak --root DIR [--seed N] [--ticks N] [--warm-up N] [--memory-bound MB] "
    "[--trace]\n";

bool Number(const char* text, long long low, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && value >= low;
}

}  // namespace

int main(int argc, char** argv) {
  zerant::soak::TSoakOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long long value = 0;
    const bool hasValue = i + 1 < argc;
    if (arg == "--root" && hasValue) {
      options.Root = argv[++i];
    } else if (arg == "--seed" && hasValue && Number(argv[++i], 0, value)) {
      options.Seed = static_cast<uint64_t>(value);
    } else if (arg == "--ticks" && hasValue && Number(argv[++i], 1, value) &&
               value < 1'000'000'000) {
      options.Ticks = static_cast<int>(value);
    } else if (arg == "--warm-up" && hasValue && Number(argv[++i], 0, value) &&
               value < 1'000'000'000) {
      options.WarmUpTicks = static_cast<int>(value);
    } else if (arg == "--memory-bound" && hasValue && Number(argv[++i], 1, value) && value < 4096) {
      options.MemoryBoundMb = static_cast<int>(value);
    } else if (arg == "--trace") {
      options.Trace = true;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (options.Root.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  return zerant::soak::RunSoak(options);
}
