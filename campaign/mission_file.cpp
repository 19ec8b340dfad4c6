// Mission files ("*.mis", single missions in the data folder, campaign
// missions in the campaign folder): the world's counts, the ship's start and
// the description shown on the choice screen.
#include <cstdint>
#include <string>

#include "campaign/campaign.h"
#include "campaign/data_pictures.h"
#include "content/profile_file.h"

namespace zerant {

namespace {

std::string Cut(std::string text) {
  if (text.size() > static_cast<size_t>(kMaxStringLength)) text.resize(kMaxStringLength);
  return text;
}

int Limited(int64_t value, int low, int high) {
  return static_cast<int>(value < low ? low : (value > high ? high : value));
}

}  // namespace

void TCampaign::LoadMission(const std::string& folder, const std::string& fileName) {
  // Every key is optional; a missing file reads as all defaults. The keys are
  // read in the file's documented order.
  BeginMissionPictures(*this, folder + fileName);
  const TIniFile file(folder + fileName, &ProfileCache);
  PreviewPicture = Cut(file.ReadString("UKAZKA", "obrazek", "none.bmp"));
  DescriptionFile = Cut(file.ReadString("KRATKY_POPIS", "popis", "none.txt"));
  Backdrop[1].Picture = Cut(file.ReadString("OBJEKTY", "jmeno_objektu_v_pozadi", "moonth.bmp"));
  const int64_t meteorites = file.ReadInteger("OBJEKTY", "max_pocet_meteoritu", 5);
  Backdrop[1].X = file.ReadInteger("OBJEKTY", "pozice_x_pozadi", 100);
  Backdrop[1].Y = file.ReadInteger("OBJEKTY", "pozice_y_pozadi", 100);
  const int stars = file.ReadInteger("HVEZDY", "max_pocet_hvezd", 1000);
  const int pickups = file.ReadInteger("OBJEKTY", "max_pocet_minci", 10);
  TargetScore = file.ReadInteger("CIL", "skore", 100);
  Ship.X = file.ReadInteger("LOD", "pozice_x_lodi", 400);
  Ship.Y = file.ReadInteger("LOD", "pozice_y_lodi", 300);
  Ship.Damage = file.ReadInteger("LOD", "poskozeni", 0);
  Ship.Energy = file.ReadInteger("LOD", "energie", 100);
  // A named ship stays in force for the missions shown after this one, until
  // the choice screen's Back forgets it.
  const std::string shipFile = Cut(file.ReadString("LOD", "jmeno_lodi", ""));
  if (!shipFile.empty()) Ship.ShipFile = shipFile;
  Score = file.ReadInteger("LOD", "skore", 0);

  if (!Ship.ShipFile.empty()) LoadShipInfo(Ship.ShipFile);

  // At most 9 meteorites, 1000 stars and 50 pickups. The counts are also
  // raised to what the world can place: the ship alone, no stars, no
  // pickups (a single pickup is the energy pickup).
  ObjectCount = Limited(meteorites + 1, 1, kObjectCapacity);
  StarCount = Limited(stars, 0, kStarCapacity);
  PickupCount = Limited(pickups, 0, kPickupCapacity);

  // Found whatever its letter case, as on the system the data was made on.
  About.LoadFromFile(LanguageFolder + DescriptionFile);
}

}  // namespace zerant
