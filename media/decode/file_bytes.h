// Whole-file reads. Every file the game reads comes through here: only
// regular files are read (a FIFO or a device named like a game file would
// block or never end), and no read goes past the limit of its kind of file,
// whatever size the file reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

enum class TFileKind { Picture, Sound, Profile, Text, Recording };

// The most bytes a file of that kind may hold.
long long FileLimit(TFileKind kind);

// All bytes of the file. EFOpenError "Cannot open file %s" when it is missing,
// a folder or cannot be read; the same message with the reason added when it
// is not a regular file or holds more than its kind's limit.
std::vector<uint8_t> ReadFileBytes(const std::string& path, TFileKind kind = TFileKind::Picture);

// Writes all bytes, replacing the file; Exception "Unable to write to %s" on failure.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace zerant
