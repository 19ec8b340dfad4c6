// Writes pictures as JPEG files through the system libjpeg (for the content
// generator and tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

struct TJpegWriteOptions {
  int Quality = 90;
  bool Progressive = false;  // libjpeg's simple progression script
  bool Grayscale = false;    // one grey channel, the luminance of each pixel
};

// width x height pixels 0x00RRGGBB (row-major, top row first). Raises
// EJPEG "JPEG error #%d" from libjpeg or Exception on a bad size or a write failure.
void WriteJpeg(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels,
               int quality = 90);

// The same, as bytes in memory, with all options.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint32_t>& pixels,
                                const TJpegWriteOptions& options);

}  // namespace zerant
