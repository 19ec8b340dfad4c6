// Selections on the choice screen and the campaign progress.
#pragma once

namespace zerant {

struct TCampaignState {};

}  // namespace zerant
