/*
 * Tests that drive a TDXSound and its TDXWaveList over an AudioTestPlatform, where the test itself
 * pulls mixed frames and compares them with the expected sums. Each fixture test adds items with
 * loaded waves, calls Play and related setters, then pulls frames through the platform, which
 * hands the buffer to the source opened by Initialize. Before Initialize, or after Finalize, Pull
 * gives only zeros. The tests cover overlapping copies and their limit, looping, volume, pan and
 * frequency, case-insensitive lookup, format errors, reloading, device shutdown, lock balance, a
 * missing device, and rate conversion.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "media/errors.h"
#include "media/sound/dxsound.h"
#include "media/sound/wave_list.h"
#include "tests/media/sound/sound_test_support.h"

namespace zerant {
namespace {

using soundtest::AudioTestPlatform;
using soundtest::Wave16;

// A device at 48000 Hz and a list; waves at 48000 Hz reach the mixer unchanged,
// so the pulled frames can be compared with the samples exactly.
class SoundList : public testing::Test {
 protected:
  // The members are built in declaration order, so platform exists before sound and list take it.
  // Initialize opens the audio on the platform; until then Pull would return only zeros.
  SoundList() : sound(platform), list(sound) {
    sound.Initialize();
    // Records each started play by name; the tests count entries to see whether a Play really
    // started, including reused copies.
    list.Items.OnPlayStarted = [this](const std::string& name) { started.push_back(name); };
  }

  // A mono sound of the given samples, named and restored.
  TWaveCollectionItem& AddSound(const std::string& name, const std::vector<int>& samples) {
    TWaveCollectionItem& item = list.Items.Add();
    item.Wave().LoadFromBytes(Wave16(1, 48000, samples));
    item.SetName(name);
    // Restore builds the buffer from the loaded wave. The name is set first because a format
    // failure at this step reports the item's name.
    item.Restore();
    return item;
  }

  // Left channel of the next frames.
  std::vector<int> PullLeft(int frames) {
    // Pull returns interleaved stereo, two values per frame, so the left channel sits at the even
    // indices.
    const std::vector<int16_t> stereo = platform.Pull(frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) left.push_back(stereo[2 * i]);
    return left;
  }

  AudioTestPlatform platform;
  TDXSound sound;
  TDXWaveList list;
  std::vector<std::string> started;
};

TEST_F(SoundList, OnePlayMixesTheSoundOnceThenSilence) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {100, 200, 300});
  gun.Play(false);
  // Three samples, then zeros for the two frames past the end.
  EXPECT_EQ(PullLeft(5), (std::vector<int>{100, 200, 300, 0, 0}));
  EXPECT_EQ(started, (std::vector<std::string>{"gun1.wav"}));
}

TEST_F(SoundList, MonoSoundsPlayOnBothSides) {
  AddSound("gun1.wav", {1000, -1000}).Play(false);
  EXPECT_EQ(platform.Pull(2), (std::vector<int16_t>{1000, 1000, -1000, -1000}));
}

TEST_F(SoundList, PlayingUntilTheLastSampleIsMixed) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {1, 2, 3, 4});
  gun.Play(false);
  PullLeft(3);
  // One sample is still unmixed after three frames, so the item reports playing until the fourth
  // frame is pulled.
  EXPECT_TRUE(gun.Playing());
  PullLeft(1);
  EXPECT_FALSE(gun.Playing());
}

TEST_F(SoundList, OverlappingPlaysAreSummedOnTwoCopiesThenReused) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {10, 20, 30, 40});
  gun.Play(false);
  EXPECT_EQ(PullLeft(2), (std::vector<int>{10, 20}));
  gun.Play(false);  // the first copy still plays: a second one starts beside it
  EXPECT_EQ(gun.CopyCount(), 2);
  // Copy A resumes at 30 and 40 while copy B starts at 10 and 20, then B plays alone and silence
  // follows.
  EXPECT_EQ(PullLeft(5), (std::vector<int>{30 + 10, 40 + 20, 30, 40, 0}));

  gun.Play(false);
  gun.Play(false);
  EXPECT_EQ(gun.CopyCount(), 2);  // both had finished: reused, none added
  // Both reused copies restart together, so each sample is doubled: 10+10 up to 40+40.
  EXPECT_EQ(PullLeft(5), (std::vector<int>{20, 40, 60, 80, 0}));
  // One start for each of the four Play calls, whether it added a copy or reused one.
  EXPECT_EQ(started.size(), 4u);
}

TEST_F(SoundList, SumsSaturate) {
  TWaveCollectionItem& loud = AddSound("Explo1.wav", {30000, -30000});
  loud.Play(false);
  loud.Play(false);
  // 30000+30000 clips to 32767, and -60000 clips to -32768.
  EXPECT_EQ(PullLeft(2), (std::vector<int>{32767, -32768}));
}

TEST_F(SoundList, DifferentSoundsMixTogether) {
  TWaveCollectionItem& a = AddSound("point.wav", {1, 1, 1});
  TWaveCollectionItem& b = AddSound("Click.wav", {100, 100});
  a.Play(false);
  b.Play(false);
  // Each frame is the sum of both sounds: 1+100 twice, then the longer sound alone, then silence.
  EXPECT_EQ(PullLeft(4), (std::vector<int>{101, 101, 1, 0}));
}

TEST_F(SoundList, LimitOfOneRestartsTheCopy) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {1, 2, 3, 4, 5});
  gun.SetMaxPlayingCount(1);
  gun.Play(false);
  EXPECT_EQ(PullLeft(3), (std::vector<int>{1, 2, 3}));
  gun.Play(false);
  EXPECT_EQ(gun.CopyCount(), 1);
  // With one copy allowed, the second Play restarts that copy from frame 0 instead of adding one,
  // so the full 1 to 5 follows.
  EXPECT_EQ(PullLeft(6), (std::vector<int>{1, 2, 3, 4, 5, 0}));
}

TEST_F(SoundList, AtTheLimitTheOldestCopyRestarts) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {1, 2, 3, 4, 5, 6});
  gun.SetMaxPlayingCount(2);
  gun.Play(false);  // copy A
  PullLeft(1);
  gun.Play(false);  // copy B, one frame behind A
  PullLeft(1);
  gun.Play(false);  // the limit: A, the oldest, starts over and becomes the newest
  EXPECT_EQ(gun.CopyCount(), 2);
  // B is at frame 1, A at frame 0.
  EXPECT_EQ(PullLeft(2), (std::vector<int>{2 + 1, 3 + 2}));
  gun.Play(false);  // now B is the oldest: it restarts, A goes on at frame 2
  // Trace: A, two frames in, gives 3 and 4; the restarted B gives 1 and 2.
  EXPECT_EQ(PullLeft(2), (std::vector<int>{1 + 3, 2 + 4}));
}

TEST_F(SoundList, ChangingTheLimitFreesTheCopies) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {1, 2, 3});
  gun.Play(false);
  gun.Play(false);
  gun.SetMaxPlayingCount(-5);  // stored as 0, which it already was: nothing changes
  EXPECT_EQ(gun.MaxPlayingCount(), 0);
  EXPECT_EQ(gun.CopyCount(), 2);
  gun.SetMaxPlayingCount(3);
  // A new limit frees both playing copies.
  EXPECT_EQ(gun.CopyCount(), 0);
  EXPECT_EQ(PullLeft(1), (std::vector<int>{0}));  // freed copies no longer play
}

TEST_F(SoundList, LoopedSoundLoopsOnTheMainBuffer) {
  TWaveCollectionItem& hum = AddSound("hum.wav", {1, 2, 3});
  hum.SetLooped(true);
  hum.Play(false);
  // Eight frames wrap the three samples twice and a bit; the loop runs on the item itself, so no
  // copy exists.
  EXPECT_EQ(PullLeft(8), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
  EXPECT_TRUE(hum.Playing());
  EXPECT_EQ(hum.CopyCount(), 0);
  hum.Play(false);  // starts over from the beginning
  EXPECT_EQ(PullLeft(2), (std::vector<int>{1, 2}));
  hum.SetLooped(false);  // stops it
  EXPECT_FALSE(hum.Playing());
  EXPECT_EQ(PullLeft(2), (std::vector<int>{0, 0}));
}

TEST_F(SoundList, VolumeAndPanAttenuateInHundredthsOfADecibel) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {20000});
  // -602 hundredths of a decibel is about a factor of 0.5, so 20000 becomes about 10000; the
  // tolerance allows for rounding.
  gun.SetVolume(-602);  // about half
  gun.Play(false);
  std::vector<int16_t> frame = platform.Pull(1);
  EXPECT_NEAR(frame[0], 10000, 20);
  EXPECT_NEAR(frame[1], 10000, 20);

  gun.SetVolume(0);
  gun.SetPan(10000);  // full right: the left side is silent
  gun.Play(false);
  EXPECT_EQ(platform.Pull(1), (std::vector<int16_t>{0, 20000}));

  gun.SetPan(-2000);  // the right side drops 20 dB
  gun.Play(false);
  // A 20 dB drop is a factor of ten, so the right side gives 2000.
  EXPECT_EQ(platform.Pull(1), (std::vector<int16_t>{20000, 2000}));

  gun.SetVolume(-20000);
  gun.SetPan(0);
  // The volume is clamped to -10000 at the low end.
  EXPECT_EQ(gun.Volume(), -10000);
  gun.Play(false);
  EXPECT_EQ(platform.Pull(1), (std::vector<int16_t>{0, 0}));
}

TEST_F(SoundList, FrequencyChangesTheLengthOnTheDevice) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {100, 100, 100, 100});
  // Half the device rate stretches four samples to eight frames, so the item is still playing
  // after seven frames and stops at the eighth.
  gun.SetFrequency(24000);
  gun.Play(false);
  PullLeft(7);
  EXPECT_TRUE(gun.Playing());
  PullLeft(1);
  EXPECT_FALSE(gun.Playing());
}

TEST_F(SoundList, FindIgnoresLetterCase) {
  TWaveCollectionItem& a = AddSound("Explo1.wav", {1});
  AddSound("gun1.wav", {1});
  EXPECT_EQ(&list.Items.Find("EXPLO1.WAV"), &a);
  EXPECT_EQ(&list.Items.Find("explo1.wav"), &a);
  try {
    list.Items.Find("Click.wav");
    ADD_FAILURE();
  } catch (const EWaveCollectionError& error) {
    // The message quotes the name exactly as it was asked for.
    EXPECT_EQ(error.Message(), "Wave 'Click.wav' not found");
  }
}

TEST_F(SoundList, TheLastNamedOfEqualNamesIsFoundAndRenamingRechains) {
  TWaveCollectionItem& first = AddSound("gun1.wav", {1});
  TWaveCollectionItem& second = AddSound("GUN1.wav", {1});
  // Of two names equal without regard to case, the one added last is found.
  EXPECT_EQ(&list.Items.Find("gun1.wav"), &second);
  second.SetName("other.wav");
  EXPECT_EQ(&list.Items.Find("gun1.wav"), &first);
  EXPECT_EQ(&list.Items.Find("OTHER.WAV"), &second);
  // Renaming changes only the lookup; the item keeps its index.
  EXPECT_EQ(&list.Items[1], &second);
}

TEST_F(SoundList, UnsupportedFormatFailsWhenItsBufferIsMade) {
  TWaveCollectionItem& item = list.Items.Add();
  soundtest::Bytes file =
      soundtest::Riff({soundtest::Chunk("fmt ", soundtest::FormatBlock(3, 1, 44100, 32)),
                       soundtest::Chunk("data", {0, 0, 0, 0})});
  item.Wave().LoadFromBytes(file);
  item.SetName("Explo1.wav");
  try {
    // Tag 3 at 32 bits is float data, which fails when the list makes the buffers; the message
    // names the item.
    list.Items.Restore();
    ADD_FAILURE();
  } catch (const EDirectSoundBufferError& error) {
    EXPECT_EQ(error.Message(),
              "Sound Buffer cannot be made (Explo1.wav: 32-bit float is not supported)");
  }
  item.Play(false);  // no buffer: nothing plays, nothing breaks
  EXPECT_TRUE(started.empty());
}

TEST_F(SoundList, AnItemWithoutDataOrRestoreDoesNotPlay) {
  TWaveCollectionItem& empty = list.Items.Add();
  empty.SetName("empty.wav");
  empty.Restore();
  // Restore without loaded data leaves nothing to play, so no copy and no start follow.
  empty.Play(false);
  EXPECT_EQ(empty.CopyCount(), 0);
  EXPECT_TRUE(started.empty());
}

TEST_F(SoundList, RestoreReloadsTheFramesOfPlayingCopies) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {1, 2, 3, 4});
  gun.Play(false);
  PullLeft(1);
  gun.Wave().LoadFromBytes(Wave16(1, 48000, {10, 20, 30, 40}));
  list.Items.Restore();
  EXPECT_EQ(gun.CopyCount(), 1);
  // The playing copy keeps its position, frame 1, and reads the reloaded samples: 20, 30, 40, then
  // silence.
  EXPECT_EQ(PullLeft(4), (std::vector<int>{20, 30, 40, 0}));
}

TEST_F(SoundList, FinalizingTheDeviceSilencesAndFreesEverything) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {1, 2, 3});
  gun.Play(false);
  sound.Finalize();
  EXPECT_FALSE(platform.AudioOpen());
  EXPECT_FALSE(gun.Initialized());
  EXPECT_EQ(gun.CopyCount(), 0);
  gun.Play(false);
  // Play after Finalize starts nothing, so only the first start is recorded.
  EXPECT_EQ(started.size(), 1u);
  // Initialized again, the items get their buffers back.
  sound.Initialize();
  EXPECT_TRUE(gun.Initialized());
  gun.Play(false);
  EXPECT_EQ(PullLeft(3), (std::vector<int>{1, 2, 3}));
}

TEST_F(SoundList, EveryBufferChangeIsMadeUnderTheAudioLock) {
  TWaveCollectionItem& gun = AddSound("gun1.wav", {1, 2, 3});
  gun.Play(false);
  gun.Play(false);
  // Zero means every LockAudio call was matched by an UnlockAudio call.
  EXPECT_EQ(platform.lockDepth, 0);
}

TEST(SoundWithoutDevice, PlayDoesNothingAndNoErrorAppears) {
  // Without a device OpenAudio refuses, and Initialize must take that quietly.
  AudioTestPlatform platform(48000, /*hasDevice=*/false);
  TDXSound sound(platform);
  TDXWaveList list(sound);
  EXPECT_NO_THROW(sound.Initialize());
  EXPECT_FALSE(sound.Initialized());
  int started = 0;
  list.Items.OnPlayStarted = [&started](const std::string&) { ++started; };
  TWaveCollectionItem& gun = list.Items.Add();
  gun.Wave().LoadFromBytes(Wave16(1, 48000, {1, 2, 3}));
  gun.SetName("gun1.wav");
  EXPECT_NO_THROW(list.Items.Restore());
  EXPECT_NO_THROW(gun.Play(false));
  EXPECT_NO_THROW(gun.Play(true));  // would wait for a copy; there is none
  EXPECT_FALSE(gun.Initialized());
  EXPECT_EQ(gun.CopyCount(), 0);
  EXPECT_EQ(started, 0);
}

TEST(SoundDevice, ConvertsEveryWaveToTheDeviceRateOnce) {
  AudioTestPlatform platform(44100);
  TDXSound sound(platform);
  TDXWaveList list(sound);
  sound.Initialize();
  EXPECT_EQ(sound.SampleRate(), 44100);
  TWaveCollectionItem& click = list.Items.Add();
  click.Wave().LoadFromBytes(Wave16(1, 22050, std::vector<int>(100, 1000)));
  click.Restore();
  click.Play(false);
  // 201 frames reach just past the converted length, so the first silent frame can be checked.
  const std::vector<int16_t> out = platform.Pull(201);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[2 * 199], 1000);
  EXPECT_EQ(out[2 * 200], 0);  // 100 frames at 22050 Hz are 200 at 44100 Hz
}

}  // namespace
}  // namespace zerant
