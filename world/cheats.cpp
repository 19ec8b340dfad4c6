#include "world/cheats.h"

namespace zerant {

bool ApplyCheatKey(TWorldState& world, int typed) {
  const int key = typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed;
  switch (key) {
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
