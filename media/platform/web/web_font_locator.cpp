// The font lookup of the browser build. A page has no fontconfig: the few
// font files the game writes with are packed with the site, under
// kPackedFontsFolder, and found here by family name. They are the files the
// native game finds on a Debian machine (cut down to the characters the game
// can draw), so text looks the same. Only the faces the game draws with are
// there: "MS Sans Serif" is never bold, so bold Liberation Sans is not packed
// and a bold request for it falls back to bold DejaVu Sans.
#include <strings.h>

#include <array>

#include "media/canvas/font_locator.h"

namespace zerant {

namespace {

constexpr const char* kPackedFontsFolder = "/fonts/";

struct TPackedFont {
  const char* Family;
  bool Bold;
  const char* File;
};

constexpr std::array<TPackedFont, 3> kPackedFonts = {{
    {"DejaVu Sans", false, "DejaVuSans.ttf"},
    {"DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
    {"Liberation Sans", false, "LiberationSans-Regular.ttf"},
}};

}  // namespace

std::optional<TFontFile> FindFontFamily(const std::string& family, bool bold) {
  for (const TPackedFont& font : kPackedFonts) {
    if (font.Bold == bold && ::strcasecmp(font.Family, family.c_str()) == 0) {
      return TFontFile{std::string(kPackedFontsFolder) + font.File, 0, bold};
    }
  }
  return std::nullopt;
}

std::optional<std::string> StandInFamily(const std::string& family) {
  if (::strcasecmp(family.c_str(), "MS Sans Serif") == 0) return "Liberation Sans";
  return std::nullopt;
}

TFontFile FallbackFontFile(bool bold) {
  return *FindFontFamily("DejaVu Sans", bold);
}

}  // namespace zerant
