/*
 * Wraps one mixer voice over shared, already converted stereo frames and forwards play, stop, seek
 * and gain changes to the mixer. Each change runs under a Lock, a scoped guard that takes the
 * platform's audio lock when built and releases it when destroyed, so the audio thread never sees
 * a half-updated voice. The voice points into samples_, so samples_ must stay alive while the
 * voice can be mixed.
 */
#include "media/sound/sound_buffer.h"

#include <algorithm>
#include <cmath>

#include "media/platform/platform.h"

namespace zerant {

class TSoundBuffer::Lock {
 public:
  explicit Lock(Platform& platform) : platform_(platform) { platform_.LockAudio(); }
  ~Lock() { platform_.UnlockAudio(); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  Platform& platform_;
};

TSoundBuffer::TSoundBuffer(Platform& platform, TSoundMixer& mixer,
                           std::shared_ptr<const TSampleData> samples)
    : platform_(platform), mixer_(mixer), samples_(std::move(samples)) {
  voice_.Samples = samples_->Samples.data();
  voice_.FrameCount = samples_->FrameCount();
}

TSoundBuffer::~TSoundBuffer() {
  Stop();
}

std::unique_ptr<TSoundBuffer> TSoundBuffer::Duplicate() const {
  return std::make_unique<TSoundBuffer>(platform_, mixer_, samples_);
}

void TSoundBuffer::SetSamples(std::shared_ptr<const TSampleData> samples) {
  // The old frames are released after the lock, on this thread, once the
  // mixer can no longer read them.
  std::shared_ptr<const TSampleData> old = std::move(samples_);
  samples_ = std::move(samples);
  Lock lock(platform_);
  voice_.Samples = samples_->Samples.data();
  voice_.FrameCount = samples_->FrameCount();
  // A position past the new end rewinds and stops the voice; otherwise a playing voice is started
  // again on the new frames.
  if (voice_.Position >= voice_.FrameCount) {
    voice_.Position = 0;
    mixer_.Stop(voice_);
  } else if (voice_.Playing) {
    mixer_.Start(voice_);
  }
}

void TSoundBuffer::Play(bool looping) {
  Lock lock(platform_);
  voice_.Looping = looping;
  mixer_.Start(voice_);
}

void TSoundBuffer::Stop() {
  Lock lock(platform_);
  mixer_.Stop(voice_);
}

void TSoundBuffer::SetPosition(int frame) {
  Lock lock(platform_);
  // Clamps into the frames; with no frames the upper bound is 0, so the position becomes 0.
  voice_.Position = std::clamp(frame, 0, std::max(voice_.FrameCount - 1, 0));
}

bool TSoundBuffer::Playing() const {
  Lock lock(platform_);
  return voice_.Playing;
}

void TSoundBuffer::SetVolumeAndPan(int volume, int pan) {
  // Pan attenuates the far side only, as a panned sound does on a mixer desk.
  const int32_t left = AttenuationGain(volume + std::min(0, -pan));
  const int32_t right = AttenuationGain(volume + std::min(0, pan));
  Lock lock(platform_);
  voice_.GainLeft = left;
  voice_.GainRight = right;
}

int32_t AttenuationGain(int hundredthsOfDecibel) {
  if (hundredthsOfDecibel >= 0) return kUnityGain;
  if (hundredthsOfDecibel <= -10000) return 0;
  // Gain is 10^(x/2000): x = -600 gives 10^-0.3, about 0.501, which comes to about 32846 of 65536.
  return static_cast<int32_t>(
      std::lround(kUnityGain * std::pow(10.0, hundredthsOfDecibel / 2000.0)));
}

}  // namespace zerant
