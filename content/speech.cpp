// The language texts and the game's one error message.
#include <cstdio>
#include <string>

#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "base/os/system.h"
#include "base/text/cp1250.h"
#include "content/game_parts.h"
#include "content/profile_file.h"

namespace zerant {

void TGameParts::LoadSpeech() {
  ReportMissingFolder("language folder", LanguageFolder);
  const std::string path = ResolvePathCase(LanguageFolder + "Country.spe");
  // Without the file the texts stay empty; a file that cannot be read (not a
  // regular file, too large) is named on standard error and gives defaults.
  if (!os::Look(path).Exists()) return;
  const TIniFile file(path, &ProfileCache);
  for (int n = 1; n <= kTextCount; ++n) {
    std::string text = file.ReadString("ALLTEXTS", std::to_string(n), "Chyba!");
    if (text.size() > static_cast<size_t>(kMaxStringLength)) text.resize(kMaxStringLength);
    Texts[n] = text;
  }
}

std::string TGameParts::LanguageName(const std::string& country) {
  if (!IsPlainEntryName(country)) return country;
  const std::string path = ResolvePathCase(ChildFolder(ProgramFolder, country) + "Country.spe");
  if (!os::Look(path).Exists()) return country;
  std::string name =
      TIniFile(path, &ProfileCache).ReadString(kLanguageSection, kLanguageNameKey, "");
  if (name.size() > static_cast<size_t>(kMaxStringLength)) name.resize(kMaxStringLength);
  return name.empty() ? country : name;
}

void TGameParts::Notice(const std::string& text) {
  std::fprintf(stderr, "zerant: %s\n", Cp1250ToUtf8(text).c_str());
}

void TGameParts::Error(int n, bool closeAfter) {
  Timer.SetEnabled(false);
  if (n < 1) n = 1;
  if (n > kTextCount) n = kTextCount;  // past the table there is no text to show
  platform_.ShowMessage(MessageKind::Warning, "Warning", Cp1250ToUtf8(Texts[n]));
  if (closeAfter) Close();
}

}  // namespace zerant
