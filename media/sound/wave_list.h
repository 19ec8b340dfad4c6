// The sound list: every sound of the game, found by file name, played as
// overlapping copies of one buffer so a burst of shots does not cut itself off.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/sound/dxsound.h"
#include "media/sound/name_index.h"
#include "media/sound/wave.h"

namespace zerant {

class TSoundBuffer;
struct TSampleData;
class TWaveCollection;

class TWaveCollectionItem {
 public:
  explicit TWaveCollectionItem(TWaveCollection& owner);
  ~TWaveCollectionItem();
  TWaveCollectionItem(const TWaveCollectionItem&) = delete;
  TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);  // re-chains the item in the name index

  TWave& Wave() { return wave_; }
  const TWave& Wave() const { return wave_; }
  void LoadFromFile(const std::string& path) {
    wave_.LoadFromFile(path);
  }  // Item.Wave.LoadFromFile

  bool Looped() const { return looped_; }
  void SetLooped(bool looped);  // stops the main buffer and every copy first
  int MaxPlayingCount() const { return maxPlayingCount_; }
  void SetMaxPlayingCount(int count);  // 0: no limit; a change frees every copy
  // Samples per second the wave is played at; 0 plays it at its own rate.
  int Frequency() const { return frequency_; }
  void SetFrequency(int frequency);
  // Hundredths of a decibel: -10000 (left) .. 10000 (right), 0 centre.
  int Pan() const { return pan_; }
  void SetPan(int pan);
  // Hundredths of a decibel: 0 full volume .. -10000 silent.
  int Volume() const { return volume_; }
  void SetVolume(int volume);

  bool Initialized() const { return initialized_; }
  int CopyCount() const { return static_cast<int>(copies_.size()); }
  // True while the main buffer or any copy is still playing.
  bool Playing() const;

  // Builds the main buffer from the wave (once the device is initialized).
  // Raises EDirectSoundBufferError "Sound Buffer cannot be made (name: reason)".
  void Restore();
  // Starts the sound from its beginning on a free copy; with wait, returns
  // when that copy has finished.
  void Play(bool wait);

 private:
  friend class TWaveCollection;
  void Initialize();
  void Finalize();
  void FreeCopies();
  void ApplySettings(TSoundBuffer& buffer);
  std::shared_ptr<const TSampleData> ConvertedSamples() const;
  TSoundBuffer* ChooseCopy();
  void WaitUntilStopped(const TSoundBuffer& copy) const;

  TWaveCollection& owner_;
  std::string name_;
  TWave wave_;
  bool looped_ = false;
  int maxPlayingCount_ = 0;
  int frequency_ = 0;
  int pan_ = 0;
  int volume_ = 0;
  bool initialized_ = false;
  std::unique_ptr<TSoundBuffer> main_;
  // In order of creation or last reuse; the oldest first.
  std::vector<std::unique_ptr<TSoundBuffer>> copies_;
};

class TWaveCollection {
 public:
  explicit TWaveCollection(TDXSound& sound);
  ~TWaveCollection();
  TWaveCollection(const TWaveCollection&) = delete;
  TWaveCollection& operator=(const TWaveCollection&) = delete;

  TWaveCollectionItem& Add();
  TWaveCollectionItem& operator[](int index);
  const TWaveCollectionItem& operator[](int index) const;
  int Count() const;
  // Raises EWaveCollectionError "Wave '%s' not found".
  TWaveCollectionItem& Find(const std::string& name);
  void Restore();

  TDXSound& Sound() { return sound_; }

  // Told the item's name whenever a Play starts a sound; the shell keeps its
  // sound log with it. The media layer knows nothing of the game's tick.
  std::function<void(const std::string& name)> OnPlayStarted;

 private:
  friend class TWaveCollectionItem;
  friend class TDXWaveList;
  void Notified(TSoundNotify kind);

  TDXSound& sound_;
  std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
  sound::TNameIndex<TWaveCollectionItem> index_;
};

class TDXWaveList {
 public:
  explicit TDXWaveList(TDXSound& sound);
  ~TDXWaveList();
  TDXWaveList(const TDXWaveList&) = delete;
  TDXWaveList& operator=(const TDXWaveList&) = delete;

  TWaveCollection Items;
};

}  // namespace zerant
