// The font lookup of the Linux build: fontconfig, which knows the fonts
// installed on this machine.
#include <fontconfig/fontconfig.h>

#include "media/canvas/font_locator.h"

namespace zerant {

namespace {

// The family FallbackFontFile asks fontconfig for first; the fixed paths are used only when that
// lookup finds nothing.
constexpr const char* kFallbackFamily = "DejaVu Sans";
constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const FcChar8* AsFc(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}

// Fontconfig can list several family names for one font, indexed from 0 until a lookup fails; any
// one that equals family, ignoring case, counts.
bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, AsFc(family)) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<TFontFile> FindFontFamily(const std::string& family, bool bold) {
  if (family.empty()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, AsFc(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Fontconfig's config and default substitutions fill in the pattern before FcFontMatch.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  std::optional<TFontFile> found;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcChar8* file = nullptr;
    // FcFontMatch gives its nearest font even for a family that is not installed, so the family
    // check is what makes an unknown family come back empty instead of as another face.
    if (HasFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      TFontFile font;
      // file points into match, which is destroyed below, so it is copied into the std::string
      // here.
      font.Path = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(match, FC_INDEX, 0, &font.Index);
      int weight = FC_WEIGHT_REGULAR;
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
      // IsBold reports the matched file, not the request: a family with no bold face matches its
      // regular one and gives false.
      font.IsBold = weight >= FC_WEIGHT_DEMIBOLD;
      found = font;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

std::optional<std::string> StandInFamily(const std::string& family) {
  if (FcStrCmpIgnoreCase(AsFc(family), AsFc("MS Sans Serif")) == 0) return "Liberation Sans";
  return std::nullopt;
}

TFontFile FallbackFontFile(bool bold) {
  if (auto font = FindFontFamily(kFallbackFamily, bold)) return *font;
  // Last resort: a fixed path with index 0 and bold as asked.
  return TFontFile{bold ? kFallbackBold : kFallbackRegular, 0, bold};
}

}  // namespace zerant
