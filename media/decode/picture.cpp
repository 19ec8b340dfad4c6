/*
 * Loads BMP or JPEG files into a picture and charges the picture against an optional
 * TPictureBudget. LoadFromFile reads only the header size first, checks it and charges for it. A
 * BMP is then decoded at once through Assign. A JPEG keeps its compressed bytes, and Pixels
 * decodes them on demand; ReleasePixels can drop the decoded copy again. Every load or Assign
 * bumps version_ and refunds the earlier charge.
 */
#include "media/decode/picture.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "media/decode/bmp_reader.h"
#include "media/decode/file_bytes.h"
#include "media/decode/jpeg_reader.h"
#include "media/decode/picture_budget.h"
#include "media/errors.h"

namespace zerant {

namespace {

// The text after the last dot of the file name, lower-cased ("BK.JPG" -> "jpg").
std::string LowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a directory: "a.d/pic" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

TPicture::~TPicture() {
  ReleaseCharge();
}

void TPicture::ReleaseCharge() {
  if (budget_) budget_->Refund(charged_);
  budget_ = nullptr;
  charged_ = 0;
}

void TPicture::LoadFromFile(const std::string& path, TPictureBudget* budget) {
  const std::string extension = LowerExtension(path);
  const bool bitmap = extension == "bmp";
  const bool jpeg = extension == "jpg" || extension == "jpeg";
  if (!bitmap && !jpeg) {
    throw EInvalidGraphic(
        Format("Unknown picture file extension (.%s): %s", extension.c_str(), path.c_str()));
  }
  std::vector<uint8_t> bytes = ReadFileBytes(path, TFileKind::Picture);

  // The size from the header first: an empty JPEG file is an empty picture.
  TJpegHeader header;
  if (bitmap) {
    const TBmpSize size = ReadBmpSize(bytes, path);
    header.Width = size.Width;
    header.Height = size.Height;
  } else if (!bytes.empty()) {
    header = ReadJpegHeader(bytes);
  }
  // Until the new charge succeeds, nothing in the picture has changed: a throw up to here leaves
  // the old picture and its charge intact.
  TPictureBudget::CheckSides(path, header.Width, header.Height);
  // A BMP keeps decoded pixels and holds no compressed bytes; a JPEG counts its file size instead.
  const TPictureHolding holding{bitmap, bitmap ? 0 : static_cast<int64_t>(bytes.size())};
  const int64_t charge = budget ? budget->Charge(path, header.Width, header.Height, holding) : 0;

  if (bitmap) {
    TDecodedImage image;
    try {
      image = ReadBmp(bytes, path);
    } catch (...) {
      // Without this refund, a damaged BMP would keep its size charged against the budget.
      if (budget) budget->Refund(charge);
      throw;
    }
    Assign(image.Width, image.Height, std::move(image.Pixels));
  } else {
    // Only the header is read now; the pixels wait for their first use.
    ReleaseCharge();
    width_ = header.Width;
    height_ = header.Height;
    grayscale_ = header.Grayscale;
    progressive_ = header.Progressive;
    pixels_.clear();
    // An empty file leaves jpeg_ empty, so Pixels never decodes it and returns no pixels.
    jpeg_ = bytes.empty() ? std::vector<uint8_t>() : std::move(bytes);
    ++version_;
  }
  budget_ = budget;
  charged_ = charge;
  fileName_ = path;
}

void TPicture::Assign(int width, int height, std::vector<uint32_t> pixels) {
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw EInvalidGraphic(
        Format("Picture of %d x %d cannot hold %zu pixels", width, height, pixels.size()));
  }
  ReleaseCharge();
  fileName_.clear();
  width_ = width;
  height_ = height;
  grayscale_ = false;
  progressive_ = false;
  pixels_ = std::move(pixels);
  std::vector<uint8_t>().swap(jpeg_);
  ++version_;
}

const std::vector<uint32_t>& TPicture::Pixels(std::vector<uint32_t>* room) {
  // Decodes only for a JPEG whose pixels are not yet held; a BMP or Assign picture returns pixels_
  // as is.
  if (!jpeg_.empty() && pixels_.empty()) {
    pixels_ =
        std::move(DecodeJpeg(jpeg_, room ? std::move(*room) : std::vector<uint32_t>()).Pixels);
  }
  return pixels_;
}

void TPicture::ReleasePixels(std::vector<uint32_t>* room) {
  // For anything but a JPEG, pixels_ is the only copy and is kept.
  if (jpeg_.empty()) return;
  if (room) {
    *room = std::move(pixels_);
    // The moved-from vector is cleared, so the emptiness test in Pixels triggers a new decode.
    pixels_.clear();
  } else {
    std::vector<uint32_t>().swap(pixels_);
  }
}

}  // namespace zerant
