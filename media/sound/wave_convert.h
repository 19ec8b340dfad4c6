// Turning a wave into what the mixer plays: interleaved stereo 16-bit frames
// at the device's rate. Done once when a sound buffer is made, so mixing only
// adds samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/sound/wave.h"

namespace zerant {

struct TSampleData {
  std::vector<int16_t> Samples;  // left, right, left, right, ...
  int FrameCount() const { return static_cast<int>(Samples.size() / 2); }
};

// The part of a format block the converter needs.
struct TPcmFormat {
  int Channels = 0;       // 1 or 2
  int SampleRate = 0;     // 4000 .. 96000
  int BitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
  int FrameBytes() const { return Channels * BitsPerSample / 8; }
};

inline constexpr int kMinWaveRate = 4000;
inline constexpr int kMaxWaveRate = 96000;

// The playable PCM format of the block, or false with the reason in words
// ("32-bit float is not supported").
bool ReadPcmFormat(const std::vector<uint8_t>& block, TPcmFormat& format, std::string& reason);

// Converts the wave's samples, read as sourceRate samples per second (the
// wave's own rate or the item's frequency), to stereo 16-bit at deviceRate.
// Raises EDirectSoundBufferError "Sound Buffer cannot be made (name: reason)"
// for a format that cannot be played.
TSampleData ConvertWave(const TWave& wave, const std::string& name, int sourceRate, int deviceRate);

// Stereo 16-bit frames resampled from one rate to another (linear
// interpolation); an unchanged rate copies the frames.
std::vector<int16_t> ResampleStereo(const std::vector<int16_t>& frames, int fromRate, int toRate);

}  // namespace zerant
