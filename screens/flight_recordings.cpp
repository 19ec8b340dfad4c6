// A flight ends: its recording goes among the player's recordings.
#include "campaign/recordings_folder.h"
#include "screens/screens.h"

namespace zerant {

void TScreens::FinishRecording() {
  const TFlightResult result = MissionWon                  ? TFlightResult::Won
                               : MissionOver && ShipLost() ? TFlightResult::Lost
                                                           : TFlightResult::Left;
  std::optional<TFlightRecording> recording = Recorder.End(result, Score);
  if (!recording || RecordingsFolder.empty()) return;
  // A full disk or a folder that cannot be written costs the recording,
  // never the game: the player is told and plays on.
  TRecordingsFolder folder(RecordingsFolder);
  std::string path;
  std::string reason;
  if (!folder.Store(*recording, path, reason)) {
    Notice("Flight not recorded: " + reason);
    return;
  }
  LastRecordingFile = path;
  platform().FileWritten(path);
}

}  // namespace zerant
