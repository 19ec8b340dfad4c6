// The busy flight frame drawn two ways: by our renderer, with the calls the
// flight screen makes, and by SDL2's software renderer at its best (textures
// in the target's own format, alpha only on pictures that have see-through
// pixels, nearest-pixel sampling, the stars in one call).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "bench/draw_bench_support.h"
#include "bench/flight_scene.h"
#include "media/canvas/canvas.h"

namespace zerant::bench {

// Parts of the frame, for drawing them one at a time in the check.
enum TFramePart : unsigned {
  kStars = 1,
  kBackdrop = 2,
  kPickups = 4,
  kObjects = 8,
  kMissiles = 16,
  kSmoke = 32,
  kExplosions = 64,
  kPanel = 128,
  kAllParts = 255,
};

class TZerantFrame {
 public:
  explicit TZerantFrame(int bitCount = 32)
      : pictures_(bitCount), dest_(kFrameW, kFrameH, pictures_.Format()) {
    for (const TScenePicture& p : Scene().Pictures) {
      items_.push_back(&pictures_.Add(p.Name, p.W, p.H, p.Pixels));
    }
  }

  void Draw(unsigned parts = kAllParts) {
    const TFlightScene& s = Scene();
    dest_.Fill(0);
    TDirectDrawSurfaceCanvas& canvas = dest_.Canvas();
    if (parts & kStars) {
      for (const auto& star : s.Stars) canvas.SetPixel(star.X, star.Y, 0xFFFFFF);
      canvas.Release();
    }
    if (parts & kBackdrop) Item(TFlightScene::Backdrop).Draw(dest_, s.BackdropX, s.BackdropY, 0);
    if (parts & kPickups) {
      // As the flight screen: a pickup's angle never changes.
      for (const TSprite& o : s.Pickups) {
        TPictureCollectionItem& item = Item(o.Picture);
        item.DrawRotatedStill(dest_, o.X, o.Y, item.Width(), item.Height(), 0, 0.5, 0.5, o.Angle);
      }
    }
    if (parts & kObjects) Rotated(s.Objects);
    if (parts & kMissiles) {
      for (const TSprite& m : s.Missiles) {
        TPictureCollectionItem& item = Item(m.Picture);
        item.DrawRotatedAdditive(dest_, m.X, m.Y, item.Width(), item.Height(), 0, 0.5, 0.5, m.Angle,
                                 155);
      }
    }
    if (parts & kSmoke) Additive(s.Smoke);
    if (parts & kExplosions) Additive(s.Explosions);
    if (parts & kPanel) {
      TPictureCollectionItem& left = Item(TFlightScene::Pal01);
      left.Draw(dest_, 0, kFrameH - left.Height(), 0);
      TPictureCollectionItem& right = Item(TFlightScene::Pal02);
      right.Draw(dest_, kFrameW - right.Width(), kFrameH - right.Height(), 0);
      canvas.Brush.SetColor(0xFF0000);  // blue, $BBGGRR
      canvas.Pen.Color = 0xFF0000;
      canvas.Rectangle(7, 551, 7 + s.EnergyBar, 562);
      canvas.Brush.SetColor(0x0000FF);
      canvas.Pen.Color = 0x0000FF;
      canvas.Rectangle(7, 577, 7 + s.DamageBar, 588);
      canvas.Release();
    }
  }

  // The darkening of the frames after a mission's end.
  void Subtract() {
    Item(TFlightScene::Sub).DrawSubtractive(dest_, {0, 0, kFrameW, kFrameH}, 0, 200);
  }

  TDirectDrawSurface& Dest() { return dest_; }

 private:
  TPictureCollectionItem& Item(int picture) { return *items_[static_cast<size_t>(picture)]; }
  void Rotated(const std::vector<TSprite>& sprites) {
    for (const TSprite& o : sprites) {
      TPictureCollectionItem& item = Item(o.Picture);
      item.DrawRotated(dest_, o.X, o.Y, item.Width(), item.Height(), 0, 0.5, 0.5, o.Angle);
    }
  }
  void Additive(const std::vector<TBox>& boxes) {
    for (const TBox& b : boxes) {
      Item(b.Picture).DrawAdditive(dest_, {b.Left, b.Top, b.Right, b.Bottom}, 0, b.Alpha);
    }
  }

  TBenchPictures pictures_;
  TDirectDrawSurface dest_;
  std::vector<TPictureCollectionItem*> items_;
};

class TSdlFrame {
 public:
  TSdlFrame() {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_XRGB8888);
    if (target_) renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) return;
    for (const TScenePicture& p : Scene().Pictures) textures_.push_back(Texture(p));
    SDL_SetTextureBlendMode(Tex(TFlightScene::Missile), SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(Tex(TFlightScene::Missile), 155);
    SDL_SetTextureBlendMode(Tex(TFlightScene::Point), SDL_BLENDMODE_ADD);
    SDL_SetTextureBlendMode(Tex(TFlightScene::Explosion), SDL_BLENDMODE_ADD);
    for (const auto& star : Scene().Stars) stars_.push_back({star.X, star.Y});
  }
  ~TSdlFrame() {
    for (SDL_Texture* t : textures_) {
      if (t) SDL_DestroyTexture(t);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
  }
  TSdlFrame(const TSdlFrame&) = delete;
  TSdlFrame& operator=(const TSdlFrame&) = delete;

  bool Ready() const {
    if (!renderer_) return false;
    for (SDL_Texture* t : textures_) {
      if (!t) return false;
    }
    return true;
  }

  void Draw(unsigned parts = kAllParts) {
    const TFlightScene& s = Scene();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (parts & kStars) {
      SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
      SDL_RenderDrawPoints(renderer_, stars_.data(), static_cast<int>(stars_.size()));
    }
    if (parts & kBackdrop) {
      const TScenePicture& p = s.Of(TFlightScene::Backdrop);
      Copy(TFlightScene::Backdrop, {s.BackdropX, s.BackdropY, p.W, p.H});
    }
    if (parts & kPickups) Rotated(s.Pickups);
    if (parts & kObjects) Rotated(s.Objects);
    if (parts & kMissiles) Rotated(s.Missiles);
    if (parts & kSmoke) Boxes(s.Smoke);
    if (parts & kExplosions) Boxes(s.Explosions);
    if (parts & kPanel) {
      const TScenePicture& left = s.Of(TFlightScene::Pal01);
      Copy(TFlightScene::Pal01, {0, kFrameH - left.H, left.W, left.H});
      const TScenePicture& right = s.Of(TFlightScene::Pal02);
      Copy(TFlightScene::Pal02, {kFrameW - right.W, kFrameH - right.H, right.W, right.H});
      SDL_SetRenderDrawColor(renderer_, 0, 0, 255, 255);
      const SDL_Rect energy{7, 551, s.EnergyBar, 11};
      SDL_RenderFillRect(renderer_, &energy);
      SDL_SetRenderDrawColor(renderer_, 255, 0, 0, 255);
      const SDL_Rect damage{7, 577, s.DamageBar, 11};
      SDL_RenderFillRect(renderer_, &damage);
    }
    SDL_RenderFlush(renderer_);
  }

  const SDL_Surface* Target() const { return target_; }

 private:
  // Pictures without see-through pixels in the target's own format, copied
  // without blending; the others with an alpha channel that hides them.
  SDL_Texture* Texture(const TScenePicture& p) {
    const bool keyed = p.HasKeyPixels();
    std::vector<uint32_t> pixels(p.Pixels);
    if (keyed) {
      for (uint32_t& v : pixels) v = (v & 0xFFFFFF) == kKeyColour ? 0 : (v | 0xFF000000u);
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, keyed ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_XRGB8888,
                          SDL_TEXTUREACCESS_STATIC, p.W, p.H);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), p.W * 4);
    SDL_SetTextureBlendMode(t, keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
  }
  SDL_Texture* Tex(int picture) { return textures_[static_cast<size_t>(picture)]; }
  void Copy(int picture, const SDL_Rect& r) {
    SDL_RenderCopy(renderer_, Tex(picture), nullptr, &r);
  }
  void Rotated(const std::vector<TSprite>& sprites) {
    for (const TSprite& o : sprites) {
      const TScenePicture& p = Scene().Of(o.Picture);
      const SDL_Rect r{o.X - p.W / 2, o.Y - p.H / 2, p.W, p.H};
      SDL_RenderCopyEx(renderer_, Tex(o.Picture), nullptr, &r, o.Angle * 360.0 / 256.0, nullptr,
                       SDL_FLIP_NONE);
    }
  }
  void Boxes(const std::vector<TBox>& boxes) {
    for (const TBox& b : boxes) {
      SDL_SetTextureAlphaMod(Tex(b.Picture), static_cast<Uint8>(b.Alpha));
      Copy(b.Picture, {b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top});
    }
  }

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> textures_;
  std::vector<SDL_Point> stars_;
};

}  // namespace zerant::bench
