#include "media/decode/picture_budget.h"

#include <algorithm>

#include "media/errors.h"

namespace zerant {

namespace {

// What the game holds of each pixel while it runs: the decoded picture
// (0x00RRGGBB) and the surface copy it is drawn from (up to four bytes), both
// kept so that the surface can be made again when the display is restored.
constexpr int64_t kBytesPerPixel = 4 + 4;
constexpr int64_t kMegabyte = 1024 * 1024;

// Whole megabytes, rounded up, so that a refused picture never reads as 0 MB.
long long Megabytes(int64_t bytes) {
  return static_cast<long long>((bytes + kMegabyte - 1) / kMegabyte);
}

}  // namespace

int64_t TPictureBudget::BytesOf(int width, int height) {
  return int64_t{std::max(width, 0)} * std::max(height, 0) * kBytesPerPixel;
}

void TPictureBudget::CheckSides(const std::string& path, int width, int height) {
  if (width <= kMaxPictureSide && height <= kMaxPictureSide) return;
  throw EInvalidGraphic(
      Format("Picture %s is too large: %d x %d pixels (a picture may have at "
             "most %d x %d)",
             path.c_str(), width, height, kMaxPictureSide, kMaxPictureSide));
}

int64_t TPictureBudget::Charge(const std::string& path, int width, int height) {
  CheckSides(path, width, height);
  const int64_t bytes = BytesOf(width, height);
  if (bytes > limit_ - used_) {
    throw EInvalidGraphic(
        Format("Picture %s does not fit in the memory for pictures: %d x %d "
               "pixels need %lld MB, %lld MB of %lld MB are left",
               path.c_str(), width, height, Megabytes(bytes),
               static_cast<long long>((limit_ - used_) / kMegabyte), Megabytes(limit_)));
  }
  used_ += bytes;
  return bytes;
}

void TPictureBudget::Refund(int64_t bytes) {
  used_ = std::max<int64_t>(used_ - bytes, 0);
}

}  // namespace zerant
