// The font lookup of the browser build. A page has no fontconfig: the few
// font files the game writes with are packed with the site, under
// kPackedFontsFolder, and found here by family name. They are the files the
// native game finds on a Debian machine (cut down to the characters the game
// can draw), so text looks the same. Only the faces the game draws with are
// there: "MS Sans Serif" is never bold, so bold Liberation Sans is not packed
// and a bold request for it falls back to bold DejaVu Sans.
#include "media/canvas/font_locator.h"
#include "media/platform/shipped_fonts.h"

namespace zerant {

namespace {

constexpr const char* kPackedFontsFolder = "/fonts/";

}  // namespace

std::optional<TFontFile> FindFontFamily(const std::string& family, bool bold) {
  const TShippedFont* font = FindShippedFont(family, bold, kDrawnFontCount);
  if (font == nullptr) return std::nullopt;
  return TFontFile{std::string(kPackedFontsFolder) + font->File, 0, bold};
}

std::optional<std::string> StandInFamily(const std::string& family) {
  return ShippedStandIn(family);
}

TFontFile FallbackFontFile(bool bold) {
  return *FindFontFamily("DejaVu Sans", bold);
}

}  // namespace zerant
