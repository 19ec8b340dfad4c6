// Writes pictures as Windows BMP files (for the content generator and tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

// A 24-bit, uncompressed, bottom-up BMP of width x height pixels 0x00RRGGBB
// (row-major, top row first). Raises Exception on a bad size or a write failure.
void WriteBmp24(const std::string& path, int width, int height,
                const std::vector<uint32_t>& pixels);

// The same file as bytes.
std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace zerant
