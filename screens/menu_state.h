// Intro and menu screen state: the button table, the sampled cursor, the ship
// preview, the credits slideshow and the intro panel.
#pragma once

#include <array>
#include <string>

#include "base/capacities.h"
#include "media/images/image_list.h"
#include "media/images/picture_ref.h"
#include "screens/animation.h"

namespace zerant {

// The menu buttons by their place in MenuButtons. The main menu shows
// Campaign, SingleMission, Information, About and Exit from top to bottom;
// the choice screen Start, its Back and the arrows of the ship and the
// mission; the about and the information screens each their own Back, in
// the place of the choice screen's.
enum TMenuButtonId : int {
  kButtonCampaign = 0,
  kButtonSingleMission = 1,
  kButtonAbout = 2,
  kButtonExit = 3,
  kButtonStart = 4,
  kButtonBackFromChoice = 5,
  kButtonPreviousShip = 6,
  kButtonNextShip = 7,
  kButtonPreviousMission = 8,
  kButtonNextMission = 9,
  kButtonBackFromAbout = 10,
  kButtonInformation = 11,
  kButtonBackFromInformation = 12,
};
static_assert(kButtonBackFromInformation + 1 == kMenuButtonCount);

// The buttons of the main menu, and those the choice screen shows.
inline constexpr std::array<TMenuButtonId, 5> kMainMenuButtons = {
    kButtonCampaign, kButtonSingleMission, kButtonAbout, kButtonExit, kButtonInformation};
inline constexpr std::array<TMenuButtonId, 6> kChoiceButtons = {
    kButtonStart,    kButtonBackFromChoice,  kButtonPreviousShip,
    kButtonNextShip, kButtonPreviousMission, kButtonNextMission};

// One menu entry: a text drawn on the back surface with its hot rectangle.
struct TMenuButton {
  // Left, Top and Bottom are fixed at start-up; Right is Left + the width of
  // the text, measured again on every menu frame.
  TRect Bounds;
  int TextIndex = 0;  // into Texts[1..24]
  int Glow = 0;       // alpha of the highlight while the cursor is over it
  bool Visible = false;
};

// The pictures the intro and the menus draw every frame, each found by name
// once and kept (see TPictureRef).
struct TMenuPictureRefs {
  TPictureRef Intro;
  TPictureRef IntroFlash;
  TPictureRef IntroTitle;
  TPictureRef IntroPanel;
  TPictureRef Menu;
  TPictureRef ButtonGlow;
  TPictureRef Display;
  TPictureRef Window;
  TPictureRef Credit;
  TPictureRef ShipPreview;
  TPictureRef MissionPreview;
  TPictureRef Backdrop;
  std::array<TPictureRef, kAnimationCapacity + 1> Animations;
};

struct TMenuState {
  std::array<TMenuButton, kMenuButtonCount> MenuButtons{};  // by TMenuButtonId, 0..12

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

  TMenuPictureRefs MenuPictureRefs;

  // The two flames of the menus.
  std::array<TAnimation, kAnimationCapacity + 1> Animations;

  // The menu button the keyboard or gamepad highlights, -1 while the mouse
  // leads: the menus then sample the pointer at that button.
  int MenuHighlight = -1;
};

}  // namespace zerant
