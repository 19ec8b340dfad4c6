// Windows asks every window whether the session may end
// (WM_QUERYENDSESSION: yes, the game never holds it up) and then says it
// ends (WM_ENDSESSION); the process may be ended as soon as the window
// procedure returns from that. SDL passes each message of its window on as
// an SDL_SYSWMEVENT, through the event filter at once, inside the window
// procedure: the filter saves there, before the answer.
#include "media/platform/session_end.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace zerant {

// The filter this watch stands in front of (SDL has one slot), passed the
// events the watch does not take.
struct TSessionEndWatch::TSystemPart {
  TSessionEndWatch* watch = nullptr;
  SDL_EventFilter previous = nullptr;
  void* previousUserdata = nullptr;

  static int SDLCALL Filter(void* userdata, SDL_Event* event) {
    auto* part = static_cast<TSystemPart*>(userdata);
    if (event->type == SDL_SYSWMEVENT) {
      const SDL_SysWMmsg* message = event->syswm.msg;
      if (message != nullptr && message->subsystem == SDL_SYSWM_WINDOWS &&
          message->msg.win.msg == WM_ENDSESSION && message->msg.win.wParam != FALSE) {
        part->watch->SessionEnds();
      }
      return 0;  // only the watch asked for the system's messages
    }
    return part->previous == nullptr ? 1 : part->previous(part->previousUserdata, event);
  }
};

TSessionEndWatch::TSessionEndWatch(std::function<void()> save)
    : save_(std::move(save)), system_(std::make_unique<TSystemPart>()) {
  system_->watch = this;
  SDL_GetEventFilter(&system_->previous, &system_->previousUserdata);
  SDL_SetEventFilter(TSystemPart::Filter, system_.get());
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

TSessionEndWatch::~TSessionEndWatch() {
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  SDL_SetEventFilter(system_->previous, system_->previousUserdata);
}

}  // namespace zerant
