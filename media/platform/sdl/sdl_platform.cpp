#include "media/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <climits>
#include <cmath>
#include <cstring>
#include <iostream>

#include "base/capacities.h"
#include "base/os/system.h"
#include "base/text/cp1250.h"
#include "media/display/surface.h"
#include "media/errors.h"
#include "media/platform/frame_layout.h"
#include "media/platform/sdl/gpu_probe.h"
#include "media/platform/sdl/sdl_gamepad.h"
#include "media/platform/sdl/sdl_keys.h"
#include "media/platform/sdl/sdl_presenter.h"

namespace zerant {

struct SdlPlatform::Impl {
  Impl(SdlPlatform& owner, SdlWindowKind kind, bool verbose)
      : owner(owner), kind(kind), verbose(verbose) {}
  SdlPlatform& owner;
  SdlWindowKind kind;
  bool verbose;
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlPresenter> presenter;
  SDL_Cursor* handCursor = nullptr;
  WindowSettings settings;
  std::deque<PlatformEvent> pending;
  int cursorCounter = 0;
  bool audioReady = false;
  SDL_AudioDeviceID audioDevice = 0;
  AudioSource* audioSource = nullptr;
  std::unique_ptr<SdlGamepads> gamepads;

  // Keys taken as the player's commands, left out of the key states until
  // they are released.
  std::bitset<SDL_NUM_SCANCODES> commandKeys;
  // The M that muted (or the P that paused) may still type its letter.
  char dropTypedLetter = 0;
  // The player types text: M and P are letters then.
  bool typingText = false;
  // The buttons that fire and thrust in flight.
  TPadFlightButtons padFlightButtons;

  // The pointer the left stick moves, in frame pixels.
  bool padPointerMoving = false;
  double padPointerX = 0.0;
  double padPointerY = 0.0;
  uint32_t padPointerTime = 0;

  void Translate(const SDL_Event& event);
  void TranslateKeyDown(const SDL_Event& event);
  void TranslateWindowEvent(const SDL_Event& event);
  void TranslatePad(const SDL_Event& event);
  void ToClient(int windowX, int windowY, int& x, int& y) const;
  void CursorPosition(int& x, int& y) const;
  void WarpPointer(int x, int y);
  // The frame's size as the window shows it (800 x 600 in full screen).
  void FrameSize(int& width, int& height) const;
  void PlaceFrame();
  // The pointer is showing: the game is in its menus.
  bool Menus() const { return cursorCounter >= 0; }
  void MovePadPointer();
};

namespace {

// While it lives, the libraries' chatter on standard error goes nowhere
// (unless the player asked to see it).
class THushedLibraries {
 public:
  explicit THushedLibraries(bool verbose) : silenced_(verbose ? -1 : os::SilenceStandardError()) {}
  ~THushedLibraries() { os::RestoreStandardError(silenced_); }
  THushedLibraries(const THushedLibraries&) = delete;
  THushedLibraries& operator=(const THushedLibraries&) = delete;

 private:
  int silenced_;
};

// A window of whole multiples of the frame, as large as the desktop's free
// area allows (less the window's own borders).
void SizeToStartScale(SDL_Window* window, int frameWidth, int frameHeight) {
  SDL_Rect usable{};
  const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  const int scale =
      StartScale(frameWidth, frameHeight, usable.w - left - right, usable.h - top - bottom);
  SDL_SetWindowSize(window, frameWidth * scale, frameHeight * scale);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void Push(std::deque<PlatformEvent>& queue, PlatformEvent::Type type) {
  PlatformEvent event;
  event.type = type;
  queue.push_back(event);
}

void PushChar(std::deque<PlatformEvent>& queue, int ch) {
  PlatformEvent event;
  event.type = PlatformEvent::Type::Char;
  event.Char = ch;
  queue.push_back(event);
}

// SDL numbers the middle button 2 and the right one 3; the game the other
// way round.
int GameButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return sdlButton;
  }
}

void AudioCallback(void* userdata, Uint8* stream, int length) {
  std::memset(stream, 0, static_cast<size_t>(length));
  auto* source = static_cast<AudioSource*>(userdata);
  if (source) source->Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

}  // namespace

void SdlPlatform::Impl::ToClient(int windowX, int windowY, int& x, int& y) const {
  if (presenter) {
    presenter->ToClient(windowX, windowY, x, y);
  } else {
    x = windowX;
    y = windowY;
  }
}

void SdlPlatform::Impl::CursorPosition(int& x, int& y) const {
  int windowX = 0;
  int windowY = 0;
  SDL_GetMouseState(&windowX, &windowY);
  ToClient(windowX, windowY, x, y);
}

void SdlPlatform::Impl::WarpPointer(int x, int y) {
  if (!window || !presenter) return;
  int windowX = 0;
  int windowY = 0;
  presenter->ToWindow(x, y, windowX, windowY);
  SDL_WarpMouseInWindow(window, windowX, windowY);
}

void SdlPlatform::Impl::FrameSize(int& width, int& height) const {
  width = settings.ClientWidth;
  height = settings.ClientHeight;
  if (settings.FullScreen) {
    width = std::min(width, kDisplayWidth);
    height = std::min(height, kDisplayHeight);
  }
}

void SdlPlatform::Impl::PlaceFrame() {
  if (!presenter) return;
  int width = 0;
  int height = 0;
  FrameSize(width, height);
  presenter->Place(width, height, settings.Scaling);
}

void SdlPlatform::Impl::TranslateKeyDown(const SDL_Event& event) {
  const SDL_Keysym& keysym = event.key.keysym;
  PlayerKeyCommand command = PlayerCommandForKey(keysym.scancode, keysym.sym, keysym.mod);
  if (typingText && (command == PlayerKeyCommand::Mute || command == PlayerKeyCommand::Pause)) {
    command = PlayerKeyCommand::None;
  }
  if (command != PlayerKeyCommand::None) {
    commandKeys.set(keysym.scancode);
    if (command == PlayerKeyCommand::Mute) dropTypedLetter = 'm';
    if (command == PlayerKeyCommand::Pause) dropTypedLetter = 'p';
    if (event.key.repeat) return;
    switch (command) {
      case PlayerKeyCommand::FullScreen:
        Push(pending, PlatformEvent::Type::FullScreenToggle);
        break;
      case PlayerKeyCommand::Screenshot:
        Push(pending, PlatformEvent::Type::ScreenshotRequest);
        break;
      case PlayerKeyCommand::Mute:
        Push(pending, PlatformEvent::Type::MuteToggle);
        break;
      case PlayerKeyCommand::Pause:
        Push(pending, PlatformEvent::Type::PauseToggle);
        break;
      case PlayerKeyCommand::Settings:
        Push(pending, PlatformEvent::Type::SettingsRequest);
        break;
      case PlayerKeyCommand::None:
        break;
    }
    return;
  }
  const int key = VirtualKeyFromScancode(keysym.scancode);
  if (key != 0 && !event.key.repeat) {
    PlatformEvent down;
    down.type = PlatformEvent::Type::KeyDown;
    down.Key = key;
    pending.push_back(down);
  }
  // Held keys repeat their character, as typing does.
  const int ch = ControlCharFromKey(keysym.sym);
  if (ch != 0) PushChar(pending, ch);
}

void SdlPlatform::Impl::TranslateWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Push(pending, PlatformEvent::Type::FocusGained);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Push(pending, PlatformEvent::Type::FocusLost);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Push(pending, PlatformEvent::Type::Close);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The mouse maps through the new layout from now on, not from the
      // next frame.
      PlaceFrame();
      Push(pending, PlatformEvent::Type::Paint);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      Push(pending, PlatformEvent::Type::Paint);
      break;
    default:
      break;
  }
}

void SdlPlatform::Impl::TranslatePad(const SDL_Event& event) {
  const PadAction action = gamepads->Handle(event);
  if (action.kind != PadAction::Kind::Button) return;
  PlatformEvent button;
  button.type = PlatformEvent::Type::GamepadButton;
  button.Button = static_cast<int>(action.Button);
  button.Key = action.Down ? 1 : 0;
  pending.push_back(button);
}

// The left stick drives the pointer in the menus, faster the further it is
// pushed; the pointer itself moves, so the player sees where it is.
void SdlPlatform::Impl::MovePadPointer() {
  double velocityX = 0.0;
  double velocityY = 0.0;
  // SDL itself holds pad events back while another window has the focus.
  const bool moving =
      window && Menus() && gamepads && gamepads->PointerVelocity(velocityX, velocityY);
  const uint32_t now = SDL_GetTicks();
  if (!moving) {
    padPointerMoving = false;
    return;
  }
  if (!padPointerMoving) {
    int x = 0;
    int y = 0;
    owner.CursorPosition(x, y);
    padPointerX = x;
    padPointerY = y;
    padPointerTime = now;
    padPointerMoving = true;
    return;
  }
  // A long pause (a slow frame) does not throw the pointer across the screen.
  const double seconds = std::min(now - padPointerTime, 100u) / 1000.0;
  padPointerTime = now;
  int width = 0;
  int height = 0;
  FrameSize(width, height);
  const int oldX = static_cast<int>(std::lround(padPointerX));
  const int oldY = static_cast<int>(std::lround(padPointerY));
  padPointerX = std::clamp(padPointerX + velocityX * seconds, 0.0, width - 1.0);
  padPointerY = std::clamp(padPointerY + velocityY * seconds, 0.0, height - 1.0);
  const int x = static_cast<int>(std::lround(padPointerX));
  const int y = static_cast<int>(std::lround(padPointerY));
  if (x == oldX && y == oldY) return;
  owner.WarpPointer(x, y);
}

void SdlPlatform::Impl::Translate(const SDL_Event& event) {
  if (gamepads && gamepads->Handles(event)) {
    TranslatePad(event);
    return;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      TranslateKeyDown(event);
      break;
    case SDL_KEYUP: {
      if (commandKeys.test(event.key.keysym.scancode)) {
        commandKeys.reset(event.key.keysym.scancode);
        break;
      }
      const int key = VirtualKeyFromScancode(event.key.keysym.scancode);
      if (key != 0) {
        PlatformEvent up;
        up.type = PlatformEvent::Type::KeyUp;
        up.Key = key;
        pending.push_back(up);
      }
      break;
    }
    case SDL_TEXTINPUT: {
      const char* text = event.text.text;
      const bool typedLetter = dropTypedLetter != 0 && text[0] != 0 && text[1] == 0 &&
                               (text[0] | 0x20) == dropTypedLetter;
      dropTypedLetter = 0;
      if (typedLetter) break;
      for (unsigned char ch : Utf8ToCp1250(text)) PushChar(pending, ch);
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      PlatformEvent down;
      down.type = PlatformEvent::Type::MouseDown;
      down.Button = GameButton(event.button.button);
      ToClient(event.button.x, event.button.y, down.X, down.Y);
      pending.push_back(down);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      // Ends a drag of the text box's scroll bar.
      PlatformEvent up;
      up.type = PlatformEvent::Type::MouseUp;
      up.Button = GameButton(event.button.button);
      ToClient(event.button.x, event.button.y, up.X, up.Y);
      pending.push_back(up);
      break;
    }
    case SDL_MOUSEMOTION: {
      PlatformEvent move;
      move.type = PlatformEvent::Type::MouseMove;
      ToClient(event.motion.x, event.motion.y, move.X, move.Y);
      pending.push_back(move);
      break;
    }
    case SDL_MOUSEWHEEL: {
      PlatformEvent wheel;
      wheel.type = PlatformEvent::Type::MouseWheel;
      wheel.Y = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      pending.push_back(wheel);
      break;
    }
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event);
      break;
    case SDL_AUDIODEVICEADDED:
      if (!event.adevice.iscapture) Push(pending, PlatformEvent::Type::AudioDeviceAdded);
      break;
    case SDL_AUDIODEVICEREMOVED:
      // Only the loss of the device we play on matters.
      if (!event.adevice.iscapture && audioDevice != 0 && event.adevice.which == audioDevice) {
        Push(pending, PlatformEvent::Type::AudioDeviceRemoved);
      }
      break;
    case SDL_DROPFILE: {
      PlatformEvent dropped;
      dropped.type = PlatformEvent::Type::FileDropped;
      if (event.drop.file != nullptr) dropped.Path = event.drop.file;
      SDL_free(event.drop.file);
      if (!dropped.Path.empty()) pending.push_back(dropped);
      break;
    }
    case SDL_QUIT:
      // Only a signal (Ctrl+C, a termination request) gets here: closing the
      // window comes as the window's own close event.
      Push(pending, PlatformEvent::Type::Close);
      break;
    default:
      break;
  }
}

SdlPlatform::SdlPlatform(SdlWindowKind kind, bool verbose)
    : impl_(std::make_unique<Impl>(*this, kind, verbose)) {
  // One close request per press of the close button, not a second "quit".
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  bool started = false;
  {
    const THushedLibraries hushed(verbose);
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    // Without gamepad support the keyboard and mouse still play.
    if (started && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      impl_->gamepads = std::make_unique<SdlGamepads>();
    }
  }
  if (!started) {
    throw Exception(Format("%s cannot be initialized: %s", "SDL video", SDL_GetError()));
  }
}

SdlPlatform::~SdlPlatform() {
  CloseAudio();
  CloseWindow();
  impl_->gamepads.reset();
  if (impl_->handCursor) SDL_FreeCursor(impl_->handCursor);
  SDL_Quit();
}

bool SdlPlatform::HasDisplay() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string name = driver;
  return name != "offscreen" && name != "dummy";
}

uint32_t SdlPlatform::Milliseconds() {
  return SDL_GetTicks();
}

void SdlPlatform::OpenWindow(const WindowSettings& settings) {
  if (impl_->window) {
    ApplyWindowSettings(settings);
    return;
  }
  const bool desktop = impl_->kind == SdlWindowKind::Desktop;
  // A page's canvas keeps the frame's size whatever the page does with it:
  // not resizable, no pixel ratio of its own.
  Uint32 flags = desktop ? SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE : 0;
  if (desktop && settings.FullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else if (desktop) {
    if (!settings.SingleBorder) flags |= SDL_WINDOW_BORDERLESS;
    if (settings.StayOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  }
  const THushedLibraries hushed(impl_->verbose);
  impl_->window =
      SDL_CreateWindow(settings.Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.ClientWidth, settings.ClientHeight, flags);
  if (!impl_->window) {
    throw Exception(Format("%s cannot be made: %s", "Window", SDL_GetError()));
  }
  impl_->settings = settings;
  if (!desktop) return;
  // Also the size full screen returns to.
  SizeToStartScale(impl_->window, settings.ClientWidth, settings.ClientHeight);
  SDL_SetWindowMinimumSize(impl_->window, std::max(settings.ClientWidth / 4, 1),
                           std::max(settings.ClientHeight / 4, 1));
  const GpuProbe probe = ProbeThisMachine();
  impl_->presenter = std::make_unique<SdlPresenter>(impl_->window, GpuRendererWorthTrying(probe));
  if (impl_->verbose) {
    std::cerr << "zerant: display: " << impl_->presenter->PathDescription() << " ("
              << GpuProbeReason(probe) << ")\n";
  }
  // The hand pointer of the drawing area.
  if (!impl_->handCursor) impl_->handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  if (impl_->handCursor) SDL_SetCursor(impl_->handCursor);
  SDL_ShowCursor(impl_->cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
  SDL_ShowWindow(impl_->window);
  impl_->presenter->Clear();
  impl_->PlaceFrame();
}

void SdlPlatform::ApplyWindowSettings(const WindowSettings& settings) {
  if (!impl_->window) {
    OpenWindow(settings);
    return;
  }
  SDL_Window* window = impl_->window;
  SDL_SetWindowTitle(window, settings.Caption.c_str());
  if (impl_->kind == SdlWindowKind::Page) {
    impl_->settings = settings;
    return;
  }
  if (settings.FullScreen) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Leaving full screen brings back the window's own size and place.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, settings.SingleBorder ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(window, settings.StayOnTop ? SDL_TRUE : SDL_FALSE);
    const bool frameResized = settings.ClientWidth != impl_->settings.ClientWidth ||
                              settings.ClientHeight != impl_->settings.ClientHeight;
    if (frameResized) SizeToStartScale(window, settings.ClientWidth, settings.ClientHeight);
  }
  impl_->settings = settings;
  impl_->PlaceFrame();
}

void SdlPlatform::SetFrameScaling(FrameScaling scaling) {
  impl_->settings.Scaling = scaling;
  impl_->PlaceFrame();
  Push(impl_->pending, PlatformEvent::Type::Paint);
}

void SdlPlatform::WarpPointer(int x, int y) {
  impl_->WarpPointer(x, y);
}

bool SdlPlatform::PointerShown() const {
  return impl_->Menus();
}

bool SdlPlatform::WindowOpen() const {
  return impl_->window != nullptr;
}

void SdlPlatform::CloseWindow() {
  impl_->presenter.reset();
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  impl_->window = nullptr;
}

bool SdlPlatform::PollEvent(PlatformEvent& event) {
  SDL_Event sdlEvent;
  if (impl_->pending.empty()) impl_->MovePadPointer();
  while (impl_->pending.empty() && SDL_PollEvent(&sdlEvent)) impl_->Translate(sdlEvent);
  if (impl_->pending.empty()) return false;
  event = impl_->pending.front();
  impl_->pending.pop_front();
  return true;
}

void SdlPlatform::WaitForEvent(uint32_t timeoutMs) {
  if (!impl_->pending.empty() || timeoutMs == 0) return;
  // A stick held over moves the pointer smoothly, not once per tick.
  constexpr uint32_t kPointerStepMs = 10;
  if (impl_->padPointerMoving) timeoutMs = std::min(timeoutMs, kPointerStepMs);
  SDL_Event sdlEvent;
  const int got = timeoutMs >= static_cast<uint32_t>(INT_MAX)
                      ? SDL_WaitEvent(&sdlEvent)
                      : SDL_WaitEventTimeout(&sdlEvent, static_cast<int>(timeoutMs));
  if (got) impl_->Translate(sdlEvent);
}

void SdlPlatform::Present(const TDirectDrawSurface& back, bool waitVBlank) {
  if (impl_->presenter) {
    impl_->presenter->Present(back, waitVBlank, impl_->settings.FullScreen,
                              impl_->settings.Scaling);
  }
}

int SdlPlatform::ShowCursor(bool show) {
  impl_->cursorCounter += show ? 1 : -1;
  SDL_ShowCursor(impl_->cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return impl_->cursorCounter;
}

void SdlPlatform::CursorPosition(int& x, int& y) {
  impl_->CursorPosition(x, y);
}

void SdlPlatform::ShowMessage(MessageKind kind, const std::string& caption,
                              const std::string& text) {
  const Uint32 flags = kind == MessageKind::Warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR;
  if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), impl_->window) != 0) {
    // No way to show a box (no display server to ask): the player still
    // learns what happened.
    std::cerr << (kind == MessageKind::Warning ? "Warning: " : "Error: ") << text << std::endl;
  }
}

RetryOrQuit SdlPlatform::AskRetryOrQuit(const std::string& caption, const std::string& text) {
  enum { kRetry = 1, kQuit = 2 };
  // Enter retries, Esc quits; closing the box counts as quit.
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kQuit, "Quit"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kRetry, "Retry"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_ERROR;
  box.window = impl_->window;
  box.title = caption.c_str();
  box.message = text.c_str();
  box.numbuttons = 2;
  box.buttons = buttons;
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    // No box can be shown: the player still learns what happened, and the
    // answer that lets them leave is taken.
    std::cerr << "Error: " << text << "\n(the box could not be shown: " << SDL_GetError()
              << "; quitting)" << std::endl;
    return RetryOrQuit::Quit;
  }
  return chosen == kRetry ? RetryOrQuit::Retry : RetryOrQuit::Quit;
}

bool SdlPlatform::IsForeground() {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlPlatform::TypeText(bool on) {
  impl_->typingText = on;
}

// Read by key position, like the game's keyboard device: both Shift keys are
// 16, both Enter keys 13. The player's command keys are not there.
void SdlPlatform::KeyboardState(uint8_t keys[256]) {
  std::memset(keys, 0, 256);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int scancode = 0; scancode < count; ++scancode) {
    if (!state[scancode]) continue;
    if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) continue;
    if (scancode < SDL_NUM_SCANCODES && impl_->commandKeys.test(scancode)) continue;
    const int key = VirtualKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    if (key != 0) keys[key] = 0x80;
  }
}

// In flight the gamepad in use holds the flight keys; in the menus its A
// presses rather than fires.
void SdlPlatform::ControllerKeys(uint8_t keys[256]) {
  TPadState pad;
  if (impl_->gamepads && !impl_->Menus() && impl_->gamepads->State(pad)) {
    AddPadFlightKeys(pad, impl_->padFlightButtons, keys);
  }
}

void SdlPlatform::SetPadFlightButtons(const TPadFlightButtons& buttons) {
  impl_->padFlightButtons = buttons;
}

std::vector<std::string> SdlPlatform::GamepadNames() {
  return impl_->gamepads ? impl_->gamepads->Names() : std::vector<std::string>{};
}

std::string SdlPlatform::ActiveGamepadName() {
  return impl_->gamepads ? impl_->gamepads->ActiveName() : std::string();
}

void SdlPlatform::PreferGamepad(const std::string& name) {
  if (impl_->gamepads) impl_->gamepads->Prefer(name);
}

bool SdlPlatform::OpenAudio(AudioSource* source, int& sampleRate) {
  CloseAudio();
  if (source == nullptr) return false;
  const THushedLibraries hushed(impl_->verbose);
  if (!impl_->audioReady) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    impl_->audioReady = true;
  }
  SDL_AudioSpec preferred{};
  int rate = 48000;
  if (SDL_GetDefaultAudioInfo(nullptr, &preferred, 0) == 0 && preferred.freq > 0) {
    rate = preferred.freq;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = AudioCallback;
  wanted.userdata = source;
  SDL_AudioSpec obtained{};
  impl_->audioDevice =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (impl_->audioDevice == 0) return false;
  impl_->audioSource = source;
  sampleRate = obtained.freq;
  SDL_PauseAudioDevice(impl_->audioDevice, 0);
  return true;
}

void SdlPlatform::CloseAudio() {
  if (impl_->audioDevice != 0) SDL_CloseAudioDevice(impl_->audioDevice);
  impl_->audioDevice = 0;
  impl_->audioSource = nullptr;
}

void SdlPlatform::LockAudio() {
  if (impl_->audioDevice != 0) SDL_LockAudioDevice(impl_->audioDevice);
}

void SdlPlatform::UnlockAudio() {
  if (impl_->audioDevice != 0) SDL_UnlockAudioDevice(impl_->audioDevice);
}

}  // namespace zerant
