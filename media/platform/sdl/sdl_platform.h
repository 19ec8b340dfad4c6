// The platform over SDL2: the real window, its events, the pointer, message
// boxes, the clock and the sound device. Only the files of this folder
// include SDL.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "media/platform/platform.h"

namespace zerant {

class SdlPlatform : public Platform {
 public:
  // Raises zerant::Exception when SDL's video cannot start; a missing sound
  // device only makes OpenAudio fail later.
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when SDL found no real display to show a window on, only its
  // offscreen or dummy video driver (the program then refuses to run
  // invisibly; the back end's own tests use the dummy driver on purpose).
  bool HasDisplay() const;

  uint32_t Milliseconds() override;
  void OpenWindow(const WindowSettings& settings) override;
  void ApplyWindowSettings(const WindowSettings& settings) override;
  bool WindowOpen() const override;
  void CloseWindow() override;
  bool PollEvent(PlatformEvent& event) override;
  void WaitForEvent(uint32_t timeoutMs) override;
  void Present(const TDirectDrawSurface& back, bool waitVBlank) override;
  int ShowCursor(bool show) override;
  void CursorPosition(int& x, int& y) override;
  void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
  RetryOrQuit AskRetryOrQuit(const std::string& caption, const std::string& text) override;
  bool IsForeground() override;
  void KeyboardState(uint8_t keys[256]) override;
  bool OpenAudio(AudioSource* source, int& sampleRate) override;
  void CloseAudio() override;
  void LockAudio() override;
  void UnlockAudio() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zerant
