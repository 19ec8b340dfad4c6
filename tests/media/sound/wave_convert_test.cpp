/*
 * Builds RIFF wave images in memory, loads them into a TWave and checks what ConvertWave makes of
 * them. The result is interleaved 16-bit stereo samples, or an EDirectSoundBufferError that names
 * the file and the reason. ResampleStereo is tested directly for the length it produces and for
 * interpolation. ConvertWave's third argument is an item frequency: 0 keeps the wave's own rate,
 * and 24000 replaces it.
 */
#include "media/sound/wave_convert.h"

#include <gtest/gtest.h>

#include "media/errors.h"
#include "tests/media/sound/sound_test_support.h"

namespace zerant {
namespace {

using soundtest::Bytes;
using soundtest::Chunk;
using soundtest::ExtensibleFormatBlock;
using soundtest::FormatBlock;
using soundtest::Riff;
using soundtest::Samples16;

// Wraps the format block and data in a RIFF image, with a "fmt " chunk before a "data" chunk, and
// loads it.
TWave WaveOf(const Bytes& format, const Bytes& data) {
  TWave wave;
  wave.LoadFromBytes(Riff({Chunk("fmt ", format), Chunk("data", data)}));
  return wave;
}

TEST(WaveConvert, EightBitMonoIsCentredAndGoesToBothSides) {
  const TWave wave = WaveOf(FormatBlock(1, 1, 11025, 8), {0, 128, 255});
  const TSampleData out = ConvertWave(wave, "Click.wav", 0, 11025);
  // 8-bit samples are unsigned around 128, so 0 gives (0 - 128) * 256 = -32768, 128 gives 0 and
  // 255 gives 127 * 256 = 32512; each mono sample is written to the left side, then the right.
  EXPECT_EQ(out.Samples, (std::vector<int16_t>{-32768, -32768, 0, 0, 32512, 32512}));
}

TEST(WaveConvert, SixteenBitStereoKeepsItsSides) {
  const TWave wave = WaveOf(FormatBlock(1, 2, 44100, 16), Samples16({100, -200, 32767, -32768}));
  EXPECT_EQ(ConvertWave(wave, "gun1.wav", 0, 44100).Samples,
            (std::vector<int16_t>{100, -200, 32767, -32768}));
}

TEST(WaveConvert, ExtensiblePcmPlaysLikePcm) {
  const TWave wave = WaveOf(ExtensibleFormatBlock(1, 2, 48000, 16), Samples16({5, 6, 7, 8}));
  EXPECT_EQ(ConvertWave(wave, "x.wav", 0, 48000).Samples, (std::vector<int16_t>{5, 6, 7, 8}));
}

TEST(WaveConvert, TrailingPartialFrameIsDropped) {
  // Two channels of 16 bits make 4-byte frames, so five bytes hold one whole frame (1, 2) and one
  // byte that is dropped.
  const TWave wave = WaveOf(FormatBlock(1, 2, 48000, 16), {1, 0, 2, 0, 3});
  EXPECT_EQ(ConvertWave(wave, "x.wav", 0, 48000).Samples, (std::vector<int16_t>{1, 2}));
}

// A format block the converter must refuse, with the reason its error message must end with.
struct Unsupported {
  Bytes format;
  const char* reason;
};

// Lets gtest name a failing case by its reason instead of its raw bytes.
void PrintTo(const Unsupported& format, std::ostream* out) {
  *out << format.reason;
}

class WaveConvertRejects : public testing::TestWithParam<Unsupported> {};

TEST_P(WaveConvertRejects, WithTheFileAndTheReason) {
  // Every case gets the same eight zero data bytes; only the format block differs.
  const TWave wave = WaveOf(GetParam().format, {0, 0, 0, 0, 0, 0, 0, 0});
  try {
    ConvertWave(wave, "Explo1.wav", 0, 48000);
    ADD_FAILURE() << "converted";
  } catch (const EDirectSoundBufferError& error) {
    EXPECT_EQ(error.Message(),
              std::string("Sound Buffer cannot be made (Explo1.wav: ") + GetParam().reason + ")");
  }
}

// The last case tags a block built by FormatBlock with 0xFFFE (extensible), which the converter
// finds too short for the extensible layout.
INSTANTIATE_TEST_SUITE_P(
    Formats, WaveConvertRejects,
    testing::Values(
        Unsupported{FormatBlock(3, 2, 44100, 32), "32-bit float is not supported"},
        Unsupported{ExtensibleFormatBlock(3, 2, 44100, 32), "32-bit float is not supported"},
        Unsupported{FormatBlock(1, 2, 44100, 24), "24-bit PCM is not supported"},
        Unsupported{FormatBlock(2, 1, 22050, 4), "ADPCM is not supported"},
        Unsupported{FormatBlock(0x55, 2, 44100, 0), "MPEG layer 3 is not supported"},
        Unsupported{FormatBlock(1, 6, 44100, 16), "6 channels are not supported"},
        Unsupported{FormatBlock(1, 1, 2000, 16), "a rate of 2000 Hz is not supported"},
        Unsupported{FormatBlock(1, 1, 192000, 16), "a rate of 192000 Hz is not supported"},
        Unsupported{Bytes{1, 0, 1, 0}, "format block is too short"},
        Unsupported{Bytes(FormatBlock(0xFFFE, 2, 44100, 16)),
                    "extensible format block is too short"}));

TEST(WaveConvert, WithoutFormatBlockNothingPlays) {
  TWave wave;
  wave.LoadFromBytes(Riff({Chunk("data", {1, 2, 3, 4})}));
  // A wave without a "fmt " chunk is refused too.
  EXPECT_THROW(ConvertWave(wave, "x.wav", 0, 48000), EDirectSoundBufferError);
}

TEST(WaveConvert, RateLimitsAreInclusive) {
  // The limits themselves convert, while 2000 Hz and 192000 Hz above are refused.
  for (int rate : {kMinWaveRate, kMaxWaveRate}) {
    const TWave wave = WaveOf(FormatBlock(1, 1, rate, 16), Samples16({1000, 1000}));
    EXPECT_FALSE(ConvertWave(wave, "x.wav", 0, 48000).Samples.empty()) << rate;
  }
}

TEST(WaveConvert, ResamplingKeepsLengthInTimeAndInterpolates) {
  // 22050 Hz to 48000 Hz: the length scales with the rates, rounded up.
  const std::vector<int16_t> ramp = {0, 0, 2205, 2205, 4410, 4410, 6615, 6615};
  const auto up = ResampleStereo(ramp, 22050, 48000);
  // 4 frames from 22050 Hz to 48000 Hz give ceil(4 * 48000 / 22050) = ceil(8.71) = 9 frames.
  ASSERT_EQ(up.size() / 2, (4u * 48000 + 22049) / 22050);
  // The loop stops before the last two output frames, whose source positions (3.2 and 3.7) lie
  // past the last ramp frame at 3.
  for (size_t i = 0; i + 2 < up.size() / 2; ++i) {
    // Source position i * 22050 / 48000 frames; the ramp rises 2205 per frame.
    EXPECT_NEAR(up[2 * i], i * 22050.0 / 48000.0 * 2205.0, 1.0) << i;
    EXPECT_EQ(up[2 * i], up[2 * i + 1]);
  }
  // At equal rates the samples come back unchanged.
  EXPECT_EQ(ResampleStereo(ramp, 48000, 48000), ramp);
  // Halving the rate keeps source frames 0 and 2, which hold 0 and 4410.
  EXPECT_EQ(ResampleStereo(ramp, 48000, 24000), (std::vector<int16_t>{0, 0, 4410, 4410}));
}

TEST(WaveConvert, ItemFrequencyReplacesTheWaveRate) {
  // Played at half its rate, a wave lasts twice as long on the device.
  const TWave wave = WaveOf(FormatBlock(1, 1, 48000, 16), Samples16({10, 20, 30, 40}));
  // 4 frames played as if recorded at 24000 Hz and then resampled to 48000 Hz become 8.
  EXPECT_EQ(ConvertWave(wave, "x.wav", 24000, 48000).FrameCount(), 8);
}

}  // namespace
}  // namespace zerant
