// Runs inputs through a fuzz target's entry point without libFuzzer, so the
// ordinary build replays every corpus and regression file as a test and a
// fixed fault stays fixed without clang.
//
// usage: zerant-fuzz-TARGET [--only .EXT[,.EXT...]] FILE|FOLDER...
// A folder stands for every regular file below it (those ending in one of
// the extensions with --only), in name order. Each file's name is printed
// before it runs, so a crash names its input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (!part.empty()) parts.push_back(Lower(part));
  }
  return parts;
}

bool Wanted(const fs::path& file, const std::vector<std::string>& extensions) {
  if (extensions.empty()) return true;
  const std::string name = Lower(file.filename().string());
  return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& extension) {
    return name.size() >= extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
  });
}

// The files an argument stands for; false when it names nothing.
bool Collect(const fs::path& argument, const std::vector<std::string>& extensions,
             std::vector<fs::path>& files) {
  std::error_code error;
  if (fs::is_regular_file(argument, error)) {
    files.push_back(argument);
    return true;
  }
  if (!fs::is_directory(argument, error)) return false;
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(argument, error)) {
    if (entry.is_regular_file() && Wanted(entry.path(), extensions)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
  return true;
}

std::vector<uint8_t> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::string> extensions;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--only" && i + 1 < argc) {
      extensions = SplitCommas(argv[++i]);
    } else if (!Collect(argument, extensions, files)) {
      std::cerr << argv[0] << ": no such file or folder: " << argument << '\n';
      return 2;
    }
  }
  if (files.empty()) {
    std::cerr << "usage: " << argv[0] << " [--only .EXT[,.EXT...]] FILE|FOLDER...\n";
    return 2;
  }
  for (const fs::path& file : files) {
    std::cout << "input " << file.string() << std::endl;
    const std::vector<uint8_t> bytes = ReadAll(file);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::cout << files.size() << " inputs ran cleanly\n";
  return 0;
}
