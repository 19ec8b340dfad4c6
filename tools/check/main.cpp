// zerant-check [DATA_FOLDER]: reads a whole data set as the game reads it
// and prints every problem it finds, one a line ("FILE: KEY: what is
// wrong"), without opening a window. DATA_FOLDER is the folder the game's
// program would be in (the one holding Options.ini, DATA/ and the language
// folders); without it, the folder zerant-check itself is in.
// Exit status: 0 when nothing is wrong, 1 when anything is, 2 when the
// folder cannot be checked at all.
#include <exception>
#include <iostream>
#include <string>

#include "base/files/file_search.h"
#include "base/os/system.h"
#include "tools/check/checks.h"

namespace {

constexpr const char* kUsage = "usage: zerant-check [DATA_FOLDER]\n";

std::string ProgramFolder(const char* argv0) {
  std::string path = zerant::os::ProgramPath();
  if (path.empty()) path = argv0;
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && std::string(argv[1]).rfind('-', 0) == 0)) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string root = argc == 2 ? argv[1] : ProgramFolder(argv[0]);
  if (!zerant::FolderExists(root)) {
    std::cerr << "zerant-check: no such folder: " << root << '\n';
    return 2;
  }
  try {
    zerant::check::TDataSet data(root);
    zerant::check::TCheckReport report;
    zerant::check::CheckDataSet(data, report);
    report.Print(std::cout);
    return report.Empty() ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "zerant-check: " << error.what() << '\n';
    return 2;
  }
}
