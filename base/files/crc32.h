// CRC-32 as zip and PNG compute it: the check the game's own files (flight
// recordings, progress files) carry.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerant {

uint32_t Crc32(std::string_view bytes);

}  // namespace zerant
