// Finds the font file for a family name. The screens ask for "Verdana" and
// "MS Sans Serif". On Linux fontconfig answers (media/platform/linux): a
// player who has them installed gets them, everyone else gets DejaVu Sans.
// On Windows and in the browser only the fonts shipped with the game are
// used (media/platform/windows, web), so text looks as on Debian.
#pragma once

#include <optional>
#include <string>

namespace zerant {

struct TFontFile {
  std::string Path;
  int Index = 0;        // face number inside a font collection
  bool IsBold = false;  // the file's own weight is bold (no synthetic emboldening needed)
};

// The installed file of exactly this family (letter case ignored). fontconfig
// always answers with some font; an answer from another family is refused,
// so that a substitute never hides the fallback below.
std::optional<TFontFile> FindFontFamily(const std::string& family, bool bold);

// A font of similar widths for a family that is not installed: the classic
// dialog font "MS Sans Serif" is much narrower than DejaVu Sans, and the
// panel texts are laid out for its widths, so Liberation Sans stands in.
std::optional<std::string> StandInFamily(const std::string& family);

// DejaVu Sans (Bold), as found by fontconfig, else at its Debian path.
TFontFile FallbackFontFile(bool bold);

}  // namespace zerant
