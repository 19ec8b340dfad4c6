// The data set being checked, laid out as the game lays it out: the same
// folder names found with the same letter-case rules, and a game window on
// the headless platform whose own loaders read the files.
#pragma once

#include <string>
#include <vector>

#include "media/platform/headless/headless_platform.h"
#include "shell/game_window.h"

namespace zerant::check {

struct TLanguage {
  std::string Name;    // the folder's name, as "country" names it
  std::string Folder;  // full path, ending in '/'
};

class TDataSet {
 public:
  // root: the folder the game's program file would be in.
  explicit TDataSet(const std::string& root);

  const std::string& Root() const { return root_; }
  std::string OptionsFile() const { return root_ + "Options.ini"; }
  // The language chosen by the options, then every other folder beside the
  // program that holds a "Country.spe": a player can switch to any of them.
  const std::vector<TLanguage>& Languages() const { return languages_; }

  // A path under the root as the report names it.
  std::string Relative(const std::string& path) const;
  // A message of the game's with the full paths in it named from the root.
  std::string Tidy(std::string message) const;

  // The game, with its folders, "Country" and "LanguageFolder" set as its
  // start-up sets them; its picture and sound lists are filled by the
  // asset checks.
  TGameWindow& Game() { return game_; }

 private:
  std::string root_;
  HeadlessPlatform platform_;
  TGameWindow game_;
  std::vector<TLanguage> languages_;
};

}  // namespace zerant::check
