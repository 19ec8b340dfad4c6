/*
 * Writes the pieces of a small test data tree into the owned temporary folder: solid-colour
 * pictures, the minimal start-up data, a Country.spe of numbered texts, and a silent wave built
 * byte by byte.
 */
#include "support/data_folder.h"

#include <vector>

#include "media/decode/bmp_writer.h"
#include "media/decode/jpeg_writer.h"

namespace zerant::testing {

void DataFolder::WritePicture(const std::string& relative, int width, int height, uint32_t rgb) {
  const std::string path = folder_.Write(relative, "");
  const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, rgb);
  // Only the exact endings ".jpg" and ".JPG" pick JPEG; every other name, ".Jpg" included, is
  // written as a 24-bit BMP.
  const std::string lower = relative.substr(relative.size() - 4);
  if (lower == ".jpg" || lower == ".JPG") {
    WriteJpeg(path, width, height, pixels);
  } else {
    WriteBmp24(path, width, height, pixels);
  }
}

void DataFolder::WriteMinimalData() {
  WritePicture("DATA/Ohen.jpg", 396, 190, 0x000000);
  folder_.MakeFolder("DATA/Campaign");  // where the progress is saved on closing
}

std::string DataFolder::SilentWave() {
  // Appends the low bytes first: le(16, 4) gives 10 00 00 00 in hex.
  auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  // The fmt fields in order: PCM, one channel, 11025 samples a second, 11025 bytes a second, one
  // byte per frame, and 8 bits per sample.
  const std::string format =
      le(1, 2) + le(1, 2) + le(11025, 4) + le(11025, 4) + le(1, 2) + le(8, 2);
  const std::string body = "WAVEfmt " + le(16, 4) + format + "data" + le(100, 4) +
                           std::string(100, static_cast<char>(128));
  // The RIFF size counts every byte after the size field itself.
  return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

void DataFolder::WriteTexts(const std::string& language) {
  std::string contents = "[ALLTEXTS]\r\n";
  for (int n = 1; n <= 24; ++n) {
    contents += std::to_string(n) + "=T" + std::to_string(n) + "\r\n";
  }
  folder_.Write(language + "/Country.spe", contents);
}

}  // namespace zerant::testing
