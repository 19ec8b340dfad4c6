// zerant-check [DATA_FOLDER]: reads a whole data set as the game reads it
// and prints every problem it finds, one a line ("FILE:LINE: KEY: what is
// wrong"), then a summary of what it checked, without opening a window.
// DATA_FOLDER is the folder holding Options.ini, DATA/ and the language
// folders; without it, the data set the game beside zerant-check reads.
// Exit status: 0 when nothing is wrong, 1 when anything is, 2 for a command
// line it cannot take or a folder it cannot check at all.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "base/os/system.h"
#include "content/file_layout.h"
#include "shell/main/version.h"
#include "tools/check/checks.h"

namespace {

constexpr int kProblems = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText = "usage: zerant-check [DATA_FOLDER]\n";
constexpr const char* kHelpText =
    "usage: zerant-check [DATA_FOLDER]\n"
    "\n"
    "Reads a whole Zerant data set as the game reads it (options, pictures, sounds,\n"
    "ships, missions, the campaign and every language folder) and prints every\n"
    "problem it finds, one a line, as FILE:LINE: KEY: what is wrong, then what it\n"
    "checked. No window is opened.\n"
    "\n"
    "DATA_FOLDER holds Options.ini, DATA/ and the language folders. Without it, the\n"
    "data set the zerant program beside zerant-check plays is checked.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 no problems, 1 problems found, 2 a command line it cannot take\n"
    "or a folder it cannot check.\n";

std::string ProgramFolder(const char* argv0) {
  std::string path = zerant::os::ProgramPath();
  if (path.empty()) path = argv0;
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// The data set the game beside this program reads: the program's own
// folder when it is a portable game, else the installed data set.
std::string DefaultDataFolder(const char* argv0) {
  zerant::TLayoutRequest request;
  request.ProgramFolder = ProgramFolder(argv0);
  request.InstalledDataFolders = zerant::InstalledDataFolders(
      request.ProgramFolder, ZERANT_RELATIVE_DATA_DIR, ZERANT_INSTALL_DATA_DIR);
  return zerant::ChooseFileLayout(request, zerant::os::ProcessEnvironment()).GameFolder;
}

int UsageError(const std::string& problem) {
  std::cerr << "zerant-check: " << problem << '\n' << kUsageText;
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  zerant::os::UseBinaryStandardStreams();
  std::vector<std::string> folders;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "-h" || arg == "--help")) {
      std::cout << kHelpText;
      return 0;
    } else if (options && arg == "--version") {
      std::cout << "zerant-check " << zerant::VersionNumber() << '\n';
      return 0;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option " + arg);
    } else {
      folders.push_back(arg);
    }
  }
  if (folders.size() > 1) return UsageError("one data folder at most");
  const std::string root = folders.empty() ? DefaultDataFolder(argv[0]) : folders.front();
  if (!zerant::FolderExists(root)) {
    std::cerr << "zerant-check: no such folder: " << root << '\n';
    return kUsage;
  }
  try {
    zerant::check::TDataSet data(root);
    zerant::check::TCheckReport report;
    zerant::check::CheckDataSet(data, report);
    report.Print(std::cout);
    std::cout << report.Summary() << '\n';
    return report.Empty() ? 0 : kProblems;
  } catch (const std::exception& error) {
    std::cerr << "zerant-check: " << error.what() << '\n';
    return kUsage;
  }
}
