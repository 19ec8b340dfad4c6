/*
 * Builds the lists of named jobs that the generator runs, each pairing a file name with a function
 * that paints a picture or synthesises a sound only when called. FixedPictures lists the pictures
 * the game, ships and backdrops need, adding meteorites, credit cards and backdrops in loops.
 * PreviewPictures adds one preview per distinct preview name among the missions. Sounds lists five
 * sound synthesisers.
 */
#include "tools/datagen/catalogue.h"

#include <algorithm>
#include <set>

#include "tools/datagen/sounds.h"

namespace zerant::datagen {

std::vector<TPictureJob> FixedPictures() {
  std::vector<TPictureJob> jobs = {
      {"Intro.jpg", IntroBackground},
      {"Panel.bmp", IntroPanel},
      {"Explosion.jpg", Explosion},
      {"Zerant_Intro.jpg", IntroTitle},
      {"Zerant_menu.jpg", MenuBackground},
      {"BK.jpg", WindowBackground},
      {"DISPLAY.jpg", DisplayFrame},
      {"okno.jpg", TextPanel},
      {"menuadd.jpg", ButtonGlow},
      {"Ohen.jpg", FlameStrip},
      {"Pal01.bmp", LeftInstrumentPanel},
      {"Pal02.bmp", RightInstrumentPanel},
      {"Point.bmp", SmokePuff},
      {"Sub.jpg", Darkening},
      {"Kc.bmp", Coin},
      {"Energy.bmp", EnergyCell},
      {"Demage.bmp", RepairKit},
      {"Missile.bmp", MissileBolt},
      {"SokolUSS.bmp", [] { return Ship(TShipKind::Sokol, false); }},
      {"SokolUSS_burn.bmp", [] { return Ship(TShipKind::Sokol, true); }},
      {"Vlastovka.bmp", [] { return Ship(TShipKind::Vlastovka, false); }},
      {"Vlastovka_burn.bmp", [] { return Ship(TShipKind::Vlastovka, true); }},
      {"Tur.bmp", [] { return Ship(TShipKind::Tur, false); }},
      {"Tur_burn.bmp", [] { return Ship(TShipKind::Tur, true); }},
      {"none.bmp", NoPreview},
  };
  // Eight meteorite jobs, MET0.bmp to MET7.bmp; i is captured by value so each job draws its own
  // index.
  for (int i = 0; i < 8; ++i)
    jobs.push_back({"MET" + std::to_string(i) + ".bmp", [i] { return Meteorite(i); }});
  // Each lambda keeps its own std::string copy of the name, so it outlives the loop variable.
  for (const char* card :
       {"Logo.jpg", "Zerant_3.jpg", "ShipLogo.jpg", "Lumeno.jpg", "VornNames.jpg", "Cerne.jpg"})
    jobs.push_back({card, [name = std::string(card)] { return CreditCard(name); }});
  for (const char* object : {"moonth.bmp", "home_planet.bmp", "lava_moon.bmp", "ice_giant.bmp",
                             "twin_moons.bmp", "zerant.bmp", "ringed_planet.bmp", "gas_giant.bmp",
                             "red_planet.bmp", "ice_planet.bmp", "sun.bmp", "station.bmp"})
    jobs.push_back({object, [name = std::string(object)] { return Backdrop(name); }});
  return jobs;
}

std::vector<TPictureJob> PreviewPictures(const std::vector<TMissionArt>& missions) {
  std::vector<TPictureJob> jobs;
  std::set<std::string> done;
  for (const TMissionArt& m : missions) {
    // Skips missions with no preview, those naming none.bmp (already painted by NoPreview in
    // FixedPictures), and repeats: insert's second is false for a name already seen, so the first
    // mission naming a preview decides its backdrop and meteorite count.
    if (m.Preview.empty() || m.Preview == "none.bmp" || !done.insert(m.Preview).second) continue;
    uint32_t seed = 2166136261u;  // FNV-1a of the name: the same scatter on every build
    for (unsigned char c : m.Preview) seed = (seed ^ c) * 16777619u;
    // The mission is copied into the lambda, so the job does not depend on the missions vector
    // staying alive.
    jobs.push_back({m.Preview, [m, seed] {
                      // At most nine meteorites are scattered in a preview, whatever the mission
                      // asks for.
                      return MissionPreview(m.Backdrop, std::min(m.Meteorites, 9), seed);
                    }});
  }
  return jobs;
}

std::vector<TSoundJob> Sounds() {
  return {{"Click.wav", ClickSound},
          {"exit.wav", ExitSound},
          {"gun1.wav", GunSound},
          {"Explo1.wav", ExplosionSound},
          {"point.wav", CoinSound}};
}

}  // namespace zerant::datagen
