/*
 * Makes a uniquely named folder on construction and deletes it recursively on destruction. Write,
 * Read and MakeFolder take paths relative to it and join them by plain concatenation, which works
 * because the path always ends in '/'.
 */
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files/fs_path.h"
#include "support/system.h"

namespace zerant::testing {

TempFolder::TempFolder() : path_(MakeTemporaryFolder("zerant-test-")) {}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Errors are ignored so that the destructor never throws.
  std::filesystem::remove_all(FsPath(path_), ignored);
}

std::string TempFolder::Write(const std::string& relative, const std::string& contents) const {
  const std::filesystem::path full = FsPath(path_ + relative);
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out << contents;
  return path_ + relative;
}

// A missing file reads as an empty string.
std::string TempFolder::Read(const std::string& relative) const {
  std::ifstream in(FsPath(path_ + relative), std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string TempFolder::MakeFolder(const std::string& relative) const {
  std::filesystem::create_directories(FsPath(path_ + relative));
  // The folder path is returned with a trailing '/', like Path().
  return path_ + relative + "/";
}

}  // namespace zerant::testing
