#include "tools/check/data_set.h"

#include "base/capacities.h"
#include "base/files/file_search.h"
#include "content/profile_file.h"

namespace zerant::check {

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty()) folder = "./";
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

TDataSet::TDataSet(const std::string& root)
    : root_(WithSlash(root)), game_(platform_, WithSlash(root) + "zerant", {}, WithSlash(root)) {
  TGameWindow& g = game_;
  g.ProgramFolder = root_;
  g.DataFolder = ChildFolder(root_, "DATA");
  g.SoundsFolder = ChildFolder(g.DataFolder, "Sounds");
  g.CampaignFolder = ChildFolder(g.DataFolder, "Campaign");
  // The data set's own options decide the language; a player's settings
  // file is the player's business.
  g.Country = TIniFile(OptionsFile()).ReadString("OSTATNI", "country", "czech");
  if (g.Country.size() > static_cast<size_t>(kMaxStringLength)) g.Country.resize(kMaxStringLength);
  // A name that is no plain folder name stops the game at start (reported
  // with the options); no folder stands for it.
  try {
    g.LanguageFolder = g.LanguageFolderOf(g.Country);
    languages_.push_back({g.Country, g.LanguageFolder});
  } catch (const std::exception&) {
    g.LanguageFolder.clear();
  }
  for (const std::string& name : SearchFolder(root_, "*")) {
    const std::string folder = root_ + name + "/";
    if (folder == g.LanguageFolder || !FolderExists(folder)) continue;
    if (FileExists(ResolvePathCase(folder + "Country.spe"))) languages_.push_back({name, folder});
  }
}

std::string TDataSet::Relative(const std::string& path) const {
  return path.rfind(root_, 0) == 0 ? path.substr(root_.size()) : path;
}

std::string TDataSet::Tidy(std::string message) const {
  for (size_t at; (at = message.find(root_)) != std::string::npos;) message.erase(at, root_.size());
  return message;
}

}  // namespace zerant::check
