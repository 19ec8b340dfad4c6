// Drawings of a picture that are made once and kept, for drawings repeated
// frame after frame with the same arguments: a sprite turned by one of its
// 256 angles (pickups, meteorites, the ship, missiles), and the picture
// scaled and multiplied by an alpha (the darkening, the flashes' steps).
// Each gives exactly the pixels the direct drawing gives; a drawing that
// cannot be kept (too large, another format, a blend the copy cannot
// reproduce, no room left in the picture's share or in the pictures'
// budget, which every kept copy is charged to) is left to the caller.
#pragma once

#include <array>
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

  // RenderRotated of the cell with blend through a kept turned copy: Copy,
  // and Add or ScaledAdd where the format adds a kept product alike (32, 24
  // and 16 bits), always from a keyed source. False (nothing drawn) when
  // the drawing cannot be kept.
  bool DrawTurned(TDirectDrawSurface& dest, const TSpriteSource& src, int patternIndex, int x,
                  int y, int width, int height, double centerX, double centerY, int angle,
                  const TBlend& blend);

  // RenderRect of the cell with blend (Add, ScaledAdd, or ScaledSubtract
  // at 32 and 24 bits) through a kept copy scaled to the rectangle's size
  // and multiplied by alpha; false (nothing drawn) when the drawing cannot
  // be kept.
  bool DrawScaled(TDirectDrawSurface& dest, const TSpriteSource& src, int patternIndex,
                  const TRect& destRect, const TBlend& blend);

 private:
  struct TTurned;
  struct TTurnKind;
  struct TScaled;
  // Whether bytes more would fit in the kept copies' share of the budget.
  bool HasRoom(int64_t bytes) const;
  // Takes bytes from the budget; false when they do not fit.
  bool Charge(int64_t bytes);
  // A surface of width x height in format, charged to the budget; null when
  // it does not fit.
  std::unique_ptr<TDirectDrawSurface> NewCopy(int width, int height, const TPixelFormat& format);
  // Gives back what a copy about to be dropped was charged.
  void GiveBack(const TDirectDrawSurface& copy);
  void RefundAll();
  TTurnKind* TurnKindOf(int patternIndex, int width, int height, double centerX, double centerY,
                        const TBlend& blend, const TPixelFormat& format);
  const TTurned* MakeTurned(TTurnKind& kind, const TSpriteSource& src, int angle);
  // What a scaled copy is made for.
  struct TScaledKey {
    int Pattern, Width, Height;
    TBlendMode Mode;
    int Alpha;
    bool Keyed;
    bool operator==(const TScaledKey&) const = default;
  };
  const TScaled* MakeScaled(const TSpriteSource& src, const TScaledKey& key, const TBlend& blend);
  TPictureBudget* budget_;
  int64_t charged_ = 0;
  int64_t turnedBytes_ = 0;  // of charged_, the turned copies'
  std::vector<std::unique_ptr<TTurnKind>> turnKinds_;
  std::vector<std::unique_ptr<TScaled>> scaled_;  // oldest first
  std::vector<TScaledKey> asked_;                 // asked once, not yet made; oldest first
};

}  // namespace zerant
