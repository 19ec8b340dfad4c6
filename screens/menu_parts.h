// The pieces of the menu frame, and the hit test the mouse commands share.
#pragma once

#include "media/images/image_list.h"

namespace zerant {

class TGameWindow;

// Left and top edges inside, right and bottom edges outside.
bool PointInBounds(const TRect& r, int x, int y);

void DrawMenuButtons(TGameWindow& game);
void DrawChoiceDisplay(TGameWindow& game);
void CreditsStep(TGameWindow& game);

}  // namespace zerant
