// What the menu buttons do, for the parts of the program that show a screen
// the way a click shows it.
#pragma once

namespace zerant {

class TScreens;

// The choice screen's description box: placed under the mission panel, shown
// and filled with the loaded mission's description file, as the campaign and
// single-mission buttons leave it. Raises EFOpenError "Cannot open file %s"
// when the description cannot be read.
void ShowMissionDescription(TScreens& game);

// A click in the menus: the button under the pointer the last menu frame
// sampled does its work (any mouse button alike).
void MenuClick(TScreens& game);

// The choice screen's start button: the chosen ship and mission are read
// again and a fresh world is laid out.
void StartMission(TScreens& game);

}  // namespace zerant
