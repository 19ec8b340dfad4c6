// The busy flight frame drawn by our renderer, with the calls the flight
// screen makes, and by SDL2 at its best.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// What our frame's clear writes once the frame has been drawn: the boxes and
// pixels drawn on it (a Fill with the plain colour writes only those). The
// peers clear the same boxes by their own fills, so that every side does
// the same clearing; an empty plan with Whole set is a full clear.
struct TClearPlan {
  bool Whole = true;
  std::vector<TDirectDrawSurface::TDrawnBox> Boxes;
  std::vector<std::pair<int, int>> Pixels;  // x, y
};

inline TClearPlan ClearPlanOf(const TDirectDrawSurface& drawn) {
  TClearPlan plan;
  if (!drawn.PartlyDrawn()) return plan;
  plan.Whole = false;
  plan.Boxes = drawn.DrawnBoxes();
  const int bytes = drawn.Format().BytesPerPixel();
  for (size_t offset : drawn.DrawnPixels()) {
    const int y = static_cast<int>(offset / static_cast<size_t>(drawn.Pitch()));
    const int x = static_cast<int>(offset % static_cast<size_t>(drawn.Pitch())) / bytes;
    plan.Pixels.emplace_back(x, y);
  }
  return plan;
}

// The plan's clear of a 32-bit frame in memory, a memset per row.
inline void ClearByPlan(uint8_t* pixels, int pitch, const TClearPlan& plan) {
  for (const auto& box : plan.Boxes) {
    for (int y = box.Top; y < box.Bottom; ++y) {
      std::memset(pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(box.Left) * 4, 0,
                  static_cast<size_t>(box.Right - box.Left) * 4);
    }
  }
  for (const auto& [x, y] : plan.Pixels) {
    std::memset(pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4, 0, 4);
  }
}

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
        item.DrawRotated(dest_, o.X, o.Y, item.Width(), item.Height(), 0, 0.5, 0.5, o.Angle);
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

// SDL2 at its best for each part, keeping what our renderer keeps: surfaces
// in the target's own format with RLE colour keys for keyed copies; every
// turned picture turned once by SDL's renderer (its one way to turn a
// picture) and kept cut to its drawn pixels, the pickups, the ship and the
// meteorites as keyed RLE surfaces, the missiles already added at their
// alpha onto black, so that each frame adds them plainly (black adds
// nothing); the smoke and the flashes scaled and added at their alpha onto
// black once per picture, size and alpha, then added plainly each frame.
// The plain additive blits take an XRGB source, measured faster than one
// with alpha.
class TSdlFrame {
 public:
  TSdlFrame() {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!target_) return;
    for (const TScenePicture& p : Scene().Pictures) surfaces_.push_back(KeyedSurface(p));
    const TFlightScene& s = Scene();
    for (const TSprite& pickup : s.Pickups) pickups_.push_back(KeptCopy(pickup));
    for (const TSprite& o : s.Objects) objects_.push_back(KeptCopy(o));
    for (const TSprite& m : s.Missiles) missiles_.push_back(KeptProduct(m, 155));
    for (const TBox& b : s.Smoke) smoke_.push_back(KeptProduct(b));
    for (const TBox& b : s.Explosions) explosions_.push_back(KeptProduct(b));
  }
  ~TSdlFrame() {
    for (SDL_Surface* s : surfaces_) SDL_FreeSurface(s);
    for (auto* list : {&pickups_, &objects_, &missiles_}) {
      for (const TKept& k : *list) SDL_FreeSurface(k.Surface);
    }
    for (const TScaledProduct& p : products_) SDL_FreeSurface(p.Surface);
    if (target_) SDL_FreeSurface(target_);
  }
  TSdlFrame(const TSdlFrame&) = delete;
  TSdlFrame& operator=(const TSdlFrame&) = delete;

  bool Ready() const {
    if (!target_) return false;
    for (SDL_Surface* s : surfaces_) {
      if (!s) return false;
    }
    for (const auto* list : {&pickups_, &objects_, &missiles_, &smoke_, &explosions_}) {
      for (const TKept& k : *list) {
        if (!k.Surface) return false;
      }
    }
    return true;
  }

  // With a plan only what it names is cleared (the last frame must have
  // been drawn within it).
  void Draw(unsigned parts = kAllParts, const TClearPlan* plan = nullptr) {
    const TFlightScene& s = Scene();
    // The clear and the stars straight into the surface's memory: faster
    // than SDL_FillRect and SDL_FillRects, as any program that owns a
    // surface may do.
    auto* pixels = static_cast<uint8_t*>(target_->pixels);
    if (plan && !plan->Whole) {
      ClearByPlan(pixels, target_->pitch, *plan);
    } else {
      std::memset(pixels, 0, static_cast<size_t>(target_->pitch) * target_->h);
    }
    if (parts & kStars) {
      const uint32_t white = 0xFFFFFF;
      for (const auto& star : Scene().Stars) {
        std::memcpy(pixels + static_cast<size_t>(star.Y) * target_->pitch + star.X * 4, &white, 4);
      }
    }
    if (parts & kBackdrop) Blit(surfaces_[TFlightScene::Backdrop], s.BackdropX, s.BackdropY);
    if (parts & kPickups) BlitAll(pickups_);
    if (parts & kObjects) BlitAll(objects_);
    if (parts & kMissiles) BlitAll(missiles_);
    if (parts & kSmoke) BlitAll(smoke_);
    if (parts & kExplosions) BlitAll(explosions_);
    if (parts & kPanel) {
      SDL_Surface* left = surfaces_[TFlightScene::Pal01];
      Blit(left, 0, kFrameH - left->h);
      SDL_Surface* right = surfaces_[TFlightScene::Pal02];
      Blit(right, kFrameW - right->w, kFrameH - right->h);
      SDL_Rect energy{7, 551, s.EnergyBar, 11};
      SDL_FillRect(target_, &energy, 0x0000FF);
      SDL_Rect damage{7, 577, s.DamageBar, 11};
      SDL_FillRect(target_, &damage, 0xFF0000);
    }
  }

  const SDL_Surface* Target() const { return target_; }

 private:
  // A kept surface and the place it is drawn at, drawn with the blend mode
  // it carries.
  struct TKept {
    SDL_Surface* Surface;
    int X, Y;
  };
  // A box's picture scaled to the box and added at its alpha onto black.
  struct TScaledProduct {
    int Picture, W, H, Alpha;
    SDL_Surface* Surface;
  };

  static SDL_Surface* SurfaceOf(const TScenePicture& p, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.W, p.H, 32, format);
    if (!s) return nullptr;
    for (int y = 0; y < p.H; ++y) {
      std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                  p.Pixels.data() + static_cast<size_t>(y) * p.W, static_cast<size_t>(p.W) * 4);
    }
    return s;
  }
  // The picture in the target's format, with an RLE colour key when it has
  // see-through pixels.
  static SDL_Surface* KeyedSurface(const TScenePicture& p) {
    SDL_Surface* s = SurfaceOf(p, SDL_PIXELFORMAT_XRGB8888);
    if (s && p.HasKeyPixels()) {
      SDL_SetColorKey(s, SDL_TRUE, kKeyColour);
      SDL_SetSurfaceRLE(s, 1);
    }
    return s;
  }
  // See-through pixels as alpha 0 (and black), the others opaque.
  static std::vector<uint32_t> AlphaPixels(const TScenePicture& p) {
    std::vector<uint32_t> pixels(p.Pixels);
    for (uint32_t& v : pixels) v = (v & 0xFFFFFF) == kKeyColour ? 0 : (v | 0xFF000000u);
    return pixels;
  }
  // The picture as a source for SDL's blend modes: alpha where it has
  // see-through pixels, so that those add nothing.
  static SDL_Surface* BlendSurface(const TScenePicture& p) {
    if (!p.HasKeyPixels()) return SurfaceOf(p, SDL_PIXELFORMAT_XRGB8888);
    TScenePicture alpha = p;
    alpha.Pixels = AlphaPixels(p);
    return SurfaceOf(alpha, SDL_PIXELFORMAT_ARGB8888);
  }
  static SDL_Rect TurnRect(const TScenePicture& p, const TSprite& o) {
    return {o.X - p.W / 2, o.Y - p.H / 2, p.W, p.H};
  }

  // A sprite turned once by SDL's renderer, blended by mode and alpha onto
  // a surface of the background colour with room for every angle; kept cut
  // to the pixels drawn and placed where the direct drawing would put them.
  static TKept TurnOnce(const TSprite& o, Uint32 background, SDL_BlendMode mode, Uint8 alpha) {
    const TScenePicture& p = Scene().Of(o.Picture);
    const int margin = (p.W + p.H) / 2 + 1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.W + 2 * margin, p.H + 2 * margin, 32,
                                                    SDL_PIXELFORMAT_XRGB8888);
    if (!s) return {nullptr, 0, 0};
    SDL_FillRect(s, nullptr, background);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_Texture* t =
        r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.W, p.H)
          : nullptr;
    if (t) {
      const std::vector<uint32_t> pixels = AlphaPixels(p);
      SDL_UpdateTexture(t, nullptr, pixels.data(), p.W * 4);
      SDL_SetTextureBlendMode(t, mode);
      SDL_SetTextureAlphaMod(t, alpha);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      const SDL_Rect at{margin, margin, p.W, p.H};
      SDL_RenderCopyEx(r, t, nullptr, &at, o.Angle * 360.0 / 256.0, nullptr, SDL_FLIP_NONE);
      SDL_RenderFlush(r);
      SDL_DestroyTexture(t);
    }
    if (r) SDL_DestroyRenderer(r);
    const SDL_Rect drawn = DrawnBox(s, background);
    SDL_Surface* cut = Cut(s, drawn);
    SDL_FreeSurface(s);
    const SDL_Rect place = TurnRect(p, o);
    return {cut, place.x - margin + drawn.x, place.y - margin + drawn.y};
  }
  // A keyed sprite turned once and kept as a keyed RLE surface.
  static TKept KeptCopy(const TSprite& o) {
    TKept k = TurnOnce(o, kKeyColour, SDL_BLENDMODE_BLEND, 255);
    if (k.Surface) {
      SDL_SetColorKey(k.Surface, SDL_TRUE, kKeyColour);
      SDL_SetSurfaceRLE(k.Surface, 1);
    }
    return k;
  }
  // An additive sprite turned once and added at its alpha onto black: each
  // frame adds the kept surface plainly.
  static TKept KeptProduct(const TSprite& o, int alpha) {
    TKept k = TurnOnce(o, 0, SDL_BLENDMODE_ADD, static_cast<Uint8>(alpha));
    if (k.Surface) SDL_SetSurfaceBlendMode(k.Surface, SDL_BLENDMODE_ADD);
    return k;
  }
  // An additive box: its picture scaled and added at its alpha onto black
  // once per picture, size and alpha, shared by every box that asks for the
  // same.
  TKept KeptProduct(const TBox& b) {
    const int w = b.Right - b.Left, h = b.Bottom - b.Top;
    for (const TScaledProduct& p : products_) {
      if (p.Picture == b.Picture && p.W == w && p.H == h && p.Alpha == b.Alpha) {
        return {p.Surface, b.Left, b.Top};
      }
    }
    SDL_Surface* product = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* picture = BlendSurface(Scene().Of(b.Picture));
    if (product && picture) {
      SDL_FillRect(product, nullptr, 0);
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_ADD);
      SDL_SetSurfaceAlphaMod(picture, static_cast<Uint8>(b.Alpha));
      SDL_Rect at{0, 0, w, h};
      if (w == picture->w && h == picture->h) {
        SDL_BlitSurface(picture, nullptr, product, &at);
      } else {
        SDL_BlitScaled(picture, nullptr, product, &at);
      }
      SDL_SetSurfaceBlendMode(product, SDL_BLENDMODE_ADD);
    }
    if (picture) SDL_FreeSurface(picture);
    products_.push_back({b.Picture, w, h, b.Alpha, product});
    return {product, b.Left, b.Top};
  }

  // The smallest rectangle that holds every pixel not in the background
  // colour.
  static SDL_Rect DrawnBox(const SDL_Surface* s, Uint32 background) {
    int left = s->w, top = s->h, right = 0, bottom = 0;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                          static_cast<size_t>(y) * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        if ((row[x] & 0xFFFFFF) == background) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    }
    if (right <= left) return {0, 0, 1, 1};
    return {left, top, right - left, bottom - top};
  }
  static SDL_Surface* Cut(SDL_Surface* s, SDL_Rect box) {
    SDL_Surface* cut =
        SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (cut) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, &box, cut, nullptr);
    }
    return cut;
  }

  void Blit(SDL_Surface* s, int x, int y) {
    SDL_Rect at{x, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, target_, &at);
  }
  void BlitAll(const std::vector<TKept>& kept) {
    for (const TKept& k : kept) Blit(k.Surface, k.X, k.Y);
  }

  SDL_Surface* target_ = nullptr;
  std::vector<SDL_Surface*> surfaces_;
  std::vector<TKept> pickups_, objects_, missiles_, smoke_, explosions_;
  std::vector<TScaledProduct> products_;
};

}  // namespace zerant::bench
