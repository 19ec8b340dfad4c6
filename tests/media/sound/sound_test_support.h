// Small helpers for the sound tests: WAVE files built in memory and a
// platform whose audio device is pulled by the test itself.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "media/platform/platform.h"

namespace zerant::soundtest {

using Bytes = std::vector<uint8_t>;

// Low byte first, with only the low 16 bits kept, so negative samples come out in two's
// complement, -1 as FF FF.
inline void PutLe16(Bytes& out, int value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutLe32(Bytes& out, uint32_t value) {
  // Byte i holds bits 8i to 8i+7: little-endian.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A chunk with its header; size overrides the stored size (to lie about it).
inline Bytes Chunk(const std::string& id, const Bytes& body, int64_t size = -1, bool pad = true) {
  Bytes out(id.begin(), id.end());
  // A negative size stores the real body length; any other value is written as given.
  PutLe32(out, static_cast<uint32_t>(size < 0 ? body.size() : size));
  out.insert(out.end(), body.begin(), body.end());
  // Odd bodies get one pad byte to reach even length, which the stored size does not count; pad
  // false leaves the chunk odd.
  if (pad && body.size() % 2 == 1) out.push_back(0);
  return out;
}

inline Bytes FormatBlock(int tag, int channels, int rate, int bits) {
  Bytes out;
  PutLe16(out, tag);
  PutLe16(out, channels);
  PutLe32(out, rate);
  // The byte rate and block align are derived from the other fields: for example 44100 Hz, one
  // channel and 32 bits give 176400 and 4.
  PutLe32(out, rate * channels * bits / 8);
  PutLe16(out, channels * bits / 8);
  PutLe16(out, bits);
  return out;
}

// WAVE_FORMAT_EXTENSIBLE around a sub-format tag (1 PCM, 3 float).
inline Bytes ExtensibleFormatBlock(int subTag, int channels, int rate, int bits) {
  Bytes out = FormatBlock(0xFFFE, channels, rate, bits);
  // 22 bytes follow: valid bits (2), mask (4) and the 16-byte sub-format, whose first two bytes
  // are subTag and the loop the other fourteen.
  PutLe16(out, 22);                     // cbSize
  PutLe16(out, bits);                   // valid bits
  PutLe32(out, channels == 2 ? 3 : 4);  // channel mask
  PutLe16(out, subTag);
  for (uint8_t b :
       {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) {
    out.push_back(b);
  }
  return out;
}

inline Bytes Samples16(std::initializer_list<int> samples) {
  Bytes out;
  for (int s : samples) PutLe16(out, s);
  return out;
}

inline Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out{'R', 'I', 'F', 'F'};
  // The RIFF size counts "WAVE" and the chunks, not the eight-byte RIFF header itself.
  PutLe32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A plain 16-bit wave.
inline Bytes Wave16(int channels, int rate, const std::vector<int>& samples) {
  Bytes data;
  for (int s : samples) PutLe16(data, s);
  // Format tag 1 with one fmt chunk and one data chunk.
  return Riff({Chunk("fmt ", FormatBlock(1, channels, rate, 16)), Chunk("data", data)});
}

// Only the audio device is real here; the test pulls frames with Pull().
class AudioTestPlatform : public Platform {
 public:
  explicit AudioTestPlatform(int rate = 48000, bool hasDevice = true)
      : rate_(rate), hasDevice_(hasDevice) {}

  bool OpenAudio(AudioSource* source, int& sampleRate) override {
    // Refusing leaves source_ null, so Pull gives silence and AudioOpen stays false; openCount
    // counts only successful opens.
    if (!hasDevice_) return false;
    source_ = source;
    sampleRate = rate_;
    ++openCount;
    return true;
  }
  void CloseAudio() override { source_ = nullptr; }
  // Counts nesting; balanced lock and unlock pairs bring it back to 0.
  void LockAudio() override { ++lockDepth; }
  void UnlockAudio() override { --lockDepth; }

  bool AudioOpen() const { return source_ != nullptr; }
  // Interleaved stereo frames as the device would receive them.
  std::vector<int16_t> Pull(int frames) {
    // Starts zeroed; with no source open the frames stay zero.
    std::vector<int16_t> out(2 * static_cast<size_t>(frames), 0);
    if (source_ != nullptr) source_->Mix(out.data(), frames);
    return out;
  }

  int openCount = 0;
  int lockDepth = 0;

  // The window, input and clock overrides do nothing, so only the audio path behaves like a
  // device.
  uint32_t Milliseconds() override { return 0; }
  void OpenWindow(const WindowSettings&) override {}
  void ApplyWindowSettings(const WindowSettings&) override {}
  void SetFrameScaling(FrameScaling) override {}
  bool WindowOpen() const override { return false; }
  void CloseWindow() override {}
  bool PollEvent(PlatformEvent&) override { return false; }
  void WaitForEvent(uint32_t) override {}
  void Present(const TDirectDrawSurface&, bool) override {}
  int ShowCursor(bool show) override { return show ? 0 : -1; }
  void CursorPosition(int& x, int& y) override { x = y = 0; }
  void ShowMessage(MessageKind, const std::string&, const std::string&) override {}
  bool IsForeground() override { return true; }
  void KeyboardState(uint8_t keys[256]) override {
    for (int i = 0; i < 256; ++i) keys[i] = 0;
  }

 private:
  int rate_;
  bool hasDevice_;
  AudioSource* source_ = nullptr;
};

}  // namespace zerant::soundtest
