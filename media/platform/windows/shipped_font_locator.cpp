// The font lookup of the Windows build: only the font files shipped in the
// fonts folder beside the program, never the system's own, so that text is
// drawn exactly as on Linux (a Windows machine has Verdana and MS Sans Serif,
// of other widths). They are the files fontconfig finds on Debian for the
// same families.
#include <SDL.h>

#include <array>
#include <cctype>

#include "media/canvas/font_locator.h"

namespace zerant {

namespace {

constexpr const char* kShippedFontsFolder = "fonts/";

struct TShippedFont {
  const char* Family;
  bool Bold;
  const char* File;
};

constexpr std::array<TShippedFont, 4> kShippedFonts = {{
    {"DejaVu Sans", false, "DejaVuSans.ttf"},
    {"DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
    {"Liberation Sans", false, "LiberationSans-Regular.ttf"},
    {"Liberation Sans", true, "LiberationSans-Bold.ttf"},
}};

// Family names are ASCII; letter case is ignored as fontconfig ignores it.
bool SameFamily(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The program's folder, as UTF-8 with a closing separator (SDL asks Windows
// for the program's own path).
std::string ProgramFolder() {
  char* folder = SDL_GetBasePath();
  if (folder == nullptr) return "";
  std::string path = folder;
  SDL_free(folder);
  return path;
}

}  // namespace

std::optional<TFontFile> FindFontFamily(const std::string& family, bool bold) {
  for (const TShippedFont& font : kShippedFonts) {
    if (font.Bold == bold && SameFamily(font.Family, family)) {
      return TFontFile{ProgramFolder() + kShippedFontsFolder + font.File, 0, bold};
    }
  }
  return std::nullopt;
}

std::optional<std::string> StandInFamily(const std::string& family) {
  if (SameFamily(family, "MS Sans Serif")) return "Liberation Sans";
  return std::nullopt;
}

TFontFile FallbackFontFile(bool bold) {
  return *FindFontFamily("DejaVu Sans", bold);
}

}  // namespace zerant
