// The font files the game brings along where it does not ask the system for
// fonts: the Windows build ships them in the fonts folder beside the
// program, the browser build packs them with the site. They are the files
// fontconfig finds on Debian for the families the screens draw with, so
// text looks the same everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "base/files/file_search.h"

namespace zerant {

struct TShippedFont {
  const char* Family;
  bool Bold;
  const char* File;
};

// The faces the game draws with come first. Bold Liberation Sans comes last:
// "MS Sans Serif", for which Liberation Sans stands in, is never drawn bold,
// so the browser build leaves it out (see kDrawnFontCount).
inline constexpr std::array<TShippedFont, 4> kShippedFonts = {{
    {"DejaVu Sans", false, "DejaVuSans.ttf"},
    {"DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
    {"Liberation Sans", false, "LiberationSans-Regular.ttf"},
    {"Liberation Sans", true, "LiberationSans-Bold.ttf"},
}};
inline constexpr size_t kDrawnFontCount = 3;

// The first `count` shipped fonts' file of exactly this family and weight,
// nullptr when there is none. Family names are ASCII; letter case is
// ignored as fontconfig ignores it.
inline const TShippedFont* FindShippedFont(const std::string& family, bool bold,
                                           size_t count = kShippedFonts.size()) {
  for (size_t i = 0; i < count && i < kShippedFonts.size(); ++i) {
    const TShippedFont& font = kShippedFonts[i];
    if (font.Bold == bold && SameTextAscii(font.Family, family)) return &font;
  }
  return nullptr;
}

// "MS Sans Serif" is much narrower than DejaVu Sans; Liberation Sans, of
// similar widths, stands in for it (StandInFamily of these builds).
inline std::optional<std::string> ShippedStandIn(const std::string& family) {
  if (SameTextAscii(family, "MS Sans Serif")) return "Liberation Sans";
  return std::nullopt;
}

}  // namespace zerant
