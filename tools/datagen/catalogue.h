// What the data set holds: every picture the game asks for by name, the
// pictures the missions and ships name, and the five sounds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/art.h"

namespace zerant::datagen {

struct TPictureJob {
  std::string Name;  // file name in DATA/
  std::function<TImage()> Paint;
};

struct TSoundJob {
  std::string Name;  // file name in DATA/Sounds/
  std::function<std::vector<float>()> Synthesise;
};

// A mission as far as its pictures go, read from its file.
struct TMissionArt {
  std::string Preview;   // [UKAZKA] obrazek
  std::string Backdrop;  // [OBJEKTY] jmeno_objektu_v_pozadi
  int Meteorites = 5;    // [OBJEKTY] max_pocet_meteoritu
};

// The fixed pictures: those the game names itself, the ships and backdrops.
std::vector<TPictureJob> FixedPictures();
// A preview for each mission, showing its backdrop and its meteorites.
std::vector<TPictureJob> PreviewPictures(const std::vector<TMissionArt>& missions);
std::vector<TSoundJob> Sounds();

}  // namespace zerant::datagen
