// The title sequence: the panel slides up over the background, the explosion
// flashes up, the title appears and the panel slides away downwards. The
// panel's top edge is also the sequence's clock.
#include "screens/screens.h"

namespace zerant {

namespace {
constexpr int kPanelStep = 3;    // pixels per tick, both ways
constexpr int kPanelTurn = 250;  // the panel stops rising here
constexpr int kPanelGone = 700;  // past this the intro is over
constexpr int kFlashStep = 15;   // alpha per tick
constexpr int kFlashFull = 255;  // reached once; from then on the panel sinks
}  // namespace

void TScreens::IntroStep() {
  TDirectDrawSurface& surface = Draw.Surface();
  MenuPictureRefs.Intro.Find(ImageList.Items, "Intro.jpg").Draw(surface, 81, 61, 0);

  // Each test sees the values the previous one left.
  if (IntroPanelY > kPanelTurn && IntroFlash < kFlashFull) IntroPanelY -= kPanelStep;
  if (IntroPanelY <= kPanelTurn) {
    IntroFlash += kFlashStep;
    MenuPictureRefs.IntroFlash.Find(ImageList.Items, "Explosion.jpg")
        .DrawAdditive(surface, TRect{200, 200, 600, 440}, 0, IntroFlash);
  }
  if (IntroFlash >= kFlashFull) {
    IntroPanelY += kPanelStep;
    MenuPictureRefs.IntroTitle.Find(ImageList.Items, "Zerant_Intro.jpg").Draw(surface, 275, 260, 0);
  }
  if (IntroPanelY > kPanelGone) {
    IntroRunning = false;
    platform().ShowCursor(true);  // matches the hide of start-up
  }
  MenuPictureRefs.IntroPanel.Find(ImageList.Items, "Panel.bmp").Draw(surface, 0, IntroPanelY, 0);
}

void TScreens::InitIntroAndMenuVariables() {
  CreditFadeIn = false;
  CreditAlpha = 0;
  CreditPicture = "Logo.jpg";
  CreditIndex = 0;
  CampaignMode = false;
  MissionOver = false;
  IntroPanelY = 600;
  IntroFlash = 0;
  IntroRunning = true;
}

}  // namespace zerant
