/*
 * Names what a file refused as RIFF WAVE really is, from its first bytes alone: the signatures of
 * other sound formats are tried first, then the RIFF header's size, its "RIFF" tag and its "WAVE"
 * kind.
 */
#include "tools/check/wave_fault.h"

#include <algorithm>
#include <initializer_list>

namespace zerant::check {

namespace {

constexpr size_t kRiffHeaderSize = 12;

// Four bytes of the file as text, for a message ("RIFF", "AVI ").
std::string FourCharacters(const std::vector<uint8_t>& bytes, size_t at) {
  std::string text;
  // Stops at the end of the bytes, so a short file gives fewer than four characters; bytes outside
  // printable ASCII show as '.'.
  for (size_t i = at; i < at + 4 && i < bytes.size(); ++i) {
    const char c = static_cast<char>(bytes[i]);
    text += c >= ' ' && c <= '~' ? c : '.';
  }
  return text;
}

}  // namespace

std::string WhyWaveIsInvalid(const std::vector<uint8_t>& bytes) {
  const auto startsWith = [&](std::initializer_list<uint8_t> head) {
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
  };
  constexpr const char* kConvert = ", not RIFF WAVE: convert it to WAVE (PCM)";
  if (bytes.empty()) return "the file is empty";
  if (startsWith({'I', 'D', '3'}) || startsWith({0xFF, 0xFB}) || startsWith({0xFF, 0xF3}))
    return std::string("an MP3 file") + kConvert;
  if (startsWith({'O', 'g', 'g', 'S'})) return std::string("an Ogg file") + kConvert;
  if (startsWith({'f', 'L', 'a', 'C'})) return std::string("a FLAC file") + kConvert;
  // The signature tests above need fewer than 12 bytes, so they come before this length test.
  if (bytes.size() < kRiffHeaderSize) {
    return "the file is " + std::to_string(bytes.size()) +
           " bytes, too short for a RIFF WAVE header";
  }
  if (!startsWith({'R', 'I', 'F', 'F'}))
    return "it begins with \"" + FourCharacters(bytes, 0) + "\", not \"RIFF\": no WAVE file";
  if (FourCharacters(bytes, 8) != "WAVE")
    return "a RIFF file of kind \"" + FourCharacters(bytes, 8) + "\", not \"WAVE\"";
  // With the whole header passing, the remaining reason is the format block, since the file is one
  // the game refused.
  return "its format block (\"fmt \") is cut short by the end of the file";
}

}  // namespace zerant::check
