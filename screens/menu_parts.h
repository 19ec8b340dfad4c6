// The pieces of the menu frame, and the hit test the mouse commands share.
#pragma once

#include "media/images/image_list.h"

namespace zerant {

class TScreens;

// Left and top edges inside, right and bottom edges outside.
bool PointInBounds(const TRect& r, int x, int y);

void DrawMenuButtons(TScreens& game);
void DrawChoiceDisplay(TScreens& game);
void CreditsStep(TScreens& game);

}  // namespace zerant
