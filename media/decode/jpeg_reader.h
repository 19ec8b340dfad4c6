// JPEG pictures through the system libjpeg: the header when the file is
// loaded, the full decode when the pixels are first needed.
#pragma once

#include <cstdint>
#include <vector>

#include "media/decode/decoded_image.h"

namespace zerant {

struct TJpegHeader {
  int Width = 0;
  int Height = 0;
  bool Grayscale = false;    // the file's colour space is greyscale
  bool Progressive = false;  // the file has multiple scans
};

// Reads the frame header of the compressed bytes (which must not be empty).
// Raises EJPEG "JPEG error #%d: TEXT" with libjpeg's message code and its
// words for it ("JPEG error #55: Not a JPEG file: starts with 0x68 0x65").
TJpegHeader ReadJpegHeader(const std::vector<uint8_t>& bytes);

// Full-size, best-quality decode to 0x00RRGGBB pixels; a greyscale picture
// comes out with R = G = B. Raises EJPEG "JPEG error #%d: TEXT", also for a side
// longer than kMaxPictureSide (before anything is allocated).
TDecodedImage DecodeJpeg(const std::vector<uint8_t>& bytes);

}  // namespace zerant
