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

// Where the frame is shown: in a desktop window this platform sizes, scales
// into and maps the mouse through; or on a page, whose own code shows the
// frame and reports the pointer (the window is then only where SDL's
// keyboard, focus, gamepad and sound events come from).
enum class SdlWindowKind { Desktop, Page };

class SdlPlatform : public Platform {
 public:
  // Raises zerant::Exception when SDL's video cannot start; a missing sound
  // device only makes OpenAudio fail later. Unless verbose, what the sound
  // and display libraries print on standard error while they start and
  // open devices (a machine without a sound card, without a runtime folder)
  // is not shown.
  explicit SdlPlatform(SdlWindowKind kind = SdlWindowKind::Desktop, bool verbose = false);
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
  void SetFrameScaling(FrameScaling scaling) override;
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
  void TypeText(bool on) override;
  void KeyboardState(uint8_t keys[256]) override;
  void ControllerKeys(uint8_t keys[256]) override;
  void SetPadFlightButtons(const TPadFlightButtons& buttons) override;
  std::vector<std::string> GamepadNames() override;
  std::string ActiveGamepadName() override;
  void PreferGamepad(const std::string& name) override;
  bool OpenAudio(AudioSource* source, int& sampleRate) override;
  void CloseAudio() override;
  void LockAudio() override;
  void UnlockAudio() override;

 protected:
  // Moves the pointer to a frame position (the gamepad's stick drives it in
  // the menus); a move event follows.
  virtual void WarpPointer(int x, int y);
  // True while the pointer shows (the game is in its menus).
  bool PointerShown() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zerant
