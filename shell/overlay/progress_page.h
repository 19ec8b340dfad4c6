// The settings panel's progress page: what the player's progress is, whether
// the browser keeps its storage (where the platform can tell), and lines
// that export a progress file and import one. On a page the export is a
// download and the import opens the browser's file chooser; on the desktop
// there is a line for each folder to export to, and one for each progress
// file found in those folders, newest first, to import. Worked with the
// mouse (or touch), the keyboard and a gamepad, in the panel's own box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/platform/pad_buttons.h"
#include "media/platform/platform.h"
#include "shell/overlay/overlay_drawing.h"

namespace zerant {

class TDirectDrawSurface;
class TGameWindow;

enum class TProgressAction {
  Download,    // the browser's download
  ExportTo,    // a file in Path (a folder)
  PickFile,    // the browser's file chooser
  ImportFile,  // the progress file at Path
};

struct TProgressLine {
  TProgressAction Action;
  std::string Label;   // "Export to Desktop", "Import Zerant progress ....zsave"
  std::string Detail;  // the folder, or where and when the file was written
  std::string Path;
};

class TProgressPage {
 public:
  // The lines shown at a time.
  static constexpr int kLinesShown = 10;

  explicit TProgressPage(TGameWindow& game) : game_(game) {}

  bool IsOpen() const { return open_; }
  // Looks for progress files afresh.
  void Open();
  void Close();

  void KeyDown(int virtualKey);
  void MouseEvent(const PlatformEvent& event);
  void PadButtonDown(PadButton button);
  void Paint(TDirectDrawSurface& frame);

  // What it shows (the state dump and tests read it).
  const std::vector<TProgressLine>& Lines() const { return lines_; }
  int Selected() const { return lines_.empty() ? -1 : selected_; }
  int FirstShown() const { return first_; }
  // The facts above the lines: the campaign, the best times, the storage.
  std::vector<std::string> Facts() const;
  const std::string& Status() const { return status_; }
  // What an import from outside the page did (a file the page's chooser
  // gave, one dropped): said on the page too while it is open.
  void Tell(const std::string& status) { status_ = status; }

  using TBox = TOverlayBox;
  static TBox LineBox(int shown);
  static TBox Area();

 private:
  void Reload();
  void Select(int index);
  void Act();
  int LineAt(int x, int y) const;

  TGameWindow& game_;
  bool open_ = false;
  std::vector<TProgressLine> lines_;
  int selected_ = 0;
  int first_ = 0;
  std::string status_;
};

}  // namespace zerant
