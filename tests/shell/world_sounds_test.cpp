// The world's sounds as the game plays them through its services: one
// explosion sound however many things a collision pass destroys, one for
// each pickup taken, each logged at the game's tick, and none at all while
// the sound option is off (shell/game_world_services.cpp). The collision
// rules themselves are tested on the world alone: tests/world/collisions_test.cpp.
#include <gtest/gtest.h>

#include "content/sound_files.h"
#include "shell/load_sounds.h"
#include "support/game_fixture.h"
#include "support/game_test.h"
#include "tests/world/collision_scene.h"

namespace zerant::game_test {
namespace {

class CollisionsTest : public GameTest {
 protected:
  void Place(int i, int x, int y) { scene_.Place(i, x, y); }
  int ActiveExplosions() const { return scene_.ActiveExplosions(); }
  TSpaceObject& AddMissile(int slot, double x, double y) { return scene_.AddMissile(slot, x, y); }

  TCollisionScene scene_{game};
};

TEST_F(CollisionsTest, OneExplosionSoundHoweverManyAreDestroyed) {
  for (const char* name : {"Explo1.wav", "point.wav"})
    temp.Write(std::string("S/") + name, testing::GameFixture::SilentWave());
  game.Sound.Initialize();
  LoadSoundFiles(game.WaveList.Items, game.SoundCount, temp.Folder() + "S/", "*.wav");
  ConnectSoundLog(game);
  game.SoundOn = true;
  Place(3, 110, 105);       // the two meteorites touch
  AddMissile(1, 100, 100);  // and a missile hits one of them first
  game.PickupCount = 2;
  game.Pickups[1].Picture = "Kc.bmp";
  game.Pickups[1].Bounds = TRect{395, 295, 405, 305};
  game.Pickups[2] = game.Pickups[1];
  game.Colision();
  EXPECT_EQ(ActiveExplosions(), 3);
  using Log = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(game.SoundLog, (Log{{0, "Explo1.wav"}, {0, "point.wav"}, {0, "point.wav"}}));

  game.SoundLog.clear();
  game.SoundOn = false;  // nothing played, everything else the same
  game.Ship.Damage = 0;
  Place(2, 410, 300);
  game.Colision();
  EXPECT_EQ(game.Ship.Damage, 20);
  EXPECT_TRUE(game.SoundLog.empty());
}

}  // namespace
}  // namespace zerant::game_test
