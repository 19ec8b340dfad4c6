#include "media/platform/web/web_platform.h"

#include <SDL.h>
#include <emscripten.h>

#include "base/capacities.h"
#include "media/display/surface.h"
#include "media/errors.h"
#include "media/input/dxinput.h"
#include "media/platform/web/web_storage.h"

namespace zerant {

namespace {

// The page's side (tools/web/site/page.js) lives in Module.zerantPage; run
// without a page the messages go to the console instead.
EM_JS(void, zerant_page_message, (int isError, const char* caption, const char* text), {
  const title = UTF8ToString(caption);
  const body = UTF8ToString(text);
  if (Module.zerantPage) {
    Module.zerantPage.showMessage(isError != 0, title, body);
  } else {
    console.error(title + ": " + body);
  }
});

EM_JS(void, zerant_page_download, (const char* name, const uint8_t* bytes, int size),
      { Module.zerantPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, zerant_page_share, (const char* title, const uint8_t* bytes, int size),
      { Module.zerantPage.share(UTF8ToString(title), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(int, zerant_page_pick_file, (const char* extension), {
  if (!Module.zerantPage || !Module.zerantPage.pickFile) return 0;
  Module.zerantPage.pickFile(UTF8ToString(extension));
  return 1;
});
EM_JS(void, zerant_page_keep_storage, (), {
  if (Module.zerantPage && Module.zerantPage.keepStorage) Module.zerantPage.keepStorage();
});
// 1 kept, 0 the browser may clear it, -1 not known.
EM_JS(int, zerant_page_storage_kept, (), {
  return Module.zerantPage && Module.zerantPage.storageKept ? Module.zerantPage.storageKept() : -1;
});
EM_JS(int, zerant_page_message_showing, (),
      { return Module.zerantPage && Module.zerantPage.messageShowing() ? 1 : 0; });

EM_JS(void, zerant_page_full_screen, (int on), {
  if (Module.zerantPage) Module.zerantPage.setFullScreen(on != 0);
});

EM_JS(void, zerant_page_pointer_shown, (int shown), {
  if (Module.zerantPage) Module.zerantPage.pointerShown(shown != 0);
});

EM_JS(void, zerant_page_window_closed, (), {
  if (Module.zerantPage) Module.zerantPage.gameEnded();
});

// How long a press waits at most for the game to look at the pointer: the
// menus look at every frame, but a paused game looks at none.
constexpr uint32_t kPressWaitMs = 250;

// The key each on-screen control stands for, and the character the key
// types (0: none), as the keyboard gives them: Esc types 27, its own code.
struct ControlKey {
  int Key;
  int Char;
};
constexpr ControlKey kControlKeys[] = {
    {VK_LEFT, 0}, {VK_RIGHT, 0}, {VK_UP, 0}, {VK_SPACE, ' '}, {VK_ESCAPE, VK_ESCAPE},
};
static_assert(std::size(kControlKeys) == static_cast<size_t>(TouchControl::Count));

// The canvas itself always has the frame's size and is never full screen:
// the page scales it and asks the browser for full screen.
WindowSettings CanvasSettings(const WindowSettings& settings) {
  WindowSettings canvas = settings;
  canvas.ClientWidth = kDisplayWidth;
  canvas.ClientHeight = kDisplayHeight;
  canvas.FullScreen = false;
  return canvas;
}

bool IsMouseEvent(PlatformEvent::Type type) {
  return type == PlatformEvent::Type::MouseDown || type == PlatformEvent::Type::MouseUp ||
         type == PlatformEvent::Type::MouseMove || type == PlatformEvent::Type::MouseWheel;
}

}  // namespace

WebPlatform::WebPlatform() : SdlPlatform(SdlWindowKind::Page) {
  // No WebGL context: the canvas is drawn through its 2-D context.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

uint32_t WebPlatform::Milliseconds() {
  // Wraps after 49 days, as the desktop's clock does.
  return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
}

void WebPlatform::OpenWindow(const WindowSettings& settings) {
  SdlPlatform::OpenWindow(CanvasSettings(settings));
  FollowPageSettings(settings);
}

void WebPlatform::ApplyWindowSettings(const WindowSettings& settings) {
  SdlPlatform::ApplyWindowSettings(CanvasSettings(settings));
  FollowPageSettings(settings);
}

void WebPlatform::FollowPageSettings(const WindowSettings& settings) {
  scaling_ = settings.Scaling;
  fullScreen_ = settings.FullScreen;
  zerant_page_full_screen(settings.FullScreen ? 1 : 0);
}

void WebPlatform::SetFrameScaling(FrameScaling scaling) {
  scaling_ = scaling;
  Queue(PlatformEvent::Type::Paint);
}

void WebPlatform::Queue(PlatformEvent::Type type) {
  PlatformEvent event;
  event.type = type;
  pageEvents_.push_back(event);
}

bool WebPlatform::PressMustWait() {
  if (pageEvents_.empty() || pageEvents_.front().type != PlatformEvent::Type::MouseDown) {
    return false;
  }
  if (pointerSeen_ || !PointerShown()) {
    pressWaiting_ = false;
    return false;
  }
  const uint32_t now = Milliseconds();
  if (!pressWaiting_) {
    pressWaiting_ = true;
    pressWaitingSince_ = now;
  }
  if (now - pressWaitingSince_ >= kPressWaitMs) {
    pressWaiting_ = false;
    return false;
  }
  return true;
}

bool WebPlatform::PollEvent(PlatformEvent& event) {
  for (;;) {
    // The page's events first, in their order, unless a press waits.
    if (!pageEvents_.empty() && !PressMustWait()) {
      event = pageEvents_.front();
      pageEvents_.pop_front();
      return true;
    }
    if (!SdlPlatform::PollEvent(event)) return false;
    // SDL's own mouse stands for the page's pointer, which comes above.
    if (IsMouseEvent(event.type)) continue;
    if (event.type != PlatformEvent::Type::FocusGained &&
        event.type != PlatformEvent::Type::FocusLost) {
      return true;
    }
    // Joined with the page's hold, and queued with the page's events.
    focused_ = event.type == PlatformEvent::Type::FocusGained;
    UpdateActive();
  }
}

void WebPlatform::UpdateActive() {
  const bool active = focused_ && !held_;
  if (active == active_) return;
  active_ = active;
  Queue(active ? PlatformEvent::Type::FocusGained : PlatformEvent::Type::FocusLost);
}

void WebPlatform::WaitForEvent(uint32_t) {}

void WebPlatform::Present(const TDirectDrawSurface& back, bool) {
  presenter_.Present(back, scaling_);
}

int WebPlatform::ShowCursor(bool show) {
  const int counter = SdlPlatform::ShowCursor(show);
  zerant_page_pointer_shown(counter >= 0 ? 1 : 0);
  return counter;
}

void WebPlatform::CursorPosition(int& x, int& y) {
  x = pointerX_;
  y = pointerY_;
  pointerSeen_ = true;
}

void WebPlatform::MovePointerTo(int x, int y) {
  if (x == pointerX_ && y == pointerY_) return;
  pointerX_ = x;
  pointerY_ = y;
  pointerSeen_ = false;
  PlatformEvent move;
  move.type = PlatformEvent::Type::MouseMove;
  move.X = x;
  move.Y = y;
  pageEvents_.push_back(move);
}

void WebPlatform::WarpPointer(int x, int y) {
  MovePointerTo(x, y);
}

void WebPlatform::PagePointer(PointerAction action, int stageX, int stageY, int button,
                              bool touch) {
  if (action == PointerAction::Wheel) {
    PlatformEvent wheel;
    wheel.type = PlatformEvent::Type::MouseWheel;
    wheel.Y = button;
    pageEvents_.push_back(wheel);
    return;
  }
  // A touch where the game shows no pointer is no click: it skips the intro
  // as the space bar does, and in flight does nothing a space would not.
  if (touch && action == PointerAction::Press && !PointerShown()) {
    touchTyped_ = true;
    PlatformEvent typed;
    typed.type = PlatformEvent::Type::Char;
    typed.Char = ' ';
    pageEvents_.push_back(typed);
    return;
  }
  if (touch && touchTyped_) {
    if (action == PointerAction::Release) touchTyped_ = false;
    return;
  }
  int x = 0;
  int y = 0;
  presenter_.ToFrame(stageX, stageY, x, y);
  MovePointerTo(x, y);
  if (action == PointerAction::Move) return;
  PlatformEvent click;
  click.type = action == PointerAction::Press ? PlatformEvent::Type::MouseDown
                                              : PlatformEvent::Type::MouseUp;
  click.X = x;
  click.Y = y;
  click.Button = button;
  pageEvents_.push_back(click);
}

void WebPlatform::PageControl(TouchControl control, bool down) {
  const auto index = static_cast<size_t>(control);
  if (index >= controls_.size()) return;
  ControlState& state = controls_[index];
  if (state.down == down) return;
  state.down = down;
  // A tap shorter than a tick still reaches one tick's sampling.
  if (down) state.sampled = false;
  const ControlKey& key = kControlKeys[index];
  PlatformEvent event;
  event.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
  event.Key = key.Key;
  pageEvents_.push_back(event);
  if (down && key.Char != 0) {
    PlatformEvent typed;
    typed.type = PlatformEvent::Type::Char;
    typed.Char = key.Char;
    pageEvents_.push_back(typed);
  }
}

void WebPlatform::ControllerKeys(uint8_t keys[256]) {
  SdlPlatform::ControllerKeys(keys);
  for (size_t i = 0; i < controls_.size(); ++i) {
    ControlState& state = controls_[i];
    if (state.down || !state.sampled) keys[kControlKeys[i].Key] = 0x80;
    state.sampled = true;
  }
}

void WebPlatform::PageSettings() {
  Queue(PlatformEvent::Type::SettingsRequest);
}

void WebPlatform::PageHold(bool hold) {
  held_ = hold;
  UpdateActive();
}

void WebPlatform::PageResized() {
  Queue(PlatformEvent::Type::Paint);
}

void WebPlatform::PageFullScreen(bool on) {
  if (on == fullScreen_) return;
  Queue(PlatformEvent::Type::FullScreenToggle);
}

void WebPlatform::ShowMessage(MessageKind kind, const std::string& caption,
                              const std::string& text) {
  zerant_page_message(kind == MessageKind::Error ? 1 : 0, caption.c_str(), text.c_str());
}

void WebPlatform::FileWritten(const std::string& path) {
  const std::string failure = KeepFile(path);
  if (!failure.empty()) {
    ShowMessage(
        MessageKind::Error, "Zerant",
        Format("Unable to keep %s in the browser's storage: %s", path.c_str(), failure.c_str()));
  }
}

void WebPlatform::FileRemoved(const std::string& path) {
  ForgetFile(path);
}

bool WebPlatform::OfferDownload(const std::string& name, const std::vector<uint8_t>& bytes) {
  zerant_page_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

std::string WebPlatform::PickFile(const std::string& extension) {
  return zerant_page_pick_file(extension.c_str()) ? std::string()
                                                  : std::string("the page cannot open files");
}

void WebPlatform::KeepStorage() {
  zerant_page_keep_storage();
}

StorageKeeping WebPlatform::StorageState() const {
  switch (zerant_page_storage_kept()) {
    case 1:
      return StorageKeeping::Kept;
    case 0:
      return StorageKeeping::MayBeCleared;
    default:
      return StorageKeeping::Unknown;
  }
}

std::string WebPlatform::ShareLink(const std::string& title, const std::vector<uint8_t>& bytes) {
  if (bytes.size() > kShareLinkBytes) {
    return Format("the flight is too long for a link (%zu KB, %zu KB at most): export the file",
                  bytes.size() / 1024, kShareLinkBytes / 1024);
  }
  zerant_page_share(title.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  return {};
}

bool WebPlatform::MessageShowing() const {
  return zerant_page_message_showing() != 0;
}

void WebPlatform::WindowClosed() {
  zerant_page_window_closed();
}

}  // namespace zerant
