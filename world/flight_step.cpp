// The flight tick in its order, the flashes that grow while the frame is
// drawn, and a whole frame of the world with nothing drawn.
#include "world/collisions.h"
#include "world/flight_model.h"
#include "world/missiles.h"
#include "world/world.h"

namespace zerant {

namespace {

constexpr int kExplosionGrowth = 11;
constexpr int kExplosionFade = 42;
constexpr int kExplosionLastRadius = 45;  // from this half-side on it is over

}  // namespace

void TWorld::FlightStep(const TFlightKeys& keys) {
  RegenerateEnergy(*this);
  Ship.Thrusting = false;
  TurnShip(*this, keys.Right, keys.Left);
  NormaliseAngles(*this);
  CalcSinCos();
  ThrustShip(*this, keys.Up);
  SpinMeteorites(*this);
  MoveObjects(*this);
  ApplyDrag(*this);
  WrapObjects(*this, services().PlayfieldWidth(), services().PlayfieldHeight());
  FiringRule(*this, keys.Space);
  SRectUpdate();
  Colision();
  ClampShip(*this);
}

// Four ticks per flash: half-sides 10, 21, 32, 43 at alphas 255, 213, 171,
// 129. Slots not playing are kept ready at 10 and 255; at the end of a
// mission no flash is drawn but none is switched off either.
void TWorld::ExplosionsUpdate(bool missionOver) {
  for (int i = 1; i <= kExplosionCapacity; ++i) {
    TExplosion& explosion = Explosions[i];
    if (explosion.Active && !missionOver) {
      const TRect square{explosion.X - explosion.Radius, explosion.Y - explosion.Radius,
                         explosion.X + explosion.Radius, explosion.Y + explosion.Radius};
      services().DrawExplosion(services().GamePicture(PictureRefs.Explosion, "Explosion.jpg"),
                               square, explosion.Alpha);
      explosion.Radius += kExplosionGrowth;
      explosion.Alpha -= kExplosionFade;
      if (explosion.Radius >= kExplosionLastRadius) explosion.Active = false;
    } else {
      explosion.Radius = 10;
      explosion.Alpha = 255;
    }
  }
}

void TWorld::RunFrame(const TFlightKeys& keys, bool& missionOver) {
  if (!missionOver) FlightStep(keys);
  UpdateSmokeTrail();
  MissilesUpdate();
  ExplosionsUpdate(missionOver);
  if (TargetReached() || ShipLost()) missionOver = true;
}

}  // namespace zerant
