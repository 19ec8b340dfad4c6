// Drawings of a picture that are made once and kept, for drawings repeated
// every frame with the same arguments: a sprite turned by an angle that never
// changes (pickups), and the picture scaled and multiplied by the alpha of
// the darkening. Each gives exactly the pixels the direct drawing gives; a
// drawing that cannot be kept (too large, another format, see-through pixels
// where they would change the result, no room left in the pictures' budget,
// which every kept copy is charged to) is left to the caller.
#pragma once

#include <memory>
#include <vector>

#include "media/decode/picture_budget.h"
#include "media/images/sprite_renderer.h"

namespace zerant {

class TKeptCopies {
 public:
  // Copies are charged to budget (none: kept without counting).
  explicit TKeptCopies(TPictureBudget* budget = nullptr);
  ~TKeptCopies();
  TKeptCopies(const TKeptCopies&) = delete;
  TKeptCopies& operator=(const TKeptCopies&) = delete;

  // To be called whenever the picture's surface or colour key changes.
  void Clear();

  // RenderRotated of the cell in Copy mode through a kept turned copy; false
  // (nothing drawn) when the drawing cannot be kept.
  bool DrawTurned(TDirectDrawSurface& dest, const TSpriteSource& src, int patternIndex, int x,
                  int y, int width, int height, double centerX, double centerY, int angle);

  // RenderRect of the cell with ScaledSubtract at alpha through a kept copy
  // scaled to the rectangle's size and multiplied by alpha; false (nothing
  // drawn) when the drawing cannot be kept.
  bool DrawScaledSubtract(TDirectDrawSurface& dest, const TSpriteSource& src, int patternIndex,
                          const TRect& destRect, int alpha);

 private:
  struct TTurned;
  struct TScaled;
  // A surface of width x height in format, charged to the budget; null when
  // it does not fit.
  std::unique_ptr<TDirectDrawSurface> NewCopy(int width, int height, const TPixelFormat& format);
  // Gives back what a copy about to be dropped was charged.
  void GiveBack(const TDirectDrawSurface& copy);
  void RefundAll();
  TPictureBudget* budget_;
  int64_t charged_ = 0;
  std::vector<TTurned> turned_;
  std::unique_ptr<TScaled> scaled_;
};

}  // namespace zerant
