/*
 * Tests how TWave reads RIFF WAVE images: which "fmt " and "data" chunks it finds across chunk
 * orders, odd sizes with pad bytes, and cut or oversized chunks. It also checks which headers it
 * rejects with EWaveStreamError, that a failed load keeps the earlier contents, and which format
 * fields it decodes. The layout cases run as a table through WaveLayout, named from their
 * descriptions. The file tests write real files into a temporary folder of their own and expect
 * EFOpenError for a missing file or a folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "media/errors.h"
#include "media/sound/wave.h"
#include "tests/media/sound/sound_test_support.h"

namespace zerant {
namespace {

using soundtest::Bytes;
using soundtest::Chunk;
using soundtest::FormatBlock;
using soundtest::Riff;

// The 8-bit mono format block and six data bytes shared by most cases.
const Bytes kFormat = FormatBlock(1, 1, 11025, 8);
const Bytes kData = {1, 2, 3, 4, 5, 6};

// Holds the description that becomes the test name, the whole file image, and the format block and
// data the reader must find in it.
struct LayoutCase {
  const char* what;
  Bytes file;
  Bytes format;
  Bytes data;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) {
  *out << layout.what;
}

class WaveLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(WaveLayout, FindsFormatAndData) {
  TWave wave;
  wave.LoadFromBytes(GetParam().file);
  EXPECT_EQ(wave.FormatBlock(), GetParam().format);
  EXPECT_EQ(wave.Data(), GetParam().data);
  EXPECT_EQ(wave.DataSize(), static_cast<int>(GetParam().data.size()));
}

// Returns a copy of file with tail added at its end; used for bytes past the RIFF image and for a
// lengthened format block.
Bytes Appended(Bytes file, const Bytes& tail) {
  file.insert(file.end(), tail.begin(), tail.end());
  return file;
}

// The odd-sized cases check that the pad byte after an odd chunk is skipped so the next header is
// still found; the last case shows a later data chunk replacing an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveLayout,
    testing::Values(
        LayoutCase{"plain", Riff({Chunk("fmt ", kFormat), Chunk("data", kData)}), kFormat, kData},
        LayoutCase{"data before fmt", Riff({Chunk("data", kData), Chunk("fmt ", kFormat)}), kFormat,
                   kData},
        LayoutCase{
            "odd LIST chunk and its pad byte before data",
            Riff({Chunk("fmt ", kFormat), Chunk("LIST", {'I', 'N', 'F'}), Chunk("data", kData)}),
            kFormat, kData},
        LayoutCase{"odd data chunk followed by its pad and another chunk",
                   Riff({Chunk("fmt ", kFormat), Chunk("data", {7, 8, 9}), Chunk("junk", {1, 1})}),
                   kFormat, Bytes{7, 8, 9}},
        LayoutCase{"data claiming more than the file holds is cut",
                   Riff({Chunk("fmt ", kFormat), Chunk("data", kData, 100000)}), kFormat, kData},
        LayoutCase{
            "a header that cannot be read whole ends the scan",
            Appended(Riff({Chunk("fmt ", kFormat), Chunk("data", kData)}), {'d', 'a', 't', 'a', 9}),
            kFormat, kData},
        LayoutCase{"a format block of any length is kept as stored",
                   Riff({Chunk("fmt ", Appended(kFormat, {0, 0})), Chunk("data", kData)}),
                   Appended(kFormat, {0, 0}), kData},
        LayoutCase{"no data chunk", Riff({Chunk("fmt ", kFormat)}), kFormat, Bytes{}},
        LayoutCase{"the last data chunk wins",
                   Riff({Chunk("data", {9, 9}), Chunk("fmt ", kFormat), Chunk("data", kData)}),
                   kFormat, kData}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
      // Builds a gtest-legal name: every character that is not a letter or digit becomes '_', so
      // "data before fmt" gives "data_before_fmt".
      std::string name;
      for (const char* c = info.param.what; *c != 0; ++c) {
        // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return name;
    });

TEST(WaveReader, RejectsWhatIsNotRiffWave) {
  const Bytes good = Riff({Chunk("fmt ", kFormat), Chunk("data", kData)});
  Bytes notRiff = good;
  notRiff[0] = 'X';
  Bytes notWave = good;
  notWave[8] = 'A';
  // The four bad images have the first byte of "RIFF" changed, byte 8 (the start of "WAVE")
  // changed, only 11 of the 12 RIFF header bytes, and no bytes at all.
  for (const Bytes& file : {notRiff, notWave, Bytes(good.begin(), good.begin() + 11), Bytes{}}) {
    TWave wave;
    try {
      wave.LoadFromBytes(file);
      ADD_FAILURE() << "accepted a file of " << file.size() << " bytes";
    } catch (const EWaveStreamError& error) {
      // Each bad image gives the same message.
      EXPECT_STREQ(error.what(), "Wave is invalid");
    }
  }
}

TEST(WaveReader, FormatChunkCutShortIsInvalid) {
  TWave wave;
  // A format chunk cut short throws, whereas a data chunk claiming too much is cut.
  EXPECT_THROW(wave.LoadFromBytes(Riff({Chunk("data", kData), Chunk("fmt ", kFormat, 40)})),
               EWaveStreamError);
}

TEST(WaveReader, AFailedLoadKeepsTheWave) {
  TWave wave;
  wave.LoadFromBytes(Riff({Chunk("fmt ", kFormat), Chunk("data", kData)}));
  // The failed load leaves the data of the earlier successful load.
  EXPECT_THROW(wave.LoadFromBytes(Bytes{'n', 'o', 'p', 'e'}), EWaveStreamError);
  EXPECT_EQ(wave.Data(), kData);
}

TEST(WaveReader, ReadsFormatFields) {
  TWave wave;
  wave.LoadFromBytes(Riff({Chunk("fmt ", FormatBlock(1, 2, 44100, 16)), Chunk("data", kData)}));
  EXPECT_EQ(wave.FormatTag(), 1);
  EXPECT_EQ(wave.Channels(), 2);
  EXPECT_EQ(wave.SamplesPerSec(), 44100);
  // 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes per frame.
  EXPECT_EQ(wave.BlockAlign(), 4);
  EXPECT_EQ(wave.BitsPerSample(), 16);
  TWave noFormat;
  noFormat.LoadFromBytes(Riff({Chunk("data", kData)}));
  // Without a format chunk, the fields read as 0.
  EXPECT_EQ(noFormat.Channels(), 0);
  EXPECT_EQ(noFormat.SamplesPerSec(), 0);
}

class WaveFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name give each test its own folder, which TearDown removes with
    // everything in it.
    folder_ = std::filesystem::temp_directory_path() /
              ("zerant_wave_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const auto path = folder_ / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  std::filesystem::path folder_;
};

TEST_F(WaveFile, LoadsAFileAndKeepsItsName) {
  TWave wave;
  wave.LoadFromFile(Write("Gun1.WAV", Riff({Chunk("fmt ", kFormat), Chunk("data", kData)})));
  EXPECT_EQ(wave.Data(), kData);
  // FileName keeps only the name, without the folder and in its original case.
  EXPECT_EQ(wave.FileName(), "Gun1.WAV");
}

TEST_F(WaveFile, MissingFileOrFolderCannotBeOpened) {
  TWave wave;
  const std::string missing = (folder_ / "none.wav").string();
  try {
    wave.LoadFromFile(missing);
    ADD_FAILURE();
  } catch (const EFOpenError& error) {
    // The message carries the full path that was tried.
    EXPECT_EQ(error.Message(), "Cannot open file " + missing);
  }
  std::filesystem::create_directory(folder_ / "folder.wav");
  // A folder with a wave's name cannot be opened as a file either.
  EXPECT_THROW(wave.LoadFromFile((folder_ / "folder.wav").string()), EFOpenError);
}

}  // namespace
}  // namespace zerant
