// The read-only text box the menus show texts in (descriptions, about,
// information). Drawn over the presented frame, not into the back surface.
#pragma once

#include <string>
#include <vector>

namespace zerant {

class TAboutBox {
 public:
  bool Visible = false;
  int Left = 222;
  int Top = 62;
  int Width = 507;
  int Height = 371;
  std::vector<std::string> Lines;  // Windows-1250 bytes

  void Hide() { Visible = false; }
  void Show() { Visible = true; }
};

}  // namespace zerant
