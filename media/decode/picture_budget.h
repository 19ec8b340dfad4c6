// The memory the decoded pictures may take together. A picture is charged
// from its file's header, before its pixels are made, so a small file that
// declares a huge picture is refused at once instead of costing gigabytes.
#pragma once

#include <cstdint>
#include <string>

#include "base/capacities.h"

namespace zerant {

class TPictureBudget {
 public:
  explicit TPictureBudget(int64_t bytes = kPictureMemoryBudget) : limit_(bytes) {}

  // The bytes a width x height picture takes once decoded.
  static int64_t BytesOf(int width, int height);

  // Raises EInvalidGraphic naming the file when a side is longer than
  // kMaxPictureSide. Needs no budget: every picture is held to it.
  static void CheckSides(const std::string& path, int width, int height);

  // CheckSides, then takes the picture's bytes from what is left; raises
  // EInvalidGraphic naming the file when they do not fit. Returns the bytes
  // taken.
  int64_t Charge(const std::string& path, int width, int height);
  void Refund(int64_t bytes);

  int64_t Used() const { return used_; }
  int64_t Limit() const { return limit_; }

 private:
  int64_t limit_;
  int64_t used_ = 0;
};

}  // namespace zerant
