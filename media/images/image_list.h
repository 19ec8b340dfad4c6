// The picture list: every picture of the game, found by file name, cut into
// cells (patterns) and drawn on a surface colour-keyed, scaled, blended,
// rotated or waved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/decode/picture_budget.h"
#include "media/display/dxdraw.h"
#include "media/display/surface.h"

namespace zerant {

class TDXDraw;
class TPicture;  // decoded picture holder (media/decode)

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

class TPictureCollection;
struct TSpriteSource;
struct TBlend;

class TPictureCollectionItem {
 public:
  explicit TPictureCollectionItem(TPictureCollection& owner);
  ~TPictureCollectionItem();

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);  // re-chains the item in the name index

  int PatternWidth = 0;   // 0: the whole picture's width
  int PatternHeight = 0;  // 0: the whole picture's height
  int SkipWidth = 0;
  int SkipHeight = 0;
  bool SystemMemory = false;  // every surface lives in memory here; kept as a setting
  bool Transparent = true;

  TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(TColor color);  // re-keys existing surfaces at once

  TPicture& Picture();
  const TPicture& Picture() const;

  int Width() const;   // PatternWidth if positive, else the picture's width
  int Height() const;  // likewise
  int PatternCount() const;
  // The cell of a pattern on its surface; an empty rectangle for a pattern
  // that does not exist.
  TRect PatternRect(int patternIndex) const;
  // The surface the picture's cells lie on (nullptr before Restore).
  const TDirectDrawSurface* Surface() const;
  bool Initialized() const;

  // Rebuilds the surfaces and patterns from the picture.
  void Restore();

  void Draw(TDirectDrawSurface& dest, int x, int y, int patternIndex);
  void DrawAdditive(TDirectDrawSurface& dest, const TRect& destRect, int patternIndex, int alpha);
  void DrawSubtractive(TDirectDrawSurface& dest, const TRect& destRect, int patternIndex,
                       int alpha);
  void DrawRotated(TDirectDrawSurface& dest, int x, int y, int width, int height, int patternIndex,
                   double centerX, double centerY, int angle);
  void DrawRotatedAdditive(TDirectDrawSurface& dest, int x, int y, int width, int height,
                           int patternIndex, double centerX, double centerY, int angle, int alpha);
  void DrawWaved(TDirectDrawSurface& dest, int x, int y, int width, int height, int patternIndex,
                 int amplitude, int length, int phase, int alpha);

 private:
  friend class TPictureCollection;
  struct Impl;
  TSpriteSource Drawn(TSpriteSource src, int patternIndex) const;
  // DrawRotated and DrawRotatedAdditive: through a kept turned copy where
  // one can be kept, else drawn directly.
  void DrawTurned(TDirectDrawSurface& dest, int x, int y, int width, int height, int patternIndex,
                  double centerX, double centerY, int angle, const TBlend& blend);
  void Initialize();  // prepares the item for the collection's surface format
  void Finalize();    // frees the item's surfaces
  void FreeSurfaces();
  TPictureCollection& owner_;
  std::string name_;
  TColor transparentColor_ = 0;
  std::unique_ptr<Impl> impl_;
};

class TPictureCollection {
 public:
  explicit TPictureCollection(TDXDraw* display);
  ~TPictureCollection();

  TPictureCollectionItem& Add();
  TPictureCollectionItem& operator[](int index);
  const TPictureCollectionItem& operator[](int index) const;
  int Count() const;
  // Raises EPictureCollectionError "Image '%s' not found".
  TPictureCollectionItem& Find(const std::string& name);
  // The same lookup; nullptr for a name no item has.
  TPictureCollectionItem* TryFind(const std::string& name);
  // Changes whenever an item is named, renamed or goes: a lookup made at one
  // value holds while it stays.
  uint64_t NamesGeneration() const { return namesGeneration_; }
  void Restore();

  TDXDraw* Display() const { return display_; }

  // What the pictures of this list may take together; loading charges it.
  TPictureBudget& PictureBudget() { return budget_; }

  // The display's notifications: pictures are prepared for surfaces of the
  // back surface's format, and all their surfaces are freed when the display
  // goes away. Without a prepared format no item is initialized and nothing
  // is drawn.
  void Initialize(const TPixelFormat& surfaceFormat);
  void Finalize();
  bool Initialized() const;
  const TPixelFormat& SurfaceFormat() const;

 private:
  friend class TPictureCollectionItem;
  struct Index;
  void Chain(TPictureCollectionItem* item);
  void Unchain(TPictureCollectionItem* item);
  TDXDraw* display_;
  TPictureBudget budget_;  // outlives the items, which give their share back
  std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
  std::unique_ptr<Index> index_;
  uint64_t namesGeneration_ = 1;
  // The decoded pixels of the last picture converted in a Restore of every
  // item, their memory reused for the next one's.
  std::vector<uint32_t> decodeRoom_;
  bool restoringAll_ = false;
};

class TDXImageList {
 public:
  explicit TDXImageList(TDXDraw& draw);
  ~TDXImageList();
  TDXImageList(const TDXImageList&) = delete;
  TDXImageList& operator=(const TDXImageList&) = delete;
  TPictureCollection Items;

 private:
  // Builds, frees and rebuilds the picture surfaces with the display.
  struct TDisplayListener : TDXDraw::Listener {
    explicit TDisplayListener(TPictureCollection& items) : items_(items) {}
    void DisplayInitialized(TDXDraw& draw) override;
    void DisplayFinalizing(TDXDraw& draw) override;
    void DisplayRestored(TDXDraw& draw) override;
    TPictureCollection& items_;
  };
  TDXDraw& draw_;
  TDisplayListener listener_;
};

}  // namespace zerant
