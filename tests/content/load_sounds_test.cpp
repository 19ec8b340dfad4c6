// Loading the sounds of a data folder: every "*.wav" by its file name, in
// name order, found whatever the letter case; the dump of the list and log.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/sound_files.h"
#include "media/errors.h"
#include "media/platform/headless/headless_platform.h"
#include "media/sound/dxsound.h"
#include "media/sound/wave_list.h"
#include "shell/dump_sounds.h"
#include "support/temp_folder.h"
#include "tests/media/sound/sound_test_support.h"

namespace zerant {
namespace {

// Turns the byte vector built by the sound test helpers into the string that TempFolder::Write
// takes.
std::string AsText(const soundtest::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Members are built in declaration order, so platform exists before sound takes it and sound
// before list takes it; the constructor body then initializes sound once all of them exist.
class LoadSoundsTest : public ::testing::Test {
 protected:
  LoadSoundsTest() { sound.Initialize(); }
  zerant::testing::TempFolder folder;
  HeadlessPlatform platform;
  TDXSound sound{platform};
  TDXWaveList list{sound};
  int count = 0;
};

TEST_F(LoadSoundsTest, LoadsEveryMatchingFileUnderItsOwnNameReadyToPlay) {
  // Two channels of 16-bit samples at 44100 Hz; the four samples make 8 data bytes, as the dump
  // test below reports.
  folder.Write("gun1.WAV", AsText(soundtest::Wave16(2, 44100, {1, 2, 3, 4})));
  folder.Write("Explo1.wav", AsText(soundtest::Wave16(1, 22050, {5, 6, 7})));
  folder.Write("notes.txt", "text");
  LoadSoundFiles(list.Items, count, folder.Path(), "*.wav");
  ASSERT_EQ(count, 2);
  ASSERT_EQ(list.Items.Count(), 2);
  EXPECT_EQ(list.Items[0].Name(), "Explo1.wav");  // name order, letter case ignored
  EXPECT_EQ(list.Items[1].Name(), "gun1.WAV");
  TWaveCollectionItem& gun = list.Items.Find("gun1.wav");
  EXPECT_EQ(&gun, &list.Items[1]);
  // The item is ready straight after loading, with no separate step needed before Play.
  EXPECT_TRUE(gun.Initialized());
  gun.Play(false);
  // One Play makes one copy; the dump test below plays twice and reports 2.
  EXPECT_EQ(gun.CopyCount(), 1);
}

TEST_F(LoadSoundsTest, DumpListsTheWavesInListOrderAndTheLog) {
  folder.Write("gun1.wav", AsText(soundtest::Wave16(2, 44100, {1, 2, 3, 4})));
  folder.Write("Click.wav", AsText(soundtest::Wave16(1, 22050, {5, 6, 7})));
  LoadSoundFiles(list.Items, count, folder.Path(), "*.wav");
  // Two plays give gun1.wav 2 copies, while Click.wav, never played, has 0, and its three mono
  // 16-bit samples make 6 data bytes.
  list.Items.Find("gun1.wav").Play(false);
  list.Items.Find("gun1.wav").Play(false);
  nlohmann::json out;
  // The log pairs are passed in and come out unchanged under "SoundLog", in the order given.
  DumpWaveList(list.Items, {{3, "gun1.wav"}, {5, "Click.wav"}}, out);
  EXPECT_EQ(out["Waves"], nlohmann::json::parse(R"([
    {"Name": "Click.wav", "Channels": 1, "Rate": 22050, "Bits": 16, "DataBytes": 6, "Copies": 0},
    {"Name": "gun1.wav", "Channels": 2, "Rate": 44100, "Bits": 16, "DataBytes": 8, "Copies": 2}
  ])"));
  EXPECT_EQ(out["SoundLog"], nlohmann::json::parse(R"([[3, "gun1.wav"], [5, "Click.wav"]])"));
}

TEST_F(LoadSoundsTest, EmptyOrMissingFolderLoadsNothing) {
  // Neither an empty folder nor a missing one throws, and nothing is added to the list.
  LoadSoundFiles(list.Items, count, folder.Path(), "*.wav");
  LoadSoundFiles(list.Items, count, folder.Path() + "none/", "*.wav");
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list.Items.Count(), 0);
}

TEST_F(LoadSoundsTest, DamagedFileEndsTheLoadLeavingAnUnnamedItem) {
  folder.Write("a.wav", AsText(soundtest::Wave16(1, 22050, {1})));
  // "b.wav" is no RIFF wave, so reading stops there with EWaveStreamError: "a.wav" is counted, the
  // item for "b.wav" remains with no name, and "c.wav" is not loaded.
  folder.Write("b.wav", "not a wave at all");
  folder.Write("c.wav", AsText(soundtest::Wave16(1, 22050, {1})));
  EXPECT_THROW(LoadSoundFiles(list.Items, count, folder.Path(), "*.wav"), EWaveStreamError);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(list.Items.Count(), 2);
  EXPECT_EQ(list.Items[1].Name(), "");
}

TEST_F(LoadSoundsTest, FolderMatchingTheMaskFailsToLoad) {
  folder.MakeFolder("odd.wav");
  // The folder "odd.wav" matches the mask but cannot be opened as a file, so EFOpenError comes
  // before anything is counted.
  EXPECT_THROW(LoadSoundFiles(list.Items, count, folder.Path(), "*.wav"), EFOpenError);
  EXPECT_EQ(count, 0);
}

TEST_F(LoadSoundsTest, UnplayableFormatFailsWhenTheBuffersAreMade) {
  // A well-formed RIFF whose format block carries format tag 2, ADPCM in the WAVE format, with a
  // two-byte data chunk: the file parses, and only making the sound buffer rejects it.
  soundtest::Bytes adpcm =
      soundtest::Riff({soundtest::Chunk("fmt ", soundtest::FormatBlock(2, 1, 22050, 4)),
                       soundtest::Chunk("data", {0, 0})});
  folder.Write("Explo1.wav", AsText(adpcm));
  try {
    LoadSoundFiles(list.Items, count, folder.Path(), "*.wav");
    ADD_FAILURE();
  } catch (const EDirectSoundBufferError& error) {
    EXPECT_EQ(error.Message(), "Sound Buffer cannot be made (Explo1.wav: ADPCM is not supported)");
  }
  EXPECT_EQ(count, 1);  // the file itself was read
}

}  // namespace
}  // namespace zerant

namespace zerant {
namespace {

// The sounds the build puts beside the program, as the game loads them.
TEST(DataSetSounds, EveryEffectTheGamePlaysLoadsAndIsHeard) {
  HeadlessPlatform platform;
  TDXSound sound(platform);
  TDXWaveList list(sound);
  sound.Initialize();
  int count = 0;
  // ZERANT_BUILD_DIR is joined to the literal, so the folder read is DATA/Sounds/ inside the build
  // folder.
  LoadSoundFiles(list.Items, count, ZERANT_BUILD_DIR "/DATA/Sounds/", "*.wav");
  // Equal numbers mean every matching file became a named item, with no half-made item left over.
  EXPECT_EQ(count, list.Items.Count());
  for (const char* name : {"Click.wav", "exit.wav", "gun1.wav", "Explo1.wav", "point.wav"}) {
    TWaveCollectionItem& item = list.Items.Find(name);
    // Cleared before each play, so the check below sees only this sound's samples.
    platform.ClearCapturedAudio();
    item.Play(false);
    // Moving the clock on by 50 lets the headless platform mix part of the sound into its captured
    // audio.
    platform.AdvanceClock(50);
    const auto& heard = platform.CapturedAudio();
    // A sound that loads but mixes as silence would leave every captured sample at zero.
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](int16_t s) { return s != 0; })) << name;
    item.SetLooped(false);  // stops it before the next one
  }
}

}  // namespace
}  // namespace zerant
