// Where the menus place the About text box on each screen (left, top, width,
// height in pixels). The data checker measures the mission descriptions
// against the description layout.
#pragma once

namespace zerant {

struct TBoxLayout {
  int Left, Top, Width, Height;
};

inline constexpr TBoxLayout kInformationLayout = {60, 50, 660, 371};
inline constexpr TBoxLayout kAboutLayout = {230, 50, 490, 371};
inline constexpr TBoxLayout kDescriptionLayout = {295, 360, 318, 73};

}  // namespace zerant
