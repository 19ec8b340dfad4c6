// Helpers for the picture decoding tests: PNG reading for the expected
// pictures and a little-endian byte builder for hand-made files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant::test {

// A PNG picture as 0x00RRGGBB pixels plus their alpha, with no gamma applied.
struct PngPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
  std::vector<uint8_t> Alpha;
};
// Raises std::runtime_error when the file cannot be read.
PngPicture ReadPng(const std::string& path);

// Little-endian byte builder for hand-made files.
class Bytes {
 public:
  Bytes& U8(uint32_t value);
  Bytes& U16(uint32_t value);
  Bytes& U32(uint32_t value);
  Bytes& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
  Bytes& Append(const std::vector<uint8_t>& more);
  // Pads with zero bytes up to a multiple of `alignment` counted from `from`.
  Bytes& PadFrom(size_t from, size_t alignment);
  size_t Size() const { return data_.size(); }
  const std::vector<uint8_t>& Data() const { return data_; }
  std::vector<uint8_t>& Data() { return data_; }

 private:
  std::vector<uint8_t> data_;
};

}  // namespace zerant::test
