// Our own mixer: the audio device pulls stereo 16-bit frames, and every
// playing voice is added in with saturation. Voices are linked in and out by
// the game thread while it holds the platform's audio lock; the audio thread
// unlinks a voice once its last sample has been mixed. Nothing here allocates
// or waits while mixing.
#pragma once

#include <array>
#include <cstdint>

#include "media/platform/platform.h"

namespace zerant {

// One sound being played: frames already in the device's format and rate.
struct TVoice {
  const int16_t* Samples = nullptr;  // interleaved stereo
  int FrameCount = 0;
  int Position = 0;  // next frame to mix
  bool Looping = false;
  bool Playing = false;
  // Gains in 1/65536; 65536 plays the samples unchanged.
  int32_t GainLeft = 65536;
  int32_t GainRight = 65536;

 private:
  friend class TSoundMixer;
  TVoice* prev_ = nullptr;
  TVoice* next_ = nullptr;
};

inline constexpr int32_t kUnityGain = 65536;

class TSoundMixer : public AudioSource {
 public:
  TSoundMixer() = default;
  TSoundMixer(const TSoundMixer&) = delete;
  TSoundMixer& operator=(const TSoundMixer&) = delete;

  // The caller holds the audio lock for these three.
  // Starts (or keeps) mixing the voice from its Position.
  void Start(TVoice& voice);
  void Stop(TVoice& voice);
  int PlayingCount() const;
  // Scales the whole mix (the player's volume, 0 when muted); the caller
  // holds the audio lock. Unity leaves every sample as the voices sum it.
  void SetMasterGain(int32_t gain);
  int32_t MasterGain() const { return masterGain_; }

  void Mix(int16_t* frames, int frameCount) override;

 private:
  static constexpr int kBlockFrames = 1024;

  void MixBlock(int16_t* frames, int frameCount);
  void Unlink(TVoice& voice);

  TVoice* first_ = nullptr;
  int32_t masterGain_ = kUnityGain;
  std::array<int32_t, kBlockFrames * 2> sum_{};
};

}  // namespace zerant
