/*
 * Builds a 24-bit uncompressed BMP in memory: a 14-byte file header, a 40-byte Windows V3
 * information header, then the rows bottom-up in blue, green, red byte order, each padded to four
 * bytes. WriteBmp24 passes those bytes to WriteFileBytes.
 */
#include "media/decode/bmp_writer.h"

#include "media/decode/file_bytes.h"
#include "media/errors.h"

namespace zerant {

namespace {

// Little-endian, as every BMP field is stored.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<uint32_t>& pixels) {
  // The 32768 limit keeps the sizes within uint32_t: stride 98304 times 32768 rows is about 3.22e9
  // bytes, below 2^32.
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw Exception(
        Format("Cannot write a %d x %d bitmap from %zu pixels", width, height, pixels.size()));
  }
  // Example: width 5 gives 15 bytes of pixels and a stride of 16, so each row ends with one zero
  // byte.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  const uint32_t headersSize = 14 + 40;
  std::vector<uint8_t> out;
  out.reserve(headersSize + imageSize);
  // File header.
  out.push_back('B');
  out.push_back('M');
  Put32(out, headersSize + imageSize);
  Put32(out, 0);  // reserved
  Put32(out, headersSize);
  // Windows V3 information header.
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));  // positive: bottom row first
  Put16(out, 1);                              // planes
  Put16(out, 24);                             // bits per pixel
  Put32(out, 0);                              // BI_RGB
  Put32(out, imageSize);
  Put32(out, 3780);  // 96 dots per inch
  Put32(out, 3780);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours
  // The last image row is written first, to match the positive height in the header.
  for (int y = height - 1; y >= 0; --y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      out.push_back(static_cast<uint8_t>(row[x]));
      out.push_back(static_cast<uint8_t>(row[x] >> 8));
      out.push_back(static_cast<uint8_t>(row[x] >> 16));
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

void WriteBmp24(const std::string& path, int width, int height,
                const std::vector<uint32_t>& pixels) {
  WriteFileBytes(path, EncodeBmp24(width, height, pixels));
}

}  // namespace zerant
