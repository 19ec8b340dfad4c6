// The picture holder of a picture item: loads a BMP or JPEG file (the
// extension chooses the decoder) and hands out its pixels. JPEG pictures keep
// their compressed bytes and decode them in full only when the pixels are
// first asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

class TPicture {
 public:
  // Raises EFOpenError "Cannot open file %s" when the file cannot be read,
  // EInvalidGraphic for an unknown extension or a damaged BMP, EJPEG for a
  // JPEG whose header libjpeg refuses.
  void LoadFromFile(const std::string& path);

  // Replaces the picture with ready pixels (0x00RRGGBB, row-major, top-down).
  void Assign(int width, int height, std::vector<uint32_t> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Width() * Height() pixels 0x00RRGGBB, row-major, top-down. A JPEG is
  // decoded here on the first call and the result kept; EJPEG if its data
  // is corrupt.
  const std::vector<uint32_t>& Pixels();

  // Set for a JPEG picture, from its header.
  bool Grayscale() const { return grayscale_; }
  bool Progressive() const { return progressive_; }

 private:
  int width_ = 0;
  int height_ = 0;
  bool grayscale_ = false;
  bool progressive_ = false;
  std::vector<uint32_t> pixels_;
  // The compressed bytes of a JPEG not yet decoded; empty once decoded.
  std::vector<uint8_t> pendingJpeg_;
};

}  // namespace zerant
