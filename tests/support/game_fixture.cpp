/*
 * Starts a game on a new headless platform over the fixture's data folder, and runs idle passes as
 * the replay tool does.
 */
#include "support/game_fixture.h"

#include <algorithm>

namespace zerant::testing {

GameFixture::GameFixture() = default;

// Each call replaces the platform, the game and the application.
TGameWindow& GameFixture::Start(std::vector<std::string> args, bool soundDevice) {
  platform_ = std::make_unique<HeadlessPlatform>(soundDevice);
  game_ = std::make_unique<TGameWindow>(*platform_, Root() + "zerant", std::move(args), Root());
  application_ = std::make_unique<TApplication>(*platform_, *game_);
  game_->Create();
  return *game_;
}

void GameFixture::Idle(int passes) {
  // Advances the clock by the game's timer interval (at least 1) each pass, and stops as soon as
  // the game closes.
  for (int i = 0; i < passes && !game_->Closed(); ++i) {
    platform_->AdvanceClock(static_cast<uint32_t>(std::max(game_->Timer.Interval(), 1)));
    application_->DispatchPendingEvents();
    if (!game_->Closed()) application_->IdlePass();
  }
}

}  // namespace zerant::testing
