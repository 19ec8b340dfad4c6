// The end of a mission: the won and lost texts are drawn in this font,
// centred on the 800-pixel playfield (the data checker measures them in it).
#pragma once

namespace zerant {

inline constexpr const char* kEndTextFont = "Verdana";
inline constexpr int kEndTextSize = 25;

}  // namespace zerant
