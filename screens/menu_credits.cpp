// The credits slideshow of the about screen: six pictures that fade in and
// out, wobbling slightly, in the left window.
#include <array>

#include "screens/menu_parts.h"
#include "screens/screens.h"

namespace zerant {

namespace {

constexpr std::array<const char*, 6> kCredits = {
    "ShipLogo.jpg", "Lumeno.jpg", "VornNames.jpg", "Logo.jpg", "Zerant_3.jpg", "Cerne.jpg",
};
constexpr int kAlphaFull = 255;
constexpr int kAlphaNext = 10;  // at or below this the next picture comes
constexpr int kAlphaStep = 5;
constexpr int kWaveRange = 5;  // amplitude and wave length are drawn from 0..4

}  // namespace

void CreditsStep(TScreens& game) {
  game.DrawBkWindow();
  if (game.CreditAlpha >= kAlphaFull) game.CreditFadeIn = false;
  if (game.CreditAlpha <= kAlphaNext) {
    game.CreditFadeIn = true;
    ++game.CreditIndex;
  }
  if (game.CreditIndex > static_cast<int>(kCredits.size()) - 1) game.CreditIndex = 0;
  game.CreditPicture = kCredits[game.CreditIndex];

  // Two draws per tick from the game's one sequence, in this order.
  const int amplitude = game.Random(kWaveRange);
  const int waveLength = game.Random(kWaveRange);

  TDirectDrawSurface& surface = game.Draw.Surface();
  game.MenuPictureRefs.Display.Find(game.ImageList.Items, "DISPLAY.jpg").Draw(surface, 50, 50, 0);
  TPictureCollectionItem& picture =
      game.MenuPictureRefs.Credit.Find(game.ImageList.Items, game.CreditPicture);
  picture.DrawWaved(surface, 132 - picture.Width() / 2, 119 - picture.Height() / 2, picture.Width(),
                    picture.Height(), 0, amplitude, waveLength, 0, game.CreditAlpha);

  game.CreditAlpha += game.CreditFadeIn ? kAlphaStep : -kAlphaStep;
}

}  // namespace zerant
