// The narrow interface between the media layer and the machine: the window,
// its events, presenting a frame, the pointer, message boxes, the clock, the
// keyboard and the audio device. The real game runs it over SDL2; tests and
// zerant-replay run it over memory. Which one is chosen when a program is put
// together (see shell/main and shell/replay), never by checks in the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/os/system.h"
#include "media/platform/pad_buttons.h"

namespace zerant {

class TDirectDrawSurface;

struct PlatformEvent {
  enum class Type {
    KeyDown,      // Key: virtual-key code
    KeyUp,        // Key: virtual-key code
    Char,         // Char: one typed character (Windows-1250 byte, or 8, 9, 13, 27)
    MouseDown,    // X, Y: client coordinates; Button: 1 left, 2 right, 3 middle
    MouseUp,      // X, Y, Button as MouseDown (ends a drag of the text box's scroll bar)
    MouseMove,    // X, Y: client coordinates
    MouseWheel,   // Y: notches, positive away from the player
    FocusGained,  // the window became active and the foreground window
    FocusLost,
    Close,  // the system's close command
    // The window needs its picture again (uncovered, restored, resized):
    // the last frame is presented at once, whether or not the timer runs.
    Paint,
    // Player commands the platform takes from the keyboard (Alt+Enter or
    // F11, F12, M, P, F1) or a page's own buttons; their keys reach neither
    // the typed characters nor the key states.
    FullScreenToggle,
    ScreenshotRequest,
    MuteToggle,
    PauseToggle,
    SettingsRequest,  // the player's settings panel
    // A button of the gamepad in use went down (Key 1) or up (Key 0);
    // Button: a PadButton.
    GamepadButton,
    // A sound output device appeared, or the open one went away.
    AudioDeviceAdded,
    AudioDeviceRemoved,
    // A file was dropped on the window; Path: where it is (UTF-8).
    FileDropped,
  };
  Type type = Type::Close;
  int Key = 0;
  int Char = 0;
  int X = 0;
  int Y = 0;
  int Button = 0;
  std::string Path;
};

// How the frame is enlarged to the window; every way keeps its aspect, centred
// on black.
// - Sharp fills the window: each frame pixel is first enlarged by the
//   smallest whole factor that reaches the window's size, nearest-neighbour,
//   and that picture is brought smoothly to the final size, so only the
//   seams between pixels soften, by at most one window pixel.
// - Integer: the largest whole factor that fits, every pixel the same size.
// - Smooth fills the window with plain linear filtering.
// A window smaller than the frame shrinks it smoothly in every mode.
enum class FrameScaling { Sharp, Integer, Smooth };

struct WindowSettings {
  std::string Caption;    // UTF-8
  int ClientWidth = 805;  // the frame's size; the window itself may be larger
  int ClientHeight = 625;
  bool FullScreen = false;  // desktop full screen, the frame shown aspect-correct and centred
  bool StayOnTop = false;
  bool SingleBorder = false;  // a bordered window (windowed play) the player may resize
  FrameScaling Scaling = FrameScaling::Sharp;
};

enum class MessageKind { Warning, Error };

// Whether the place the player's files are kept in lasts: the browser may
// clear a site's storage unless it has promised to keep it. Unknown where
// the platform cannot tell (files on a disk simply last).
enum class StorageKeeping { Unknown, Kept, MayBeCleared };

// The player's answer to a failure that can be tried again.
enum class RetryOrQuit { Retry, Quit };

// Mixes the playing sounds; called by the audio device whenever it needs
// samples. Frames are interleaved stereo 16-bit.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void Mix(int16_t* frames, int frameCount) = 0;
  // True when nothing is playing, so every frame Mix would give is silence
  // (asked on the thread that mixes, or under the audio lock).
  virtual bool Silent() const { return false; }
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Milliseconds since some fixed start; wraps like timeGetTime.
  virtual uint32_t Milliseconds() = 0;
  // The date and time now, in seconds since 1970 (UTC): what a recording
  // says it was flown on. The system's clock, unless the platform keeps
  // time of its own.
  virtual int64_t SecondsNow() { return os::SecondsNow(); }

  // The one game window.
  virtual void OpenWindow(const WindowSettings& settings) = 0;
  virtual void ApplyWindowSettings(const WindowSettings& settings) = 0;
  // Changes only the scaling, at any time: the window shows its last frame
  // the new way at once.
  virtual void SetFrameScaling(FrameScaling scaling) = 0;
  virtual bool WindowOpen() const = 0;
  virtual void CloseWindow() = 0;

  // Next pending event, or false when none is waiting.
  virtual bool PollEvent(PlatformEvent& event) = 0;
  // Sleeps until an event arrives or timeoutMs pass (the idle wait between ticks).
  virtual void WaitForEvent(uint32_t timeoutMs) = 0;

  // Shows the back surface in the window. The surface is 805 x 625 (or
  // whatever the back surface is); the visible frame is its top-left 800 x 600
  // in full screen. It is scaled to the window as WindowSettings::Scaling says.
  virtual void Present(const TDirectDrawSurface& back, bool waitVBlank) = 0;

  // The pointer-display counter: the pointer shows while it is 0 or more.
  // Returns the new counter.
  virtual int ShowCursor(bool show) = 0;
  // Client coordinates: the frame's pixels, whatever the window's scale. A
  // pointer on the black border lies outside the frame.
  virtual void CursorPosition(int& x, int& y) = 0;

  // Standard message box, modal until OK. Caption and text are UTF-8: the
  // game converts its Windows-1250 texts before it shows them.
  virtual void ShowMessage(MessageKind kind, const std::string& caption,
                           const std::string& text) = 0;

  // An error box with two buttons, "Retry" and "Quit", modal until one is
  // chosen. Closing the box, or a box that cannot be shown, answers Quit, so
  // the player can always leave. Back ends without such a box show the
  // message and answer Quit.
  virtual RetryOrQuit AskRetryOrQuit(const std::string& caption, const std::string& text) {
    ShowMessage(MessageKind::Error, caption, text);
    return RetryOrQuit::Quit;
  }

  // While on, the player types text into the game (a name, an address): the
  // letters that are commands elsewhere (M, P) are typed as letters.
  virtual void TypeText(bool on) { (void)on; }

  // True while the game window is the foreground window.
  virtual bool IsForeground() = 0;
  // Per virtual-key state, bit 7 set while the key is down: the keyboard's
  // own keys only.
  virtual void KeyboardState(uint8_t keys[256]) = 0;
  // Adds the keys the other controls hold in flight: the gamepad in use (as
  // SetPadFlightButtons says), a page's on-screen controls. They come after
  // the keyboard's keys have been remapped, and are never remapped.
  virtual void ControllerKeys(uint8_t keys[256]) { (void)keys; }

  // Gamepads. The one used last plays, unless the player prefers one by name
  // and it is connected.
  virtual void SetPadFlightButtons(const TPadFlightButtons& buttons) { (void)buttons; }
  virtual std::vector<std::string> GamepadNames() { return {}; }
  virtual std::string ActiveGamepadName() { return {}; }
  virtual void PreferGamepad(const std::string& name) { (void)name; }

  // Opens the audio device: stereo, 16-bit, at the device's preferred rate.
  // Returns false when there is no device. The source is called from the
  // audio thread (or, headless, in step with the virtual clock).
  virtual bool OpenAudio(AudioSource* source, int& sampleRate) = 0;
  virtual void CloseAudio() = 0;
  // Short lock around changes the mixer reads.
  virtual void LockAudio() = 0;
  virtual void UnlockAudio() = 0;

  // A file holding the player's progress or settings has just been written.
  // Files on disk last by themselves; where they do not (a browser page's
  // memory), the platform keeps a copy in lasting storage and says so in a
  // message box when that fails.
  virtual void FileWritten(const std::string& path) { (void)path; }
  // A file of the player's has been removed: its lasting copy goes too.
  virtual void FileRemoved(const std::string& path) { (void)path; }

  // Hands a file to the player the platform's own way (the browser's
  // download, named name). False where the platform has no such way: the
  // game writes a copy where the player finds it.
  virtual bool OfferDownload(const std::string& name, const std::vector<uint8_t>& bytes) {
    (void)name;
    (void)bytes;
    return false;
  }
  // Whether the platform can let the player pick a file of their own to
  // bring into the game (the browser's file chooser).
  virtual bool CanPickFiles() const { return false; }
  // Opens that chooser for files ending in extension (".zsave"); what the
  // player picks comes back to the game later, the platform's own way (the
  // page hands it to the game: shell/web/web_main.cpp). Empty when it is
  // open, else why it cannot be.
  virtual std::string PickFile(const std::string& extension) {
    (void)extension;
    return "files are picked from the game's web page";
  }
  // Asks that the player's files be kept (the browser's persistent storage,
  // asked once the player has won a mission); nothing to do where they last.
  virtual void KeepStorage() {}
  virtual StorageKeeping StorageState() const { return StorageKeeping::Unknown; }

  // Whether ShareLink works here (a page that has an address of its own).
  virtual bool CanShareLinks() const { return false; }
  // Gives the player a link that opens the game on bytes (a flight to
  // watch): the system's share sheet where there is one, else the
  // clipboard. Empty when it was handed on, else why it could not be.
  virtual std::string ShareLink(const std::string& title, const std::vector<uint8_t>& bytes) {
    (void)title;
    (void)bytes;
    return "links are shared from the game's web page";
  }
};

}  // namespace zerant
