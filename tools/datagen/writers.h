// Writing the generated files the project's own writers do not cover: the
// desktop icon as an RGBA PNG, sounds as 16-bit PCM WAVE, texts as bytes
// (pictures go through media/decode's BMP and JPEG writers). Each raises
// std::runtime_error when the file cannot be written, naming the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant::datagen {

// RGBA PNG; magenta pixels become fully transparent.
void SavePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
// Mono samples in -1..1, written as 16-bit PCM.
void SaveWav(const std::string& path, int sampleRate, const std::vector<float>& samples);
void SaveBytes(const std::string& path, const std::string& bytes);

}  // namespace zerant::datagen
