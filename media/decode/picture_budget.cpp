#include "media/decode/picture_budget.h"

#include <algorithm>

#include "media/errors.h"

namespace zerant {

namespace {

// The surface copy a picture is drawn from (up to four bytes a pixel) and
// its decoded pixels (0x00RRGGBB).
constexpr int64_t kSurfaceBytesPerPixel = 4;
constexpr int64_t kDecodedBytesPerPixel = 4;

int64_t PixelsOf(int width, int height) {
  return int64_t{std::max(width, 0)} * std::max(height, 0);
}
constexpr int64_t kMegabyte = 1024 * 1024;

// Whole megabytes, rounded up, so that a refused picture never reads as 0 MB.
long long Megabytes(int64_t bytes) {
  return static_cast<long long>((bytes + kMegabyte - 1) / kMegabyte);
}

}  // namespace

int64_t TPictureBudget::BytesOf(int width, int height, const TPictureHolding& holding) {
  const int64_t kept = holding.KeepsPixels ? kDecodedBytesPerPixel : 0;
  return PixelsOf(width, height) * (kSurfaceBytesPerPixel + kept) +
         std::max<int64_t>(holding.CompressedBytes, 0);
}

int64_t TPictureBudget::DecodeRoomOf(int width, int height) {
  return PixelsOf(width, height) * kDecodedBytesPerPixel;
}

void TPictureBudget::CheckSides(const std::string& path, int width, int height) {
  if (width <= kMaxPictureSide && height <= kMaxPictureSide) return;
  throw EInvalidGraphic(
      Format("Picture %s is too large: %d x %d pixels (a picture may have at "
             "most %d x %d)",
             path.c_str(), width, height, kMaxPictureSide, kMaxPictureSide));
}

int64_t TPictureBudget::Charge(const std::string& path, int width, int height,
                               const TPictureHolding& holding) {
  CheckSides(path, width, height);
  const int64_t bytes = BytesOf(width, height, holding);
  // A picture that decodes again when its surface is made needs the room
  // to decode into, one for all: as large as the largest such picture.
  const int64_t room = holding.KeepsPixels ? 0 : DecodeRoomOf(width, height);
  const int64_t roomGrowth = std::max<int64_t>(room - decodeRoom_, 0);
  if (bytes + roomGrowth > limit_ - used_) {
    throw EInvalidGraphic(
        Format("Picture %s does not fit in the memory for pictures: %d x %d "
               "pixels need %lld MB, %lld MB of %lld MB are left",
               path.c_str(), width, height, Megabytes(bytes + roomGrowth),
               static_cast<long long>((limit_ - used_) / kMegabyte), Megabytes(limit_)));
  }
  // The room is not given back with a picture: it is needed again whenever
  // the surfaces are made anew, and it is the peak the limit is for.
  decodeRoom_ += roomGrowth;
  used_ += bytes + roomGrowth;
  return bytes;
}

bool TPictureBudget::TryCharge(int64_t bytes) {
  if (bytes < 0 || bytes > limit_ - used_) return false;
  used_ += bytes;
  return true;
}

void TPictureBudget::Refund(int64_t bytes) {
  used_ = std::max<int64_t>(used_ - bytes, 0);
}

}  // namespace zerant
