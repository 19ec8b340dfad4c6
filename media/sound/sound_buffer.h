// A sound buffer as the sound list sees it: shared sample frames that can be
// played, stopped, rewound and attenuated. Duplicates share the frames, so an
// overlapping play costs no copying. Every change takes the platform's short
// audio lock, because the mixer reads the voice on the audio thread.
#pragma once

#include <memory>

#include "media/sound/mixer.h"
#include "media/sound/wave_convert.h"

namespace zerant {

class Platform;

class TSoundBuffer {
 public:
  TSoundBuffer(Platform& platform, TSoundMixer& mixer, std::shared_ptr<const TSampleData> samples);
  ~TSoundBuffer();  // stops the buffer first
  TSoundBuffer(const TSoundBuffer&) = delete;
  TSoundBuffer& operator=(const TSoundBuffer&) = delete;

  // A new buffer over the same frames, stopped, at full volume and centre.
  std::unique_ptr<TSoundBuffer> Duplicate() const;

  // Swaps in other frames (a reloaded wave or another frequency); a playing
  // buffer goes on at the same frame when the new frames reach that far.
  void SetSamples(std::shared_ptr<const TSampleData> samples);
  const std::shared_ptr<const TSampleData>& Samples() const { return samples_; }

  void Play(bool looping);
  void Stop();
  void SetPosition(int frame);
  // Playing, or looping, until the last sample has been mixed.
  bool Playing() const;
  // Volume 0 (full) .. -10000 (silent) and pan -10000 (left) .. 10000 (right),
  // both in hundredths of a decibel.
  void SetVolumeAndPan(int volume, int pan);

 private:
  class Lock;
  Platform& platform_;
  TSoundMixer& mixer_;
  std::shared_ptr<const TSampleData> samples_;
  TVoice voice_;
};

// The gain, in 1/65536, of an attenuation in hundredths of a decibel
// (0 -> 65536, -600 -> about half, -10000 and below -> 0).
int32_t AttenuationGain(int hundredthsOfDecibel);

}  // namespace zerant
