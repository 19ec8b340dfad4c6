/*
 * Serialises generated data into file bytes in memory and hands them to SaveBytes, which writes
 * them in one go and raises on failure. EncodePng streams RGBA rows through libpng into a string.
 * SaveIco wraps one PNG per picture in an icon header and directory. SaveWav builds a 44-byte WAVE
 * header followed by little-endian 16-bit samples.
 */
#include "tools/datagen/writers.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace zerant::datagen {

namespace {

void Put16(std::string& out, uint32_t v) {
  // Little-endian, low byte first, as both the icon and the WAVE format store numbers.
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

[[noreturn]] void CannotWrite(const std::string& path) {
  throw std::runtime_error("Cannot write " + path);
}

}  // namespace

void SaveBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked once after the write, so a failure to open and a failure to write both
  // raise.
  if (!out) CannotWrite(path);
}

std::string EncodePng(int width, int height, const std::vector<uint32_t>& pixels) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in any later call also
  // lands here, frees both structs and raises.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("Cannot encode a PNG picture");
  }
  png_set_write_fn(
      png, &bytes,
      [](png_structp writer, png_bytep data, png_size_t length) {
        // Appends each chunk to the string passed as the io pointer; writing to memory needs no
        // flush function.
        static_cast<std::string*>(png_get_io_ptr(writer))
            ->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      row[x * 4] = static_cast<png_byte>((p >> 16) & 0xFF);
      row[x * 4 + 1] = static_cast<png_byte>((p >> 8) & 0xFF);
      row[x * 4 + 2] = static_cast<png_byte>(p & 0xFF);
      // Only exact magenta becomes transparent; every other pixel is fully opaque.
      row[x * 4 + 3] = p == 0xFF00FF ? 0 : 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

void SavePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
  SaveBytes(path, EncodePng(width, height, pixels));
}

// The icon file's header, one directory entry per picture (its size, 0
// meaning 256, and where its bytes start), then the pictures as PNG, which
// Windows reads in icons of every size.
void SaveIco(const std::string& path, const std::vector<TIconPicture>& pictures) {
  constexpr uint32_t kHeaderBytes = 6, kEntryBytes = 16;
  std::string directory, images;
  // Picture bytes start after the header and all entries: with two pictures the first lies at 6 +
  // 32 = 38, and each later offset adds the sizes of the pictures before it.
  uint32_t offset = kHeaderBytes + kEntryBytes * static_cast<uint32_t>(pictures.size());
  for (const TIconPicture& picture : pictures) {
    const std::string png = EncodePng(picture.Width, picture.Height, picture.Pixels);
    // The size takes one byte, so 256 and above is written as 0.
    directory += static_cast<char>(picture.Width >= 256 ? 0 : picture.Width);
    directory += static_cast<char>(picture.Height >= 256 ? 0 : picture.Height);
    directory += '\0';  // no palette
    directory += '\0';
    Put16(directory, 1);   // colour planes
    Put16(directory, 32);  // bits per pixel
    Put32(directory, static_cast<uint32_t>(png.size()));
    Put32(directory, offset);
    offset += static_cast<uint32_t>(png.size());
    images += png;
  }
  std::string out;
  Put16(out, 0);
  Put16(out, 1);  // an icon (2 would be a cursor)
  Put16(out, static_cast<uint32_t>(pictures.size()));
  SaveBytes(path, out + directory + images);
}

void SaveWav(const std::string& path, int sampleRate, const std::vector<float>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * 2;
  std::string out;
  out += "RIFF";
  // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
  // sample bytes.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  // The byte rate, followed by a block alignment of two bytes per mono 16-bit sample.
  Put32(out, static_cast<uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamps and rounds, so 1.0 gives 32767 and -1.0 gives -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    // The int16 cast and the mask give the two's complement bit pattern of negative values.
    Put16(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF);
  }
  SaveBytes(path, out);
}

}  // namespace zerant::datagen
