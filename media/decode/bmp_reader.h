// Windows BMP files read by hand from the file's bytes: every depth (1, 2, 4,
// 8, 16, 24, 32 bits), uncompressed, run-length (RLE4, RLE8, OS/2 RLE24) and
// bit-field pixels, the OS/2 1.x and 2.x headers and the Windows V3 to V5
// headers. Every read is checked against the end of the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/decode/decoded_image.h"

namespace zerant {

struct TBmpSize {
  int Width = 0;
  int Height = 0;
};

// The picture's size from the headers alone, before any pixel is made. The
// same failures as ReadBmp for damaged or unsupported headers.
TBmpSize ReadBmpSize(const std::vector<uint8_t>& bytes, const std::string& name);

// Decodes the bytes of a BMP file. A side longer than kMaxPictureSide is
// refused before anything is allocated. `name` is only used in messages. A
// truncated, damaged or unsupported file raises EInvalidGraphic
// "Bitmap image is not valid: NAME: REASON".
TDecodedImage ReadBmp(const std::vector<uint8_t>& bytes, const std::string& name);

}  // namespace zerant
