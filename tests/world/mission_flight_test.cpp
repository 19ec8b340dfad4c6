// A mission begun from its setup alone (TWorld::BeginMission) and flown to
// its end with the flight keys, by a pilot that steers for the nearest coin:
// the score reaches the target coin by coin, each coin heard as it is taken,
// the ship really travels; and the same setup flown again is the same flight,
// dump for dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "tests/world/coin_run.h"
#include "tests/world/world_alone_fixture.h"
#include "world/world.h"
#include "world/world_dump.h"

namespace zerant::world_test {
namespace {

using nlohmann::json;

json Dump(const TWorld& world) {
  json out = json::object();
  DumpWorld(world, out);
  return out;
}

// One flight of the mission from its setup to its end, with what a test
// reads of it.
struct Flight {
  std::vector<json> dumps;  // at the start, every 25 ticks, and at the end
  json sounds;
  int ticks = 0;
  int score = 0;
  bool targetReached = false;
  bool shipLost = false;
  double travelled = 0;  // pixels the ship moved, wraps left out
  int coinsHeard = 0;    // score rises with a pickup's sound in the same tick
  int silentRises = 0;   // score rises without one
};

Flight Fly(const TMissionSetup& setup) {
  AloneServices services;
  AddFlightPictures(services);
  TWorld world;
  world.Services = &services;
  world.BeginMission(setup);
  Flight flight;
  flight.dumps.push_back(Dump(world));
  bool missionOver = false;
  while (!missionOver && flight.ticks < kTickLimit) {
    ++flight.ticks;
    services.tick = flight.ticks;
    const int score = world.Score;
    const size_t soundsBefore = services.Sounds.size();
    const double x = world.Ship.X;
    const double y = world.Ship.Y;
    world.RunFrame(Pilot(world), missionOver);
    const double step = std::hypot(world.Ship.X - x, world.Ship.Y - y);
    if (step < 50) flight.travelled += step;
    if (world.Score > score) {
      bool heard = false;
      for (size_t s = soundsBefore; s < services.Sounds.size(); ++s)
        heard = heard || services.Sounds[s] == json::array({flight.ticks, "point.wav"});
      (heard ? flight.coinsHeard : flight.silentRises) += (world.Score - score) / kCoinValue;
    }
    if (flight.ticks % 25 == 0) flight.dumps.push_back(Dump(world));
  }
  flight.dumps.push_back(Dump(world));
  flight.sounds = services.Sounds;
  flight.score = world.Score;
  flight.targetReached = world.TargetReached();
  flight.shipLost = world.ShipLost();
  return flight;
}

TEST(MissionFlightTest, APilotCollectsCoinsUntilTheTargetIsReached) {
  const Flight flight = Fly(CoinRun());
  ASSERT_LT(flight.ticks, kTickLimit) << "the mission never ended";
  EXPECT_TRUE(flight.targetReached);
  EXPECT_FALSE(flight.shipLost);
  EXPECT_GE(flight.score, kTarget);
  EXPECT_LT(flight.score, kTarget + 2 * kCoinValue);  // it ended as the target was reached
  // Every coin that raised the score was heard in its tick.
  EXPECT_EQ(flight.coinsHeard, flight.score / kCoinValue);
  EXPECT_EQ(flight.silentRises, 0);
  // The ship went from coin to coin across the field, not once round the start.
  EXPECT_GT(flight.travelled, 400);
  // It began as the setup says, on a map drawn from the setup's generator.
  const json& start = flight.dumps.front();
  EXPECT_EQ(start["Objects"][0]["X"], 400);
  EXPECT_EQ(start["Objects"][0]["Y"], 300);
  EXPECT_EQ(start["Objects"][0]["Picture"], "SokolUSS.bmp");
  EXPECT_EQ(start["TargetScore"], kTarget);
  EXPECT_EQ(start["Score"], 0);
  EXPECT_EQ(start["PickupCount"], 15);
  EXPECT_EQ(start["StarCount"], 200);
  EXPECT_NE(start["RandSeed"], CoinRun().Random.RandSeed);
  const json& end = flight.dumps.back();
  EXPECT_NE(start["Objects"][0]["X"], end["Objects"][0]["X"]);
  EXPECT_EQ(end["Score"], flight.score);
  // Nothing but pickups made a sound: no missile, no explosion.
  for (const json& sound : flight.sounds) EXPECT_EQ(sound[1], "point.wav") << sound;
}

TEST(MissionFlightTest, TheSameSetupFlownTwiceIsTheSameFlight) {
  const Flight first = Fly(CoinRun());
  const Flight second = Fly(CoinRun());
  ASSERT_EQ(first.ticks, second.ticks);
  ASSERT_EQ(first.dumps.size(), second.dumps.size());
  for (size_t d = 0; d < first.dumps.size(); ++d)
    ASSERT_EQ(first.dumps[d], second.dumps[d]) << "dump " << d;
  EXPECT_EQ(first.sounds, second.sounds);

  // Another generator lays out another field, and the flight differs.
  TMissionSetup other = CoinRun();
  other.Random.RandSeed += 1;
  const Flight third = Fly(other);
  EXPECT_NE(third.dumps.front(), first.dumps.front());
}

}  // namespace
}  // namespace zerant::world_test
