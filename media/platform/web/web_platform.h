// The platform in a browser page: the SDL platform (keyboard, gamepads,
// focus, clock and sound all come through SDL's browser backend) with what a
// page does differently. The frame goes onto the page's canvases
// (web_presenter.h); message boxes are a dialog on the page; full screen is
// the browser's; the files the player's progress and settings live in are
// copied into the browser's lasting storage after every write.
//
// The pointer and touch come from the page's own code rather than SDL's:
// the page reports positions on its stage, presses, and its on-screen
// controls, and this platform turns them into exactly what a mouse and a
// keyboard give the game. The page calls the game back once per pass of the
// message loop, so nothing here ever blocks.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "media/platform/sdl/sdl_platform.h"
#include "media/platform/web/web_presenter.h"

namespace zerant {

// The page's on-screen controls, each standing for a key.
enum class TouchControl { TurnLeft, TurnRight, Thrust, Fire, Back, Count };

class WebPlatform : public SdlPlatform {
 public:
  WebPlatform();

  // The canvas shows the 800 x 600 frame, as full screen does; the window
  // settings' full-screen flag becomes the browser's full screen.
  // performance.now() in whole milliseconds: the page can tell from it the
  // very moment a number of milliseconds is reached (shell/web/web_main.cpp).
  uint32_t Milliseconds() override;
  void OpenWindow(const WindowSettings& settings) override;
  void ApplyWindowSettings(const WindowSettings& settings) override;
  void SetFrameScaling(FrameScaling scaling) override;
  bool PollEvent(PlatformEvent& event) override;
  // The browser itself waits between passes.
  void WaitForEvent(uint32_t timeoutMs) override;
  void Present(const TDirectDrawSurface& back, bool waitVBlank) override;
  int ShowCursor(bool show) override;
  void CursorPosition(int& x, int& y) override;
  // The gamepad's keys and the on-screen controls held (never remapped).
  void ControllerKeys(uint8_t keys[256]) override;
  // Shown on the page; the game goes on only after the player's OK, as
  // behind a modal box (see MessageShowing).
  void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
  void FileWritten(const std::string& path) override;
  void FileRemoved(const std::string& path) override;
  // A download of the page; a link to the page with the bytes after its
  // "#watch=" (tools/web/site/page.js).
  bool OfferDownload(const std::string& name, const std::vector<uint8_t>& bytes) override;
  bool CanShareLinks() const override { return true; }
  // The page's file chooser; what the player picks comes back through
  // zerant_import_progress (shell/web/web_main.cpp).
  bool CanPickFiles() const override { return true; }
  std::string PickFile(const std::string& extension) override;
  // navigator.storage.persist(), asked once; persisted() as the page last
  // heard it.
  void KeepStorage() override;
  StorageKeeping StorageState() const override;
  std::string ShareLink(const std::string& title, const std::vector<uint8_t>& bytes) override;

  // True while the page shows a message box: no pass of the loop runs.
  bool MessageShowing() const;
  // The window has closed: the page says so and offers to start again.
  void WindowClosed();

  // From the page. Positions are device pixels on the stage.
  enum class PointerAction { Move, Press, Release, Wheel };
  // button: 1 left, 2 right, 3 middle (Wheel: notches away from the player
  // in `button`). A touch press while the game shows no pointer (the intro,
  // flight) types a space, as the key that skips the intro does.
  void PagePointer(PointerAction action, int stageX, int stageY, int button, bool touch);
  void PageControl(TouchControl control, bool down);
  // The page's gear button: the player's settings panel.
  void PageSettings();
  // The page holds the game (a phone held upright) or lets it go on.
  void PageHold(bool hold);
  // The stage changed size: the last frame is shown again for it.
  void PageResized();
  // The browser entered or left full screen by itself (its own key or
  // gesture): the game's setting follows, as its own toggle would.
  void PageFullScreen(bool on);

 protected:
  void WarpPointer(int x, int y) override;

 private:
  void Queue(PlatformEvent::Type type);
  // The scaling and full screen the page carries out for the canvas.
  void FollowPageSettings(const WindowSettings& settings);
  void MovePointerTo(int x, int y);
  // A press waits until the game has looked at the pointer where it was
  // made: the menus test a click against the pointer their last frame saw.
  bool PressMustWait();
  // Focus and the page's hold together decide whether the game is active.
  void UpdateActive();

  WebPresenter presenter_;
  FrameScaling scaling_ = FrameScaling::Sharp;
  bool fullScreen_ = false;
  std::deque<PlatformEvent> pageEvents_;
  int pointerX_ = 0;
  int pointerY_ = 0;
  bool pointerSeen_ = true;
  uint32_t pressWaitingSince_ = 0;
  bool pressWaiting_ = false;
  bool touchTyped_ = false;  // the touch now down typed a space: its release is no click
  bool cursorShown_ = true;
  struct ControlState {
    bool down = false;
    bool sampled = true;  // the game has read the key since it went down
  };
  std::array<ControlState, static_cast<size_t>(TouchControl::Count)> controls_{};
  bool focused_ = true;
  bool held_ = false;
  bool active_ = true;
};

}  // namespace zerant
