// Puts the frame on the page: the visible 800 x 600 of the back surface as
// RGBA in the module's memory (the game's own pixels, which the tests read),
// which the page shows on the screen canvas the player sees, placed and
// enlarged by the same rules as the desktop window (frame_layout.h) for the
// size the page's stage has at this presentation, in device pixels. The
// page's code only carries out the placement it is given, and redraws
// nothing for a frame whose pixels and placement are those shown already.
#pragma once

#include <cstdint>
#include <vector>

#include "media/platform/frame_layout.h"

namespace zerant {

class TDirectDrawSurface;

class WebPresenter {
 public:
  void Present(const TDirectDrawSurface& back, FrameScaling scaling);
  // A position on the stage (device pixels from its top left) as a frame
  // pixel, through the last placement; the black border lies outside.
  void ToFrame(int stageX, int stageY, int& x, int& y) const;

 private:
  // The frame's pixels into rgba_; whether any differs from the frame before.
  bool Convert(const TDirectDrawSurface& back, int width, int height);

  std::vector<uint32_t> rgba_;  // bytes R, G, B, A
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  FrameRect destination_;
};

}  // namespace zerant
