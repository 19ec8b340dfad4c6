// The font lookup of the Windows build: only the font files shipped in the
// fonts folder beside the program, never the system's own, so that text is
// drawn exactly as on Linux (a Windows machine has Verdana and MS Sans Serif,
// of other widths). They are the files fontconfig finds on Debian for the
// same families.
#include <SDL.h>

#include "media/canvas/font_locator.h"
#include "media/platform/shipped_fonts.h"

namespace zerant {

namespace {

constexpr const char* kShippedFontsFolder = "fonts/";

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
  const TShippedFont* font = FindShippedFont(family, bold);
  if (font == nullptr) return std::nullopt;
  return TFontFile{ProgramFolder() + kShippedFontsFolder + font->File, 0, bold};
}

std::optional<std::string> StandInFamily(const std::string& family) {
  return ShippedStandIn(family);
}

TFontFile FallbackFontFile(bool bold) {
  return *FindFontFamily("DejaVu Sans", bold);
}

}  // namespace zerant
