// The menu button table and its drawing: every menu entry is a text on the
// back surface that lights up under the cursor.
#include "media/canvas/canvas.h"
#include "screens/menu_parts.h"
#include "screens/screens.h"

namespace zerant {

namespace {

struct TButtonStart {
  int Left, Top, Bottom, TextIndex;
  bool Visible;
};

// By TMenuButtonId: the main menu in the top left, the choice screen's
// Start and Back on the footer with the arrows on the two displays, and
// the three Back buttons sharing one place.
constexpr TButtonStart kButtonTable[kMenuButtonCount] = {
    {50, 50, 90, 2, true},       // kButtonCampaign
    {50, 90, 130, 3, true},      // kButtonSingleMission
    {50, 170, 210, 4, true},     // kButtonAbout
    {50, 210, 250, 5, true},     // kButtonExit
    {650, 450, 490, 6, false},   // kButtonStart: starts the mission
    {50, 450, 490, 7, false},    // kButtonBackFromChoice
    {50, 182, 222, 13, false},   // kButtonPreviousShip
    {180, 182, 222, 14, false},  // kButtonNextShip
    {50, 382, 422, 13, false},   // kButtonPreviousMission
    {180, 382, 422, 14, false},  // kButtonNextMission
    {50, 450, 490, 7, false},    // kButtonBackFromAbout
    {50, 130, 170, 20, true},    // kButtonInformation
    {50, 450, 490, 7, false},    // kButtonBackFromInformation
};

constexpr TColor kTextHot = 0xFFFFFF;
constexpr TColor kTextCold = 0x000000;
constexpr int kGlowRest = 10;
constexpr int kGlowStep = 10;
constexpr int kGlowTop = 255;

}  // namespace

bool PointInBounds(const TRect& r, int x, int y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

void TScreens::InitMenuButtons() {
  for (int i = 0; i < kMenuButtonCount; ++i) {
    const TButtonStart& b = kButtonTable[i];
    // Right stays 0 until the button is first drawn, so nothing can be hit
    // before the first menu frame.
    MenuButtons[i] = TMenuButton{TRect{b.Left, b.Top, 0, b.Bottom}, b.TextIndex, 0, b.Visible};
  }
}

void DrawMenuButtons(TScreens& game) {
  TDirectDrawSurface& surface = game.Draw.Surface();
  TDirectDrawSurfaceCanvas& canvas = surface.Canvas();
  for (TMenuButton& button : game.MenuButtons) {
    if (!button.Visible) continue;
    const std::string& text = game.Texts[button.TextIndex];
    button.Bounds.Right = button.Bounds.Left + canvas.TextWidth(text);
    const bool hot = PointInBounds(button.Bounds, game.MouseX, game.MouseY);
    if (hot) {
      canvas.Font.Color = kTextHot;
    } else {
      button.Glow = kGlowRest;
      canvas.Font.Color = kTextCold;
    }
    canvas.TextOut(button.Bounds.Left, button.Bounds.Top, text);
    canvas.Release();
    if (hot) {
      // Brightens to 260, which the additive drawing takes as full strength.
      if (button.Glow <= kGlowTop) button.Glow += kGlowStep;
      game.MenuPictureRefs.ButtonGlow.Find(game.ImageList.Items, "menuadd.jpg")
          .DrawAdditive(surface, button.Bounds, 0, button.Glow);
    }
  }
}

}  // namespace zerant
