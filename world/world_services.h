// What the world needs from outside it: the pictures that give its objects
// their sizes, the sounds it asks for, and a place where the things that
// move while the frame is drawn (missiles, explosion flashes) show. A game
// gives its display and sound device; a world run alone draws and plays
// nothing.
#pragma once

#include <string>

#include "media/images/image_list.h"
#include "media/images/picture_ref.h"

namespace zerant {

class TWorldServices {
 public:
  virtual ~TWorldServices() = default;

  // A picture of the game's own, found by name once and kept in ref; a name
  // that is not loaded raises the picture list's error.
  virtual TPictureCollectionItem& GamePicture(TPictureRef& ref, const std::string& name) = 0;
  // A picture named by a mission or ship file, kept in ref once found;
  // nullptr when it is not loaded (the game reports it once a mission).
  virtual TPictureCollectionItem* DataPicture(TPictureRef& ref, const std::string& name) = 0;
  // A sound of the flight, played while the sound option is on.
  virtual void PlaySound(const std::string& name) = 0;

  // The playfield's size: objects wrap at its edges, missiles leave it.
  virtual int PlayfieldWidth() const = 0;
  virtual int PlayfieldHeight() const = 0;

  // A missile at its new place, centred on (x, y), turned by angle (1/256
  // of a turn) and added at alpha.
  virtual void DrawMissile(TPictureCollectionItem& picture, int x, int y, int angle, int alpha) = 0;
  // An explosion flash stretched over square, added at alpha.
  virtual void DrawExplosion(TPictureCollectionItem& picture, const TRect& square, int alpha) = 0;
};

}  // namespace zerant
