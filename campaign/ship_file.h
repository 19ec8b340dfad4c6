// Ship files ("*.shi"): the reading rules shared with the data checker.
#pragma once

#include <string>

namespace zerant {

// The ship figures' real numbers: an optional sign, digits with one decimal
// point or comma, an optional exponent, nothing else. False (value left as
// it was) for anything else; the game then uses the figure's default.
bool ParseShipReal(std::string text, double& value);

}  // namespace zerant
