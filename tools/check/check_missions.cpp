// Mission files ("*.mis" in DATA and DATA/Campaign), read by the game's own
// LoadMission, and the numbering of the campaign.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "base/capacities.h"
#include "base/files/file_search.h"
#include "content/about_box.h"
#include "content/profile_text.h"
#include "media/decode/file_bytes.h"
#include "media/decode/picture.h"
#include "mouse/box_layouts.h"
#include "tools/check/check_common.h"
#include "tools/check/checks.h"
#include "tools/check/profile_layout.h"

namespace zerant::check {

namespace {

// The first line of a description that its box hides until scrolled: the
// box is given ever longer beginnings of the text, as the game decodes it,
// until it has to scroll. 0 when that cannot be told.
int FirstHiddenLine(const std::string& path) {
  // The file is read as the game reads a text file. If that throws, 0 is returned, and the caller
  // then reports the overflow on the whole file instead of on a line.
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path, TFileKind::Text);
  } catch (const std::exception&) {
    return 0;
  }
  const TProfileText text =
      DecodeProfile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // hidden stays 0 until a beginning first makes the box scroll, and the loop condition then ends
  // the search at that line.
  int hidden = 0;
  std::string beginning;
  for (size_t line = 0; line < text.Lines.size() && hidden == 0; ++line) {
    // Each line is put back with a CR LF after it, so every beginning is a text of whole lines,
    // each ending in a line break.
    beginning += text.Lines[line].Text + "\r\n";
    // What the game would read from a description of these lines alone.
    if (static_cast<long long>(beginning.size()) > FileLimit(TFileKind::Text)) break;
    // A new box is made for each beginning, with the bounds of the description box, so no rows of
    // a shorter beginning stay in it.
    TAboutBox box;
    box.SetBounds(kDescriptionLayout.Left, kDescriptionLayout.Top, kDescriptionLayout.Width,
                  kDescriptionLayout.Height);
    box.LoadFromBytes(beginning);
    if (box.MaxTopRow() > 0) hidden = static_cast<int>(line) + 1;
  }
  return hidden;
}

// One number a mission may give, with the value the game uses in its place; Run reports any of
// them that is written but is not a whole number.
struct TMissionNumber {
  const char* Section;
  const char* Key;
  int Default;
};

// This table is used only to check whether each number parses. Their ranges are checked after the
// mission is loaded, against what the game ended up with.
const TMissionNumber kNumbers[] = {
    {"OBJEKTY", "max_pocet_meteoritu", 5},
    {"OBJEKTY", "pozice_x_pozadi", 100},
    {"OBJEKTY", "pozice_y_pozadi", 100},
    {"HVEZDY", "max_pocet_hvezd", 1000},
    {"OBJEKTY", "max_pocet_minci", 10},
    {"CIL", "skore", 100},
    {"LOD", "pozice_x_lodi", 400},
    {"LOD", "pozice_y_lodi", 300},
    {"LOD", "poskozeni", 0},
    {"LOD", "energie", 100},
    {"LOD", "skore", 0},
};

// What makes a mission: its preview, its description, how many meteorites
// and pickups it has and the score that wins it.
const std::vector<TRequiredKey> kMissionRequired = {
    {"UKAZKA", "obrazek", "shows none.bmp"},
    {"KRATKY_POPIS", "popis", "shows none.txt"},
    {"OBJEKTY", "max_pocet_meteoritu", "uses 5"},
    {"OBJEKTY", "max_pocet_minci", "uses 10"},
    {"CIL", "skore", "uses 100"},
};

// Every section and key a mission may hold, handed to CheckProfileLayout together with the
// required keys above.
const std::vector<TKnownSection> kMissionLayout = {
    {"UKAZKA", {"obrazek"}},
    {"KRATKY_POPIS", {"popis"}},
    {"OBJEKTY",
     {"jmeno_objektu_v_pozadi", "max_pocet_meteoritu", "pozice_x_pozadi", "pozice_y_pozadi",
      "max_pocet_minci"}},
    {"HVEZDY", {"max_pocet_hvezd"}},
    {"CIL", {"skore"}},
    {"LOD", {"pozice_x_lodi", "pozice_y_lodi", "poskozeni", "energie", "jmeno_lodi", "skore"}},
};

// One object checks every mission, single and campaign, with one Run for each file. file_ and
// lines_ are replaced at the start of each Run and name the file on every report line.
// descriptionsSeen_ outlives the runs, so a description file that several missions share is
// measured for fit once, while a missing one is reported for each mission that names it.
class TMissionCheck {
 public:
  // g_ is the data set's game window. Run loads each mission into it and the checks then read its
  // fields, so it holds the last mission loaded.
  TMissionCheck(TDataSet& data, TCheckReport& report, std::set<std::string>& descriptionsSeen)
      : data_(data), g_(data.Game()), report_(report), descriptionsSeen_(descriptionsSeen) {}

  void Run(const std::string& folder, const std::string& name) {
    // Counted before anything can fail, so every file that is run shows in the summary.
    ++report_.Counts().Missions;
    file_ = ShownName(data_.Relative(folder + name));
    const TIniFile mission(folder + name);
    // Must be set before the first Add, which looks up lines in it.
    lines_ = TProfileIndex(folder + name);
    CheckProfileLayout(lines_, file_, kMissionLayout, report_, kMissionRequired);
    // Each number in the table that is written as text that is no whole number gives one line
    // naming the default; for example, max_pocet_minci=ten says the game uses 10.
    for (const TMissionNumber& n : kNumbers) {
      if (ReadWholeNumber(mission, n.Section, n.Key).State == TWholeNumber::NotANumber) {
        Add(n.Section, n.Key,
            Quoted(mission.ReadString(n.Section, n.Key, "")) +
                " is not a whole number; the game uses " + std::to_string(n.Default));
      }
    }
    // Read as the game reads it when the mission is chosen after Back: only
    // this mission's own ship counts. Its description is checked below, in
    // every language, so a missing one is no reason to stop here.
    g_.Ship.ShipFile.clear();
    // A mission that fails to load is not given up: the error is dropped and the checks below read
    // whatever g_ then holds.
    try {
      g_.LoadMission(folder, name);
    } catch (const std::exception&) {
    }
    // These come after LoadMission because they compare the file with what the game made of it.
    CheckCounts(mission);
    CheckGoal();
    CheckShipStart(mission);
    CheckPictures(mission);
    CheckShipFile(mission);
    CheckDescriptions(mission);
  }

 private:
  // Every mission problem is reported on the line where the key stands in the current file, as
  // lines_ records it.
  void Add(const char* section, const char* key, const std::string& text) {
    report_.Add(file_, lines_.LineOf(section, key), KeyName(section, key), text);
  }

  // A count the game raises or cuts to what the world holds.
  void CheckCount(const TIniFile& mission, const char* section, const char* key, int used,
                  int highest, const char* gameDoes) {
    // A written number is reported only when the game holds a different one, that is, when it
    // raised or cut it. A value the game kept, or a key that is no number, gives nothing here.
    const TWholeNumber asked = ReadWholeNumber(mission, section, key);
    if (asked.State == TWholeNumber::Number && asked.Value != used) {
      Add(section, key,
          std::to_string(asked.Value) + " is outside 0 to " + std::to_string(highest) +
              "; the game " + gameDoes + " " + std::to_string(used));
    }
  }

  void CheckCounts(const TIniFile& mission) {
    // Meteorites are measured against one less than the game's object count and one less than the
    // object capacity.
    CheckCount(mission, "OBJEKTY", "max_pocet_meteoritu", g_.ObjectCount - 1, kObjectCapacity - 1,
               "flies");
    CheckCount(mission, "HVEZDY", "max_pocet_hvezd", g_.StarCount, kStarCapacity, "draws");
    CheckCount(mission, "OBJEKTY", "max_pocet_minci", g_.PickupCount, kPickupCapacity, "places");
  }

  void CheckGoal() {
    // A mission whose target is at or below the ship's starting score is won at once, for example
    // [CIL] skore=100 with [LOD] skore=100. The pickups are looked at only when that test passes,
    // so a file gets at most one goal line.
    if (g_.TargetScore <= g_.Score) {
      Add("CIL", "skore",
          std::to_string(g_.TargetScore) + " is not above the starting score " +
              std::to_string(g_.Score) + " ([LOD] skore); the mission is won as soon as it starts");
    } else if (g_.PickupCount < 3) {
      // The last two pickups are the repair kit and the energy cell.
      Add("OBJEKTY", "max_pocet_minci",
          std::to_string(g_.PickupCount) +
              " pickups leave no room for a coin after the repair kit and the energy cell; the "
              "mission cannot be won");
    }
  }

  void CheckShipStart(const TIniFile& mission) {
    // Both ends are allowed: x=800 or y=600 passes, while 801 or 601 is reported.
    const TWholeNumber x = ReadWholeNumber(mission, "LOD", "pozice_x_lodi");
    if (x.State == TWholeNumber::Number && (x.Value < 0 || x.Value > kDisplayWidth))
      Add("LOD", "pozice_x_lodi", std::to_string(x.Value) + " is off the screen (0 to 800)");
    const TWholeNumber y = ReadWholeNumber(mission, "LOD", "pozice_y_lodi");
    if (y.State == TWholeNumber::Number && (y.Value < 0 || y.Value > kDisplayHeight))
      Add("LOD", "pozice_y_lodi", std::to_string(y.Value) + " is off the screen (0 to 600)");
    // The flight's first frame holds damage and energy in 0 to 100.
    const TWholeNumber damage = ReadWholeNumber(mission, "LOD", "poskozeni");
    // 100 already counts as destroyed; 99 starts a damaged but living ship.
    if (damage.State == TWholeNumber::Number && damage.Value >= 100)
      Add("LOD", "poskozeni",
          std::to_string(damage.Value) + " destroys the ship as soon as the mission starts");
    if (damage.State == TWholeNumber::Number && damage.Value < 0)
      Add("LOD", "poskozeni", std::to_string(damage.Value) + " is below 0; the game uses 0");
    const TWholeNumber energy = ReadWholeNumber(mission, "LOD", "energie");
    if (energy.State == TWholeNumber::Number && energy.Value > 100)
      Add("LOD", "energie", std::to_string(energy.Value) + " is above 100; the game uses 100");
    if (energy.State == TWholeNumber::Number && energy.Value < 0)
      Add("LOD", "energie", std::to_string(energy.Value) + " is below 0; the game uses 0");
  }

  // The picture named by a key, when the key names one; nullptr (and a
  // report line) when it is not in the picture list.
  const TPictureCollectionItem* NamedPicture(const TIniFile& mission, const char* section,
                                             const char* key, const std::string& name,
                                             const char* shownOn) {
    // Find throws for a name that is not in the list, and its message is quoted in the report as
    // the one the game stops with.
    try {
      return &g_.ImageList.Items.Find(name);
    } catch (const std::exception& error) {
      // A default that is missing is reported once, among the names the game asks for.
      if (!mission.ReadString(section, key, "").empty()) {
        Add(section, key,
            Quoted(name) + " is not a picture in DATA; the game stops with \"" + error.what() +
                "\" " + shownOn);
      }
      return nullptr;
    }
  }

  void CheckPictures(const TIniFile& mission) {
    // The preview only needs to exist. The backdrop is also needed for its size, so its pointer is
    // kept.
    NamedPicture(mission, "UKAZKA", "obrazek", g_.PreviewPicture, "on the choice screen");
    const TPictureCollectionItem* backdrop =
        NamedPicture(mission, "OBJEKTY", "jmeno_objektu_v_pozadi", g_.Backdrop[1].Picture,
                     "when the mission starts");
    if (backdrop == nullptr) return;
    const int x = g_.Backdrop[1].X;
    const int y = g_.Backdrop[1].Y;
    const TPicture& picture = backdrop->Picture();
    // The picture is off screen when its left edge is at or past the right border, or its right
    // edge is at or left of 0. A picture 64 wide at x=-64 ends at 0 and is reported; at x=-63 one
    // column shows.
    if (x >= kDisplayWidth || x + picture.Width() <= 0)
      Add("OBJEKTY", "pozice_x_pozadi",
          std::to_string(x) + " puts the background object off the screen");
    if (y >= kDisplayHeight || y + picture.Height() <= 0)
      Add("OBJEKTY", "pozice_y_pozadi",
          std::to_string(y) + " puts the background object off the screen");
  }

  void CheckShipFile(const TIniFile& mission) {
    // Nothing is checked unless the key names a ship file; the name is looked up with its case
    // resolved against DATA.
    const std::string ship = mission.ReadString("LOD", "jmeno_lodi", "");
    if (ship.empty()) return;
    if (!FileExists(ResolvePathCase(g_.DataFolder + ship))) {
      Add("LOD", "jmeno_lodi",
          Quoted(ship) +
              " is not a ship file in DATA; the mission flies a ship with every default");
    }
  }

  void CheckDescriptions(const TIniFile& mission) {
    // named only changes the wording of the report. The path checked is always g_.DescriptionFile
    // as the game holds it after loading.
    const bool named = !mission.ReadString("KRATKY_POPIS", "popis", "").empty();
    for (const TLanguage& language : data_.Languages()) {
      if (!FolderExists(language.Folder)) continue;  // reported with the options
      const std::string path = ResolvePathCase(language.Folder + g_.DescriptionFile);
      if (!FileExists(path)) {
        Add("KRATKY_POPIS", "popis",
            std::string(named ? "" : "not given, and ") +
                ShownName(data_.Relative(language.Folder + g_.DescriptionFile)) +
                " does not exist; the choice screen stops with \"Cannot open file " +
                ShownName(data_.Relative(language.Folder + g_.DescriptionFile)) + "\"");
        continue;
      }
      // insert fails for a path already seen, so each description file is laid out once, however
      // many missions name it.
      if (!descriptionsSeen_.insert(path).second) continue;
      TAboutBox box;
      box.SetBounds(kDescriptionLayout.Left, kDescriptionLayout.Top, kDescriptionLayout.Width,
                    kDescriptionLayout.Height);
      try {
        box.LoadFromFile(path);
      } catch (const std::exception&) {
        continue;  // a file the game cannot read is reported with the text files
      }
      // MaxTopRow above 0 means the text does not fit the box and scrolls. FirstHiddenLine then
      // finds the line where hiding starts; a 0 from it puts the report on the whole file and
      // drops the last clause.
      if (box.MaxTopRow() > 0) {
        const int hidden = FirstHiddenLine(path);
        report_.Add(ShownName(data_.Relative(path)), hidden, "text",
                    "needs " + std::to_string(box.RowCount()) +
                        " rows; the mission description box shows " +
                        std::to_string(box.PageRows()) +
                        (hidden > 0 ? ", and hides the rest from this line on" : ""));
      }
    }
  }

  TDataSet& data_;
  TGameWindow& g_;
  TCheckReport& report_;
  std::set<std::string>& descriptionsSeen_;
  std::string file_;
  // Empty until the first Run replaces it.
  TProfileIndex lines_{""};
};

// Only a folder holding more files than the game's list takes is reported, with the full count and
// the capacity.
void CheckListLength(TDataSet& data, TCheckReport& report, const std::string& folder, size_t found,
                     const char* what) {
  if (found > static_cast<size_t>(kFileListCapacity)) {
    report.Add(ShownName(data.Relative(folder)), "folder",
               "holds " + std::to_string(found) + " " + what + "; the game lists the first " +
                   std::to_string(kFileListCapacity));
  }
}

// The campaign's place of a file is the digit its name begins with.
void CheckCampaignNumbering(TDataSet& data, TCheckReport& report,
                            const std::vector<std::string>& files) {
  const TGameWindow& g = data.Game();
  const std::string folder = ShownName(data.Relative(g.CampaignFolder));
  std::map<int, std::vector<std::string>> places;
  int counted = 0;
  for (const std::string& name : files) {
    // Only the first character is read: '1' through '9' give a place, while '0' and anything else
    // each give a report line of their own.
    const char first = name[0];
    if (first == '0') {
      report.Add(folder + ShownName(name), "file",
                 "0 is no place in the campaign; the game leaves the file out");
    } else if (first < '1' || first > '9') {
      report.Add(folder + ShownName(name), "file",
                 "does not begin with a digit 1 to 9; the game stops at start with \"'" +
                     ShownName(std::string(1, first)) + "' is not a valid integer value\"");
    } else {
      // places is ordered by number, and each of its lists keeps the order of the files.
      places[first - '0'].push_back(name);
      ++counted;
    }
  }
  // Every name of a place except the last in its list is reported, since the game keeps the last
  // one: 3a.mis and 3b.mis for place 3 report 3a.mis.
  for (const auto& [place, names] : places) {
    for (size_t i = 0; i + 1 < names.size(); ++i) {
      report.Add(folder + ShownName(names[i]), "file",
                 "mission " + std::to_string(place) + " again; the game keeps only " +
                     ShownName(names.back()));
    }
  }
  if (places.empty()) return;
  // Places below the highest one used that no file takes are gaps: files for 1, 2 and 4 report 3.
  const int last = places.rbegin()->first;
  for (int place = 1; place < last; ++place) {
    if (places.count(place) == 0) {
      report.Add(folder, std::to_string(place),
                 "no campaign mission begins with " + std::to_string(place) +
                     "; the campaign shows a mission with every default in its place");
    }
  }
  // The campaign unlocks as far as the number of files it counted.
  for (const auto& [place, names] : places) {
    // counted includes every numbered file, duplicates too. Files 1, 2 and 5 give 3, so place 5 is
    // reported, and only the last name for that place is shown.
    if (place > counted) {
      report.Add(folder + ShownName(names.back()), "file",
                 "mission " + std::to_string(place) + " is never unlocked: the campaign counts " +
                     std::to_string(counted) + " missions");
    }
  }
}

}  // namespace

// One TMissionCheck serves both folders, so a description shared between a single mission and a
// campaign mission is measured once.
void CheckMissions(TDataSet& data, TCheckReport& report) {
  TGameWindow& g = data.Game();
  std::set<std::string> descriptionsSeen;
  TMissionCheck mission(data, report, descriptionsSeen);

  std::vector<std::string> singles = SearchFolder(g.DataFolder, "*.mis");
  CheckListLength(data, report, g.DataFolder, singles.size(), "single missions");
  // Only the files the game lists are run, after the overflow has been reported.
  if (singles.size() > static_cast<size_t>(kFileListCapacity)) singles.resize(kFileListCapacity);
  for (const std::string& name : singles) mission.Run(g.DataFolder, name);

  std::vector<std::string> campaign = SearchFolder(g.CampaignFolder, "*.mis");
  // The campaign list is cut the same way before its numbering is checked.
  if (campaign.size() > static_cast<size_t>(kFileListCapacity)) campaign.resize(kFileListCapacity);
  CheckCampaignNumbering(data, report, campaign);
  for (const std::string& name : campaign) {
    // This is the same first-digit test as in CheckCampaignNumbering, so the names it leaves out
    // are not loaded.
    if (name[0] >= '1' && name[0] <= '9') mission.Run(g.CampaignFolder, name);
  }

  // Ship files are only counted here, against the list length; their contents are checked in
  // CheckShips.
  const std::vector<std::string> ships = SearchFolder(g.DataFolder, "*.shi");
  CheckListLength(data, report, g.DataFolder, ships.size(), "ship files");
}

}  // namespace zerant::check
