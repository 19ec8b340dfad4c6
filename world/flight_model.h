// The ship's flight model and the meteorites' drift: the steps of the flight
// tick that touch only the world (the frame handler runs them in order,
// between the keyboard sample and the firing rule).
#pragma once

#include "world/world_state.h"

namespace zerant {

// Headings become radians in extended precision.
inline constexpr long double kDegreesToRadians = 3.14159265358979323846264338327950288L / 180.0L;

// Degrees to the drawing angle: 255, not 256, steps to the full turn.
inline int RotationOf(int angle) {
  return angle * 255 / 360;
}

void RegenerateEnergy(TWorldState& world);
void TurnShip(TWorldState& world, bool right, bool left);
void NormaliseAngles(TWorldState& world);
void ThrustShip(TWorldState& world, bool up);
void SpinMeteorites(TWorldState& world);
void MoveObjects(TWorldState& world);
void ApplyDrag(TWorldState& world);
void WrapObjects(TWorldState& world, int width, int height);
void ClampShip(TWorldState& world);

}  // namespace zerant
