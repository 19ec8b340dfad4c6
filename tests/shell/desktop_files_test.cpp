// The files a desktop reads about the installed game pass the freedesktop
// validators, and the software centre's description names this version.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/run_program.h"
#include "support/x_session.h"

namespace zerant {
namespace {

using testing::FindProgram;
using testing::ProgramResult;
using testing::RunProgram;

// Folder of the Linux desktop files in the source tree; the trailing slash lets file names be
// appended directly.
const std::string kLinux = std::string(ZERANT_SOURCE_DIR) + "/tools/linux/";
const std::string kMetainfo = kLinux + "io.github.zerant.zerant.metainfo.xml";

// A file that cannot be opened gives empty text, so the regex search that follows fails its
// ASSERT.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The validators come with tools/setup.sh; without them this is a set-up
// fault, not a reason to pass.
std::string Validator(const std::string& name, const std::string& package) {
  // An empty path means the program was not found; the EXPECT records a failure, and the caller
  // then returns early.
  const std::string path = FindProgram(name);
  EXPECT_FALSE(path.empty()) << name << " is missing: run tools/setup.sh (package " << package
                             << ")";
  return path;
}

TEST(DesktopFiles, DesktopEntryIsValid) {
  const std::string validator = Validator("desktop-file-validate", "desktop-file-utils");
  if (validator.empty()) return;
  const ProgramResult result = RunProgram({validator, kLinux + "zerant.desktop"});
  EXPECT_EQ(result.exitStatus, 0) << result.standardOutput << result.standardError;
  // Any output at all, warnings and hints included, fails the check, not only a nonzero status.
  EXPECT_EQ(result.standardOutput + result.standardError, "");
}

TEST(DesktopFiles, AppStreamMetainfoIsValid) {
  const std::string validator = Validator("appstreamcli", "appstream");
  if (validator.empty()) return;
  const ProgramResult result =
      RunProgram({validator, "validate", "--no-net", "--pedantic", kMetainfo});
  EXPECT_EQ(result.exitStatus, 0) << result.standardOutput << result.standardError;
}

TEST(DesktopFiles, MetainfoNamesTheProjectVersionAsItsLatestRelease) {
  std::smatch project;
  const std::string cmake = ReadText(std::string(ZERANT_SOURCE_DIR) + "/CMakeLists.txt");
  // The version is captured from the "project(NAME VERSION x.y.z" call; the first release element
  // found in the metainfo is taken as its latest release.
  ASSERT_TRUE(std::regex_search(cmake, project, std::regex(R"(project\(\w+ VERSION ([0-9.]+))")));
  std::smatch release;
  const std::string metainfo = ReadText(kMetainfo);
  ASSERT_TRUE(
      std::regex_search(metainfo, release, std::regex(R"re(<release version="([^"]+)")re")));
  EXPECT_EQ(release[1], project[1]) << "add a <release> for the new version";
}

}  // namespace
}  // namespace zerant
