// Lines of text broken into rows that fit a width in pixels: at spaces where
// possible, between characters where a word is wider than the row.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zerant {

// The width in pixels of a text as it would be drawn.
using TTextMeasure = std::function<int(const std::string&)>;

// Each line becomes one or more rows no wider than `width` (a single
// character may be wider); an empty line is one empty row. Tabs become spaces
// up to the next multiple of eight columns.
// Rows never start a line's continuation with the spaces a break fell on, and
// carry no spaces at their end. The work grows with the length of the text
// times the width of a row, never with the square of a line's length.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int width,
                                   const TTextMeasure& measure);

}  // namespace zerant
