/*
 * A stroke font: each character maps to polylines on a 4 x 6 grid, parsed from text on every use
 * and drawn as thick lines scaled to the cap height. LetteringWidth and DrawLettering both step by
 * Advance, so a measured width matches the pen's travel when drawing; DrawLetteringCentred relies
 * on that to start half the width left of the centre.
 */
#include "tools/datagen/glyphs.h"

#include <cctype>
#include <map>
#include <sstream>
#include <vector>

namespace zerant::datagen {

namespace {

// Each glyph is a set of polylines on a grid 4 units wide and 6 high (y
// downwards), written as "x y x y ..." with ';' between the lines.
const std::map<char, const char*>& Strokes() {
  // A function-local static, built once on the first call.
  static const std::map<char, const char*> table = {
      {'A', "0 6 0 2 2 0 4 2 4 6;0 4 4 4"},
      {'B', "0 0 0 6 3 6 4 5 4 4 3 3 0 3;0 0 3 0 4 1 4 2 3 3"},
      {'C', "4 1 3 0 1 0 0 1 0 5 1 6 3 6 4 5"},
      {'D', "0 0 0 6 2 6 4 4 4 2 2 0 0 0"},
      {'E', "4 0 0 0 0 6 4 6;0 3 3 3"},
      {'F', "4 0 0 0 0 6;0 3 3 3"},
      {'G', "4 1 3 0 1 0 0 1 0 5 1 6 3 6 4 5 4 3 2 3"},
      {'H', "0 0 0 6;4 0 4 6;0 3 4 3"},
      {'I', "1 0 3 0;2 0 2 6;1 6 3 6"},
      {'J', "4 0 4 5 3 6 1 6 0 5"},
      {'K', "0 0 0 6;4 0 0 4;1 3 4 6"},
      {'L', "0 0 0 6 4 6"},
      {'M', "0 6 0 0 2 3 4 0 4 6"},
      {'N', "0 6 0 0 4 6 4 0"},
      {'O', "1 0 3 0 4 1 4 5 3 6 1 6 0 5 0 1 1 0"},
      {'P', "0 6 0 0 3 0 4 1 4 2 3 3 0 3"},
      {'Q', "1 0 3 0 4 1 4 5 3 6 1 6 0 5 0 1 1 0;2 4 4 6"},
      {'R', "0 6 0 0 3 0 4 1 4 2 3 3 0 3;2 3 4 6"},
      {'S', "4 1 3 0 1 0 0 1 0 2 1 3 3 3 4 4 4 5 3 6 1 6 0 5"},
      {'T', "0 0 4 0;2 0 2 6"},
      {'U', "0 0 0 5 1 6 3 6 4 5 4 0"},
      {'V', "0 0 2 6 4 0"},
      {'W', "0 0 1 6 2 3 3 6 4 0"},
      {'X', "0 0 4 6;4 0 0 6"},
      {'Y', "0 0 2 3 4 0;2 3 2 6"},
      {'Z', "0 0 4 0 0 6 4 6"},
      {'0', "1 0 3 0 4 1 4 5 3 6 1 6 0 5 0 1 1 0;3.5 1 0.5 5"},
      {'1', "1 1 2 0 2 6;1 6 3 6"},
      {'2', "0 1 1 0 3 0 4 1 4 2 0 6 4 6"},
      {'3', "0 1 1 0 3 0 4 1 4 2 3 3 4 4 4 5 3 6 1 6 0 5;1 3 3 3"},
      {'4', "3 6 3 0 0 4 4 4"},
      {'5', "4 0 0 0 0 3 3 3 4 4 4 5 3 6 1 6 0 5"},
      {'6', "4 1 3 0 1 0 0 1 0 5 1 6 3 6 4 5 4 4 3 3 0 3"},
      {'7', "0 0 4 0 1 6"},
      {'8', "1 3 0 2 0 1 1 0 3 0 4 1 4 2 3 3 1 3 0 4 0 5 1 6 3 6 4 5 4 4 3 3"},
      {'9', "0 5 1 6 3 6 4 5 4 1 3 0 1 0 0 1 0 2 1 3 4 3"},
      {'.', "2 5.7 2 6"},
      {',', "2 5.5 1.5 7"},
      {'-', "1 3 3 3"},
      {'+', "2 1.5 2 4.5;0.5 3 3.5 3"},
      {'/', "4 0 0 6"},
      {':', "2 1.7 2 2;2 5.7 2 6"},
      {'!', "2 0 2 4;2 5.7 2 6"},
      {'\'', "2 0 2 1.5"},
      {'(', "3 0 2 1.5 2 4.5 3 6"},
      {')', "1 0 2 1.5 2 4.5 1 6"},
      {'&', "4 6 1 2 1 1 2 0 3 1 3 2 0 4 0 5 1 6 2 6 4 4"},
  };
  return table;
}

// Splits on ';', then reads number pairs; a part with no numbers gives an empty line, which draws
// nothing, and an odd trailing number is dropped when the read fails.
std::vector<std::vector<TPoint>> Parse(const char* strokes) {
  std::vector<std::vector<TPoint>> lines;
  std::stringstream all(strokes);
  std::string part;
  while (std::getline(all, part, ';')) {
    std::stringstream in(part);
    std::vector<TPoint> line;
    TPoint p;
    while (in >> p.X >> p.Y) line.push_back(p);
    lines.push_back(line);
  }
  return lines;
}

// Every glyph advances 4 grid units, a space 3, plus the gap; with Height 12 and Spacing 0.35 a
// unit is 2, so a letter advances 8 + 4.2 = 12.2 and a space 10.2.
float Advance(char c, const TLettering& style) {
  const float unit = style.Height / 6;
  return (c == ' ' ? 3 * unit : 4 * unit) + style.Spacing * style.Height;
}

}  // namespace

float LetteringWidth(const std::string& text, const TLettering& style) {
  float w = 0;
  for (char c : text) w += Advance(c, style);
  // The gap after the last character is taken off once; "AB" at Height 12 measures 24.4 - 4.2 =
  // 20.2, and empty text measures 0.
  return text.empty() ? 0 : w - style.Spacing * style.Height;
}

void DrawLettering(TRaster& r, float x, float y, const std::string& text, const TLettering& style,
                   TRgb colour, TMask* mask) {
  const float unit = style.Height / 6;
  const float inset = style.Stroke / 2;  // keeps the strokes inside the cap height
  // Height 12 with Stroke 2 gives scale 10/12 and inset 1, so grid y 0..6 lands on 1..11 and the
  // stroke edges reach 0..12.
  const float scale = (style.Height - style.Stroke) / style.Height;
  for (char raw : text) {
    // Lower case is looked up as capitals; characters absent from the table, such as a space, draw
    // nothing but still advance the pen.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    auto found = Strokes().find(c);
    if (found != Strokes().end()) {
      for (const auto& line : Parse(found->second)) {
        auto at = [&](const TPoint& p) {
          const float py = p.Y * unit * scale + inset;
          // The shift (Height - py) * Slant is nearly zero at the baseline and largest at the top,
          // so positive Slant leans the letter right.
          return TPoint{x + p.X * unit * scale + inset + (style.Height - py) * style.Slant, y + py};
        };
        // A one-point line becomes a dot of half the stroke width.
        if (line.size() == 1) FillCircle(r, at(line[0]).X, at(line[0]).Y, inset, colour, mask);
        for (size_t i = 1; i < line.size(); ++i)
          DrawLine(r, at(line[i - 1]), at(line[i]), style.Stroke, colour, mask);
      }
    }
    x += Advance(c, style);
  }
}

void DrawLetteringCentred(TRaster& r, float cx, float y, const std::string& text,
                          const TLettering& style, TRgb colour, TMask* mask) {
  DrawLettering(r, cx - LetteringWidth(text, style) / 2, y, text, style, colour, mask);
}

}  // namespace zerant::datagen
