// Ship files ("*.shi" in DATA): the two pictures and the flight figures.
#include "base/files/file_search.h"
#include "campaign/ship_file.h"
#include "tools/check/check_common.h"
#include "tools/check/checks.h"
#include "tools/check/profile_layout.h"

namespace zerant::check {

namespace {

// Every key of a ship file lives in this one section.
constexpr const char* kSection = "INFORMACE_O_LODI";

// A ship file is written to give a ship its pictures and figures.
const std::vector<TRequiredKey> kShipRequired = {
    {kSection, "jmeno_lodi", "draws the ship as SokolUSS.bmp"},
    {kSection, "jmeno_letici_lodi", "draws its burning engine as SokolUSS_burn.bmp"},
    {kSection, "akcelerace", "uses 0.09"},
    {kSection, "spotreba_energie", "uses 0.5"},
    {kSection, "poskozeni_pri_narazu", "uses 20"},
    {kSection, "ovladatelnost", "uses 4"},
};

const std::vector<TKnownSection> kShipLayout = {
    {kSection,
     {"jmeno_lodi", "jmeno_letici_lodi", "akcelerace", "spotreba_energie", "poskozeni_pri_narazu",
      "ovladatelnost"}},
};

// A decimal figure: its default as text for the report, the inclusive range a flyable ship needs,
// and what going outside that range does.
struct TShipReal {
  const char* Key;
  const char* Default;
  double Lowest, Highest;
  const char* OutOfRange;
};

// Figures beyond these make a ship that cannot be flown.
const TShipReal kReals[] = {
    {"akcelerace", "0.09", 0.01, 1.0,
     "is outside 0.01 to 1: the ship barely moves, or crosses the screen in a few frames"},
    {"spotreba_energie", "0.5", 0.0, 100.0,
     "is outside 0 to 100: thrust would refill the energy, or empty it at once"},
};

// The same for a whole-number figure.
struct TShipWhole {
  const char* Key;
  const char* Default;
  int Lowest, Highest;
  const char* OutOfRange;
};

const TShipWhole kWholes[] = {
    {"poskozeni_pri_narazu", "20", 0, 100,
     "is outside 0 to 100: a crash would repair the ship, or more than destroy it"},
    {"ovladatelnost", "4", 1, 90, "is outside 1 to 90 degrees a frame: the ship cannot be steered"},
};

// An unnamed picture is left to the check of default names. A named one that the picture list's
// Find throws on is reported with the error the game would stop with.
void CheckPicture(TDataSet& data, TCheckReport& report, const std::string& file,
                  const TIniFile& ship, const TProfileIndex& lines, const char* key) {
  const std::string name = ship.ReadString(kSection, key, "");
  if (name.empty()) return;  // the default picture, checked among the names the game asks for
  try {
    data.Game().ImageList.Items.Find(name);
  } catch (const std::exception& error) {
    report.Add(file, lines.LineOf(kSection, key), KeyName(kSection, key),
               Quoted(name) + " is not a picture in DATA; the game stops with \"" + error.what() +
                   "\" when it draws the ship");
  }
}

}  // namespace

// Every .shi file in DATA is counted and checked on its own.
void CheckShips(TDataSet& data, TCheckReport& report) {
  TGameWindow& g = data.Game();
  for (const std::string& name : SearchFolder(g.DataFolder, "*.shi")) {
    // A name the search lists but FileExists does not confirm is skipped and not counted.
    if (!FileExists(g.DataFolder + name)) continue;
    const std::string file = ShownName(data.Relative(g.DataFolder + name));
    ++report.Counts().Ships;
    const TIniFile ship(g.DataFolder + name);
    const TProfileIndex lines(g.DataFolder + name);
    CheckProfileLayout(lines, file, kShipLayout, report, kShipRequired);
    CheckPicture(data, report, file, ship, lines, "jmeno_lodi");
    CheckPicture(data, report, file, ship, lines, "jmeno_letici_lodi");
    for (const TShipReal& real : kReals) {
      const std::string text = ship.ReadString(kSection, real.Key, "");
      // An empty or missing figure takes the default and is not reported.
      if (text.empty()) continue;
      const int line = lines.LineOf(kSection, real.Key);
      double value = 0;
      if (!ParseShipReal(text, value)) {
        report.Add(file, line, KeyName(kSection, real.Key),
                   Quoted(text) + " is not a number; the game uses " + real.Default);
      } else if (value < real.Lowest || value > real.Highest) {
        report.Add(file, line, KeyName(kSection, real.Key), Quoted(text) + " " + real.OutOfRange);
      }
    }
    for (const TShipWhole& whole : kWholes) {
      const TWholeNumber number = ReadWholeNumber(ship, kSection, whole.Key);
      const int line = lines.LineOf(kSection, whole.Key);
      // Only a written value that is no whole number, or a whole number outside the range, is
      // reported: ovladatelnost=0 is reported, while 90 passes.
      if (number.State == TWholeNumber::NotANumber) {
        report.Add(file, line, KeyName(kSection, whole.Key),
                   Quoted(ship.ReadString(kSection, whole.Key, "")) +
                       " is not a whole number; the game uses " + whole.Default);
      } else if (number.State == TWholeNumber::Number &&
                 (number.Value < whole.Lowest || number.Value > whole.Highest)) {
        report.Add(file, line, KeyName(kSection, whole.Key),
                   std::to_string(number.Value) + " " + whole.OutOfRange);
      }
    }
  }
}

}  // namespace zerant::check
