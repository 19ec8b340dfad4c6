// Intro and menu screen state: the button table, the sampled cursor, the ship
// preview, the credits slideshow and the intro panel.
#pragma once

#include <array>
#include <string>

#include "base/capacities.h"
#include "media/images/image_list.h"

namespace zerant {

// One menu entry: a text drawn on the back surface with its hot rectangle.
struct TMenuButton {
  // Left, Top and Bottom are fixed at start-up; Right is Left + the width of
  // the text, measured again on every menu frame.
  TRect Bounds;
  int TextIndex = 0;  // into Texts[1..24]
  int Glow = 0;       // alpha of the highlight while the cursor is over it
  bool Visible = false;
};

struct TMenuState {
  std::array<TMenuButton, kMenuButtonCount> MenuButtons{};  // 0..12

  // Cursor in client coordinates, sampled at the start of each menu frame;
  // clicks are tested against these, not against the click's own position.
  int MouseX = 0;
  int MouseY = 0;

  int PreviewAngle = 0;  // 1/256 turns of the rotating ship preview

  // Credits slideshow of the about screen.
  int CreditIndex = 0;  // 0..5 in the credits list
  std::string CreditPicture;
  int CreditAlpha = 0;
  bool CreditFadeIn = false;

  // Intro: the panel's top edge (also the intro's clock) and the flash alpha.
  int IntroPanelY = 0;
  int IntroFlash = 0;
};

}  // namespace zerant
