// Small helpers every fuzz target shares: the input as text, and files
// written from it into a scratch folder that lives as long as the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zerant::fuzz {

inline std::string AsText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::vector<uint8_t> AsBytes(const uint8_t* data, size_t size) {
  return std::vector<uint8_t>(data, data + size);
}

// The input cut in two at the first `separator`: the text before it and the
// text after it (empty when the separator is missing).
std::pair<std::string, std::string> SplitAt(const std::string& text, const std::string& separator);

// A folder of its own for this process, removed when it ends; ends in "/".
const std::string& ScratchFolder();

// A path in the scratch folder that no earlier input of this run has used,
// so nothing the game may remember about a file can belong to another input.
std::string FreshScratchPath(const std::string& extension);

void WriteWholeFile(const std::string& path, const std::string& contents);

}  // namespace zerant::fuzz
