// The read-only text box the menus show texts in (mission descriptions, the
// about and the information texts). It is our own small widget, drawn over
// the presented frame rather than into the back surface, so the game's
// pictures never cover it and it never shows up in the game's own drawing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "media/platform/platform.h"

namespace zerant {

class TDirectDrawSurface;

class TAboutBox {
 public:
  TAboutBox();
  ~TAboutBox();
  TAboutBox(const TAboutBox&) = delete;
  TAboutBox& operator=(const TAboutBox&) = delete;

  bool Visible = false;
  int Left = 222;
  int Top = 62;
  int Width = 507;
  int Height = 371;
  std::vector<std::string> Lines;  // Windows-1250 bytes, one per line of the file

  void Hide();  // also ends a drag of the scroll bar
  void Show() { Visible = true; }
  void SetBounds(int left, int top, int width, int height);

  // Replaces Lines with the file's lines and scrolls back to the top. The
  // file is found whatever its letter case. A text longer than
  // kTextBoxCharacterLimit is cut there, with a last line saying so. Raises
  // EFOpenError "Cannot open file %s" (with the path) and keeps the lines
  // when the file cannot be read (missing, not a regular file, over the text
  // file limit).
  void LoadFromFile(const std::string& path);
  // The same from the bytes of such a file, read already.
  void LoadFromBytes(std::string_view bytes);

  // Draws the box (when visible) onto the frame about to be presented.
  void Paint(TDirectDrawSurface& frame);

  // Mouse input in client coordinates: button down and up, motion and wheel.
  // True when the box took the event (it takes only what happens inside its
  // rectangle, plus the motion and release of a drag it started); the window
  // passes on what it did not take.
  bool MouseEvent(const PlatformEvent& event);

  // The scroll position: the first wrapped row shown, and how far it can go.
  int TopRow();
  int MaxTopRow();
  const std::vector<std::string>& Rows();  // the lines wrapped to the box's width
  int RowCount();
  int PageRows();  // whole rows that fit in the box
  void ScrollTo(int row);

  // Geometry of the parts, in client coordinates (tests click on them).
  struct TParts {
    int TextLeft, TextTop, TextRight, TextBottom;  // where the rows are drawn
    int BarLeft, BarRight;                         // the vertical scroll bar
    int UpTop, UpBottom;                           // its up arrow
    int DownTop, DownBottom;                       // its down arrow
    int ThumbTop, ThumbBottom;                     // thumb (empty when nothing scrolls)
  };
  TParts Parts();

 private:
  struct Layout;
  void UpdateLayout();
  TParts Geometry() const;
  bool Inside(int x, int y) const;
  int ThumbRowFromY(int y);

  std::unique_ptr<Layout> layout_;
  int topRow_ = 0;
  bool dragging_ = false;
  int dragOffset_ = 0;  // pointer y minus thumb top when the drag began
  int pointerX_ = -1;   // last pointer position seen, for the wheel
  int pointerY_ = -1;
};

}  // namespace zerant
