// Helpers for the picture decoding tests: a scratch folder, PNG reading
// for the expected pictures, and small byte builders for BMP fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant::test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path of a file in the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes to a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::string path_;
};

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
