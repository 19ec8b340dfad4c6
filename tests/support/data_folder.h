// A small data folder a test writes itself, in a temporary folder: pictures
// of a given size, the texts, silent waves. Made with media's own encoders,
// so the world's tests use it as the game's do.
#pragma once

#include <cstdint>
#include <string>

#include "support/temp_folder.h"

namespace zerant::testing {

class DataFolder {
 public:
  TempFolder& Folder() { return folder_; }
  const std::string& Root() const { return folder_.Path(); }

  // The smallest data tree start-up accepts: the flame strip "DATA/Ohen.jpg",
  // and the campaign folder the progress is saved in.
  void WriteMinimalData();
  // A picture of the given size in DATA (".bmp" or ".jpg" by its name).
  void WritePicture(const std::string& relative, int width, int height, uint32_t rgb = 0x808080);
  // "Country.spe" with texts "T1".."T24" in the given language folder.
  void WriteTexts(const std::string& language = "czech");
  // A wave file of 100 samples of silence (mono, 8 bits).
  static std::string SilentWave();

 private:
  TempFolder folder_;
};

}  // namespace zerant::testing
