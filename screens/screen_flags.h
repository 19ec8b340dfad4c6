// The flags that decide, tick by tick, which screen is shown.
#pragma once

namespace zerant {

struct TScreenFlags {
  bool IntroRunning = false;
  bool MenuActive = false;
  bool MissionOver = false;
  bool DebugInfo = false;
  bool CheatMode = false;
  bool CampaignMode = false;
};

}  // namespace zerant
