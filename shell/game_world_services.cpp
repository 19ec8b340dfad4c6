/*
 * Gives the world its pictures, sounds and display through the game window it holds by reference.
 * Pictures come from the window's image list, sounds from its wave list only while the sound
 * option is on, and sizes and additive drawing from its drawing surface.
 */
#include "shell/game_world_services.h"

#include "campaign/data_pictures.h"
#include "shell/game_window.h"

namespace zerant {

TPictureCollectionItem& TGameWorldServices::GamePicture(TPictureRef& ref, const std::string& name) {
  return ref.Find(game_.ImageList.Items, name);
}

TPictureCollectionItem* TGameWorldServices::DataPicture(TPictureRef& ref, const std::string& name) {
  return FindDataPicture(game_, ref, name);
}

void TGameWorldServices::PlaySound(const std::string& name) {
  // A sound that is not loaded fails in the wave list's lookup.
  if (game_.SoundOn) game_.WaveList.Items.Find(name).Play(false);
}

// The playfield is the drawing surface itself, so its size follows the surface's.
int TGameWorldServices::PlayfieldWidth() const {
  return game_.Draw.SurfaceWidth();
}

int TGameWorldServices::PlayfieldHeight() const {
  return game_.Draw.SurfaceHeight();
}

void TGameWorldServices::DrawMissile(TPictureCollectionItem& picture, int x, int y, int angle,
                                     int alpha) {
  // The missile keeps its picture's full size and turns about its centre (anchors 0.5, 0.5) by
  // angle.
  picture.DrawRotatedAdditive(game_.Draw.Surface(), x, y, picture.Width(), picture.Height(), 0, 0.5,
                              0.5, angle, alpha);
}

void TGameWorldServices::DrawExplosion(TPictureCollectionItem& picture, const TRect& square,
                                       int alpha) {
  picture.DrawAdditive(game_.Draw.Surface(), square, 0, alpha);
}

}  // namespace zerant
