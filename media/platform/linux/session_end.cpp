// Linux ends a session with SIGTERM or SIGHUP, which the quit-signal handlers
// (base/os/posix/quit_signals.cpp) turn into a close: nothing to watch here.
#include "media/platform/session_end.h"

namespace zerant {

struct TSessionEndWatch::TSystemPart {};

TSessionEndWatch::TSessionEndWatch(std::function<void()> save) : save_(std::move(save)) {}

TSessionEndWatch::~TSessionEndWatch() = default;

}  // namespace zerant
