// A busy flight frame drawn by our renderer at 32, 24 and 16 bits and, at 32
// bits, by the two peers a game like ours would otherwise use: SDL2 and
// pixman, each at its fastest; and the full-screen subtractive pass that
// darkens the frames after a mission's end against a plain copy of a whole
// frame, the physical floor of a full-screen pass. FlightFrame/Rounds checks
// that every peer draws the same frame, then times all contenders in
// interleaved rounds; the program prints the ratios with their spread.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/flight_renderers.h"
#include "bench/frame_rounds.h"
#ifdef ZERANT_BENCH_PIXMAN
#include "bench/pixman_frame.h"
#endif

namespace zerant::bench {
namespace {

uint32_t FramePixel(const uint8_t* bits, int pitch, int x, int y) {
  uint32_t v;
  std::memcpy(&v, bits + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4, 4);
  return v & 0xFFFFFF;
}

// A peer as the check sees it: draws some parts of the frame, then shows its
// 32-bit target.
struct TPeer {
  std::string Name;
  std::function<void(unsigned parts)> Draw;
  std::function<const uint8_t*()> Bits;
  int Pitch;
};

struct TPartCheck {
  const char* Name;
  unsigned Part;
  bool Exact;  // plain and keyed copies: the same pixels; the rest: the same coverage
};

struct TCoverage {
  long Ours = 0, Theirs = 0, OnlyOne = 0, Different = 0;
};

// A pixel is covered when a channel is above one: the renderers round a
// scaled add differently, and a dim source pixel gives 1 on one side and 0
// on the other without being drawn in another place.
bool Covered(uint32_t pixel) {
  return (pixel & 0xFE0000) != 0 || (pixel & 0xFE00) != 0 || (pixel & 0xFE) != 0;
}

TCoverage Compare(const TDirectDrawSurface& ours, const TPeer& peer) {
  TCoverage c;
  const uint8_t* theirs = peer.Bits();
  for (int y = 0; y < kFrameH; ++y) {
    for (int x = 0; x < kFrameW; ++x) {
      const uint32_t a = FramePixel(ours.Bits(), ours.Pitch(), x, y);
      const uint32_t b = FramePixel(theirs, peer.Pitch, x, y);
      c.Ours += Covered(a);
      c.Theirs += Covered(b);
      c.OnlyOne += Covered(a) != Covered(b);
      c.Different += a != b;
    }
  }
  return c;
}

// Draws each part of the frame alone on both sides, then the whole frame.
// Copies must give the same pixels; sampled and blended parts the same
// number of covered pixels within 5 % (the renderers round turns and scales
// differently at the edges, and SDL and pixman round a scaled add
// differently); the whole frame must be covered the same within 1 %,
// counted both as the number of covered pixels and as the pixels covered on
// one side only. Returns an empty string when the frames agree.
std::string CheckSameFrame(TZerantFrame& zerant, const TPeer& peer, benchmark::State& state) {
  const TPartCheck parts[] = {
      {"stars", kStars, true},
      {"backdrop", kBackdrop, true},
      {"pickups", kPickups, false},
      {"objects", kObjects, false},
      {"missiles", kMissiles, false},
      {"smoke", kSmoke, false},
      {"explosions", kExplosions, false},
      {"panel", kPanel, true},
  };
  std::string problems;
  const auto problem = [&problems](const std::string& what) {
    problems += (problems.empty() ? "" : ", ") + what;
  };
  for (const TPartCheck& part : parts) {
    zerant.Draw(part.Part);
    peer.Draw(part.Part);
    const TCoverage c = Compare(zerant.Dest(), peer);
    state.counters[peer.Name + "_covered_" + part.Name] = static_cast<double>(c.Theirs);
    state.counters[peer.Name + "_one_side_" + part.Name] = static_cast<double>(c.OnlyOne);
    state.counters[std::string("covered_") + part.Name] = static_cast<double>(c.Ours);
    const bool ok =
        part.Exact ? c.Different == 0 : std::abs(c.Ours - c.Theirs) * 20 <= std::max(c.Ours, 1L);
    if (!ok || c.Ours == 0) {
      problem(std::string(part.Name) + " (" + std::to_string(c.Ours) + " covered, " +
              std::to_string(c.Theirs) + " by " + peer.Name + ", " + std::to_string(c.Different) +
              " different)");
    }
  }
  zerant.Draw();
  peer.Draw(kAllParts);
  const TCoverage whole = Compare(zerant.Dest(), peer);
  const double covered = static_cast<double>(std::max(whole.Ours, 1L));
  const double countOff =
      100.0 * static_cast<double>(std::abs(whole.Ours - whole.Theirs)) / covered;
  const double oneSide = 100.0 * static_cast<double>(whole.OnlyOne) / covered;
  state.counters[peer.Name + "_coverage_off_pct"] = countOff;
  state.counters[peer.Name + "_one_side_pct"] = oneSide;
  if (countOff > 1.0 || oneSide > 10.0) {
    problem("the whole frame's coverage (" + std::to_string(whole.Ours) + " pixels covered, " +
            std::to_string(whole.Theirs) + " by " + peer.Name + ", " +
            std::to_string(whole.OnlyOne) + " by one side only)");
  }
  return problems.empty() ? "" : peer.Name + " draws a different frame: " + problems;
}

void FlightFrameZerant(benchmark::State& state) {
  TZerantFrame frame(static_cast<int>(state.range(0)));
  for (auto _ : state) frame.Draw();
  benchmark::DoNotOptimize(frame.Dest().Bits());
}

void FlightFrameSdl2(benchmark::State& state) {
  TSdlFrame frame;
  if (!frame.Ready()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) frame.Draw();
}

#ifdef ZERANT_BENCH_PIXMAN
void FlightFramePixman(benchmark::State& state) {
  TPixmanFrame frame;
  for (auto _ : state) frame.Draw();
}
#endif

void FullScreenSubtractZerant(benchmark::State& state) {
  TZerantFrame frame;
  for (auto _ : state) frame.Subtract();
  benchmark::DoNotOptimize(frame.Dest().Bits());
}

// A frame to copy from, written all over: fresh zeroed pages are all one
// shared page until written, and copying from them would cost nothing.
void FillCopySource(TDirectDrawSurface& surface) {
  surface.Fill(surface.NativeFromRGB(10, 20, 30));
}

void FrameCopyMemcpy(benchmark::State& state) {
  TZerantFrame frame;
  TDirectDrawSurface& dest = frame.Dest();
  TDirectDrawSurface src(dest.Width(), dest.Height(), dest.Format());
  FillCopySource(src);
  const size_t bytes = static_cast<size_t>(dest.Pitch()) * dest.Height();
  for (auto _ : state) {
    std::memcpy(dest.Bits(), src.Bits(), bytes);
    benchmark::ClobberMemory();
  }
}

std::string Budget(bool met, const char* budget) {
  return std::string(budget) + (met ? ": met" : ": NOT met");
}

// Every contender in interleaved rounds, after the check that the peers draw
// our frame.
void FlightFrameRounds(benchmark::State& state) {
  TZerantFrame zerant32(32), zerant24(24), zerant16(16);
  TSdlFrame sdl;
  if (!sdl.Ready()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  // Our frame drawn once: the boxes its clear will write, which every peer
  // clears too (a part drawn alone lies within them).
  zerant32.Draw();
  const TClearPlan plan = ClearPlanOf(zerant32.Dest());
  double planArea = 0;
  for (const auto& box : plan.Boxes)
    planArea += double(box.Right - box.Left) * (box.Bottom - box.Top);
  state.counters["clear_boxes"] = static_cast<double>(plan.Boxes.size());
  state.counters["clear_pixels"] = static_cast<double>(plan.Pixels.size());
  state.counters["clear_area_pct"] = plan.Whole ? 100.0 : 100.0 * planArea / (kFrameW * kFrameH);
  const auto planFor = [&plan](unsigned parts) { return parts == kAllParts ? &plan : nullptr; };
  std::vector<TPeer> peers;
  peers.push_back({"SDL2", [&sdl, planFor](unsigned parts) { sdl.Draw(parts, planFor(parts)); },
                   [&sdl] { return static_cast<const uint8_t*>(sdl.Target()->pixels); },
                   sdl.Target()->pitch});
#ifdef ZERANT_BENCH_PIXMAN
  TPixmanFrame pixman;
  peers.push_back({"pixman",
                   [&pixman, planFor](unsigned parts) { pixman.Draw(parts, planFor(parts)); },
                   [&pixman] { return pixman.Bits(); }, pixman.Pitch()});
#endif
  for (const TPeer& peer : peers) {
    const std::string problems = CheckSameFrame(zerant32, peer, state);
    if (!problems.empty()) {
      state.SkipWithError(problems.c_str());
      return;
    }
  }

  // The memset and the memcpy write a frame of their own: writing through
  // the pixels of ours would make its next clear a whole one.
  TDirectDrawSurface dest(kFrameW, kFrameH, zerant32.Dest().Format());
  TDirectDrawSurface copySource(dest.Width(), dest.Height(), dest.Format());
  FillCopySource(copySource);
  const size_t bytes = static_cast<size_t>(dest.Pitch()) * dest.Height();
  TFrameRounds rounds;
  const int ours32 = rounds.Add("Zerant/32", [&] { zerant32.Draw(); });
  const int ours24 = rounds.Add("Zerant/24", [&] { zerant24.Draw(); });
  const int ours16 = rounds.Add("Zerant/16", [&] { zerant16.Draw(); });
  std::vector<int> peerIds;
  for (const TPeer& peer : peers) {
    peerIds.push_back(rounds.Add(peer.Name, [&peer] { peer.Draw(kAllParts); }));
  }
  const int clear = rounds.Add("memset", [&] {
    std::memset(dest.Bits(), 0, bytes);
    benchmark::ClobberMemory();
  });
  const int copy = rounds.Add("memcpy", [&] {
    std::memcpy(dest.Bits(), copySource.Bits(), bytes);
    benchmark::ClobberMemory();
  });
  const int subtract = rounds.Add("Subtract", [&] { zerant32.Subtract(); });
  const int roundCount = static_cast<int>(state.range(0));
  for (auto _ : state) rounds.Run(roundCount, 21);

  for (int id : {ours32, ours24, ours16, clear, copy, subtract}) {
    const TSpread t = rounds.Time(id);
    state.counters[rounds.Name(id) + "_us"] = t.Median;
    ReportFigure("FlightFrame " + rounds.Name(id) + " us", t.Median, t.Low, t.High,
                 "median of round medians [lowest .. highest]");
  }
  for (size_t i = 0; i < peers.size(); ++i) {
    const TSpread t = rounds.Time(peerIds[i]);
    state.counters[peers[i].Name + "_us"] = t.Median;
    ReportFigure("FlightFrame " + peers[i].Name + " us", t.Median, t.Low, t.High,
                 "median of round medians [lowest .. highest]");
    const TSpread lead = rounds.Ratio(peerIds[i], ours32);
    const double floor = peers[i].Name == "SDL2" ? 6.0 : 2.5;
    ReportRatio("FlightFrame " + peers[i].Name + "/Zerant at 32 bits", lead.Median, lead.Low,
                lead.High,
                Budget(lead.Median >= floor, peers[i].Name == "SDL2"
                                                 ? "times faster; budget at least 6"
                                                 : "times faster; budget at least 2.5"));
  }
  const TSpread overClear = rounds.Ratio(ours32, clear);
  ReportRatio("FlightFrame Zerant/32 / memset of the frame", overClear.Median, overClear.Low,
              overClear.High, Budget(overClear.Median <= 4.0, "budget at most 4"));
  const TSpread depth24 = rounds.Ratio(ours24, ours32);
  ReportRatio("FlightFrame Zerant/24 / Zerant/32", depth24.Median, depth24.Low, depth24.High,
              Budget(depth24.Median <= 1.3, "budget at most 1.3"));
  const TSpread depth16 = rounds.Ratio(ours16, ours32);
  ReportRatio("FlightFrame Zerant/16 / Zerant/32", depth16.Median, depth16.Low, depth16.High,
              Budget(depth16.Median <= 1.0, "budget at most 1"));
  const TSpread pass = rounds.Ratio(subtract, copy);
  ReportRatio("FullScreenSubtract/memcpy", pass.Median, pass.Low, pass.High,
              Budget(pass.Median <= 1.3, "budget at most 1.3"));
}

// Where each renderer's frame goes: every part drawn alone after the clear,
// less the clear alone, in interleaved rounds.
void FlightFrameParts(benchmark::State& state) {
  TZerantFrame zerant(32);
  TSdlFrame sdl;
  if (!sdl.Ready()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::vector<std::pair<std::string, std::function<void(unsigned)>>> renderers = {
      {"Zerant", [&zerant](unsigned parts) { zerant.Draw(parts); }},
      {"SDL2", [&sdl](unsigned parts) { sdl.Draw(parts); }}};
#ifdef ZERANT_BENCH_PIXMAN
  TPixmanFrame pixman;
  renderers.push_back({"pixman", [&pixman](unsigned parts) { pixman.Draw(parts); }});
#endif
  const std::pair<const char*, unsigned> parts[] = {
      {"clear", 0},          {"stars", kStars},           {"backdrop", kBackdrop},
      {"pickups", kPickups}, {"objects", kObjects},       {"missiles", kMissiles},
      {"smoke", kSmoke},     {"explosions", kExplosions}, {"panel", kPanel}};
  TFrameRounds rounds;
  std::vector<std::vector<int>> ids;
  for (auto& [name, draw] : renderers) {
    ids.emplace_back();
    for (const auto& [part, bits] : parts) {
      ids.back().push_back(rounds.Add(name + " " + part, [&draw, bits = bits] { draw(bits); }));
    }
  }
  for (auto _ : state) rounds.Run(5, 21);
  for (size_t r = 0; r < renderers.size(); ++r) {
    const double clear = rounds.Time(ids[r][0]).Median;
    for (size_t k = 0; k < ids[r].size(); ++k) {
      const double t = rounds.Time(ids[r][k]).Median - (k == 0 ? 0 : clear);
      state.counters[renderers[r].first + "_" + parts[k].first + "_us"] = t;
    }
  }
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("FlightFrame/Parts", FlightFrameParts)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FlightFrame/Zerant", FlightFrameZerant)
      ->Arg(32)
      ->Arg(24)
      ->Arg(16)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FlightFrame/SDL2", FlightFrameSdl2)->Unit(benchmark::kMicrosecond);
#ifdef ZERANT_BENCH_PIXMAN
  benchmark::RegisterBenchmark("FlightFrame/pixman", FlightFramePixman)
      ->Unit(benchmark::kMicrosecond);
#endif
  benchmark::RegisterBenchmark("FullScreenSubtract/Zerant", FullScreenSubtractZerant)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FrameCopy/memcpy", FrameCopyMemcpy)->Unit(benchmark::kMicrosecond);
  // The argument is the number of rounds.
  benchmark::RegisterBenchmark("FlightFrame/Rounds", FlightFrameRounds)
      ->Arg(10)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace zerant::bench
