// The sound at game level: the window starts with or without a sound device,
// loads the effects of its Sounds folder and plays them, or, silent, does
// nothing; the dump shows the list and every sound a tick started.
#include <gtest/gtest.h>

#include "media/errors.h"
#include "shell/dump_sounds.h"
#include "support/game_fixture.h"
#include "tests/media/sound/sound_test_support.h"

namespace zerant {
namespace {

std::string WaveText(const std::vector<int>& samples) {
  const soundtest::Bytes bytes = soundtest::Wave16(1, 22050, samples);
  return std::string(bytes.begin(), bytes.end());
}

void WriteSounds(zerant::testing::GameFixture& f) {
  f.WriteMinimalData();
  f.WriteTexts();
  f.Folder().Write("DATA/Sounds/gun1.wav", WaveText(std::vector<int>(2000, 500)));
  f.Folder().Write("DATA/Sounds/EXPLO1.WAV", WaveText(std::vector<int>(2000, -500)));
}

TEST(GameSound, WithoutASoundDeviceTheGameStartsAndPlayDoesNothing) {
  zerant::testing::GameFixture f;
  WriteSounds(f);
  TGameWindow& game = f.Start({}, /*soundDevice=*/false);
  EXPECT_TRUE(f.Platform().Messages().empty());
  EXPECT_FALSE(game.Sound.Initialized());
  EXPECT_EQ(game.SoundCount, 2);
  TWaveCollectionItem& gun = game.WaveList.Items.Find("gun1.wav");
  EXPECT_NO_THROW(gun.Play(false));
  EXPECT_EQ(gun.CopyCount(), 0);
  EXPECT_TRUE(game.SoundLog.empty());
  // A name that is not there fails as it does with a device.
  EXPECT_THROW(game.WaveList.Items.Find("Click.wav"), EWaveCollectionError);
}

TEST(GameSound, WithADeviceEachPlayIsHeardAndLoggedWithItsTick) {
  zerant::testing::GameFixture f;
  WriteSounds(f);
  TGameWindow& game = f.Start({}, /*soundDevice=*/true);
  EXPECT_TRUE(f.Platform().Messages().empty());
  ASSERT_TRUE(game.Sound.Initialized());
  f.Platform().ClearCapturedAudio();
  game.Tick = 7;
  game.WaveList.Items.Find("gun1.wav").Play(false);
  game.Tick = 9;
  game.WaveList.Items.Find("explo1.wav").Play(false);
  game.WaveList.Items.Find("gun1.wav").Play(false);
  f.Platform().AdvanceClock(10);
  // Two guns and one explosion over each other: 500 + 500 - 500.
  EXPECT_EQ(f.Platform().CapturedAudio().at(0), 500);

  nlohmann::json dump;
  DumpSounds(game, dump);
  EXPECT_EQ(dump["SoundLog"],
            nlohmann::json::parse(R"([[7, "gun1.wav"], [9, "EXPLO1.WAV"], [9, "gun1.wav"]])"));
  EXPECT_EQ(dump["Waves"], nlohmann::json::parse(R"([
    {"Name": "EXPLO1.WAV", "Channels": 1, "Rate": 22050, "Bits": 16, "DataBytes": 4000, "Copies": 1},
    {"Name": "gun1.wav", "Channels": 1, "Rate": 22050, "Bits": 16, "DataBytes": 4000, "Copies": 2}
  ])"));
}

}  // namespace
}  // namespace zerant
