// Why the game calls a sound file "Wave is invalid", in words a modder can
// act on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant::check {

// For the bytes of a file the game refused as RIFF WAVE: what the file is
// instead (an MP3, an Ogg, a RIFF file of another kind), or where it is cut
// short.
std::string WhyWaveIsInvalid(const std::vector<uint8_t>& bytes);

}  // namespace zerant::check
