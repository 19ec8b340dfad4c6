// The missions and the campaign: mission and ship files fill the world, the
// save file keeps how far the campaign is open, and the pictures a mission
// names are looked up with a report of each one missing.
#pragma once

#include <optional>
#include <string>

#include "campaign/best_times.h"
#include "campaign/campaign_state.h"
#include "content/game_parts.h"
#include "world/flight_recording.h"
#include "world/world.h"

namespace zerant {

class TCampaign : public TGameParts, public TCampaignState, public TWorld {
 public:
  using TGameParts::TGameParts;

  // The ship and mission files as they are, and the choice screen's part of
  // a mission file (its preview and description) taken on the way.
  TShipSetup ReadShipFile(const std::string& fileName);
  TMissionWorldSetup ReadMissionFile(const std::string& folder, const std::string& fileName);
  // Everything a mission starts from: the mission file, the ship it flies
  // (the one it names, else one an earlier mission named, else chosenShip)
  // and the generator as it stands; the description goes into the box.
  // The ship file flown goes to shipFlown when given.
  TMissionSetup ReadMissionSetup(const std::string& chosenShip, const std::string& folder,
                                 const std::string& fileName, std::string* shipFlown = nullptr);
  // A recording of the flight that begins from setup, with nothing flown
  // yet: what a list shows of it, and every input the world reads (the
  // mission and ship files' contents, the sizes of the pictures that make
  // collision boxes, the playfield).
  TFlightRecording BeginRecording(const TMissionSetup& setup, const std::string& folder,
                                  const std::string& missionFile, const std::string& shipFile,
                                  bool cheatMode);
  // The same inputs as the data installed now gives them, to compare with
  // a recording's before it is flown again.
  TFlightDependencies InstalledDependencies(const TFlightRecording& recording);
  // The best won flight of the mission file in folder as the file is now
  // (the bests name it as its recordings do); none when never won.
  // A campaign mission is named with its folder ("Campaign/01_Training.ini"),
  // so that it is never taken for a single mission of the same name.
  std::string RecordedMissionName(const std::string& folder, const std::string& missionFile) const;
  std::optional<TBestFlight> MissionBest(const std::string& folder, const std::string& missionFile);
  // The choice screen's view: the files' figures put in the world.
  void LoadMission(const std::string& folder, const std::string& fileName);
  void LoadShipInfo(const std::string& fileName);
  void LoadSMission();
  void SaveSMission();
  // Saves at once when the progress has risen; a failure is shown, and the
  // close tries again.
  void SaveRaisedProgress();
  // Progress brought from elsewhere (an imported progress file): the
  // campaign opens up to it when it is further, and is saved as every rise
  // is (the file's lock, the higher of the disk's and the game's). Raises
  // "Unable to write to ..." when it cannot be saved.
  void MergeProgress(int progress);
  // The start-up warning about a save file that cannot be read, if any.
  void ShowSaveNotice();
};

}  // namespace zerant
