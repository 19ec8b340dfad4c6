// The keyboard as the flight reads it: key flags by virtual key, the states
// of the key table, and silence while the window is in the background.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "media/input/dxinput.h"
#include "media/platform/headless/headless_platform.h"

namespace zerant {
namespace {

// Builds the expected state set from state indices, each one setting its bit.
TInputStates States(std::initializer_list<int> states) {
  TInputStates set;
  for (int s : states) set.set(s);
  return set;
}

struct KeysCase {
  const char* name;
  std::vector<int> keys;
  TInputStates expected;
};
void PrintTo(const KeysCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyStatesTest : public testing::TestWithParam<KeysCase> {};

// Keys are held on the platform, and a single Update samples all of them together.
TEST_P(KeyStatesTest, HeldKeysGiveTheirStates) {
  HeadlessPlatform platform{false};
  TDXInput input(platform);
  for (int key : GetParam().keys) platform.SetKey(key, true);
  input.Keyboard.Update();
  EXPECT_EQ(input.Keyboard.ActiveStates, GetParam().expected);
  for (int key : GetParam().keys) EXPECT_TRUE(input.Keyboard.KeyDown(key)) << key;
}

// Each case is named by its name field. The Unassigned case still expects Q and F1 to read as
// down, even though they map to no state.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyStatesTest,
    testing::Values(KeysCase{"Numpad8", {VK_NUMPAD(8)}, States({InputUp})},
                    KeysCase{"K", {'K'}, States({InputUp})},
                    KeysCase{"UpArrow", {VK_UP}, States({InputUp})},
                    KeysCase{"BothTurns", {VK_LEFT, VK_RIGHT}, States({InputLeft, InputRight})},
                    KeysCase{"HandL", {'H', 'L'}, States({InputLeft, InputRight})},
                    KeysCase{"Down", {'J', VK_NUMPAD(2)}, States({InputDown})},
                    KeysCase{"Space", {VK_SPACE}, States({InputButton(1)})},
                    KeysCase{"Return", {VK_RETURN}, States({InputButton(2)})},
                    KeysCase{"F2", {VK_F(2)}, States({InputButton(9)})},
                    KeysCase{"Unassigned", {'Q', VK_F(1)}, States({})}),
    [](const testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

// With ActiveOnly as the keyboard starts, an Update taken while the window is in the background
// reports neither keys nor states, although the platform still holds them.
TEST(KeyboardTest, BackgroundWindowReadsNothing) {
  HeadlessPlatform platform{false};
  TDXInput input(platform);
  platform.SetKey(VK_LEFT, true);
  platform.SetKey(VK_SPACE, true);
  platform.SetForeground(false);
  input.Keyboard.Update();
  EXPECT_FALSE(input.Keyboard.KeyDown(VK_LEFT));
  EXPECT_FALSE(input.Keyboard.KeyDown(VK_SPACE));
  EXPECT_TRUE(input.Keyboard.ActiveStates.none());

  // Both keys were held all along, so once the window is back in the foreground the next Update
  // reports them together.
  platform.SetForeground(true);
  input.Keyboard.Update();
  EXPECT_TRUE(input.Keyboard.KeyDown(VK_SPACE));
  EXPECT_EQ(input.Keyboard.ActiveStates, States({InputLeft, InputButton(1)}));

  // Without ActiveOnly the background window still reads its keys.
  input.Keyboard.ActiveOnly = false;
  platform.SetForeground(false);
  input.Keyboard.Update();
  EXPECT_TRUE(input.Keyboard.KeyDown(VK_LEFT));
}

TEST(KeyboardTest, CodesOutsideTheTableAreNeverDown) {
  HeadlessPlatform platform{false};
  TDXInput input(platform);
  // Codes 1 to 255 are held. Code 0 still reads as up, and 256 and -1 lie outside the table.
  for (int key = 0; key < 256; ++key) platform.SetKey(key, true);
  input.Keyboard.Update();
  EXPECT_FALSE(input.Keyboard.KeyDown(0));
  EXPECT_FALSE(input.Keyboard.KeyDown(256));
  EXPECT_FALSE(input.Keyboard.KeyDown(-1));
  EXPECT_TRUE(input.Keyboard.KeyDown(1));
  EXPECT_TRUE(input.Keyboard.KeyDown(255));
}

TEST(KeyboardTest, FlagsHoldUntilTheNextUpdate) {
  HeadlessPlatform platform{false};
  TDXInput input(platform);
  PlatformEvent down;
  down.type = PlatformEvent::Type::KeyDown;
  down.Key = VK_UP;
  platform.PushEvent(down);
  PlatformEvent event;
  ASSERT_TRUE(platform.PollEvent(event));
  // Only after the key-down event has been polled does Update see the key held.
  input.Keyboard.Update();
  EXPECT_EQ(input.Keyboard.ActiveStates, States({InputUp}));

  PlatformEvent up = down;
  up.type = PlatformEvent::Type::KeyUp;
  platform.PushEvent(up);
  ASSERT_TRUE(platform.PollEvent(event));
  // KeyDown answers from the last Update, so a release that has not yet been sampled still reads
  // as down.
  EXPECT_TRUE(input.Keyboard.KeyDown(VK_UP));  // not sampled yet
  input.Keyboard.Update();
  EXPECT_FALSE(input.Keyboard.KeyDown(VK_UP));
  EXPECT_TRUE(input.Keyboard.ActiveStates.none());
}

TEST(KeyboardTest, UninitializedKeyboardReadsNothing) {
  HeadlessPlatform platform{false};
  TDXInput input(platform);
  // With Initialized cleared, Update leaves every key up and every state clear, even for a key the
  // platform holds.
  input.Keyboard.Initialized = false;
  platform.SetKey('K', true);
  input.Keyboard.Update();
  EXPECT_FALSE(input.Keyboard.KeyDown('K'));
  EXPECT_TRUE(input.Keyboard.ActiveStates.none());
}

}  // namespace
}  // namespace zerant
