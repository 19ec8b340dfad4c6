// The pictures' memory as the game really holds it: the peak resident size
// of a start with two large pictures, above that of a start with none, is
// what the budget counted for them, and a data set past the budget is
// refused at load, naming the picture.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "media/decode/jpeg_writer.h"
#include "media/decode/picture_budget.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

constexpr int kWide = 4096;
constexpr int kHigh = 4000;  // two such pictures and the flames fit the budget

// The smallest data set the game starts with, plus the pictures named.
void WriteDataSet(const testing::TempFolder& folder, int largePictures) {
  const std::vector<uint32_t> flames(396 * 190, 0x202020);
  folder.MakeFolder("DATA");
  WriteJpeg(folder.Path() + "DATA/Ohen.jpg", 396, 190, flames);
  folder.MakeFolder("DATA/Campaign");
  folder.Write("english/Country.spe", "[ALLTEXTS]\r\n1=T1\r\n");
  // At 32 bits a surface takes the four bytes a pixel the budget counts.
  folder.Write("Options.ini", "[OSTATNI]\r\ncountry=english\r\n[GRAFIKA]\r\nhloubka=32\r\n");
  std::vector<uint32_t> pixels(size_t{kWide} * kHigh);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u);
  for (int n = 0; n < largePictures; ++n) {
    WriteJpeg(folder.Path() + "DATA/Large" + std::to_string(n) + ".jpg", kWide, kHigh, pixels, 50);
  }
}

struct TRun {
  int64_t PeakBytes = 0;
  int ExitStatus = -1;
  std::string Errors;
};

// The headless game started on the data set and closed at once (an empty
// script); its peak resident size as the system counted it.
TRun StartAndClose(const std::string& root) {
  TRun run;
  const std::string errors = root + "errors.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int empty = ::open("/dev/null", O_RDONLY);
    const int log = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(empty, 0);
    ::dup2(log, 1);
    ::dup2(log, 2);
    const std::string program = std::string(ZERANT_BUILD_DIR) + "/zerant-replay";
    ::execl(program.c_str(), program.c_str(), "--root", root.c_str(), "-", nullptr);
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.PeakBytes = int64_t{usage.ru_maxrss} * 1024;
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  FILE* file = std::fopen(errors.c_str(), "r");
  if (file) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) run.Errors.append(buffer, n);
    std::fclose(file);
  }
  return run;
}

TEST(PictureMemory, ThePeakGrowsByWhatTheBudgetCounts) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's shadow and quarantine are no part of the game's memory";
#endif
  testing::TempFolder without;
  WriteDataSet(without, 0);
  testing::TempFolder with;
  WriteDataSet(with, 2);
  const TRun small = StartAndClose(without.Path());
  const TRun large = StartAndClose(with.Path());
  ASSERT_GT(small.PeakBytes, 0) << small.Errors;
  ASSERT_GT(large.PeakBytes, 0) << large.Errors;
  EXPECT_EQ(large.Errors.find("does not fit"), std::string::npos) << large.Errors;

  int64_t counted = TPictureBudget::DecodeRoomOf(kWide, kHigh);
  for (int n = 0; n < 2; ++n) {
    const auto bytes =
        std::filesystem::file_size(with.Path() + "DATA/Large" + std::to_string(n) + ".jpg");
    counted += TPictureBudget::BytesOf(kWide, kHigh, {false, static_cast<int64_t>(bytes)});
  }
  const int64_t measured = large.PeakBytes - small.PeakBytes;
  std::printf("pictures: measured %lld MB, counted %lld MB\n",
              static_cast<long long>(measured >> 20), static_cast<long long>(counted >> 20));
  EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(counted), 0.1 * counted)
      << "measured " << measured / (1024 * 1024) << " MB, counted " << counted / (1024 * 1024)
      << " MB";
}

TEST(PictureMemory, ADataSetPastTheBudgetIsRefusedAtLoad) {
  testing::TempFolder folder;
  WriteDataSet(folder, 3);
  const TRun run = StartAndClose(folder.Path());
  EXPECT_NE(run.Errors.find("Large2.jpg does not fit in the memory for pictures"),
            std::string::npos)
      << run.Errors;
#ifndef __SANITIZE_ADDRESS__
  // Refused from the header: the third picture never costs its memory.
  EXPECT_LT(run.PeakBytes, int64_t{400} * 1024 * 1024);
#endif
}

}  // namespace
}  // namespace zerant
