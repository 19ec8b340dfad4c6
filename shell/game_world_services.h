// The world's services as the game window gives them: the picture list, the
// sound device under the sound option, and the display.
#pragma once

#include "world/world_services.h"

namespace zerant {

class TGameWindow;

class TGameWorldServices final : public TWorldServices {
 public:
  explicit TGameWorldServices(TGameWindow& game) : game_(game) {}

  TPictureCollectionItem& GamePicture(TPictureRef& ref, const std::string& name) override;
  TPictureCollectionItem* DataPicture(TPictureRef& ref, const std::string& name) override;
  void PlaySound(const std::string& name) override;
  int PlayfieldWidth() const override;
  int PlayfieldHeight() const override;
  void DrawMissile(TPictureCollectionItem& picture, int x, int y, int angle, int alpha) override;
  void DrawExplosion(TPictureCollectionItem& picture, const TRect& square, int alpha) override;

 private:
  TGameWindow& game_;
};

}  // namespace zerant
