/*
 * Plays sounds through the sound layer with the headless platform standing in as the device. The
 * clock test plays one wave twice with an overlap and reads the mix from the captured audio; the
 * second test checks that, with no device, setup, loading and playing all go quietly and no copies
 * are made.
 */
#include <gtest/gtest.h>

#include "media/platform/headless/headless_platform.h"
#include "media/sound/dxsound.h"
#include "media/sound/wave_list.h"
#include "tests/media/sound/sound_test_support.h"

namespace zerant {
namespace {

// The virtual device pulls 48 frames per millisecond of virtual clock.
TEST(HeadlessSound, TheVirtualDeviceHearsOverlappingCopiesInStepWithTheClock) {
  HeadlessPlatform platform;
  TDXSound sound(platform);
  TDXWaveList list(sound);
  sound.Initialize();
  ASSERT_TRUE(sound.Initialized());
  EXPECT_EQ(sound.SampleRate(), HeadlessPlatform::kAudioRate);

  TWaveCollectionItem& gun = list.Items.Add();
  gun.Wave().LoadFromBytes(soundtest::Wave16(1, 48000, std::vector<int>(96, 1000)));
  gun.SetName("gun1.wav");
  list.Items.Restore();

  // The wave is 96 frames of 1000. This play starts at frame 0, and the clock's 1 ms pulls 48
  // frames, so the second play starts at frame 48. The two overlap over frames 48..95, giving
  // 2000, and the second ends after frame 143.
  gun.Play(false);
  platform.AdvanceClock(1);
  gun.Play(false);
  platform.AdvanceClock(3);
  const std::vector<int16_t>& heard = platform.CapturedAudio();
  // 4 ms at 48 frames per ms is 192 frames, times two channels.
  ASSERT_EQ(heard.size(), 4u * 48 * 2);
  const auto at = [&heard](int frame) { return heard[2 * frame]; };
  EXPECT_EQ(at(0), 1000);
  EXPECT_EQ(at(47), 1000);
  EXPECT_EQ(at(48), 2000);  // the second copy joins the first
  EXPECT_EQ(at(95), 2000);
  EXPECT_EQ(at(96), 1000);  // the first has ended
  EXPECT_EQ(at(143), 1000);
  EXPECT_EQ(at(144), 0);
  EXPECT_EQ(gun.CopyCount(), 2);
  EXPECT_FALSE(gun.Playing());
}

TEST(HeadlessSound, WithoutADeviceNothingPlaysAndNothingFails) {
  HeadlessPlatform platform(/*audioDevice=*/false);
  TDXSound sound(platform);
  TDXWaveList list(sound);
  EXPECT_NO_THROW(sound.Initialize());
  EXPECT_FALSE(sound.Initialized());
  EXPECT_FALSE(platform.AudioOpen());
  TWaveCollectionItem& gun = list.Items.Add();
  gun.Wave().LoadFromBytes(soundtest::Wave16(1, 48000, {1, 2, 3}));
  gun.SetName("gun1.wav");
  EXPECT_NO_THROW(list.Items.Restore());
  EXPECT_NO_THROW(gun.Play(false));
  platform.AdvanceClock(10);
  EXPECT_EQ(gun.CopyCount(), 0);
  // This passes whether nothing was captured or only silence was.
  for (int16_t sample : platform.CapturedAudio()) EXPECT_EQ(sample, 0);
}

}  // namespace
}  // namespace zerant
