/*
 * Test helpers for reading PNG files and building byte sequences. ReadRawPng drives libpng into a
 * malloc'ed RGBA buffer, and ReadPng turns that buffer into packed 0x00RRGGBB pixels with a
 * separate alpha channel. Bytes appends little-endian integers to a vector and returns itself, so
 * calls can be chained.
 */
#include "support/decode_support.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zerant::test {

namespace {

struct RawPng {
  unsigned char* rgba = nullptr;  // malloc'ed, width * height * 4
  png_uint_32 width = 0;
  png_uint_32 height = 0;
};

// libpng reports errors by longjmp: only plain data lives in this frame.
bool ReadRawPng(std::FILE* file, RawPng* result) {
  // Any failure after setjmp, including png_error raised below, jumps back into the cleanup
  // branch.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // These are volatile because they are assigned between setjmp and a possible longjmp, and their
  // values must hold inside the cleanup branch; free(nullptr) is harmless there.
  unsigned char* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    std::free(pixels);
    std::free(rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // Plain 8-bit RGBA, no gamma correction: the stored samples themselves.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // After the transforms, each row must be exactly 4 bytes per pixel; any other layout takes the
  // error path.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "layout");
  pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * height * 4));
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!pixels || !rows) png_error(png, "memory");
  // Every row pointer points into one contiguous buffer, so the image ends up stored row after
  // row.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + static_cast<size_t>(y) * width * 4;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  // The pixel buffer now belongs to the caller, and ReadPng frees it.
  result->rgba = pixels;
  result->width = width;
  result->height = height;
  return true;
}

}  // namespace

PngPicture ReadPng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  RawPng raw;
  const bool read = ReadRawPng(file, &raw);
  // The file is closed before a decoding failure is thrown, so it is closed on both paths.
  std::fclose(file);
  if (!read) throw std::runtime_error("cannot decode " + path);
  PngPicture picture;
  picture.Width = static_cast<int>(raw.width);
  picture.Height = static_cast<int>(raw.height);
  picture.Pixels.resize(static_cast<size_t>(raw.width) * raw.height);
  picture.Alpha.resize(picture.Pixels.size());
  for (size_t i = 0; i < picture.Pixels.size(); ++i) {
    const unsigned char* p = raw.rgba + i * 4;
    // Packs red, green and blue into 0x00RRGGBB; the fourth byte goes to Alpha.
    picture.Pixels[i] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    picture.Alpha[i] = p[3];
  }
  std::free(raw.rgba);
  return picture;
}

Bytes& Bytes::U8(uint32_t value) {
  data_.push_back(static_cast<uint8_t>(value));
  return *this;
}

Bytes& Bytes::U16(uint32_t value) {
  // Low byte first: U16(0x1234) appends 34 12.
  return U8(value).U8(value >> 8);
}

Bytes& Bytes::U32(uint32_t value) {
  // U32(0x11223344) appends 44 33 22 11.
  return U16(value & 0xFFFF).U16(value >> 16);
}

Bytes& Bytes::Append(const std::vector<uint8_t>& more) {
  data_.insert(data_.end(), more.begin(), more.end());
  return *this;
}

Bytes& Bytes::PadFrom(size_t from, size_t alignment) {
  while ((data_.size() - from) % alignment != 0) data_.push_back(0);
  return *this;
}

}  // namespace zerant::test
