// The picture holder of a picture item: loads a BMP or JPEG file (the
// extension chooses the decoder) and hands out its pixels. JPEG pictures keep
// their compressed bytes and decode them in full only when the pixels are
// asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

class TPictureBudget;

class TPicture {
 public:
  TPicture() = default;
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Raises EFOpenError "Cannot open file %s" when the file cannot be read,
  // EInvalidGraphic for an unknown extension or a damaged BMP, EJPEG for a
  // JPEG whose header libjpeg refuses. The size in the file's header is
  // checked before any pixel is made: a side longer than kMaxPictureSide,
  // or more than is left of the budget (when one is given), raises
  // EInvalidGraphic naming the file. The picture keeps its share of the
  // budget until it is loaded again, assigned or destroyed.
  void LoadFromFile(const std::string& path, TPictureBudget* budget = nullptr);

  // Replaces the picture with ready pixels (0x00RRGGBB, row-major, top-down).
  void Assign(int width, int height, std::vector<uint32_t> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Width() * Height() pixels 0x00RRGGBB, row-major, top-down. A JPEG is
  // decoded here on the first call (and the first after ReleasePixels) and
  // the result kept; EJPEG if its data is corrupt. A JPEG is decoded into
  // the memory of `room` when one is given (see ReleasePixels).
  const std::vector<uint32_t>& Pixels(std::vector<uint32_t>* room = nullptr);
  // Frees the decoded pixels of a JPEG once they have been converted: its
  // compressed bytes give the same pixels again. With `room` the memory is
  // handed over for the next decoding instead of freed: start-up then decodes
  // every picture into memory already in use, not into fresh pages each
  // faulted in by the kernel. Pictures of other kinds keep their pixels.
  void ReleasePixels(std::vector<uint32_t>* room = nullptr);

  // Changes whenever the picture is loaded or assigned: whoever converted the
  // pixels can tell whether its copy is still current.
  uint64_t Version() const { return version_; }

  // The file the picture was loaded from (empty after Assign): the name the
  // game gives when the picture cannot be decoded.
  const std::string& FileName() const { return fileName_; }

  // Set for a JPEG picture, from its header.
  bool Grayscale() const { return grayscale_; }
  bool Progressive() const { return progressive_; }

 private:
  int width_ = 0;
  int height_ = 0;
  bool grayscale_ = false;
  bool progressive_ = false;
  uint64_t version_ = 0;
  std::string fileName_;
  std::vector<uint32_t> pixels_;
  // The compressed bytes of a JPEG picture, kept while it is that picture.
  std::vector<uint8_t> jpeg_;
  // What this picture took from a budget.
  TPictureBudget* budget_ = nullptr;
  int64_t charged_ = 0;
  void ReleaseCharge();
};

}  // namespace zerant
