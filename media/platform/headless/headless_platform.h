// The platform over memory, for tests and zerant-replay: a virtual clock that
// moves only when told, events pushed by the script, message boxes answered
// at once with OK (retry-or-quit boxes with the answers queued, else Quit),
// and an audio device that plays into a buffer in step with the clock.
// Nothing is opened on the machine.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "media/platform/platform.h"

namespace zerant {

class HeadlessPlatform : public Platform {
 public:
  static constexpr int kAudioRate = 48000;

  // audioDevice false: the machine has no sound device, OpenAudio fails.
  explicit HeadlessPlatform(bool audioDevice = true);
  ~HeadlessPlatform() override;

  // Moves the virtual clock; the open audio device plays this much time.
  void AdvanceClock(uint32_t milliseconds);

  // A sound device plugged in or pulled out, and the rate the next opened
  // device plays at (kAudioRate unless set).
  void SetAudioDevice(bool present) { audioDevice_ = present; }
  void SetAudioRate(int rate) { audioRate_ = rate; }

  // Events come back from PollEvent in the order pushed. Key and focus
  // events change the keyboard state and the foreground when polled.
  void PushEvent(const PlatformEvent& event);
  void SetForeground(bool foreground) { foreground_ = foreground; }
  void SetCursor(int x, int y);
  void SetKey(int virtualKey, bool down);
  // A gamepad plugged in (its name as the pad reports it) or pulled out.
  // Its button events are pushed as GamepadButton events; the stick is set
  // at once.
  void ConnectPad(const std::string& name) { padName_ = name; }
  void DisconnectPad();
  bool PadConnected() const { return !padName_.empty(); }
  void SetPadStick(int x, int y);
  const TPadFlightButtons& PadFlightButtons() const { return padFlightButtons_; }
  const std::string& PreferredGamepad() const { return preferredPad_; }

  struct RecordedMessage {
    MessageKind Kind;
    std::string Caption, Text;
  };
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  // Answers for the retry-or-quit boxes, taken one per box in the order
  // given; a box with no answer waiting is answered Quit, so nothing waits.
  void QueueAnswer(RetryOrQuit answer) { answers_.push_back(answer); }
  struct RecordedQuestion {
    std::string Caption, Text;
    RetryOrQuit Answer;
  };
  const std::vector<RecordedQuestion>& Questions() const { return questions_; }
  int CursorCounter() const { return cursorCounter_; }
  // Every path FileWritten was told of, in order.
  const std::vector<std::string>& WrittenFiles() const { return writtenFiles_; }
  // Every path FileRemoved was told of, in order.
  const std::vector<std::string>& RemovedFiles() const { return removedFiles_; }
  // Behaves as a browser's page does with files: downloads and share links
  // are taken (and kept here for the tests) instead of refused.
  struct OfferedFile {
    std::string Name;
    std::vector<uint8_t> Bytes;
  };
  void ActAsAPage(bool on) { actsAsPage_ = on; }
  const std::vector<OfferedFile>& Downloads() const { return downloads_; }
  const std::vector<OfferedFile>& SharedLinks() const { return sharedLinks_; }
  // As a page: the file chooser's openings, with the extension asked for;
  // the storage's state as a page tells it, and how often the game asked
  // to keep it (a page's storage is then kept).
  const std::vector<std::string>& FilePicks() const { return filePicks_; }
  void SetStorageState(StorageKeeping state) { storageState_ = state; }
  int KeepStorageAsked() const { return keepStorageAsked_; }
  const zerant::WindowSettings& WindowSettings() const { return windowSettings_; }
  int PresentCount() const { return presentCount_; }
  // The picture the window was last given (notices and panel included);
  // null before the first. It stays the display's, valid while it lives.
  const TDirectDrawSurface* LastShown() const { return lastShown_; }
  bool LastPresentWaitedForVBlank() const { return lastWaitVBlank_; }
  bool AudioOpen() const { return audioSource_ != nullptr; }
  const std::vector<int16_t>& CapturedAudio() const { return capturedAudio_; }
  void ClearCapturedAudio() { capturedAudio_.clear(); }
  // Off: the device still plays (sounds end on time) but keeps nothing, so a
  // long replay does not grow by 192 KB per second of game time.
  void KeepCapturedAudio(bool keep) { keepCapturedAudio_ = keep; }

  // Platform.
  uint32_t Milliseconds() override { return clock_; }
  void OpenWindow(const zerant::WindowSettings& settings) override;
  void ApplyWindowSettings(const zerant::WindowSettings& settings) override;
  void SetFrameScaling(FrameScaling scaling) override { windowSettings_.Scaling = scaling; }
  bool WindowOpen() const override { return windowOpen_; }
  void CloseWindow() override { windowOpen_ = false; }
  bool PollEvent(PlatformEvent& event) override;
  void WaitForEvent(uint32_t) override {}
  void Present(const TDirectDrawSurface& back, bool waitVBlank) override;
  int ShowCursor(bool show) override;
  void CursorPosition(int& x, int& y) override;
  void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
  RetryOrQuit AskRetryOrQuit(const std::string& caption, const std::string& text) override;
  bool IsForeground() override { return foreground_; }
  void KeyboardState(uint8_t keys[256]) override;
  void ControllerKeys(uint8_t keys[256]) override;
  void SetPadFlightButtons(const TPadFlightButtons& buttons) override {
    padFlightButtons_ = buttons;
  }
  std::vector<std::string> GamepadNames() override;
  std::string ActiveGamepadName() override { return padName_; }
  void PreferGamepad(const std::string& name) override { preferredPad_ = name; }
  bool OpenAudio(AudioSource* source, int& sampleRate) override;
  void CloseAudio() override;
  void LockAudio() override {}
  void UnlockAudio() override {}
  void FileWritten(const std::string& path) override { writtenFiles_.push_back(path); }
  void FileRemoved(const std::string& path) override { removedFiles_.push_back(path); }
  bool OfferDownload(const std::string& name, const std::vector<uint8_t>& bytes) override;
  bool CanShareLinks() const override { return actsAsPage_; }
  // The date runs with the virtual clock from a fixed start, so that a
  // script gives the same recordings' dates and names on every run.
  static constexpr int64_t kStartDate = 1767225600;  // 2026-01-01 00:00:00 UTC
  int64_t SecondsNow() override { return kStartDate + clock_ / 1000; }
  std::string ShareLink(const std::string& title, const std::vector<uint8_t>& bytes) override;
  bool CanPickFiles() const override { return actsAsPage_; }
  std::string PickFile(const std::string& extension) override;
  void KeepStorage() override;
  StorageKeeping StorageState() const override {
    return actsAsPage_ ? storageState_ : StorageKeeping::Unknown;
  }

 private:
  void PlayAudio(uint32_t milliseconds);

  bool audioDevice_;
  int audioRate_ = kAudioRate;
  int openRate_ = kAudioRate;
  uint32_t clock_ = 0;
  std::deque<PlatformEvent> events_;
  bool foreground_ = true;
  int cursorX_ = 0;
  int cursorY_ = 0;
  int cursorCounter_ = 0;
  std::array<uint8_t, 256> keys_{};
  std::string padName_;
  TPadState pad_;
  TPadFlightButtons padFlightButtons_;
  std::string preferredPad_;
  const TDirectDrawSurface* lastShown_ = nullptr;
  std::vector<RecordedMessage> messages_;
  std::deque<RetryOrQuit> answers_;
  std::vector<RecordedQuestion> questions_;
  std::vector<std::string> writtenFiles_;
  std::vector<std::string> removedFiles_;
  bool actsAsPage_ = false;
  std::vector<OfferedFile> downloads_;
  std::vector<OfferedFile> sharedLinks_;
  std::vector<std::string> filePicks_;
  StorageKeeping storageState_ = StorageKeeping::MayBeCleared;
  int keepStorageAsked_ = 0;
  zerant::WindowSettings windowSettings_;
  bool windowOpen_ = false;
  int presentCount_ = 0;
  bool lastWaitVBlank_ = false;
  AudioSource* audioSource_ = nullptr;
  uint64_t audioRemainder_ = 0;  // frames x 1000 not yet played
  std::vector<int16_t> mixBuffer_;
  std::vector<int16_t> capturedAudio_;
  bool keepCapturedAudio_ = true;
};

}  // namespace zerant
