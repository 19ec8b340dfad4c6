/*
 * Keeps the sound device's state: the mixer, whether the platform's audio is open, the sample
 * rate, and the player's volume and mute. Open builds a fresh mixer and hands it to the platform;
 * Finalize undoes that in reverse. Both tell the registered listeners through Notify at each step.
 * Volume and mute are kept outside the mixer, so they survive Finalize and are applied again to
 * each new mixer.
 */
#include "media/sound/dxsound.h"

#include <algorithm>

#include "media/errors.h"
#include "media/platform/platform.h"
#include "media/sound/mixer.h"

namespace zerant {

namespace {

// Maps 0..100 to a gain in 1/65536: volume 75 gives 65536 × 75 / 100 = 49152, and muted gives 0.
int32_t MasterGainFor(int volume, bool muted) {
  return muted ? 0 : kUnityGain * volume / 100;
}

}  // namespace

struct TDXSound::Impl {
  bool initialized = false;
  bool audioOpen = false;
  int sampleRate = 0;
  int volume = 100;
  bool muted = false;
  std::unique_ptr<TSoundMixer> mixer;
  std::vector<std::pair<const void*, Listener>> listeners;
};

TDXSound::TDXSound(Platform& platform) : platform_(platform), impl_(std::make_unique<Impl>()) {}

TDXSound::~TDXSound() {
  Finalize();
  Notify(TSoundNotify::Destroying);
}

void TDXSound::Initialize() {
  try {
    Open();
  } catch (const EDirectSoundError&) {
    // Kept: at start-up a machine without a sound device plays silently.
  }
}

void TDXSound::Open() {
  Finalize();
  Notify(TSoundNotify::Initializing);
  impl_->mixer = std::make_unique<TSoundMixer>();
  // Set before the device opens, so the first frames it pulls already carry the volume.
  impl_->mixer->SetMasterGain(MasterGainFor(impl_->volume, impl_->muted));
  int rate = 0;
  const bool opened = platform_.OpenAudio(impl_->mixer.get(), rate);
  if (!opened || rate <= 0) {
    // audioOpen is still false at this point, so Finalize would not close the device; this line
    // does.
    if (opened) platform_.CloseAudio();
    Finalize();
    throw EDirectSoundError("DirectSound cannot be initialized");
  }
  impl_->audioOpen = true;
  impl_->sampleRate = rate;
  impl_->initialized = true;
  Notify(TSoundNotify::Initialized);
  Restore();
}

void TDXSound::Finalize() {
  if (impl_->initialized) {
    // Buffers go first: their voices live in the mixer the device pulls.
    Notify(TSoundNotify::Finalizing);
    impl_->initialized = false;
  }
  if (impl_->audioOpen) {
    platform_.CloseAudio();
    impl_->audioOpen = false;
  }
  impl_->mixer.reset();
  impl_->sampleRate = 0;
}

void TDXSound::Restore() {
  if (impl_->initialized) Notify(TSoundNotify::Restored);
}

void TDXSound::SetVolume(int percent) {
  impl_->volume = std::clamp(percent, 0, 100);
  ApplyMasterGain();
}

int TDXSound::Volume() const {
  return impl_->volume;
}

void TDXSound::SetMuted(bool muted) {
  impl_->muted = muted;
  ApplyMasterGain();
}

bool TDXSound::Muted() const {
  return impl_->muted;
}

void TDXSound::ApplyMasterGain() {
  if (!impl_->mixer) return;
  const int32_t gain = MasterGainFor(impl_->volume, impl_->muted);
  // The lock is taken only while the device holds the mixer; a mixer not yet handed to the device
  // is changed directly.
  if (impl_->audioOpen) platform_.LockAudio();
  impl_->mixer->SetMasterGain(gain);
  if (impl_->audioOpen) platform_.UnlockAudio();
}

bool TDXSound::Initialized() const {
  return impl_->initialized;
}

int TDXSound::SampleRate() const {
  return impl_->sampleRate;
}

TSoundMixer& TDXSound::Mixer() {
  return *impl_->mixer;
}

void TDXSound::RegisterListener(const void* owner, Listener listener) {
  impl_->listeners.emplace_back(owner, std::move(listener));
}

void TDXSound::UnregisterListener(const void* owner) {
  // Removes every entry of that owner, so one call undoes several registrations.
  std::erase_if(impl_->listeners, [owner](const auto& entry) { return entry.first == owner; });
}

void TDXSound::Notify(TSoundNotify kind) {
  // A copy, because a listener may unregister itself while being told.
  const auto listeners = impl_->listeners;
  for (const auto& [owner, listener] : listeners) listener(kind);
}

}  // namespace zerant
