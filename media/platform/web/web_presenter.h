// Puts the frame on the page's canvas: the visible 800 x 600 of the back
// surface as RGBA, handed to the canvas in one call. The page scales the
// canvas element, so the canvas itself always holds the game's own pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace zerant {

class TDirectDrawSurface;

class WebPresenter {
 public:
  void Present(const TDirectDrawSurface& back);

 private:
  void Convert(const TDirectDrawSurface& back, int width, int height);

  std::vector<uint8_t> rgba_;
};

}  // namespace zerant
