// The memory platform's own contract, which tests and zerant-replay build on:
// the audio device plays in step with the virtual clock, events come back in
// order and move the keyboard, the foreground and the cursor.
#include "media/platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace zerant {
namespace {

// Writes a running frame number into both channels.
class CountingSource : public AudioSource {
 public:
  void Mix(int16_t* frames, int frameCount) override {
    for (int i = 0; i < frameCount; ++i) {
      frames[2 * i] = static_cast<int16_t>(next);
      frames[2 * i + 1] = static_cast<int16_t>(-next);
      ++next;
    }
  }
  int next = 0;
};

TEST(HeadlessAudioTest, ClockPullsExactlyTheFramesOfTheTimePassed) {
  HeadlessPlatform platform;
  CountingSource source;
  int rate = 0;
  ASSERT_TRUE(platform.OpenAudio(&source, rate));
  EXPECT_EQ(rate, 48000);
  platform.AdvanceClock(25);
  EXPECT_EQ(platform.CapturedAudio().size(), 25u * 48 * 2);
  platform.AdvanceClock(1000);
  ASSERT_EQ(platform.CapturedAudio().size(), 1025u * 48 * 2);
  // Frames arrive in order, interleaved left and right.
  EXPECT_EQ(platform.CapturedAudio()[2 * 1000], 1000);
  EXPECT_EQ(platform.CapturedAudio()[2 * 1000 + 1], -1000);
  platform.ClearCapturedAudio();
  EXPECT_TRUE(platform.CapturedAudio().empty());
  platform.AdvanceClock(1);
  EXPECT_EQ(platform.CapturedAudio().size(), 48u * 2);
  platform.CloseAudio();
  platform.AdvanceClock(100);
  EXPECT_EQ(platform.CapturedAudio().size(), 48u * 2);
}

// Plays `remaining` frames of 7, then has nothing more to play.
class ShortSoundSource : public AudioSource {
 public:
  void Mix(int16_t* frames, int frameCount) override {
    for (int i = 0; i < frameCount; ++i) {
      const int16_t sample = remaining > 0 ? 7 : 0;
      frames[2 * i] = frames[2 * i + 1] = sample;
      if (remaining > 0) --remaining;
    }
    mixed += frameCount;
  }
  bool Silent() const override { return remaining == 0; }
  int remaining = 100;
  int64_t mixed = 0;
};

// A minute in one step mixes only as far as the sound reaches; the rest is
// silence, and comes out as silence when the device keeps what it plays.
TEST(HeadlessAudioTest, LongClockJumpMixesNoMoreThanThePlayingSound) {
  for (const bool keep : {false, true}) {
    HeadlessPlatform platform;
    platform.KeepCapturedAudio(keep);
    ShortSoundSource source;
    int rate = 0;
    ASSERT_TRUE(platform.OpenAudio(&source, rate));
    platform.AdvanceClock(60 * 1000);
    EXPECT_EQ(source.remaining, 0);
    EXPECT_LE(source.mixed, 4096) << "keep " << keep;
    if (!keep) {
      EXPECT_TRUE(platform.CapturedAudio().empty());
      continue;
    }
    const std::vector<int16_t>& heard = platform.CapturedAudio();
    ASSERT_EQ(heard.size(), size_t{60} * 48000 * 2);
    EXPECT_EQ(heard[2 * 99], 7);
    EXPECT_EQ(heard[2 * 100], 0);
    EXPECT_EQ(heard.back(), 0);
  }
}

TEST(HeadlessAudioTest, NoDeviceMeansOpenFailsAndNothingPlays) {
  HeadlessPlatform platform{false};
  CountingSource source;
  int rate = 0;
  EXPECT_FALSE(platform.OpenAudio(&source, rate));
  platform.AdvanceClock(100);
  EXPECT_EQ(source.next, 0);
  EXPECT_TRUE(platform.CapturedAudio().empty());
}

TEST(HeadlessPlatformTest, EventsComeBackInOrderAndChangeTheMachine) {
  HeadlessPlatform platform{false};
  EXPECT_EQ(platform.Milliseconds(), 0u);
  auto push = [&](PlatformEvent::Type type, int key = 0, int x = 0, int y = 0) {
    PlatformEvent e;
    e.type = type;
    e.Key = key;
    e.X = x;
    e.Y = y;
    platform.PushEvent(e);
  };
  push(PlatformEvent::Type::KeyDown, 0x25);
  push(PlatformEvent::Type::FocusLost);
  push(PlatformEvent::Type::MouseMove, 0, 30, 40);
  push(PlatformEvent::Type::FocusGained);
  push(PlatformEvent::Type::KeyUp, 0x25);

  uint8_t keys[256];
  PlatformEvent e;
  ASSERT_TRUE(platform.PollEvent(e));
  EXPECT_EQ(e.type, PlatformEvent::Type::KeyDown);
  platform.KeyboardState(keys);
  EXPECT_EQ(keys[0x25], 0x80);
  ASSERT_TRUE(platform.PollEvent(e));
  EXPECT_FALSE(platform.IsForeground());
  ASSERT_TRUE(platform.PollEvent(e));
  int x = 0, y = 0;
  platform.CursorPosition(x, y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  ASSERT_TRUE(platform.PollEvent(e));
  EXPECT_TRUE(platform.IsForeground());
  ASSERT_TRUE(platform.PollEvent(e));
  platform.KeyboardState(keys);
  EXPECT_EQ(keys[0x25], 0);
  EXPECT_FALSE(platform.PollEvent(e));
}

TEST(HeadlessPlatformTest, CursorCounterAndMessagesAreRecorded) {
  HeadlessPlatform platform{false};
  EXPECT_EQ(platform.ShowCursor(false), -1);
  EXPECT_EQ(platform.ShowCursor(false), -2);
  EXPECT_EQ(platform.ShowCursor(true), -1);
  EXPECT_EQ(platform.CursorCounter(), -1);
  testing::internal::CaptureStderr();
  platform.ShowMessage(MessageKind::Warning, "zerant", "Chyba");
  platform.ShowMessage(MessageKind::Error, "zerant", "Image 'a.bmp' not found");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: Chyba\nError: Image 'a.bmp' not found\n");
  ASSERT_EQ(platform.Messages().size(), 2u);
  EXPECT_EQ(platform.Messages()[1].Kind, MessageKind::Error);
  EXPECT_EQ(platform.Messages()[1].Caption, "zerant");
  EXPECT_EQ(platform.Messages()[1].Text, "Image 'a.bmp' not found");
}

}  // namespace
}  // namespace zerant

namespace zerant {
namespace {

TEST(HeadlessAudioCapture, TurnedOffTheDeviceStillPlaysButKeepsNothing) {
  HeadlessPlatform platform;
  platform.KeepCapturedAudio(false);
  CountingSource source;
  int rate = 0;
  ASSERT_TRUE(platform.OpenAudio(&source, rate));
  platform.AdvanceClock(1000);
  EXPECT_EQ(source.next, rate);  // every frame of the second was mixed
  EXPECT_TRUE(platform.CapturedAudio().empty());
}

}  // namespace
}  // namespace zerant
