// A temporary folder for a test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace zerant::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, ending in "/".
  const std::string& Path() const { return path_; }
  // Writes a file (creating folders on the way) and returns its full path.
  std::string Write(const std::string& relative, const std::string& contents) const;
  std::string Read(const std::string& relative) const;
  std::string MakeFolder(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace zerant::testing
