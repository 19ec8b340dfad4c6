#include "media/platform/web/web_platform.h"

#include <SDL.h>
#include <emscripten.h>

#include <iostream>

#include "base/capacities.h"
#include "media/display/surface.h"
#include "media/errors.h"
#include "media/platform/web/web_storage.h"

namespace zerant {

namespace {

// The page's side (tools/web/site/page.js) lives in Module.zerantPage; run
// without a page (under node) the messages go to the console instead.
EM_JS(void, zerant_page_message, (int isError, const char* caption, const char* text), {
  const title = UTF8ToString(caption);
  const body = UTF8ToString(text);
  if (Module.zerantPage) {
    Module.zerantPage.showMessage(isError != 0, title, body);
  } else {
    console.error(title + ": " + body);
  }
});

EM_JS(int, zerant_page_message_showing, (),
      { return Module.zerantPage && Module.zerantPage.messageShowing() ? 1 : 0; });

EM_JS(void, zerant_page_full_screen, (int on), {
  if (Module.zerantPage) Module.zerantPage.setFullScreen(on != 0);
});

EM_JS(void, zerant_page_window_closed, (), {
  if (Module.zerantPage) Module.zerantPage.gameEnded();
});

}  // namespace

WebPlatform::WebPlatform() {
  // Keys reach the game only while its canvas has the focus, so the rest of
  // the page (the dialog's button) keeps its own keys.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  // No WebGL context: the canvas is drawn through its 2-D context.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

void WebPlatform::OpenWindow(const WindowSettings& settings) {
  WindowSettings canvas = settings;
  canvas.ClientWidth = kDisplayWidth;
  canvas.ClientHeight = kDisplayHeight;
  canvas.FullScreen = false;
  SdlPlatform::OpenWindow(canvas);
  zerant_page_full_screen(settings.FullScreen ? 1 : 0);
}

void WebPlatform::ApplyWindowSettings(const WindowSettings& settings) {
  WindowSettings canvas = settings;
  canvas.ClientWidth = kDisplayWidth;
  canvas.ClientHeight = kDisplayHeight;
  canvas.FullScreen = false;
  SdlPlatform::ApplyWindowSettings(canvas);
  zerant_page_full_screen(settings.FullScreen ? 1 : 0);
}

void WebPlatform::WaitForEvent(uint32_t) {}

void WebPlatform::Present(const TDirectDrawSurface& back, bool) {
  presenter_.Present(back);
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

bool WebPlatform::MessageShowing() const {
  return zerant_page_message_showing() != 0;
}

void WebPlatform::WindowClosed() {
  zerant_page_window_closed();
}

}  // namespace zerant
