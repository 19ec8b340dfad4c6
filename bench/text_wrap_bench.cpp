// The text box wrapping what a data file may hold: an ordinary description,
// 100,000 characters without a space, and a binary file read as text. Each
// must stay well under a second (the box wraps again when its text changes).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "content/about_box.h"

namespace zerant {
namespace {

std::vector<std::string> Ordinary() {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) {
    lines.push_back(
        "The pilot flies through a field of meteorites, collects coins and keeps "
        "an eye on energy and damage before the fuel runs out.");
  }
  return lines;
}

std::vector<std::string> Unbroken() {
  return {std::string(100000, 'W')};
}

std::vector<std::string> Binary() {
  std::mt19937 random(1212);
  std::string bytes(32768, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  std::vector<std::string> lines(1);
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

void WrapInDescriptionBox(benchmark::State& state, std::vector<std::string> (*text)()) {
  const std::vector<std::string> lines = text();
  TAboutBox box;
  box.SetBounds(295, 360, 318, 73);
  for (auto _ : state) {
    box.Lines.clear();
    benchmark::DoNotOptimize(box.RowCount());  // a change of text: wrapped afresh
    box.Lines = lines;
    benchmark::DoNotOptimize(box.RowCount());
  }
}
BENCHMARK_CAPTURE(WrapInDescriptionBox, Ordinary, Ordinary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WrapInDescriptionBox, Unbroken100k, Unbroken)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WrapInDescriptionBox, Binary32k, Binary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zerant
