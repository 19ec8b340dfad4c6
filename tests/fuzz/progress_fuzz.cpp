// The progress files' reader on any bytes: it takes a whole progress file or
// refuses it in words and leaves what it was given alone, never anything
// between. What it takes, written again, reads back the same. An input that
// is not a progress file's header is taken as a body and given a header
// with the right length and CRC-32, so mutated bodies reach the body's
// reader instead of failing the check.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/files/crc32.h"
#include "campaign/progress_file.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "progress: %s\n", what);
  std::abort();
}

std::string WithHeader(std::string_view body) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(zerant::Crc32(body)));
  return std::string(zerant::kProgressFileMark) + "\nformat 1\nlength " +
         std::to_string(body.size()) + "\ncrc32 " + crc + "\n\n" + std::string(body);
}

// The settings are applied key by key, so their order is no part of what a
// file holds (the writer puts each section's keys together).
std::vector<zerant::TSettingValue> Sorted(std::vector<zerant::TSettingValue> settings) {
  std::sort(settings.begin(), settings.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Section, a.Key, a.Value) < std::tie(b.Section, b.Key, b.Value);
  });
  return settings;
}

bool Same(const zerant::TProgressContents& a, const zerant::TProgressContents& b) {
  return a.Progress == b.Progress && Sorted(a.Settings) == Sorted(b.Settings) && a.Bests == b.Bests;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string file =
      input.starts_with(zerant::kProgressFileMark) ? std::string(input) : WithHeader(input);
  const std::string_view bytes = file;
  zerant::TProgressContents contents;
  contents.Progress = 7;  // a mark: a refusal must leave it
  std::string reason;
  if (!zerant::DecodeProgressFile(bytes, contents, reason)) {
    if (reason.empty()) Fail("refused without a reason");
    if (contents.Progress != 7 || !contents.Settings.empty() || !contents.Bests.empty()) {
      Fail("a refused file changed what it was given");
    }
    return 0;
  }
  const std::string written = zerant::EncodeProgressFile(contents);
  zerant::TProgressContents again;
  if (!zerant::DecodeProgressFile(written, again, reason)) Fail("its own file is refused");
  if (!Same(again, contents)) Fail("written again, it reads otherwise");
  if (zerant::EncodeProgressFile(again) != written) Fail("written twice, the files differ");
  return 0;
}
