// The sound list over the real SDL back end: SDL's disk driver stands in for
// a sound card, so the mixer runs on SDL's audio thread, behind its lock, and
// what the device was given can be read back from the file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "media/platform/sdl/sdl_platform.h"
#include "media/sound/dxsound.h"
#include "media/sound/wave_list.h"
#include "support/system.h"
#include "support/temp_folder.h"
#include "tests/media/sound/sound_test_support.h"

namespace zerant {
namespace {

std::vector<int16_t> ReadFrames(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

TEST(SdlSound, AnEffectReachesTheDeviceWholeAndPlayWithWaitReturnsWhenItEnds) {
  zerant::testing::TempFolder folder;
  const std::string output = folder.Path() + "device.raw";
  zerant::testing::ScopedEnvironmentVariable video("SDL_VIDEODRIVER", "dummy");
  zerant::testing::ScopedEnvironmentVariable audio("SDL_AUDIODRIVER", "disk");
  zerant::testing::ScopedEnvironmentVariable file("SDL_DISKAUDIOFILE", output);
  {
    SdlPlatform platform;
    TDXSound sound(platform);
    TDXWaveList list(sound);
    sound.Initialize();
    if (!sound.Initialized()) GTEST_SKIP() << "SDL has no disk audio driver here";

    // 2205 frames at 22050 Hz: a tenth of a second, left 1234 and right -1234.
    std::vector<int> samples;
    for (int i = 0; i < 2205; ++i) samples.insert(samples.end(), {1234, -1234});
    TWaveCollectionItem& gun = list.Items.Add();
    gun.Wave().LoadFromBytes(soundtest::Wave16(2, 22050, samples));
    gun.SetName("gun1.wav");
    list.Items.Restore();

    const auto start = std::chrono::steady_clock::now();
    gun.Play(true);
    EXPECT_FALSE(gun.Playing());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    const int expectedFrames = (2205 * sound.SampleRate() + 22049) / 22050;
    // The device writes a buffer after mixing it; give a loaded machine time.
    std::vector<int16_t> heard;
    size_t first = 0;
    size_t end = 0;
    for (int tries = 0; tries < 250; ++tries) {
      heard = ReadFrames(output);
      first = 0;
      while (first < heard.size() && heard[first] == 0) ++first;
      end = first + 2 * static_cast<size_t>(expectedFrames);
      if (first < heard.size() && end < heard.size()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    sound.Finalize();
    ASSERT_LT(first, heard.size()) << "the device got only silence";
    ASSERT_EQ(first % 2, 0u);
    ASSERT_LE(end, heard.size());
    for (size_t i = first; i < end; i += 2) {
      ASSERT_EQ(heard[i], 1234) << "frame " << (i - first) / 2;
      ASSERT_EQ(heard[i + 1], -1234) << "frame " << (i - first) / 2;
    }
    for (size_t i = end; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << i;
  }
}

}  // namespace
}  // namespace zerant
