// The platform in a browser page: the SDL platform (events, keyboard,
// gamepads, clock and sound all come through SDL's browser backend) with
// what a page does differently. The frame goes onto the page's canvas,
// which the page scales; message boxes are a dialog on the page; full
// screen is the browser's; and the files the player's progress and settings
// live in are copied into the browser's lasting storage after every write.
// The page calls the game back once per pass of the message loop, so
// nothing here ever blocks.
#pragma once

#include <string>

#include "media/platform/sdl/sdl_platform.h"
#include "media/platform/web/web_presenter.h"

namespace zerant {

class WebPlatform : public SdlPlatform {
 public:
  WebPlatform();

  // The canvas shows the 800 x 600 frame, as full screen does; the window
  // settings' full-screen flag becomes the browser's full screen.
  void OpenWindow(const WindowSettings& settings) override;
  void ApplyWindowSettings(const WindowSettings& settings) override;
  // The browser itself waits between passes.
  void WaitForEvent(uint32_t timeoutMs) override;
  void Present(const TDirectDrawSurface& back, bool waitVBlank) override;
  // Shown on the page; the game goes on only after the player's OK, as
  // behind a modal box (see MessageShowing).
  void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
  void FileWritten(const std::string& path) override;

  // True while the page shows a message box: no pass of the loop runs.
  bool MessageShowing() const;
  // The window has closed: the page says so and offers to start again.
  void WindowClosed();

 private:
  WebPresenter presenter_;
};

}  // namespace zerant
