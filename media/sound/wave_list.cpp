/*
 * Keeps the game's sounds as items of a collection; each item holds a loaded wave, its playback
 * settings, one main buffer and a growing set of copies duplicated from it. Looped sounds play on
 * the main buffer. One-shot sounds play on a free copy, a new copy, or the oldest copy restarted
 * once the limit is reached. Buffers exist only between Initialize and Finalize, which the
 * collection calls on device notifications, and Restore converts the wave to frames at the item's
 * frequency and the device rate. Items are found through a case-insensitive name index that each
 * item keeps current itself.
 */
#include "media/sound/wave_list.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "media/errors.h"
#include "media/sound/dxsound.h"
#include "media/sound/sound_buffer.h"

namespace zerant {

namespace {

constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 200000;
constexpr int kSilent = -10000;
constexpr int kFullRight = 10000;

}  // namespace

// ---- one sound ----

TWaveCollectionItem::TWaveCollectionItem(TWaveCollection& owner) : owner_(owner) {
  // Chained under the initial name_ at once, so SetName and the destructor can always remove it
  // from the bucket of its current name.
  owner_.index_.Insert(this, name_);
}

TWaveCollectionItem::~TWaveCollectionItem() {
  Finalize();
  owner_.index_.Remove(this, name_);
}

void TWaveCollectionItem::SetName(const std::string& name) {
  // Removes under the old name before it changes, because the bucket is chosen by the name's hash.
  owner_.index_.Remove(this, name_);
  name_ = name;
  owner_.index_.Insert(this, name_);
}

void TWaveCollectionItem::SetLooped(bool looped) {
  if (main_) main_->Stop();
  for (auto& copy : copies_) copy->Stop();
  looped_ = looped;
}

void TWaveCollectionItem::SetMaxPlayingCount(int count) {
  count = std::max(count, 0);
  // Copies are dropped only for a real change on an initialized item; later plays make new copies
  // against the new limit.
  if (count != maxPlayingCount_ && initialized_) FreeCopies();
  maxPlayingCount_ = count;
}

void TWaveCollectionItem::SetFrequency(int frequency) {
  // 0 or below means the wave's own rate; otherwise 50 becomes 100 and 300000 becomes 200000.
  frequency = frequency <= 0 ? 0 : std::clamp(frequency, kMinFrequency, kMaxFrequency);
  if (frequency == frequency_) return;
  frequency_ = frequency;
  // The rate is part of the converted frames, so the main buffer gets new
  // ones now; each copy takes them when it is next played.
  if (main_) main_->SetSamples(ConvertedSamples());
}

void TWaveCollectionItem::SetPan(int pan) {
  pan_ = std::clamp(pan, -kFullRight, kFullRight);
  // Only the main buffer changes now; copies get volume and pan from ApplySettings when they are
  // next played.
  if (main_) main_->SetVolumeAndPan(volume_, pan_);
}

void TWaveCollectionItem::SetVolume(int volume) {
  volume_ = std::clamp(volume, kSilent, 0);
  if (main_) main_->SetVolumeAndPan(volume_, pan_);
}

bool TWaveCollectionItem::Playing() const {
  if (main_ && main_->Playing()) return true;
  return std::any_of(copies_.begin(), copies_.end(),
                     [](const auto& copy) { return copy->Playing(); });
}

void TWaveCollectionItem::Initialize() {
  // Finalize runs first, so initializing again drops any buffers made earlier.
  Finalize();
  initialized_ = true;
}

void TWaveCollectionItem::Finalize() {
  FreeCopies();
  main_.reset();
  initialized_ = false;
}

void TWaveCollectionItem::FreeCopies() {
  copies_.clear();
}

std::shared_ptr<const TSampleData> TWaveCollectionItem::ConvertedSamples() const {
  // This name appears in a conversion error: the file name when the wave was loaded from a file,
  // else the item name.
  const std::string& fileName = wave_.FileName().empty() ? name_ : wave_.FileName();
  return std::make_shared<const TSampleData>(
      ConvertWave(wave_, fileName, frequency_, owner_.sound_.SampleRate()));
}

void TWaveCollectionItem::ApplySettings(TSoundBuffer& buffer) {
  // A copy takes the main buffer's frames, so a frequency change made on the main buffer reaches
  // each copy when that copy plays.
  if (main_ && &buffer != main_.get()) buffer.SetSamples(main_->Samples());
  buffer.SetVolumeAndPan(volume_, pan_);
}

void TWaveCollectionItem::Restore() {
  if (wave_.DataSize() == 0) return;
  // Without an initialized device the item stays uninitialized with no buffers; a later Restored
  // notification comes back here.
  if (!initialized_) {
    if (!owner_.sound_.Initialized()) return;
    Initialize();
  }
  // Conversion happens before any buffer changes, so if it throws, the existing buffers keep their
  // old frames.
  auto samples = ConvertedSamples();
  if (!main_) {
    main_ =
        std::make_unique<TSoundBuffer>(owner_.sound_.platform(), owner_.sound_.Mixer(), samples);
  } else {
    // Copies share the main buffer's frames, so a reload reaches them too.
    main_->SetSamples(samples);
    for (auto& copy : copies_) copy->SetSamples(samples);
  }
  ApplySettings(*main_);
}

TSoundBuffer* TWaveCollectionItem::ChooseCopy() {
  for (auto& copy : copies_) {
    if (!copy->Playing()) return copy.get();
  }
  // Example at a limit of 3 with copies A, B and C all playing: no copy is made, the rotation
  // gives B, C, A, and A is restarted.
  if (maxPlayingCount_ == 0 || CopyCount() < maxPlayingCount_) {
    // Before the first successful Restore there is no main buffer to duplicate.
    if (!main_) return nullptr;
    copies_.push_back(main_->Duplicate());
    return copies_.back().get();
  }
  // At the limit the oldest copy starts over and becomes the newest.
  std::rotate(copies_.begin(), copies_.begin() + 1, copies_.end());
  return copies_.back().get();
}

void TWaveCollectionItem::Play(bool wait) {
  if (!initialized_) return;
  // Looped sounds use only the main buffer, restarted from frame 0; copies and wait play no part.
  if (looped_) {
    if (!main_) return;
    main_->Stop();
    main_->SetPosition(0);
    main_->Play(true);
    if (owner_.OnPlayStarted) owner_.OnPlayStarted(name_);
    return;
  }
  TSoundBuffer* copy = ChooseCopy();
  if (copy == nullptr) return;
  // A reused copy may still be playing, so it is stopped and rewound before its frames and
  // settings are applied.
  copy->Stop();
  copy->SetPosition(0);
  ApplySettings(*copy);
  copy->Play(false);
  if (owner_.OnPlayStarted) owner_.OnPlayStarted(name_);
  if (wait) WaitUntilStopped(*copy);
}

void TWaveCollectionItem::WaitUntilStopped(const TSoundBuffer& copy) const {
  // A device that stops pulling (or the virtual one, which only moves with
  // its clock) must not hang the game: give up a second after the sound's
  // own length.
  const int rate = std::max(owner_.sound_.SampleRate(), 1);
  // Example: 44100 frames with the device at 44100 Hz give a limit of 2 seconds; the frame count
  // is at the device rate because the frames are already converted.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1) +
                     std::chrono::milliseconds(1000LL * copy.Samples()->FrameCount() / rate);
  while (copy.Playing() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// ---- the list ----

TWaveCollection::TWaveCollection(TDXSound& sound) : sound_(sound) {}

TWaveCollection::~TWaveCollection() {
  // Items leave the index one by one as they go, the last first.
  while (!items_.empty()) items_.pop_back();
}

TWaveCollectionItem& TWaveCollection::Add() {
  items_.push_back(std::make_unique<TWaveCollectionItem>(*this));
  return *items_.back();
}

TWaveCollectionItem& TWaveCollection::operator[](int index) {
  // Negative indices and indices past the end throw instead of reading the vector.
  if (index < 0 || index >= Count()) {
    throw Exception(Format("List index out of bounds (%d)", index));
  }
  return *items_[index];
}

const TWaveCollectionItem& TWaveCollection::operator[](int index) const {
  if (index < 0 || index >= Count()) {
    throw Exception(Format("List index out of bounds (%d)", index));
  }
  return *items_[index];
}

int TWaveCollection::Count() const {
  return static_cast<int>(items_.size());
}

TWaveCollectionItem& TWaveCollection::Find(const std::string& name) {
  TWaveCollectionItem* item = index_.Find(
      name, [](const TWaveCollectionItem& each) -> const std::string& { return each.Name(); });
  if (item == nullptr) throw EWaveCollectionError(Format("Wave '%s' not found", name.c_str()));
  return *item;
}

void TWaveCollection::Restore() {
  for (auto& item : items_) item->Restore();
}

void TWaveCollection::Notified(TSoundNotify kind) {
  switch (kind) {
    case TSoundNotify::Initialized:
      // Initialized only marks the items ready; Restore builds their buffers later.
      for (auto& item : items_) item->Initialize();
      break;
    case TSoundNotify::Finalizing:
    case TSoundNotify::Destroying:
      for (auto& item : items_) item->Finalize();
      break;
    case TSoundNotify::Restored:
      Restore();
      break;
    // Nothing needs doing before the device is up.
    case TSoundNotify::Initializing:
      break;
  }
}

TDXWaveList::TDXWaveList(TDXSound& sound) : Items(sound) {
  // The destructor unregisters under the same key, because the lambda captures this and calls into
  // Items.
  sound.RegisterListener(this, [this](TSoundNotify kind) { Items.Notified(kind); });
}

TDXWaveList::~TDXWaveList() {
  Items.Sound().UnregisterListener(this);
}

}  // namespace zerant
