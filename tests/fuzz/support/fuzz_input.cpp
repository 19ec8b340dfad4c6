#include "support/fuzz_input.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/system.h"

namespace zerant::fuzz {

namespace {

// Memory-backed when the machine has it: the game syncs every file it
// writes, which on a disk would make the writing targets crawl.
std::string Base() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) {
    return "/dev/shm";
  }
  return "";  // the system's temporary folder
}

class Scratch {
 public:
  Scratch() { path_ = testing::MakeTemporaryFolder("zerant-fuzz-", Base()); }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::pair<std::string, std::string> SplitAt(const std::string& text, const std::string& separator) {
  const size_t at = text.find(separator);
  if (at == std::string::npos) return {text, std::string()};
  return {text.substr(0, at), text.substr(at + separator.size())};
}

const std::string& ScratchFolder() {
  static const Scratch scratch;
  return scratch.Path();
}

std::string FreshScratchPath(const std::string& extension) {
  static unsigned long counter = 0;
  return ScratchFolder() + "input" + std::to_string(++counter) + extension;
}

void WriteWholeFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace zerant::fuzz
