// A flight ends: its recording goes among the player's recordings.
#include "campaign/best_times.h"
#include "campaign/recordings_folder.h"
#include "screens/screens.h"

namespace zerant {

TFlightResult TScreens::CurrentResult() const {
  if (MissionWon) return TFlightResult::Won;
  return MissionOver && ShipLost() ? TFlightResult::Lost : TFlightResult::Left;
}

void TScreens::FinishRecording() {
  std::optional<TFlightRecording> recording = Recorder.End(CurrentResult(), Score);
  if (!recording || RecordingsFolder.empty()) return;
  // A full disk or a folder that cannot be written costs the recording,
  // never the game: the player is told and plays on.
  TRecordingsFolder folder(RecordingsFolder);
  std::string path;
  std::string reason;
  std::vector<std::string> removed;
  if (!folder.Store(*recording, path, reason, &removed)) {
    Notice("Flight not recorded: " + reason);
    return;
  }
  LastRecordingFile = path;
  platform().FileWritten(path);
  for (const std::string& gone : removed) platform().FileRemoved(gone);
  FlightStored(path, *recording);
}

void TScreens::TimeTheWin() {
  WinTimed = true;
  // A browser is asked to keep the player's files once there is progress
  // worth keeping.
  platform().KeepStorage();
  const TFlightRecording* flight = Recorder.Current();
  if (flight == nullptr) return;
  const std::string time = FlightTimeText(flight->Ticks(), Timer.Interval());
  if (flight->CheatMode || BestTimesFile.empty()) {
    Notice("Won in " + time + (flight->CheatMode ? " (cheat keys: no best)" : ""));
    return;
  }
  const TFlightDependencies& d = flight->Dependencies;
  TBestTimes bests(BestTimesFile);
  const std::optional<TBestFlight> before = bests.Best(d.MissionFile, d.MissionFingerprint);
  bool newBest = false;
  std::string reason;
  if (!bests.Offer(d.MissionFile, d.MissionFingerprint,
                   TBestFlight{flight->Ticks(), Score, flight->Date}, newBest, reason)) {
    Notice("Won in " + time + "; the best time is not saved: " + reason);
    return;
  }
  platform().FileWritten(BestTimesFile);
  if (newBest) {
    Notice("Won in " + time + ": new best");
  } else {
    Notice("Won in " + time + "; best " + FlightTimeText(before->Ticks, Timer.Interval()));
  }
}

bool TScreens::WatchTick() {
  TFlightPlayback& playback = Watch.Playback();
  if (playback.Finished()) {
    if (--Watch.EndHold <= 0) Watch.Stop();
    return false;
  }
  if (Watch.Paused && !Watch.StepOnce) return false;
  const int frames = Watch.StepOnce ? 1 : Watch.Speed;
  Watch.StepOnce = false;
  TWorld& world = Watch.World();
  const bool cheatMode = Watch.Recording().CheatMode;
  for (int frame = 0; frame < frames && !playback.Finished(); ++frame) {
    // Every frame is drawn whole, as the player saw it; a faster watch
    // shows the last of each tick's frames.
    if (frame > 0) Draw.Surface().Fill(0);
    playback.Step([&](const TFlightKeys& keys, bool& missionOver) {
      if (!missionOver) world.FlightStep(keys);
      TFlightView view{world, playback.DebugInfo(), cheatMode, missionOver, Watch.MissionWon};
      DrawFlight(view);
      missionOver = view.MissionOver;
      Watch.MissionWon = view.MissionWon;
    });
  }
  return true;
}

}  // namespace zerant
