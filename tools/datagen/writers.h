// Writing the generated files the project's own writers do not cover: the
// desktop icons as RGBA PNG and as a Windows icon file, sounds as 16-bit PCM WAVE, texts as bytes
// (pictures go through media/decode's BMP and JPEG writers). Each raises
// std::runtime_error when the file cannot be written, naming the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant::datagen {

// RGBA PNG; magenta pixels become fully transparent.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& pixels);
void SavePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
// A Windows icon file holding the pictures as PNG (magenta transparent).
struct TIconPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};
void SaveIco(const std::string& path, const std::vector<TIconPicture>& pictures);
// Mono samples in -1..1, written as 16-bit PCM.
void SaveWav(const std::string& path, int sampleRate, const std::vector<float>& samples);
void SaveBytes(const std::string& path, const std::string& bytes);

}  // namespace zerant::datagen
