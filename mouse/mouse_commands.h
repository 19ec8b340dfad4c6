// What the menu buttons do, for the parts of the program that show a screen
// the way a click shows it.
#pragma once

namespace zerant {

class TGameWindow;

// The choice screen's description box: placed under the mission panel, shown
// and filled with the loaded mission's description file, as the campaign and
// single-mission buttons leave it. Raises EFOpenError "Cannot open file %s"
// when the description cannot be read.
void ShowMissionDescription(TGameWindow& game);

}  // namespace zerant
