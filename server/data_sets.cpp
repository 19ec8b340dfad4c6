/*
 * Loads data folders and checks flight recordings against them by flying each one again headless.
 * TDataSets::Add builds one TDataSet per folder. That set loads the folder's pictures and
 * fingerprints every mission file in the folder and in its campaign subfolder, and Add then maps
 * each new mission id to it. Verify decodes the submitted bytes, finds the set by the recording's
 * mission fingerprint and passes the recording to TDataSet::Fly. Fly compares the recorded
 * dependencies, mission and ship with the folder's files, then steps a TWorld whose services are
 * the set itself, while the set's mutex makes flights over that set run one at a time.
 */
#include "server/data_sets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/capacities.h"
#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "content/profile_file.h"
#include "media/decode/picture.h"
#include "media/images/image_list.h"
#include "world/flight_playback.h"
#include "world/world.h"

namespace zerant::server {

namespace {

// The game's playfield, the window's client area: every recording the game
// makes names it.
constexpr int kPlayfieldWidth = 805;
constexpr int kPlayfieldHeight = 625;
// The longest flight flown again: a day-long recording would hold a
// flight's worth of the server's time for minutes.
constexpr int kMostTicks = 40 * 60 * 60;
// The prefix, slash included, that marks a campaign mission in a file name as recordings give it;
// Title tests for it and the constructor joins it to names.
constexpr const char* kCampaignFolder = "Campaign/";
// The section that ReadShip and ReadReal read every ship key from.
constexpr const char* kShipSection = "INFORMACE_O_LODI";

// Reads the whole file as raw bytes; a path that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Truncates to kMaxStringLength characters; shorter text comes back unchanged.
std::string Cut(std::string text) {
  if (text.size() > static_cast<size_t>(kMaxStringLength)) text.resize(kMaxStringLength);
  return text;
}

// The file name without folder or last extension: "Campaign/1_Training.mis" gives "1_Training". A
// name whose only dot is its first character, such as ".mis", is kept whole.
std::string Stem(const std::string& fileName) {
  const size_t slash = fileName.find_last_of('/');
  const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The mission as the game's lists name it: its file's name with spaces for
// underscores ("Asteroid Belt"), a campaign mission with its number
// ("Campaign 1: Training").
std::string Title(const std::string& file) {
  std::string title = Stem(file);
  std::replace(title.begin(), title.end(), '_', ' ');
  // Campaign names begin with their number: "Campaign/1_Training.mis" becomes "1 Training", one
  // digit is found, the rest starts at index 2, giving "Campaign 1: Training". With no leading
  // digits, "Campaign/Intro.mis" gives "Campaign mission: Intro".
  if (file.starts_with(kCampaignFolder)) {
    size_t digits = 0;
    while (digits < title.size() && title[digits] >= '0' && title[digits] <= '9') ++digits;
    const std::string number = title.substr(0, digits);
    const size_t rest = title.find_first_not_of(' ', digits);
    title = "Campaign " + (number.empty() ? std::string("mission") : number) +
            (rest == std::string::npos ? "" : ": " + title.substr(rest));
  }
  return title;
}

// A real of a ship file, with a comma or a point; the default otherwise.
double ReadReal(const TIniFile& file, const char* key, double defaultValue) {
  std::string text = file.ReadString(kShipSection, key, "");
  // Commas become points before parsing, so "0,09" reads as 0.09. A missing key, or text that
  // strtod does not consume to the end such as "0.09x", gives the default.
  std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty()) return defaultValue;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() ? value : defaultValue;
}

// The mission and ship as their files give them, read as the game reads
// them: a recording whose setup says otherwise was edited.
TMissionWorldSetup ReadMission(const std::string& path) {
  // Keys missing from the file take the defaults given here, and the backdrop and ship names are
  // cut to kMaxStringLength, so SameMission compares the recording against exactly these values.
  const TIniFile file(path);
  TMissionWorldSetup m;
  m.BackdropPicture = Cut(file.ReadString("OBJEKTY", "jmeno_objektu_v_pozadi", "moonth.bmp"));
  m.Meteorites = file.ReadInteger("OBJEKTY", "max_pocet_meteoritu", 5);
  m.BackdropX = file.ReadInteger("OBJEKTY", "pozice_x_pozadi", 100);
  m.BackdropY = file.ReadInteger("OBJEKTY", "pozice_y_pozadi", 100);
  m.Stars = file.ReadInteger("HVEZDY", "max_pocet_hvezd", 1000);
  m.Pickups = file.ReadInteger("OBJEKTY", "max_pocet_minci", 10);
  m.TargetScore = file.ReadInteger("CIL", "skore", 100);
  m.ShipX = file.ReadInteger("LOD", "pozice_x_lodi", 400);
  m.ShipY = file.ReadInteger("LOD", "pozice_y_lodi", 300);
  m.ShipDamage = file.ReadInteger("LOD", "poskozeni", 0);
  m.ShipEnergy = file.ReadInteger("LOD", "energie", 100);
  m.ShipFile = Cut(file.ReadString("LOD", "jmeno_lodi", ""));
  m.Score = file.ReadInteger("LOD", "skore", 0);
  return m;
}

TShipSetup ReadShip(const std::string& path) {
  const TIniFile file(path);
  // Reals go through ReadReal and integers straight through TIniFile; a key missing from the
  // section gives the default written here.
  TShipSetup ship;
  ship.Picture = Cut(file.ReadString(kShipSection, "jmeno_lodi", "SokolUSS.bmp"));
  ship.ThrustPicture = Cut(file.ReadString(kShipSection, "jmeno_letici_lodi", "SokolUSS_burn.bmp"));
  ship.Acceleration = ReadReal(file, "akcelerace", 0.09);
  ship.EnergyUse = ReadReal(file, "spotreba_energie", 0.5);
  ship.CrashDamage = file.ReadInteger(kShipSection, "poskozeni_pri_narazu", 20);
  ship.Handling = file.ReadInteger(kShipSection, "ovladatelnost", 4);
  return ship;
}

// Compares all thirteen fields that ReadMission fills; a single difference refuses the flight.
bool SameMission(const TMissionWorldSetup& a, const TMissionWorldSetup& b) {
  return a.BackdropPicture == b.BackdropPicture && a.BackdropX == b.BackdropX &&
         a.BackdropY == b.BackdropY && a.Meteorites == b.Meteorites && a.Stars == b.Stars &&
         a.Pickups == b.Pickups && a.TargetScore == b.TargetScore && a.ShipX == b.ShipX &&
         a.ShipY == b.ShipY && a.ShipDamage == b.ShipDamage && a.ShipEnergy == b.ShipEnergy &&
         a.ShipFile == b.ShipFile && a.Score == b.Score;
}

// Acceleration and EnergyUse are doubles compared exactly, so the recorded values must equal what
// ReadReal parses, bit for bit.
bool SameShip(const TShipSetup& a, const TShipSetup& b) {
  return a.Picture == b.Picture && a.ThrustPicture == b.ThrustPicture &&
         a.Acceleration == b.Acceleration && a.EnergyUse == b.EnergyUse &&
         a.CrashDamage == b.CrashDamage && a.Handling == b.Handling;
}

}  // namespace

std::string MissionId(uint64_t fingerprint) {
  // Sixteen zero-padded hex digits plus the terminator fill the buffer; a fingerprint of 255 gives
  // "00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fingerprint));
  return text;
}

// One data folder: its files' fingerprints and its pictures, and the
// services a world flown alone over it reads. Its flights take turns.
class TDataSet final : public TWorldServices {
 public:
  explicit TDataSet(std::string folder) : folder_(std::move(folder)) {
    // Pictures come from the folder's .bmp and .jpg files; missions come from .mis files in the
    // folder and then in its campaign subfolder, each keyed by the fingerprint of its bytes.
    for (const char* mask : {"*.bmp", "*.jpg"}) {
      for (const std::string& name : SearchFolder(folder_, mask)) {
        TPictureCollectionItem& item = pictures_.Add();
        item.Picture().LoadFromFile(folder_ + name);
        item.SetName(ShownName(name));
      }
    }
    for (const std::string& sub : {std::string(), std::string(kCampaignFolder)}) {
      std::vector<std::string> names = SearchFolder(folder_ + sub, "*.mis");
      // Sorted, so when two files hold identical bytes the name kept for that fingerprint is the
      // later one in this order, and a campaign file wins over a root one.
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) {
        // The stored name keeps the subfolder, which Fly compares with the name in the recording.
        const std::string file = sub + ShownName(name);
        missions_[Fingerprint(ReadBytes(folder_ + sub + name))] = file;
      }
    }
  }

  const std::string& Folder() const { return folder_; }
  const std::map<uint64_t, std::string>& MissionFiles() const { return missions_; }

  // The verdict stays Refused until every check passes, and the first failing check gives the
  // reason. The lock is held from the dependency check through the whole playback, so the world's
  // calls into this set never overlap another flight.
  TVerdict Fly(const TFlightRecording& recording, const std::string& missionFile) {
    TVerdict verdict;
    verdict.MissionId = MissionId(recording.Dependencies.MissionFingerprint);
    verdict.Kind = TVerdictKind::Refused;
    const TFlightDependencies& recorded = recording.Dependencies;
    // missionFile is the name this server stored for the recording's fingerprint; a recording that
    // names another file is refused before anything is read.
    if (recorded.MissionFile != missionFile) {
      verdict.Reason = "the recording names its mission " + recorded.MissionFile +
                       ", which this server knows as " + missionFile;
      return verdict;
    }
    std::lock_guard lock(flying_);
    // The recording's dependencies are compared with what this folder holds, as Installed rebuilds
    // them; only the first difference goes into the reason.
    const std::vector<std::string> differences =
        DependencyDifferences(recorded, Installed(recorded));
    if (!differences.empty()) {
      verdict.Reason =
          "the flight was flown over other data than this server's: " + differences.front();
      return verdict;
    }
    // The mission file is read again for each flight, and its setup must equal the recorded one
    // field by field.
    if (!SameMission(recording.Setup.Mission, ReadMission(folder_ + missionFile))) {
      verdict.Reason = "the mission in the recording is not the one its file gives";
      return verdict;
    }
    const std::string& prescribed = recording.Setup.Mission.ShipFile;
    // A mission that names a ship file allows only that ship; an empty name leaves the choice to
    // the recording.
    if (!prescribed.empty() && prescribed != recorded.ShipFile) {
      verdict.Reason = "the mission prescribes the ship " + prescribed;
      return verdict;
    }
    // No ship file: the game's default ship.
    if (!SameShip(
            recording.Setup.Ship,
            ReadShip(recorded.ShipFile.empty() ? std::string() : folder_ + recorded.ShipFile))) {
      verdict.Reason = "the ship in the recording is not the one its file gives";
      return verdict;
    }
    // kMostTicks is 144000; a flight of exactly that many ticks is still flown.
    if (recording.Ticks() > kMostTicks) {
      verdict.Reason = "the flight is longer than an hour";
      return verdict;
    }
    if (recording.CheatMode) {
      verdict.Reason = "the flight was made with the cheat keys";
      return verdict;
    }

    TWorld world;
    // The world gets this set as its services, so pictures come from this folder, and sounds,
    // missiles and explosions do nothing.
    world.Services = this;
    TFlightPlayback playback(world, recording);
    int overAt = -1;
    bool won = false;
    // Stepping stops at the first tick on which the mission is over, and the win is read at that
    // tick, not at the recording's end. If the recording runs out first, overAt stays -1.
    while (!playback.Finished() && overAt < 0) {
      playback.Step();
      if (playback.MissionOver()) {
        overAt = playback.Tick();
        won = world.TargetReached();
      }
    }
    // Ticks is -1 when the mission never ended; Money is the world's score at the tick where
    // stepping stopped.
    verdict.Ticks = overAt;
    verdict.Money = world.Score;
    if (overAt < 0) {
      verdict.Reason = "the flight ends before its mission does";
    } else if (!won) {
      verdict.Reason = world.ShipLost() ? "the ship was lost: the mission was not won"
                                        : "the mission was not won";
    } else {
      verdict.Kind = TVerdictKind::Won;
    }
    return verdict;
  }

  TPictureCollectionItem& GamePicture(TPictureRef& ref, const std::string& name) override {
    return ref.Find(pictures_, name);
  }
  // TryFind can give null, and DataPicture passes that on, unlike GamePicture's reference.
  TPictureCollectionItem* DataPicture(TPictureRef& ref, const std::string& name) override {
    return ref.TryFind(pictures_, name);
  }
  void PlaySound(const std::string&) override {}
  // The same constants Installed reports as this server's playfield.
  int PlayfieldWidth() const override { return kPlayfieldWidth; }
  int PlayfieldHeight() const override { return kPlayfieldHeight; }
  void DrawMissile(TPictureCollectionItem&, int, int, int, int) override {}
  void DrawExplosion(TPictureCollectionItem&, const TRect&, int) override {}

 private:
  // What the recording depends on, as this data set has it.
  TFlightDependencies Installed(const TFlightDependencies& recorded) {
    TFlightDependencies d;
    // Version and file names are copied from the recording, so they match it by construction; the
    // fingerprints, picture sizes and playfield are what this folder supplies.
    d.GameVersion = recorded.GameVersion;
    d.MissionFile = recorded.MissionFile;
    d.MissionFingerprint = Fingerprint(ReadBytes(folder_ + recorded.MissionFile));
    d.ShipFile = recorded.ShipFile;
    if (!recorded.ShipFile.empty()) {
      const std::string path = folder_ + recorded.ShipFile;
      // A ship file in a subfolder, or one absent from the folder, gets fingerprint 0 instead of
      // the fingerprint of its bytes.
      d.ShipFingerprint = recorded.ShipFile.find('/') == std::string::npos && FileExists(path)
                              ? Fingerprint(ReadBytes(path))
                              : 0;
    }
    // Each picture the recording names is looked up here; one this folder lacks is listed with
    // width and height 0.
    for (const TPictureSize& picture : recorded.Pictures) {
      TPictureRef ref;
      const TPictureCollectionItem* item = ref.TryFind(pictures_, picture.Name);
      d.Pictures.push_back({picture.Name, item ? item->Width() : 0, item ? item->Height() : 0});
    }
    d.PlayfieldWidth = kPlayfieldWidth;
    d.PlayfieldHeight = kPlayfieldHeight;
    return d;
  }

  std::string folder_;
  TPictureCollection pictures_{nullptr};
  std::map<uint64_t, std::string> missions_;  // fingerprint: file as recordings name it
  // Held by Fly for a whole flight.
  std::mutex flying_;
};

TDataSets::TDataSets() = default;
TDataSets::~TDataSets() = default;

void TDataSets::Add(const std::string& folderGiven) {
  std::string folder = folderGiven;
  // A trailing slash is added so file names join on directly. A missing folder, or one with no
  // mission, throws before anything is indexed, and earlier sets stay as they were.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!FolderExists(folder)) throw std::runtime_error("no data folder at " + folderGiven);
  auto set = std::make_unique<TDataSet>(folder);
  if (set->MissionFiles().empty()) {
    throw std::runtime_error("the data folder " + folderGiven + " holds no mission (*.mis)");
  }
  for (const auto& [fingerprint, file] : set->MissionFiles()) {
    const std::string id = MissionId(fingerprint);
    // A mission whose id an earlier set already holds stays with that set and is listed once.
    // Within one set, missions are added in ascending fingerprint order, the map's order.
    if (setOfMission_.contains(id)) continue;
    setOfMission_[id] = set.get();
    missions_.push_back({id, file, Title(file)});
  }
  sets_.push_back(std::move(set));
}

// A linear search; the pointer points into missions_, so a later Add that grows the vector can
// move it.
const TKnownMission* TDataSets::Mission(const std::string& id) const {
  for (const TKnownMission& mission : missions_) {
    if (mission.Id == id) return &mission;
  }
  return nullptr;
}

TVerdict TDataSets::Verify(std::string_view bytes) const {
  TVerdict verdict;
  TFlightRecording recording;
  try {
    recording = DecodeRecording(bytes);
  } catch (const TRecordingError& error) {
    verdict.Kind = TVerdictKind::NotRecording;
    const std::string what = error.what();
    verdict.Reason = what.starts_with("not a") ? what : "the recording is " + what;
    return verdict;
  }
  // The set is chosen by the recording's mission fingerprint, not by the file name it gives; Fly
  // checks the name after that.
  const std::string id = MissionId(recording.Dependencies.MissionFingerprint);
  const auto set = setOfMission_.find(id);
  if (set == setOfMission_.end()) {
    verdict.Kind = TVerdictKind::Unknown;
    verdict.MissionId = id;
    verdict.Reason = "the mission " + recording.Dependencies.MissionFile +
                     " of this recording is not one this server knows";
    return verdict;
  }
  // Mission(id) is not null here, because Add fills setOfMission_ and missions_ with the same ids
  // together.
  return set->second->Fly(recording, Mission(id)->File);
}

}  // namespace zerant::server
