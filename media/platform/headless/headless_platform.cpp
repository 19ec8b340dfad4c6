/*
 * A platform with no real window, screen or devices, driven by its caller. Events pushed in come
 * out through PollEvent, which also updates the key table, cursor, focus and pad buttons they
 * describe. AdvanceClock moves time forward and mixes exactly that much audio from the open
 * source. Messages, questions, presented frames, downloads, file picks and share links are
 * recorded for the caller to inspect. Questions are answered from a queue filled in advance, or
 * with Quit when it is empty. Whether it acts as a page decides if the page-only calls are
 * recorded or left to the Platform defaults.
 */
#include "media/platform/headless/headless_platform.h"

#include <algorithm>
#include <iostream>

namespace zerant {

HeadlessPlatform::HeadlessPlatform(bool audioDevice) : audioDevice_(audioDevice) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::AdvanceClock(uint32_t milliseconds) {
  clock_ += milliseconds;
  // Audio follows the clock, so advancing time also plays what would have sounded in that time.
  PlayAudio(milliseconds);
}

// The device plays exactly rate x time; what does not make a whole frame yet
// is carried to the next advance. Once the source has nothing left to play
// the rest is silence, which is not mixed: a long jump of the clock costs
// no more than the sounds still playing.
void HeadlessPlatform::PlayAudio(uint32_t milliseconds) {
  if (!audioSource_) return;
  // The remainder keeps whole frames exact: 30 ms at 44100 Hz gives 1323 frames and carries
  // nothing, while 10 ms at 22050 Hz gives 220 and carries 500.
  audioRemainder_ += static_cast<uint64_t>(milliseconds) * openRate_;
  const uint64_t frames = audioRemainder_ / 1000;
  audioRemainder_ %= 1000;
  constexpr uint64_t kChunk = 4096;
  for (uint64_t done = 0; done < frames;) {
    if (audioSource_->Silent()) {
      // Two values per frame; the rest of the span is stored as zeros without calling Mix.
      if (keepCapturedAudio_) capturedAudio_.resize(capturedAudio_.size() + 2 * (frames - done), 0);
      return;
    }
    const int count = static_cast<int>(std::min(kChunk, frames - done));
    // Mixed in blocks of at most kChunk frames, each cleared to zeros first, so the buffer stays
    // bounded.
    mixBuffer_.assign(static_cast<size_t>(count) * 2, 0);
    audioSource_->Mix(mixBuffer_.data(), count);
    if (keepCapturedAudio_) {
      capturedAudio_.insert(capturedAudio_.end(), mixBuffer_.begin(), mixBuffer_.end());
    }
    done += count;
  }
}

void HeadlessPlatform::PushEvent(const PlatformEvent& event) {
  events_.push_back(event);
}

void HeadlessPlatform::SetCursor(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}

void HeadlessPlatform::SetKey(int virtualKey, bool down) {
  // Codes outside 0..255 are ignored; down is stored as 0x80, the bit KeyDown tests.
  if (virtualKey < 0 || virtualKey > 255) return;
  keys_[virtualKey] = down ? 0x80 : 0;
}

void HeadlessPlatform::DisconnectPad() {
  padName_.clear();
  // Clears the pad state as well, so no button stays held after the pad goes.
  pad_ = TPadState{};
}

void HeadlessPlatform::SetPadStick(int x, int y) {
  pad_.StickX = x;
  pad_.StickY = y;
}

std::vector<std::string> HeadlessPlatform::GamepadNames() {
  if (padName_.empty()) return {};
  return {padName_};
}

// As on the desktop: the pad holds flight keys only while the pointer is
// hidden (a mission is on screen).
void HeadlessPlatform::ControllerKeys(uint8_t keys[256]) {
  // ShowCursor counts up and down; the pad adds keys only while the count is below zero.
  if (!padName_.empty() && cursorCounter_ < 0) AddPadFlightKeys(pad_, padFlightButtons_, keys);
}

void HeadlessPlatform::OpenWindow(const zerant::WindowSettings& settings) {
  windowSettings_ = settings;
  windowOpen_ = true;
}

void HeadlessPlatform::ApplyWindowSettings(const zerant::WindowSettings& settings) {
  windowSettings_ = settings;
}

bool HeadlessPlatform::PollEvent(PlatformEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  // Each event also changes the state it describes, so KeyboardState and CursorPosition read
  // afterwards see it.
  switch (event.type) {
    case PlatformEvent::Type::KeyDown:
      SetKey(event.Key, true);
      break;
    case PlatformEvent::Type::KeyUp:
      SetKey(event.Key, false);
      break;
    case PlatformEvent::Type::MouseDown:
    case PlatformEvent::Type::MouseUp:
    case PlatformEvent::Type::MouseMove:
      SetCursor(event.X, event.Y);
      break;
    case PlatformEvent::Type::FocusGained:
      foreground_ = true;
      break;
    case PlatformEvent::Type::FocusLost:
      foreground_ = false;
      break;
    case PlatformEvent::Type::GamepadButton:
      if (event.Button >= 0 && event.Button < kPadButtonCount) {
        // For a pad button event, a nonzero Key means pressed; button numbers outside range are
        // ignored.
        pad_.Buttons.set(static_cast<size_t>(event.Button), event.Key != 0);
      }
      break;
    default:
      break;
  }
  return true;
}

void HeadlessPlatform::Present(const TDirectDrawSurface& shown, bool waitVBlank) {
  ++presentCount_;
  // Keeps the surface's address, not a copy of it, along with a count of presents.
  lastShown_ = &shown;
  lastWaitVBlank_ = waitVBlank;
}

int HeadlessPlatform::ShowCursor(bool show) {
  cursorCounter_ += show ? 1 : -1;
  return cursorCounter_;
}

void HeadlessPlatform::CursorPosition(int& x, int& y) {
  x = cursorX_;
  y = cursorY_;
}

void HeadlessPlatform::ShowMessage(MessageKind kind, const std::string& caption,
                                   const std::string& text) {
  messages_.push_back({kind, caption, text});
  // Also echoed to standard error, so a run shows it.
  std::cerr << (kind == MessageKind::Warning ? "Warning: " : "Error: ") << text << std::endl;
}

RetryOrQuit HeadlessPlatform::AskRetryOrQuit(const std::string& caption, const std::string& text) {
  // Quit is the answer when no answer is queued.
  RetryOrQuit answer = RetryOrQuit::Quit;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  questions_.push_back({caption, text, answer});
  std::cerr << "Question: " << text << " -> " << (answer == RetryOrQuit::Retry ? "retry" : "quit")
            << std::endl;
  return answer;
}

void HeadlessPlatform::KeyboardState(uint8_t keys[256]) {
  std::copy(keys_.begin(), keys_.end(), keys);
}

bool HeadlessPlatform::OpenAudio(AudioSource* source, int& sampleRate) {
  if (!audioDevice_ || source == nullptr) return false;
  audioSource_ = source;
  audioRemainder_ = 0;
  // The rate is fixed when the stream opens, and the carry starts again from zero.
  openRate_ = audioRate_;
  sampleRate = openRate_;
  return true;
}

void HeadlessPlatform::CloseAudio() {
  // With no source, PlayAudio returns at once, so the clock moves on in silence.
  audioSource_ = nullptr;
}

bool HeadlessPlatform::OfferDownload(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (!actsAsPage_) return false;
  downloads_.push_back({name, bytes});
  return true;
}

std::string HeadlessPlatform::PickFile(const std::string& extension) {
  // Outside a page, the Platform default answers.
  if (!actsAsPage_) return Platform::PickFile(extension);
  filePicks_.push_back(extension);
  return {};
}

void HeadlessPlatform::KeepStorage() {
  ++keepStorageAsked_;
  // Counted either way; storage is marked kept only when acting as a page.
  if (actsAsPage_) storageState_ = StorageKeeping::Kept;
}

std::string HeadlessPlatform::ShareLink(const std::string& title,
                                        const std::vector<uint8_t>& bytes) {
  if (!actsAsPage_) return Platform::ShareLink(title, bytes);
  sharedLinks_.push_back({title, bytes});
  // The link is recorded and an empty string returned.
  return {};
}

}  // namespace zerant
