/*
 * Checks a wave's format block for plain PCM with 8 or 16 bits, one or two channels and a rate in
 * range. It then decodes the data into interleaved stereo 16-bit frames and resamples them by
 * linear interpolation to the device rate. ReadPcmFormat words a reason for each refusal, and
 * ConvertWave turns that reason into the exception. An extensible block counts as the format of
 * its sub-format when the rest of that sub-format matches the expected tail.
 */
#include "media/sound/wave_convert.h"

#include <algorithm>
#include <array>

#include "media/errors.h"

namespace zerant {

namespace {

constexpr int kTagPcm = 1;
constexpr int kTagFloat = 3;
constexpr int kTagExtensible = 0xFFFE;
constexpr size_t kCommonSize = 16;
constexpr size_t kExtensibleSize = 40;
constexpr size_t kSubFormatOffset = 24;
// The sub-format GUID after its first two bytes (which hold the format tag).
constexpr std::array<uint8_t, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

int Le16(const std::vector<uint8_t>& bytes, size_t offset) {
  return bytes[offset] | (bytes[offset + 1] << 8);
}

int Le32(const std::vector<uint8_t>& bytes, size_t offset) {
  const uint32_t value = bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                         (static_cast<uint32_t>(bytes[offset + 3]) << 24);
  // Values above INT_MAX are capped rather than turning negative, so an absurd rate still fails
  // the range check as a large positive number.
  return static_cast<int>(std::min<uint32_t>(value, 0x7FFFFFFF));
}

// Only words a refusal; example: tag 3 with 32 bits gives "32-bit float".
std::string CodecName(int tag, int bits) {
  switch (tag) {
    case kTagPcm:
      return Format("%d-bit PCM", bits);
    case kTagFloat:
      return Format("%d-bit float", bits);
    case 2:
      return "ADPCM";
    case 6:
      return "A-law";
    case 7:
      return "mu-law";
    case 0x11:
      return "IMA ADPCM";
    case 0x55:
      return "MPEG layer 3";
    default:
      return Format("format tag 0x%04X", tag);
  }
}

// The format tag, looking inside an extensible block; false when the
// extensible block is too short or names a sub-format of its own.
bool EffectiveTag(const std::vector<uint8_t>& block, int& tag, std::string& reason) {
  tag = Le16(block, 0);
  if (tag != kTagExtensible) return true;
  if (block.size() < kExtensibleSize) {
    reason = "extensible format block is too short";
    return false;
  }
  // The 14 bytes after the sub-format's first two must match; only then are those first two read
  // as the tag.
  if (!std::equal(kSubFormatTail.begin(), kSubFormatTail.end(),
                  block.begin() + kSubFormatOffset + 2)) {
    reason = "extensible sub-format is not supported";
    return false;
  }
  tag = Le16(block, kSubFormatOffset);
  return true;
}

int16_t ReadSample(const uint8_t* bytes, int bits) {
  // 8-bit samples are unsigned around 128: 128 gives 0, 0 gives -32768, and 255 gives 32512.
  if (bits == 8) return static_cast<int16_t>((bytes[0] - 128) * 256);
  // 16-bit samples are little-endian two's complement; the int16_t cast turns 0xFFFF into -1.
  return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

// The wave's frames as stereo 16-bit at its own rate; mono goes to both sides.
std::vector<int16_t> DecodeStereo(const std::vector<uint8_t>& data, const TPcmFormat& format) {
  const int frameBytes = format.FrameBytes();
  // Example: 16-bit stereo has 4-byte frames, so 10 data bytes give 2 frames.
  const size_t frames = data.size() / frameBytes;  // a trailing partial frame is dropped
  const int sampleBytes = format.BitsPerSample / 8;
  std::vector<int16_t> stereo(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = data.data() + i * frameBytes;
    const int16_t left = ReadSample(frame, format.BitsPerSample);
    const int16_t right =
        format.Channels == 2 ? ReadSample(frame + sampleBytes, format.BitsPerSample) : left;
    stereo[2 * i] = left;
    stereo[2 * i + 1] = right;
  }
  return stereo;
}

}  // namespace

bool ReadPcmFormat(const std::vector<uint8_t>& block, TPcmFormat& format, std::string& reason) {
  // Checks run in a fixed order, so the reason names the first test that fails: presence, size,
  // extensible tag, codec and bits, channels, then rate.
  if (block.empty()) {
    reason = "no format block";
    return false;
  }
  if (block.size() < kCommonSize) {
    reason = "format block is too short";
    return false;
  }
  int tag = 0;
  if (!EffectiveTag(block, tag, reason)) return false;
  const int channels = Le16(block, 2);
  const int rate = Le32(block, 4);
  const int bits = Le16(block, 14);
  // Tag and bits are checked together so that the reason names the codec, such as "24-bit PCM is
  // not supported".
  if (tag != kTagPcm || (bits != 8 && bits != 16)) {
    reason = CodecName(tag, bits) + " is not supported";
    return false;
  }
  if (channels != 1 && channels != 2) {
    reason = Format("%d channels are not supported", channels);
    return false;
  }
  if (rate < kMinWaveRate || rate > kMaxWaveRate) {
    reason = Format("a rate of %d Hz is not supported", rate);
    return false;
  }
  format.Channels = channels;
  format.SampleRate = rate;
  format.BitsPerSample = bits;
  return true;
}

TSampleData ConvertWave(const TWave& wave, const std::string& name, int sourceRate,
                        int deviceRate) {
  TPcmFormat format;
  std::string reason;
  if (!ReadPcmFormat(wave.FormatBlock(), format, reason)) {
    throw EDirectSoundBufferError(
        Format("Sound Buffer cannot be made (%s: %s)", name.c_str(), reason.c_str()));
  }
  // A positive sourceRate reads the frames as if recorded at that rate, which changes pitch and
  // length after resampling; 0 or less keeps the wave's own rate.
  if (sourceRate <= 0) sourceRate = format.SampleRate;
  TSampleData result;
  result.Samples = ResampleStereo(DecodeStereo(wave.Data(), format), sourceRate, deviceRate);
  return result;
}

std::vector<int16_t> ResampleStereo(const std::vector<int16_t>& frames, int fromRate, int toRate) {
  if (fromRate == toRate || frames.empty()) return frames;
  const int64_t inCount = static_cast<int64_t>(frames.size() / 2);
  // Rounds up: 3 frames taken from 22050 Hz to 44100 Hz give 6.
  const int64_t outCount = (inCount * toRate + fromRate - 1) / fromRate;
  std::vector<int16_t> out(static_cast<size_t>(outCount) * 2);
  for (int64_t i = 0; i < outCount; ++i) {
    // Source position in 1/65536 frames.
    const int64_t position = (i * fromRate * 65536) / toRate;
    const int64_t index = position >> 16;
    const int64_t fraction = position & 0xFFFF;
    // The last source frame has no successor, so next is clamped and the tail repeats that frame
    // instead of reading past the end.
    const int64_t next = std::min(index + 1, inCount - 1);
    for (int channel = 0; channel < 2; ++channel) {
      const int a = frames[2 * index + channel];
      const int b = frames[2 * next + channel];
      // Integer form of a + (b - a) * fraction / 65536; the result lies between a and b, so it
      // fits int16_t.
      out[2 * i + channel] = static_cast<int16_t>(a + (((b - a) * fraction) >> 16));
    }
  }
  return out;
}

}  // namespace zerant
