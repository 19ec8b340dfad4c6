// The memory the decoded pictures may take together. A picture is charged
// from its file's header, before its pixels are made, so a small file that
// declares a huge picture is refused at once instead of costing gigabytes.
#pragma once

#include <cstdint>
#include <string>

#include "base/capacities.h"

namespace zerant {

// How a picture holds its pixels once its surface is made.
struct TPictureHolding {
  // A BMP keeps its decoded pixels; a JPEG keeps only its compressed bytes
  // and decodes again when its surface is made anew.
  bool KeepsPixels = true;
  int64_t CompressedBytes = 0;
};

class TPictureBudget {
 public:
  explicit TPictureBudget(int64_t bytes = kPictureMemoryBudget) : limit_(bytes) {}

  // The bytes a width x height picture takes while the game holds it: the
  // surface copy it is drawn from, and its decoded pixels or its compressed
  // bytes.
  static int64_t BytesOf(int width, int height, const TPictureHolding& holding);
  // The room a picture that does not keep its pixels decodes into while its
  // surface is made; one room serves all, charged once at the largest.
  static int64_t DecodeRoomOf(int width, int height);

  // Raises EInvalidGraphic naming the file when a side is longer than
  // kMaxPictureSide. Needs no budget: every picture is held to it.
  static void CheckSides(const std::string& path, int width, int height);

  // CheckSides, then takes the picture's bytes (and any growth of the decode
  // room) from what is left; raises EInvalidGraphic naming the file when they
  // do not fit. Returns the picture's own bytes, the ones Refund gives back.
  int64_t Charge(const std::string& path, int width, int height,
                 const TPictureHolding& holding = {});
  void Refund(int64_t bytes);
  // For memory the game may do without (drawings kept ready): takes the
  // bytes when they fit, else takes nothing and returns false.
  bool TryCharge(int64_t bytes);

  int64_t Used() const { return used_; }
  int64_t Limit() const { return limit_; }

 private:
  int64_t limit_;
  int64_t used_ = 0;
  int64_t decodeRoom_ = 0;
};

}  // namespace zerant
