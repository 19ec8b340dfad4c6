// Mixing cost of the sound list: 32 overlapping copies of a 22050 Hz mono
// effect, converted once to the device's 48000 Hz stereo, mixed the way the
// audio device asks for them (1024 frames at a time). One iteration produces
// one second of audio, so the time per iteration is the time per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "media/platform/headless/headless_platform.h"
#include "media/sound/dxsound.h"
#include "media/sound/mixer.h"
#include "media/sound/wave_list.h"

namespace zerant {
namespace {

std::vector<uint8_t> EffectFile(int frames) {
  std::vector<uint8_t> data;
  for (int i = 0; i < frames; ++i) {
    const int16_t sample = static_cast<int16_t>((i * 37) % 2000 - 1000);
    data.push_back(static_cast<uint8_t>(sample));
    data.push_back(static_cast<uint8_t>(sample >> 8));
  }
  auto le = [](std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  std::vector<uint8_t> file{'R', 'I', 'F', 'F'};
  le(file, static_cast<uint32_t>(36 + data.size()), 4);
  file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le(file, 16, 4);
  le(file, 1, 2);          // PCM
  le(file, 1, 2);          // mono
  le(file, 22050, 4);      // rate
  le(file, 22050 * 2, 4);  // bytes per second
  le(file, 2, 2);          // block align
  le(file, 16, 2);         // bits
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  le(file, static_cast<uint32_t>(data.size()), 4);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

void BM_Mix32CopiesOneSecond(benchmark::State& state) {
  constexpr int kCopies = 32;
  constexpr int kDeviceBlock = 1024;
  constexpr int kSecond = HeadlessPlatform::kAudioRate;
  HeadlessPlatform platform;
  TDXSound sound(platform);
  TDXWaveList list(sound);
  sound.Initialize();
  TWaveCollectionItem& effect = list.Items.Add();
  effect.Wave().LoadFromBytes(EffectFile(22050 * 3 / 2));  // 1.5 s, so all copies last the second
  effect.SetName("Explo1.wav");
  effect.SetVolume(static_cast<int>(state.range(0)));
  effect.Restore();
  TSoundMixer& mixer = sound.Mixer();
  std::vector<int16_t> out(2 * kDeviceBlock);

  for (auto _ : state) {
    state.PauseTiming();
    effect.SetLooped(false);  // stops every copy, so the plays below reuse them
    // Staggered starts, as a burst of explosions would give.
    for (int i = 0; i < kCopies; ++i) {
      effect.Play(false);
      mixer.Mix(out.data(), 64);
    }
    state.ResumeTiming();
    for (int done = 0; done < kSecond; done += kDeviceBlock) {
      mixer.Mix(out.data(), std::min(kDeviceBlock, kSecond - done));
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["copies playing"] = mixer.PlayingCount();
  state.SetLabel(state.range(0) == 0 ? "full volume" : "attenuated");
}
BENCHMARK(BM_Mix32CopiesOneSecond)->Arg(0)->Arg(-600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zerant
