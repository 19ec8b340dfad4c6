// What a recording of a flight names: the list's view of the flight, and
// every input the world reads besides its setup and its keys.
#include <algorithm>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "base/os/system.h"
#include "base/text/paths.h"
#include "campaign/campaign.h"
#include "media/decode/file_bytes.h"

namespace zerant {

namespace {

// The longest title kept; a longer one is cut to 45 characters plus "...".
constexpr size_t kTitleLength = 48;

// The pictures whose sizes make the collision boxes: the ship's, the
// meteorites' and the pickups'.
std::vector<std::string> BoxPictures(const TMissionSetup& setup) {
  // Twelve names in all: the ship's picture first, then MET0.bmp to MET7.bmp, then the three
  // pickups.
  std::vector<std::string> names = {setup.Ship.Picture};
  for (int i = 0; i < 8; ++i) names.push_back("MET" + std::to_string(i) + ".bmp");
  for (const char* pickup : {"Kc.bmp", "Energy.bmp", "Demage.bmp"}) names.push_back(pickup);
  return names;
}

// The file's fingerprint; a file that cannot be read has none (0).
uint64_t FileFingerprint(const std::string& path) {
  // Any exception from reading, such as a missing file, gives 0 instead of failing the recording.
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(ResolvePathCase(path), TFileKind::Profile);
    return Fingerprint(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception&) {
    return 0;
  }
}

std::string Stem(const std::string& fileName) {
  const std::string name = NameOf(fileName);
  const size_t dot = name.rfind('.');
  // A name whose only dot is its first character is kept whole, so ".ini" stays ".ini";
  // "Asteroid_Belt.ini" gives "Asteroid_Belt".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The mission as its file names it, underscores as spaces ("Asteroid
// Belt"); a campaign mission with its number ("Campaign 1: Training").
std::string Title(const std::string& missionFile, bool campaign) {
  std::string title = Stem(missionFile);
  std::replace(title.begin(), title.end(), '_', ' ');
  if (campaign) {
    // Leading digits are the mission number: "01_Training.ini" becomes "01 Training", digits is 2,
    // rest is 3, and the title becomes "Campaign 01: Training"; with no digits it reads "Campaign
    // mission: ..." instead.
    size_t digits = 0;
    while (digits < title.size() && title[digits] >= '0' && title[digits] <= '9') ++digits;
    const std::string number = title.substr(0, digits);
    const size_t rest = title.find_first_not_of(' ', digits);
    title = "Campaign " + (number.empty() ? std::string("mission") : number) +
            (rest == std::string::npos ? "" : ": " + title.substr(rest));
  }
  if (title.size() > kTitleLength) title = title.substr(0, kTitleLength - 3) + "...";
  return title;
}

}  // namespace

std::string TCampaign::RecordedMissionName(const std::string& folder,
                                           const std::string& missionFile) const {
  // The "Campaign/" prefix keeps a campaign mission apart from a single mission whose file has the
  // same name, and InstalledDependencies strips it again.
  return folder == CampaignFolder ? "Campaign/" + missionFile : missionFile;
}

std::optional<TBestFlight> TCampaign::MissionBest(const std::string& folder,
                                                  const std::string& missionFile) {
  // No bests file set or no mission chosen gives no best without touching the disk.
  if (BestTimesFile.empty() || missionFile.empty()) return std::nullopt;
  // The name and fingerprint are made as BeginRecording makes them, so a best is found only while
  // the mission file is unchanged.
  return TBestTimes(BestTimesFile)
      .Best(RecordedMissionName(folder, missionFile), FileFingerprint(folder + missionFile));
}

TFlightRecording TCampaign::BeginRecording(const TMissionSetup& setup, const std::string& folder,
                                           const std::string& missionFile,
                                           const std::string& shipFile, bool cheatMode) {
  TFlightRecording recording;
  // Seconds from the platform's clock, the same count the best times store as a date.
  recording.Date = platform().SecondsNow();
  recording.MissionTitle = Title(missionFile, folder == CampaignFolder);
  recording.ShipName = shipFile.empty() ? "Sokol" : Stem(shipFile);
  recording.CheatMode = cheatMode;
  recording.Setup = setup;
  TFlightDependencies& d = recording.Dependencies;
  d.GameVersion = GameVersion;
  d.MissionFile = RecordedMissionName(folder, missionFile);
  // The folder is joined to the file name by plain concatenation, so it must already end with its
  // separator.
  d.MissionFingerprint = FileFingerprint(folder + missionFile);
  d.ShipFile = shipFile;
  // Without a ship file the ship is recorded as "Sokol" with fingerprint 0.
  d.ShipFingerprint = shipFile.empty() ? 0 : FileFingerprint(DataFolder + shipFile);
  for (const std::string& name : BoxPictures(setup)) {
    const TPictureCollectionItem* item = ImageList.Items.TryFind(name);
    // A picture not loaded is recorded with width and height 0 rather than left out, so the list
    // keeps the same twelve names.
    d.Pictures.push_back({name, item ? item->Width() : 0, item ? item->Height() : 0});
  }
  // The playfield is the drawing surface's size as it is when the recording begins.
  d.PlayfieldWidth = Draw.SurfaceWidth();
  d.PlayfieldHeight = Draw.SurfaceHeight();
  return recording;
}

TFlightDependencies TCampaign::InstalledDependencies(const TFlightRecording& recording) {
  const TFlightDependencies& recorded = recording.Dependencies;
  // Undoes RecordedMissionName: the prefix picks the campaign folder, its absence the data folder.
  const bool campaign = recorded.MissionFile.starts_with("Campaign/");
  const std::string missionFile = campaign
                                      ? recorded.MissionFile.substr(std::string("Campaign/").size())
                                      : recorded.MissionFile;
  // Rebuilding through BeginRecording with the recording's own setup and ship gives the same
  // picture list and fields, so the two dependency sets compare field by field; the new date and
  // title are dropped.
  TFlightRecording now = BeginRecording(recording.Setup, campaign ? CampaignFolder : DataFolder,
                                        missionFile, recorded.ShipFile, recording.CheatMode);
  return now.Dependencies;
}

}  // namespace zerant
