/*
 * Packs a surface's top-left pixels into 8-bit RGB bytes and writes them with libpng's simplified
 * writer, throwing zerant::Exception naming the path when nothing is left to write or libpng
 * fails.
 */
#include "media/display/png_writer.h"

#include <png.h>

#include <algorithm>
#include <vector>

#include "media/errors.h"

namespace zerant {

void WritePng(const TDirectDrawSurface& surface, const std::string& path, int width, int height) {
  // Negative takes the whole side; larger is cut, so 1000 on an 800-wide surface gives 800.
  width = width < 0 ? surface.Width() : std::min(width, surface.Width());
  height = height < 0 ? surface.Height() : std::min(height, surface.Height());
  if (width <= 0 || height <= 0) {
    throw Exception(Format("Unable to write to %s: the picture is empty", path.c_str()));
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The native value goes back to 0x00RRGGBB and is stored as R, G, B bytes.
      const uint32_t c = surface.RGBFromNative(surface.GetPixel(x, y));
      *out++ = static_cast<uint8_t>(c >> 16);
      *out++ = static_cast<uint8_t>(c >> 8);
      *out++ = static_cast<uint8_t>(c);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
    // The message is copied before png_image_free releases the image.
    const std::string reason = image.message;
    png_image_free(&image);
    throw Exception(Format("Unable to write to %s: %s", path.c_str(), reason.c_str()));
  }
}

}  // namespace zerant
