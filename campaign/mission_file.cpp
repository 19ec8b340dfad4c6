// Mission files ("*.mis", single missions in the data folder, campaign
// missions in the campaign folder): the world's counts, the ship's start and
// the description shown on the choice screen.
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

}  // namespace

TMissionWorldSetup TCampaign::ReadMissionFile(const std::string& folder,
                                              const std::string& fileName) {
  // Every key is optional; a missing file reads as all defaults. The keys are
  // read in the file's documented order.
  BeginMissionPictures(*this, folder + fileName);
  const TIniFile file(folder + fileName, &ProfileCache);
  TMissionWorldSetup mission;
  PreviewPicture = Cut(file.ReadString("UKAZKA", "obrazek", "none.bmp"));
  DescriptionFile = Cut(file.ReadString("KRATKY_POPIS", "popis", "none.txt"));
  mission.BackdropPicture = Cut(file.ReadString("OBJEKTY", "jmeno_objektu_v_pozadi", "moonth.bmp"));
  mission.Meteorites = file.ReadInteger("OBJEKTY", "max_pocet_meteoritu", 5);
  mission.BackdropX = file.ReadInteger("OBJEKTY", "pozice_x_pozadi", 100);
  mission.BackdropY = file.ReadInteger("OBJEKTY", "pozice_y_pozadi", 100);
  mission.Stars = file.ReadInteger("HVEZDY", "max_pocet_hvezd", 1000);
  mission.Pickups = file.ReadInteger("OBJEKTY", "max_pocet_minci", 10);
  mission.TargetScore = file.ReadInteger("CIL", "skore", 100);
  mission.ShipX = file.ReadInteger("LOD", "pozice_x_lodi", 400);
  mission.ShipY = file.ReadInteger("LOD", "pozice_y_lodi", 300);
  mission.ShipDamage = file.ReadInteger("LOD", "poskozeni", 0);
  mission.ShipEnergy = file.ReadInteger("LOD", "energie", 100);
  mission.ShipFile = Cut(file.ReadString("LOD", "jmeno_lodi", ""));
  mission.Score = file.ReadInteger("LOD", "skore", 0);
  return mission;
}

void TCampaign::LoadMission(const std::string& folder, const std::string& fileName) {
  ApplyMission(ReadMissionFile(folder, fileName));
  if (!Ship.ShipFile.empty()) LoadShipInfo(Ship.ShipFile);
  // Found whatever its letter case, as on the system the data was made on.
  About.LoadFromFile(LanguageFolder + DescriptionFile);
}

TMissionSetup TCampaign::ReadMissionSetup(const std::string& chosenShip, const std::string& folder,
                                          const std::string& fileName, std::string* shipFlown) {
  TMissionSetup setup;
  setup.Mission = ReadMissionFile(folder, fileName);
  // The ship the mission names; else one an earlier mission named, until
  // the choice screen's Back forgets it; else the one chosen.
  const std::string& ship = !setup.Mission.ShipFile.empty() ? setup.Mission.ShipFile
                            : !Ship.ShipFile.empty()        ? Ship.ShipFile
                                                            : chosenShip;
  setup.Ship = ReadShipFile(ship);
  if (shipFlown) *shipFlown = ship;
  setup.Random = RandomSequence;
  About.LoadFromFile(LanguageFolder + DescriptionFile);
  return setup;
}

}  // namespace zerant
