// Watching recorded flights: from the end screen (R), the recordings list, a
// file given to the program or dropped on the page. The watched flight runs
// in a world of its own; the game is where it was when the watching ends.
#include <string>
#include <vector>

#include "base/text/cp1250.h"
#include "media/decode/file_bytes.h"
#include "media/input/dxinput.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

void Refuse(TGameWindow& g, const std::string& what, const std::string& why) {
  g.platform().ShowMessage(MessageKind::Warning, g.CaptionOrError(),
                           "The flight " + what + " cannot be watched: " + why);
}

}  // namespace

bool TGameWindow::StartWatching(TFlightRecording recording, const std::string& source) {
  if (Services == nullptr) return false;
  const std::vector<std::string> differences =
      DependencyDifferences(recording.Dependencies, InstalledDependencies(recording));
  if (!differences.empty()) {
    std::string why = "it was flown with other data than this game has.";
    for (const std::string& difference : differences) why += "\n- " + Cp1250ToUtf8(difference);
    Refuse(*this, source, why);
    return false;
  }
  watchHidBox_ = About.Visible;
  About.Hide();
  Watch.Start(std::move(recording), *Services);
  Watch.Source = source;
  RefreshWindow();
  return true;
}

bool TGameWindow::WatchFile(const std::string& path) {
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, TFileKind::Recording);
    return StartWatching(DecodeRecording(std::string_view(
                             reinterpret_cast<const char*>(bytes.data()), bytes.size())),
                         path);
  } catch (const std::exception& error) {
    Refuse(*this, path, error.what());
    return false;
  }
}

bool TGameWindow::WatchCurrentFlight() {
  const TFlightRecording* current = Recorder.Current();
  if (current == nullptr) return false;
  TFlightRecording flight = *current;
  flight.Result = CurrentResult();
  flight.Money = Score;
  return StartWatching(std::move(flight), "just flown");
}

void TGameWindow::StopWatching() {
  Watch.Stop();
  if (watchHidBox_) About.Show();
  watchHidBox_ = false;
  RefreshWindow();
}

void TGameWindow::WatchInput(const PlatformEvent& event) {
  using Type = PlatformEvent::Type;
  const auto togglePause = [this] { Watch.Paused = !Watch.Paused; };
  const auto stepOnce = [this] {
    Watch.Paused = true;
    Watch.StepOnce = true;
  };
  if (event.type == Type::KeyDown) {
    switch (event.Key) {
      case VK_ESCAPE:
        StopWatching();
        return;
      case VK_SPACE:
      case VK_RETURN:
        togglePause();
        break;
      case VK_RIGHT:
        stepOnce();
        break;
      case VK_UP:
        Watch.FasterOrSlower(+1);
        break;
      case VK_DOWN:
        Watch.FasterOrSlower(-1);
        break;
      default:
        break;
    }
  } else if (event.type == Type::GamepadButton && event.Key != 0) {
    switch (static_cast<PadButton>(event.Button)) {
      case PadButton::B:
      case PadButton::Back:
        StopWatching();
        return;
      case PadButton::A:
      case PadButton::Start:
        togglePause();
        break;
      case PadButton::DPadRight:
        stepOnce();
        break;
      case PadButton::DPadUp:
        Watch.FasterOrSlower(+1);
        break;
      case PadButton::DPadDown:
        Watch.FasterOrSlower(-1);
        break;
      default:
        break;
    }
  } else if (event.type == Type::MouseDown) {
    togglePause();
  } else if (event.type == Type::Char && event.Char == ' ') {
    // A tap on a phone's page where no pointer shows comes as a typed space
    // (a key's own space is taken with its key-down).
    togglePause();
  }
  RefreshWindow();
}

}  // namespace zerant
