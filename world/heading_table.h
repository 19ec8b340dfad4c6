// The direction of a whole-degree heading (0 points right, 90 down the
// screen), the same on every platform for the headings a flight takes.
#pragma once

namespace zerant {

long double HeadingCos(int angle);
long double HeadingSin(int angle);

}  // namespace zerant
