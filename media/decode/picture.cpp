#include "media/decode/picture.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "media/decode/bmp_reader.h"
#include "media/decode/file_bytes.h"
#include "media/decode/jpeg_reader.h"
#include "media/errors.h"

namespace zerant {

namespace {

// The text after the last dot of the file name, lower-cased ("BK.JPG" -> "jpg").
std::string LowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

void TPicture::LoadFromFile(const std::string& path) {
  const std::string extension = LowerExtension(path);
  const bool bitmap = extension == "bmp";
  const bool jpeg = extension == "jpg" || extension == "jpeg";
  if (!bitmap && !jpeg) {
    throw EInvalidGraphic(
        Format("Unknown picture file extension (.%s): %s", extension.c_str(), path.c_str()));
  }
  std::vector<uint8_t> bytes = ReadFileBytes(path, TFileKind::Picture);

  if (bitmap) {
    TDecodedImage image = ReadBmp(bytes, path);
    Assign(image.Width, image.Height, std::move(image.Pixels));
    return;
  }
  // An empty JPEG file is an empty picture; otherwise only the header is read
  // now and the pixels wait for their first use.
  TJpegHeader header;
  if (!bytes.empty()) header = ReadJpegHeader(bytes);
  width_ = header.Width;
  height_ = header.Height;
  grayscale_ = header.Grayscale;
  progressive_ = header.Progressive;
  pixels_.clear();
  pendingJpeg_ = bytes.empty() ? std::vector<uint8_t>() : std::move(bytes);
}

void TPicture::Assign(int width, int height, std::vector<uint32_t> pixels) {
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw EInvalidGraphic(
        Format("Picture of %d x %d cannot hold %zu pixels", width, height, pixels.size()));
  }
  width_ = width;
  height_ = height;
  grayscale_ = false;
  progressive_ = false;
  pixels_ = std::move(pixels);
  pendingJpeg_.clear();
  pendingJpeg_.shrink_to_fit();
}

const std::vector<uint32_t>& TPicture::Pixels() {
  if (!pendingJpeg_.empty()) {
    TDecodedImage image = DecodeJpeg(pendingJpeg_);
    pixels_ = std::move(image.Pixels);
    pendingJpeg_.clear();
    pendingJpeg_.shrink_to_fit();
  }
  return pixels_;
}

}  // namespace zerant
