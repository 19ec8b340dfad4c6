// The keys a player may fly with: never one of the game's typed commands in
// flight (held, it would repeat the command with key repeat) nor a window
// command key, and the four actions keep keys of their own, whether chosen
// in the panel or read from the settings file, in whatever order it lists
// them. A chosen flight key does only that in flight, whatever character
// the keyboard's layout makes it type.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "media/input/dxinput.h"
#include "shell/flight_key_rules.h"
#include "support/menu_game.h"

namespace zerant {
namespace {

using menutest::GameOptions;
using menutest::MenuGame;

constexpr int kThrust = static_cast<int>(TFlightAction::Thrust);
constexpr int kLeft = static_cast<int>(TFlightAction::TurnLeft);
constexpr int kFire = static_cast<int>(TFlightAction::Fire);

TEST(FlightKeyRules, ASettingsFileKeepsDistinctKeysInAnyOrder) {
  struct Case {
    const char* what;
    std::array<int, kFlightActionCount> chosen;  // thrust, left, right, fire
    std::array<int, kFlightActionCount> kept;
    std::array<const char*, kFlightActionCount> reason;  // a word of it, or ""
  };
  const Case cases[] = {
      {"distinct letters", {'W', 'A', 0, 'F'}, {'W', 'A', 0, 'F'}, {"", "", "", ""}},
      {"an action's own classic key", {0, 'H', 0, 0}, {0, 'H', 0, 0}, {"", "", "", ""}},
      {"two choose one key: the first keeps it",
       {'W', 0, 0, 'W'},
       {'W', 0, 0, 0},
       {"", "", "", "Thrust"}},
      {"another action's classic key", {VK_SPACE, 0, 0, 0}, {0, 0, 0, 0}, {"Fire", "", "", ""}},
      {"swapped, listed before the other",
       {VK_SPACE, 0, 0, VK_UP},
       {VK_SPACE, 0, 0, VK_UP},
       {"", "", "", ""}},
      {"cheat letters", {'D', 'E', 'S', 0}, {0, 0, 0, 0}, {"repairs", "refuels", "money", ""}},
      {"typed commands and window keys",
       {VK_ESCAPE, VK_BACK, 'P', 'M'},
       {0, 0, 0, 0},
       {"leaves", "figures", "pauses", "sound"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<int, kFlightActionCount> keys = c.chosen;
    const auto reasons = RefuseFlightKeys(keys);
    EXPECT_EQ(keys, c.kept);
    for (int a = 0; a < kFlightActionCount; ++a) {
      if (*c.reason[a] == '\0') {
        EXPECT_EQ(reasons[a], "") << a;
      } else {
        EXPECT_NE(reasons[a].find(c.reason[a]), std::string::npos) << a << ": " << reasons[a];
      }
    }
  }
}

TEST(FlightKeyRules, TheGameReadsRefusedKeysAsTheirDefaults) {
  GameOptions options;
  options.PlayerSettings = "[OVLADANI]\r\nfire=D\r\nleft=W\r\nthrust=W\r\n";
  MenuGame menu(options);
  const TKeyRemap& remap = menu.game().Input.Keyboard.Remap;
  EXPECT_EQ(remap.Chosen(TFlightAction::Fire), 0);
  EXPECT_EQ(remap.Chosen(TFlightAction::Thrust), 'W');  // listed last, but first in order
  EXPECT_EQ(remap.Chosen(TFlightAction::TurnLeft), 0);
}

class FlightKeysGame : public ::testing::Test {
 protected:
  FlightKeysGame() : menu_(CheatOptions()) {
    menu_.ToMainMenu();
    menu_.Click(1);  // single missions
    menu_.Tick();
    menu_.Click(4);  // start
    menu_.Tick();
  }
  static GameOptions CheatOptions() {
    GameOptions options;
    options.Args = {"PILOT_KEYS"};
    return options;
  }
  TGameWindow& game() { return menu_.game(); }
  void Send(PlatformEvent::Type type, int key, int typed = 0) {
    PlatformEvent event;
    event.type = type;
    event.Key = key;
    event.Char = typed;
    game().InputEvent(event);
  }
  void Press(int key, int typed) {
    Send(PlatformEvent::Type::KeyDown, key);
    if (typed != 0) Send(PlatformEvent::Type::Char, 0, typed);
    Send(PlatformEvent::Type::KeyUp, key);
  }

  MenuGame menu_;
};

TEST_F(FlightKeysGame, ThePanelSaysWhyItRefusesAKey) {
  ASSERT_FALSE(game().MenuActive);
  game().ChooseFlightKey(TFlightAction::Thrust, 'W');
  game().ToggleSettingsPanel();
  TSettingsPanel& panel = game().SettingsPanel;
  for (int i = 0; i < 8; ++i) Press(VK_DOWN, 0);  // to Fire, the ninth row
  ASSERT_EQ(panel.Selected(), TSettingsRow::Fire);
  Press(VK_RETURN, 13);
  ASSERT_EQ(panel.Capturing(), TSettingsRow::Fire);
  struct Case {
    int key;
    const char* status;
  };
  const Case refused[] = {
      {'W', "W is the key for Thrust; choose another key"},
      {VK_LEFT, "Left is the key for Turn left; choose another key"},
      {'S', "S adds money with the cheat keys; choose another key"},
  };
  for (const Case& c : refused) {
    Press(c.key, 0);
    EXPECT_EQ(panel.Status(), c.status);
    EXPECT_EQ(panel.Capturing(), TSettingsRow::Fire);
    EXPECT_EQ(game().Input.Keyboard.Remap.Chosen(TFlightAction::Fire), 0);
  }
  Press('F', 0);
  EXPECT_EQ(game().Input.Keyboard.Remap.Chosen(TFlightAction::Fire), 'F');
  EXPECT_EQ(panel.Capturing(), TSettingsRow::Count);
}

// On another layout the key the game knows as H may type a "d": a chosen
// flight key's characters do not reach the typed commands in flight.
TEST_F(FlightKeysGame, AChosenFlightKeyTypesNoCommandInFlight) {
  game().ChooseFlightKey(TFlightAction::Fire, 'H');
  game().Ship.Damage = 50;
  Press('H', 'd');
  EXPECT_EQ(game().Ship.Damage, 50);
  Press('D', 'd');  // the cheat key itself still works
  EXPECT_EQ(game().Ship.Damage, 0);
}

TEST_F(FlightKeysGame, APressThePanelTookLeavesNothingForTheGame) {
  game().Ship.Damage = 50;
  struct Case {
    const char* what;
    int key;
    int typed;
  };
  const Case cases[] = {{"Esc", VK_ESCAPE, 27}, {"a cheat letter", 'D', 'd'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game().ToggleSettingsPanel();
    ASSERT_TRUE(game().SettingsPanel.IsOpen());
    Send(PlatformEvent::Type::KeyDown, c.key);
    if (game().SettingsPanel.IsOpen()) game().ToggleSettingsPanel();  // as Esc closes it
    Send(PlatformEvent::Type::Char, 0, c.typed);
    Send(PlatformEvent::Type::Char, 0, c.typed);  // key repeat
    Send(PlatformEvent::Type::KeyUp, c.key);
    EXPECT_FALSE(game().MenuActive);
    EXPECT_EQ(game().Ship.Damage, 50);
    // The next press is the game's again.
  }
  Press('D', 'd');
  EXPECT_EQ(game().Ship.Damage, 0);
}

}  // namespace
}  // namespace zerant
