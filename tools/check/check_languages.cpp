// Language folders: "Country.spe" with its 24 texts, and the text files the
// menus open. Every folder a player can choose is checked, not only the one
// the options choose now.
#include <vector>

#include "base/capacities.h"
#include "base/files/file_search.h"
#include "content/game_parts.h"
#include "content/profile_file.h"
#include "media/canvas/canvas.h"
#include "media/decode/file_bytes.h"
#include "media/display/surface.h"
#include "screens/mission_end.h"
#include "shell/overlay/settings_panel.h"
#include "tools/check/check_common.h"
#include "tools/check/checks.h"
#include "tools/check/profile_layout.h"
#include "tools/check/text_encoding.h"

namespace zerant::check {

namespace {

// The two texts shown at the end of a mission. Only these are measured against the display width,
// after every text has been checked for presence and length.
constexpr int kEndTexts[] = {23, 24};

// Pairs a text file that a language folder must hold with the screen that opens it. The screen's
// name is used in the report when the file is missing.
struct TMenuText {
  const char* File;
  const char* Screen;
};
const TMenuText kMenuTexts[] = {{"About.txt", "About"}, {"informations.txt", "Information"}};

// Keys "1" to "24", written without leading zeros.
std::vector<TKnownSection> TextsLayout() {
  // Static so the key strings outlive each call. The layout keeps only their c_str pointers, which
  // would dangle if the strings were local.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 1; i <= kTextCount; ++i) n.push_back(std::to_string(i));
    return n;
  }();
  TKnownSection texts{"ALLTEXTS", {}};
  for (const std::string& name : names) texts.Keys.push_back(name.c_str());
  // Two known sections: ALLTEXTS with keys "1" to kTextCount, and the language section with its
  // one name key. Anything else in the file is for CheckProfileLayout to judge.
  return {texts, TKnownSection{kLanguageSection, {kLanguageNameKey}}};
}

// The pixels a text takes in the end-of-mission font, measured as the game
// measures it to centre the text.
int EndTextWidth(const std::string& text) {
  return MeasureTextWidth(kEndTextFont, kEndTextSize, text);
}

// Checks one language's Country.spe. A missing file gives one report and nothing more. Otherwise
// it checks the layout, then each numbered text for presence and length, then the pixel width of
// the end texts.
void CheckTexts(TDataSet& data, TCheckReport& report, const TLanguage& language) {
  const std::string path = ResolvePathCase(language.Folder + "Country.spe");
  const std::string file = ShownName(data.Relative(path));
  if (!FileExists(path)) {
    report.Add(file, "file", "missing; every text of the game is empty");
    return;
  }
  const TIniFile texts(path);
  const TProfileIndex lines(path);
  CheckProfileLayout(lines, file, TextsLayout(), report);
  for (int n = 1; n <= kTextCount; ++n) {
    const std::string key = std::to_string(n);
    const int line = lines.LineOf("ALLTEXTS", key);
    // Two different defaults tell a missing key from one that is present.
    if (texts.ReadString("ALLTEXTS", key, "a") != texts.ReadString("ALLTEXTS", key, "b")) {
      // The continue skips the length check, since a missing key has no text to measure.
      report.Add(file, line, KeyName("ALLTEXTS", key), "missing; the game shows \"Chyba!\"");
      continue;
    }
    const std::string text = texts.ReadString("ALLTEXTS", key, "");
    // An over-long text is reported but still checked below if it is an end text. The width is
    // then taken only from the part the game keeps.
    if (text.size() > static_cast<size_t>(kMaxStringLength)) {
      report.Add(file, line, KeyName("ALLTEXTS", key),
                 std::to_string(text.size()) + " characters; the game cuts it at " +
                     std::to_string(kMaxStringLength));
    }
  }
  for (int n : kEndTexts) {
    const std::string text = texts.ReadString("ALLTEXTS", std::to_string(n), "");
    // A missing end text reads as empty here and is measured as such. It was already reported as
    // missing above.
    const int width = EndTextWidth(text.substr(0, kMaxStringLength));
    if (width > kDisplayWidth) {
      report.Add(file, lines.LineOf("ALLTEXTS", std::to_string(n)),
                 KeyName("ALLTEXTS", std::to_string(n)),
                 "is " + std::to_string(width) + " pixels wide at the end of a mission; the " +
                     "screen is " + std::to_string(kDisplayWidth));
    }
  }
}

// The language's own name, as the settings panel shows it between its
// arrows (a longer one is cut there).
void CheckLanguageName(TDataSet& data, TCheckReport& report, const TLanguage& language) {
  // Only reads the name. A missing file is left to CheckTexts so that it is reported once per
  // language.
  const std::string path = ResolvePathCase(language.Folder + "Country.spe");
  if (!FileExists(path)) return;  // reported with the texts
  const std::string name = TIniFile(path).ReadString(kLanguageSection, kLanguageNameKey, "");
  // The name is cut to kMaxStringLength before measuring, so the width is that of what the panel
  // actually receives.
  const int width = TSettingsPanel::ValueTextWidth(name.substr(0, kMaxStringLength));
  if (width > TSettingsPanel::ChoiceValueWidth()) {
    report.Add(ShownName(data.Relative(path)),
               TProfileIndex(path).LineOf(kLanguageSection, kLanguageNameKey),
               KeyName(kLanguageSection, kLanguageNameKey),
               "is " + std::to_string(width) + " pixels wide; the settings panel shows " +
                   std::to_string(TSettingsPanel::ChoiceValueWidth()) + " and cuts the rest");
  }
}

// Reports only absence. The files' contents are read through CheckTextFiles, which covers every
// .txt of the folder.
void CheckMenuTexts(TDataSet& data, TCheckReport& report, const TLanguage& language) {
  for (const TMenuText& menu : kMenuTexts) {
    const std::string path = ResolvePathCase(language.Folder + menu.File);
    if (!FileExists(path)) {
      report.Add(ShownName(data.Relative(path)), "file",
                 std::string("missing; the ") + menu.Screen +
                     " screen stops with \"Cannot open file " + ShownName(data.Relative(path)) +
                     "\"");
    }
  }
}

// The kind decides both how the bytes are read and how a read failure is worded. A profile that
// fails to read counts as missing to the game, while a text file stops its screen.
void CheckTextFile(TDataSet& data, TCheckReport& report, const std::string& path, TFileKind kind) {
  if (!FileExists(path)) return;  // reported where the file is asked for
  const std::string file = ShownName(data.Relative(path));
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path, kind);
  } catch (const std::exception& error) {
    report.Add(file, "file",
               std::string(kind == TFileKind::Profile
                               ? "the game reads it as missing, every key its default: \""
                               : "the screen that shows it stops with \"") +
                   data.Tidy(error.what()) + "\"");
    return;
  }
  // One encoding fault at most is reported per file, with the line where it was found.
  if (const auto fault = FindEncodingFault(std::string(bytes.begin(), bytes.end())))
    report.Add(file, fault->Line, "text", fault->What);
}

}  // namespace

// Languages whose folder is absent are neither checked nor counted in the report's language count.
void CheckLanguages(TDataSet& data, TCheckReport& report) {
  for (const TLanguage& language : data.Languages()) {
    if (!FolderExists(language.Folder)) continue;  // reported with the options
    ++report.Counts().Languages;
    CheckTexts(data, report, language);
    CheckLanguageName(data, report, language);
    CheckMenuTexts(data, report, language);
  }
}

// Reads every profile and text file the game may open: the options file, ships and missions in
// DATA, campaign missions, and each language's .spe and .txt files. Nonexistent paths are skipped
// silently, because the check that asks for them reports them.
void CheckTextFiles(TDataSet& data, TCheckReport& report) {
  const TGameWindow& g = data.Game();
  CheckTextFile(data, report, ResolvePathCase(data.OptionsFile()), TFileKind::Profile);
  for (const std::string& name : SearchFolder(g.DataFolder, "*.shi"))
    CheckTextFile(data, report, g.DataFolder + name, TFileKind::Profile);
  for (const std::string& name : SearchFolder(g.DataFolder, "*.mis"))
    CheckTextFile(data, report, g.DataFolder + name, TFileKind::Profile);
  for (const std::string& name : SearchFolder(g.CampaignFolder, "*.mis"))
    CheckTextFile(data, report, g.CampaignFolder + name, TFileKind::Profile);
  for (const TLanguage& language : data.Languages()) {
    for (const std::string& name : SearchFolder(language.Folder, "*.spe"))
      CheckTextFile(data, report, language.Folder + name, TFileKind::Profile);
    for (const std::string& name : SearchFolder(language.Folder, "*.txt"))
      CheckTextFile(data, report, language.Folder + name, TFileKind::Text);
  }
}

// Runs every check on one data set into one report. CheckPicturesAndSounds also fills the game
// window's picture and sound lists as it loads them.
void CheckDataSet(TDataSet& data, TCheckReport& report) {
  CheckOptions(data, report);
  CheckPicturesAndSounds(data, report);
  CheckShips(data, report);
  CheckMissions(data, report);
  CheckLanguages(data, report);
  CheckTextFiles(data, report);
}

}  // namespace zerant::check
