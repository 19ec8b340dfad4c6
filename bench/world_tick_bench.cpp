// The world's part of a busy mission tick, alone: no window, display or
// sound device, pictures known only by their sizes. The same field as
// MissionTick (nine meteorites, fifty pickups, a smoking ship, fifty
// missiles in flight), so the difference between the two is the drawing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/busy_field.h"
#include "media/decode/picture.h"
#include "media/images/image_list.h"
#include "world/world.h"

namespace zerant {
namespace {

// Pictures of the sizes the mission benchmark draws; nothing is drawn and no
// sound is played.
class TSizesOnly final : public TWorldServices {
 public:
  TSizesOnly() {
    Add("SokolUSS.bmp", 48, 40);
    Add("SokolUSS_burn.bmp", 48, 40);
    for (int i = 0; i < 8; ++i) Add("MET" + std::to_string(i) + ".bmp", 60, 56);
    for (const char* name : {"Kc.bmp", "Demage.bmp", "Energy.bmp"}) Add(name, 24, 24);
    Add("Missile.bmp", 16, 6);
    Add("Explosion.jpg", 64, 64);
  }
  TPictureCollectionItem& GamePicture(TPictureRef& ref, const std::string& name) override {
    return ref.Find(items_, name);
  }
  TPictureCollectionItem* DataPicture(TPictureRef& ref, const std::string& name) override {
    return ref.TryFind(items_, name);
  }
  void PlaySound(const std::string&) override {}
  int PlayfieldWidth() const override { return 800; }
  int PlayfieldHeight() const override { return 600; }
  void DrawMissile(TPictureCollectionItem&, int, int, int, int) override {}
  void DrawExplosion(TPictureCollectionItem&, const TRect&, int) override {}

 private:
  void Add(const std::string& name, int width, int height) {
    TPictureCollectionItem& item = items_.Add();
    item.Picture().Assign(width, height,
                          std::vector<uint32_t>(static_cast<size_t>(width) * height));
    item.SetName(name);
  }
  TPictureCollection items_{nullptr};
};

void WorldTick(benchmark::State& state) {
  TSizesOnly services;
  TWorld world;
  world.Services = &services;
  world.BeginMission(bench::BusyMission(world.RandomSequence));
  const TFlightKeys keys{.Left = true, .Up = true, .Space = true};
  int tick = 0;
  for (auto _ : state) {
    world.Ship.Damage = 70;  // trails smoke, as in MissionTick
    bench::LaunchMissiles(world, tick);
    ++tick;
    bool missionOver = false;
    world.RunFrame(keys, missionOver);
    benchmark::DoNotOptimize(world.Score);
  }
  state.SetLabel("the world alone, nothing drawn");
}
BENCHMARK(WorldTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zerant
