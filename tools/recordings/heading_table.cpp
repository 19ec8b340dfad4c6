// Writes the rows of world/heading_table.cpp: the cosine and sine of each
// whole-degree heading as the game computes them on Linux (glibc's extended
// cos and sin of angle * pi / 180 in extended precision), in hexadecimal so
// that every compiler reads back the very same bits.
//   g++ -o heading_table tools/recordings/heading_table.cpp && ./heading_table
#include <cmath>
#include <cstdio>

int main() {
  const long double degreesToRadians = 3.14159265358979323846264338327950288L / 180.0L;
  for (int angle = 0; angle <= 360; ++angle) {
    const long double r = angle * degreesToRadians;
    std::printf("    {%LaL, %LaL},  // %d\n", std::cos(r), std::sin(r), angle);
  }
}
