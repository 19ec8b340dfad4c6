// The busy flight frame drawn by pixman, the SIMD compositing library under
// cairo and the X server, with its own operators at their fastest and
// keeping what our renderer keeps: pictures without see-through pixels
// copied with SRC; keyed pictures as premultiplied ARGB whose see-through
// pixels are transparent, drawn with OVER (pixman has no colour key; with
// alpha 0 or 255 only, OVER gives the keyed copy's pixels); every turned
// picture turned once through an affine transform with nearest-pixel
// sampling and kept cut to the pixels it draws (measured faster than the
// whole turned box), the pickups, the ship and the meteorites as they are,
// the missiles already multiplied by their alpha through a solid mask; the
// smoke and the flashes scaled to their box and multiplied by their alpha
// once per picture, size and alpha; the kept products added each frame by a
// plain ADD without a mask, from premultiplied ARGB (measured faster than
// from XRGB); pixman rounds s * a / 255 where ours takes s * a div 256, a
// difference of at most one per channel; bars as filled rectangles.
#pragma once

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/flight_renderers.h"

namespace zerant::bench {

class TPixmanFrame {
 public:
  TPixmanFrame() : bits_(static_cast<size_t>(kFrameW) * kFrameH) {
    dest_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, kFrameW, kFrameH, bits_.data(), kFrameW * 4);
    for (const TScenePicture& p : Scene().Pictures) images_.push_back(ImageOf(p));
    const TFlightScene& s = Scene();
    for (const TSprite& pickup : s.Pickups) pickups_.push_back(TurnOnce(pickup));
    for (const TSprite& o : s.Objects) objects_.push_back(TurnOnce(o));
    for (const TSprite& m : s.Missiles) missiles_.push_back(Multiplied(TurnOnce(m), 155));
    for (const TBox& b : s.Smoke) smoke_.push_back(KeptProduct(b));
    for (const TBox& b : s.Explosions) explosions_.push_back(KeptProduct(b));
  }
  ~TPixmanFrame() {
    for (pixman_image_t* image : images_) pixman_image_unref(image);
    for (auto* list : {&pickups_, &objects_, &missiles_}) {
      for (const TKept& k : *list) pixman_image_unref(k.Image);
    }
    for (const TScaledProduct& p : products_) pixman_image_unref(p.Image);
    for (auto& [alpha, mask] : masks_) pixman_image_unref(mask);
    pixman_image_unref(dest_);
  }
  TPixmanFrame(const TPixmanFrame&) = delete;
  TPixmanFrame& operator=(const TPixmanFrame&) = delete;

  // With a plan only what it names is cleared, box by box with pixman's
  // own fill (the last frame must have been drawn within it).
  void Draw(unsigned parts = kAllParts, const TClearPlan* plan = nullptr) {
    const TFlightScene& s = Scene();
    if (plan && !plan->Whole) {
      for (const auto& box : plan->Boxes) {
        pixman_fill(bits_.data(), kFrameW, 32, box.Left, box.Top, box.Right - box.Left,
                    box.Bottom - box.Top, 0);
      }
      for (const auto& [x, y] : plan->Pixels) bits_[static_cast<size_t>(y) * kFrameW + x] = 0;
    } else {
      pixman_fill(bits_.data(), kFrameW, 32, 0, 0, kFrameW, kFrameH, 0);
    }
    // The stars straight into the image's memory: a thousand single pixels
    // are far slower as rectangles.
    if (parts & kStars) {
      for (const auto& star : s.Stars)
        bits_[static_cast<size_t>(star.Y) * kFrameW + star.X] = 0xFFFFFF;
    }
    if (parts & kBackdrop) Copy(TFlightScene::Backdrop, s.BackdropX, s.BackdropY);
    if (parts & kPickups) DrawAll(PIXMAN_OP_OVER, pickups_);
    if (parts & kObjects) DrawAll(PIXMAN_OP_OVER, objects_);
    if (parts & kMissiles) DrawAll(PIXMAN_OP_ADD, missiles_);
    if (parts & kSmoke) DrawAll(PIXMAN_OP_ADD, smoke_);
    if (parts & kExplosions) DrawAll(PIXMAN_OP_ADD, explosions_);
    if (parts & kPanel) {
      const TScenePicture& left = s.Of(TFlightScene::Pal01);
      Copy(TFlightScene::Pal01, 0, kFrameH - left.H);
      const TScenePicture& right = s.Of(TFlightScene::Pal02);
      Copy(TFlightScene::Pal02, kFrameW - right.W, kFrameH - right.H);
      const pixman_color_t blue{0, 0, 0xFFFF, 0xFFFF}, red{0xFFFF, 0, 0, 0xFFFF};
      const pixman_rectangle16_t energy{7, 551, static_cast<uint16_t>(s.EnergyBar), 11};
      pixman_image_fill_rectangles(PIXMAN_OP_SRC, dest_, &blue, 1, &energy);
      const pixman_rectangle16_t damage{7, 577, static_cast<uint16_t>(s.DamageBar), 11};
      pixman_image_fill_rectangles(PIXMAN_OP_SRC, dest_, &red, 1, &damage);
    }
  }

  const uint8_t* Bits() const { return reinterpret_cast<const uint8_t*>(bits_.data()); }
  int Pitch() const { return kFrameW * 4; }

 private:
  // A kept image and the place it is drawn at.
  struct TKept {
    pixman_image_t* Image;
    int X, Y, W, H;
  };
  // A box's picture scaled to the box and multiplied by its alpha.
  struct TScaledProduct {
    int Picture, W, H, Alpha;
    pixman_image_t* Image;
  };

  // Keyed pictures premultiplied, see-through pixels transparent black.
  static pixman_image_t* ImageOf(const TScenePicture& p) {
    const bool keyed = p.HasKeyPixels();
    pixman_image_t* image = pixman_image_create_bits(keyed ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, p.W,
                                                     p.H, nullptr, p.W * 4);
    uint32_t* out = pixman_image_get_data(image);
    for (size_t i = 0; i < p.Pixels.size(); ++i) {
      const uint32_t v = p.Pixels[i] & 0xFFFFFF;
      out[i] = keyed && v == kKeyColour ? 0 : (v | 0xFF000000u);
    }
    return image;
  }

  pixman_image_t* Mask(int alpha) {
    for (auto& [a, mask] : masks_) {
      if (a == alpha) return mask;
    }
    const pixman_color_t colour{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    masks_.push_back({alpha, pixman_image_create_solid_fill(&colour)});
    return masks_.back().second;
  }

  void Copy(int picture, int x, int y) {
    const TScenePicture& p = Scene().Of(picture);
    pixman_image_composite32(p.HasKeyPixels() ? PIXMAN_OP_OVER : PIXMAN_OP_SRC,
                             images_[static_cast<size_t>(picture)], nullptr, dest_, 0, 0, 0, 0, x,
                             y, p.W, p.H);
  }
  void DrawAll(pixman_op_t op, const std::vector<TKept>& kept) {
    for (const TKept& k : kept) {
      pixman_image_composite32(op, k.Image, nullptr, dest_, 0, 0, 0, 0, k.X, k.Y, k.W, k.H);
    }
  }

  // The transform from a pixel's place relative to the sprite's centre to
  // the picture, turned by the sprite's angle (clockwise, 256 to a turn).
  static pixman_transform_t TurnTransform(const TScenePicture& p, int angle) {
    const double a = -angle * 2 * M_PI / 256;
    const double c = std::cos(a), s = std::sin(a);
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(c);
    t.matrix[0][1] = pixman_double_to_fixed(-s);
    t.matrix[0][2] = pixman_double_to_fixed(p.W / 2.0);
    t.matrix[1][0] = pixman_double_to_fixed(s);
    t.matrix[1][1] = pixman_double_to_fixed(c);
    t.matrix[1][2] = pixman_double_to_fixed(p.H / 2.0);
    return t;
  }
  // Half the sides of the box the turned picture fits in, and a pixel more.
  struct TReach {
    int X, Y;
  };
  static TReach Reach(const TScenePicture& p, int angle) {
    const double a = angle * 2 * M_PI / 256;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    return {static_cast<int>((p.W * c + p.H * s) / 2) + 1,
            static_cast<int>((p.W * s + p.H * c) / 2) + 1};
  }

  // A sprite turned once into an image of the box it fits in, placed where
  // the direct drawing would put it.
  TKept TurnOnce(const TSprite& o) {
    const TScenePicture& p = Scene().Of(o.Picture);
    pixman_image_t* image = images_[static_cast<size_t>(o.Picture)];
    const TReach r = Reach(p, o.Angle);
    pixman_image_t* kept =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, 2 * r.X, 2 * r.Y, nullptr, 2 * r.X * 4);
    const pixman_transform_t t = TurnTransform(p, o.Angle);
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, kept, -r.X, -r.Y, 0, 0, 0, 0, 2 * r.X,
                             2 * r.Y);
    pixman_image_set_transform(image, nullptr);
    return Cut({kept, o.X - r.X, o.Y - r.Y, 2 * r.X, 2 * r.Y});
  }
  // The kept image multiplied by alpha through a solid mask, in its place.
  TKept Multiplied(TKept k, int alpha) {
    pixman_image_t* product = pixman_image_create_bits(PIXMAN_a8r8g8b8, k.W, k.H, nullptr, k.W * 4);
    pixman_image_composite32(PIXMAN_OP_SRC, k.Image, Mask(alpha), product, 0, 0, 0, 0, 0, 0, k.W,
                             k.H);
    pixman_image_unref(k.Image);
    k.Image = product;
    return Cut(k);
  }
  // The kept image cut to the box of its pixels that draw anything: a
  // transparent pixel neither changes the frame under OVER nor adds
  // anything under ADD.
  static TKept Cut(TKept k) {
    const uint32_t* pixels = pixman_image_get_data(k.Image);
    const int stride = pixman_image_get_stride(k.Image) / 4;
    int left = k.W, top = k.H, right = 0, bottom = 0;
    for (int y = 0; y < k.H; ++y) {
      for (int x = 0; x < k.W; ++x) {
        if (pixels[static_cast<size_t>(y) * stride + x] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    }
    if (right <= left) left = top = 0, right = bottom = 1;
    const int w = right - left, h = bottom - top;
    pixman_image_t* cut = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, w * 4);
    pixman_image_composite32(PIXMAN_OP_SRC, k.Image, nullptr, cut, left, top, 0, 0, 0, 0, w, h);
    pixman_image_unref(k.Image);
    return {cut, k.X + left, k.Y + top, w, h};
  }

  // An additive box: its picture scaled to the box and multiplied by its
  // alpha once per picture, size and alpha, shared by every box that asks
  // for the same.
  TKept KeptProduct(const TBox& b) {
    const int w = b.Right - b.Left, h = b.Bottom - b.Top;
    for (const TScaledProduct& p : products_) {
      if (p.Picture == b.Picture && p.W == w && p.H == h && p.Alpha == b.Alpha) {
        return {p.Image, b.Left, b.Top, w, h};
      }
    }
    const TScenePicture& p = Scene().Of(b.Picture);
    pixman_image_t* image = images_[static_cast<size_t>(b.Picture)];
    const bool scaled = w != p.W || h != p.H;
    if (scaled) {
      pixman_transform_t t;
      pixman_transform_init_scale(&t, pixman_int_to_fixed(p.W) / w, pixman_int_to_fixed(p.H) / h);
      pixman_image_set_transform(image, &t);
      pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    pixman_image_t* product = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, w * 4);
    pixman_image_composite32(PIXMAN_OP_SRC, image, b.Alpha >= 255 ? nullptr : Mask(b.Alpha),
                             product, 0, 0, 0, 0, 0, 0, w, h);
    if (scaled) pixman_image_set_transform(image, nullptr);
    products_.push_back({b.Picture, w, h, b.Alpha, product});
    return {product, b.Left, b.Top, w, h};
  }

  std::vector<uint32_t> bits_;
  pixman_image_t* dest_ = nullptr;
  std::vector<pixman_image_t*> images_;
  std::vector<TKept> pickups_, objects_, missiles_, smoke_, explosions_;
  std::vector<TScaledProduct> products_;
  std::vector<std::pair<int, pixman_image_t*>> masks_;
};

}  // namespace zerant::bench
