/*
 * Recognises and applies the cheat keys in either letter case: D clears the ship's damage, E sets
 * its energy to 100, and S adds 100 to the score.
 */
#include "world/cheats.h"

namespace zerant {

namespace {

int UpperCase(int typed) {
  // Only a to z are shifted; every other value passes through unchanged.
  return typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed;
}

}  // namespace

bool IsCheatKey(int typed) {
  const int key = UpperCase(typed);
  return key == 'D' || key == 'E' || key == 'S';
}

bool ApplyCheatKey(TWorldState& world, int typed) {
  switch (UpperCase(typed)) {
    case 'D':
      world.Ship.Damage = 0;
      return true;
    case 'E':
      world.Ship.Energy = 100;
      return true;
    case 'S':
      world.Score = WrapAdd(world.Score, 100);
      return true;
    default:
      return false;
  }
}

}  // namespace zerant
