// Ship files ("*.shi" in the data folder): pictures and flight figures.
#include "campaign/ship_file.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <version>

#include "campaign/campaign.h"
#include "content/profile_file.h"

namespace zerant {

// A plain decimal number: optional sign, digits with one optional decimal
// separator, optional exponent. Files written under Czech settings use a
// comma, others a full stop; both are read alike, whatever the locale.
bool ParseShipReal(std::string text, double& value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool separator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      text[i] = '.';
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t exponentStart = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j == exponentStart) return false;
    i = j;
  }
  if (i != text.size()) return false;
  const char* begin = text.data();
  if (*begin == '+') ++begin;  // from_chars takes no plus sign
  double parsed = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
#else
  // A standard library without floating-point from_chars (the browser
  // build's): strtod in the "C" locale rounds as correctly, and a number
  // out of range fails the same way.
  const std::string number(begin, static_cast<size_t>(text.data() + text.size() - begin));
  char* end = nullptr;
  errno = 0;
  parsed = std::strtod(number.c_str(), &end);
  if (errno == ERANGE || end != number.c_str() + number.size()) return false;
#endif
  value = parsed;
  return true;
}

namespace {

const char* const kShipSection = "INFORMACE_O_LODI";

std::string Cut(std::string text) {
  if (text.size() > static_cast<size_t>(kMaxStringLength)) text.resize(kMaxStringLength);
  return text;
}

double ReadReal(const TIniFile& file, const char* key, double defaultValue) {
  double value = defaultValue;
  return ParseShipReal(file.ReadString(kShipSection, key, ""), value) ? value : defaultValue;
}

}  // namespace

TShipSetup TCampaign::ReadShipFile(const std::string& fileName) {
  // Always from the data folder, whatever folder the mission came from; a
  // missing file (or no name at all) gives the default ship.
  const TIniFile file(fileName.empty() ? std::string() : DataFolder + fileName, &ProfileCache);
  TShipSetup ship;
  ship.Picture = Cut(file.ReadString(kShipSection, "jmeno_lodi", "SokolUSS.bmp"));
  ship.ThrustPicture = Cut(file.ReadString(kShipSection, "jmeno_letici_lodi", "SokolUSS_burn.bmp"));
  ship.Acceleration = ReadReal(file, "akcelerace", 0.09);
  ship.EnergyUse = ReadReal(file, "spotreba_energie", 0.5);
  ship.CrashDamage = file.ReadInteger(kShipSection, "poskozeni_pri_narazu", 20);
  ship.Handling = file.ReadInteger(kShipSection, "ovladatelnost", 4);
  return ship;
}

void TCampaign::LoadShipInfo(const std::string& fileName) {
  ApplyShip(ReadShipFile(fileName));
}

}  // namespace zerant
