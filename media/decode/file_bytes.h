// Whole-file reads for the picture decoders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

// All bytes of the file; EFOpenError "Cannot open file %s" when it cannot be
// opened or read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Writes all bytes, replacing the file; Exception "Unable to write to %s" on failure.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace zerant
