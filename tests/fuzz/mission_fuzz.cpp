// A mission file and a ship file through the real loaders into the world:
// the single-mission choice screen shows them, the start button lays out the
// map, and the mission is flown for a few ticks (thrust, turns, missiles,
// the debug overlay, a win by the cheat key, Esc) so that every value read
// is used. The input is the mission file, then a line "%%ship%%", then the
// ship file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/fuzz_input.h"
#include "support/tiny_game.h"

namespace {

constexpr int kUp = 0x26;
constexpr int kLeft = 0x25;
constexpr int kSpace = 0x20;
constexpr int kBackspace = 8;
constexpr int kEscape = 27;
constexpr int kSingleMissionButton = 1;
constexpr int kStartButton = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zerant::fuzz;
  const auto [mission, ship] = SplitAt(AsText(data, size), "\n%%ship%%\n");
  const TinyTree tree;
  tree.Write("DATA/fuzz.mis", mission);
  tree.Write("DATA/fuzz.shi", ship);
  TinyGame tiny(tree, {"PILOT_KEYS"});

  tiny.Char(' ');  // ends the intro
  tiny.Idle(1);    // the main menu measures its buttons
  tiny.ClickButton(kSingleMissionButton);
  tiny.Idle(2);  // the choice screen reads the ship file on every frame
  tiny.ClickButton(kStartButton);

  tiny.Char(kBackspace);  // the debug overlay prints the ship's figures
  tiny.Hold(kUp, true);
  tiny.Hold(kLeft, true);
  for (int tick = 0; tick < 16; ++tick) {
    if (tick % 2 == 0) tiny.Hold(kSpace, tick % 4 == 0);
    tiny.Idle(1);
  }
  tiny.Hold(kUp, false);
  tiny.Hold(kLeft, false);
  tiny.Hold(kSpace, false);
  tiny.Char('s');  // the cheat adds 100 points: the end of the mission is drawn
  tiny.Idle(2);
  tiny.Char(kEscape);
  tiny.Idle(1);
  return 0;
}
