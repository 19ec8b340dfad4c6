// The hand-written part of the data set: texts, missions, ships and options
// kept as UTF-8 under data/ and written into the game's tree as the
// Windows-1250 bytes the game reads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/catalogue.h"

namespace zerant::datagen {

// Copies every file below `source` to the same place below `target`,
// converting text files; raises std::runtime_error naming a file whose
// text has no Windows-1250 form.
void CopyTextTree(const std::filesystem::path& source, const std::filesystem::path& target);

// The value of key in [section] of a profile file's text, or `fallback`.
std::string ProfileValue(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& fallback);

// The picture-related keys of every "*.mis" directly inside `folder`.
std::vector<TMissionArt> ReadMissions(const std::filesystem::path& folder);

}  // namespace zerant::datagen
