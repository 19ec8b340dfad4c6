// The sound device. It opens the platform's audio device with our own mixer
// as its source; without a device the game runs silent.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace zerant {

class Platform;
class TSoundMixer;

// What the device tells its listeners (the sound list).
enum class TSoundNotify {
  Destroying = 0,
  Initializing = 1,
  Initialized = 2,
  Finalizing = 3,
  Restored = 4,
};

class TDXSound {
 public:
  explicit TDXSound(Platform& platform);
  ~TDXSound();
  TDXSound(const TDXSound&) = delete;
  TDXSound& operator=(const TDXSound&) = delete;

  // Opens the device and has every listener build its buffers. A missing
  // device (EDirectSoundError "DirectSound cannot be initialized") is
  // swallowed: the device stays uninitialized and nothing plays.
  void Initialize();
  // Frees every buffer and closes the device.
  void Finalize();
  // Has every listener rebuild its buffers.
  void Restore();
  bool Initialized() const;

  // The player's volume, 0..100 (100 plays every sound as it is), and mute.
  // Both scale the whole mix and outlast a reopened device.
  void SetVolume(int percent);
  int Volume() const;
  void SetMuted(bool muted);
  bool Muted() const;

  // Valid while initialized.
  int SampleRate() const;
  TSoundMixer& Mixer();
  Platform& platform() { return platform_; }

  using Listener = std::function<void(TSoundNotify)>;
  void RegisterListener(const void* owner, Listener listener);
  void UnregisterListener(const void* owner);

 private:
  struct Impl;
  void Open();
  void Notify(TSoundNotify kind);
  void ApplyMasterGain();

  Platform& platform_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zerant
