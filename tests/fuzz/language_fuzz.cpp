// A language file through the real start-up: its texts become the menu
// buttons (measured and clicked), the choice screen's labels, the end of a
// mission and the game's error message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/fuzz_input.h"
#include "support/tiny_game.h"

namespace {

constexpr int kEscape = 27;
// Every main-menu button with the one that leads back from its screen.
constexpr int kScreens[][2] = {{0, 5}, {1, 5}, {2, 10}, {11, 12}};
constexpr int kStartButton = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zerant::fuzz;
  const TinyTree tree;
  tree.Write(std::string(TinyTree::kLanguage) + "/Country.spe", AsText(data, size));
  TinyGame tiny(tree, {"PILOT_KEYS"});
  zerant::TGameWindow& game = tiny.Game();

  tiny.Idle(1);  // the intro draws with the texts loaded
  tiny.Char(' ');
  tiny.Idle(1);
  // Each click lets a frame pass first, so every screen is drawn.
  for (const auto& [open, back] : kScreens) {
    tiny.ClickButton(open);
    tiny.ClickButton(back);
  }
  tiny.ClickButton(1);
  tiny.ClickButton(kStartButton);
  game.Ship.Damage = 100;  // lost and won at once: both end texts are drawn
  tiny.Char('s');
  tiny.Idle(2);
  tiny.Char(kEscape);
  tiny.Idle(1);
  // The message box shows a text converted for the desktop; every number a
  // caller may give is tried, the ones outside the table too.
  for (const int n : {-5, 0, 1, 12, 24, 25}) game.Error(n, false);
  return 0;
}
