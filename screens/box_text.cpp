// The texts the About box shows from the language folder. The information
// text says where the player's files are, and those places depend on how
// the game was installed: it names them as {progress}, {settings},
// {screenshots}, {log} and {data}, filled in here.
#include <string>
#include <utility>

#include "base/text/cp1250.h"
#include "screens/screens.h"

namespace zerant {

namespace {

void ReplaceAll(std::string& line, const std::string& from, const std::string& to) {
  for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size())) {
    line.replace(at, from.size(), to);
  }
}

}  // namespace

void TScreens::LoadBoxText(const std::string& fileName) {
  About.LoadFromFile(LanguageFolder + fileName);
  const std::pair<const char*, const std::string*> places[] = {
      {"{progress}", &SaveFile},          {"{settings}", &PlayerSettingsFile},
      {"{screenshots}", &PicturesFolder}, {"{log}", &LogFile},
      {"{data}", &ProgramFolder},
  };
  for (std::string& line : About.Lines) {
    if (line.find('{') == std::string::npos) continue;
    for (const auto& [name, path] : places) ReplaceAll(line, name, Utf8ToCp1250(*path));
  }
}

}  // namespace zerant
