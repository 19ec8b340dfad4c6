// Every picture of the data set, each painted by one function from the
// raster toolkit. A picture is a size and its 0x00RRGGBB pixels; sprites
// carry exact magenta where they are see-through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/raster.h"

namespace zerant::datagen {

struct TImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

TImage Opaque(const TRaster& r);
TImage Keyed(const TRaster& r, const TMask& mask);

// Shared painting helpers.
void PaintStars(TRaster& r, uint64_t seed, int count, float brightness = 1.0f);
void PaintNebula(TRaster& r, uint32_t seed, TRgb a, TRgb b, float strength, float scale = 1.0f);
// A lit sphere; texture(u, v) gives the surface colour at longitude u and
// latitude v (both 0..1); light comes from (lx, ly) in the picture plane.
struct TSphereStyle {
  float LightX = -0.6f, LightY = -0.5f;
  float Ambient = 0.06f;
  TRgb Atmosphere{0, 0, 0};  // rim light colour (black: none)
  float Spin = 0;            // turns the texture
};
using TSurfaceTexture = std::function<TRgb(float u, float v)>;
void PaintSphere(TRaster& r, TMask* mask, float cx, float cy, float radius, const TSphereStyle& s,
                 const TSurfaceTexture& texture);
// Copies a keyed sprite into a raster, scaled, skipping magenta.
void Stamp(TRaster& dst, const TImage& src, float x, float y, float scale);

// Intro and menus.
TImage IntroBackground();   // Intro.jpg
TImage IntroPanel();        // Panel.bmp
TImage IntroTitle();        // Zerant_Intro.jpg
TImage Explosion();         // Explosion.jpg
TImage MenuBackground();    // Zerant_menu.jpg
TImage WindowBackground();  // BK.jpg
TImage DisplayFrame();      // DISPLAY.jpg
TImage TextPanel();         // okno.jpg
TImage ButtonGlow();        // menuadd.jpg
TImage FlameStrip();        // Ohen.jpg
// Flight.
TImage LeftInstrumentPanel();   // Pal01.bmp
TImage RightInstrumentPanel();  // Pal02.bmp
TImage SmokePuff();             // Point.bmp
TImage Darkening();             // Sub.jpg
TImage Coin();                  // Kc.bmp
TImage EnergyCell();            // Energy.bmp
TImage RepairKit();             // Demage.bmp
TImage Meteorite(int index);    // MET0.bmp .. MET7.bmp
TImage MissileBolt();           // Missile.bmp
enum class TShipKind { Sokol, Vlastovka, Tur };
// scale: of the design size (the large desktop icons draw the ship larger).
TImage Ship(TShipKind kind, bool burning, float scale = 1.0f);
TImage NoPreview();  // none.bmp
// The desktop icon, size x size, magenta corners.
TImage AppIcon(int size = 64);
// The installed web app's icon for launchers that cut their own shape:
// opaque to the edges, the picture inside the middle 80 %.
TImage MaskableAppIcon(int size);
// Credits cards, about 150 x 120.
TImage CreditCard(const std::string& name);
// Backdrop objects and mission previews, by file name (moonth.bmp and the
// pictures the missions name). Unknown names give an empty picture.
TImage Backdrop(const std::string& name);
TImage MissionPreview(const std::string& backdrop, int meteorites, uint32_t seed);

}  // namespace zerant::datagen
