// SIGTERM, SIGINT (Ctrl+C) and SIGHUP (the terminal went away, the session
// ends) ask the game to save and quit like the close button. A second one
// while the first is still being handled (a message box is open, say) ends
// the program at once, so a signal always gets the player out.
#pragma once

namespace zerant {

// Installs the handlers; before the display library starts, so that it keeps
// them instead of installing its own.
void InstallQuitSignalHandlers();

// The signal that asked to quit, or 0 when none has.
int QuitSignalReceived();

}  // namespace zerant
