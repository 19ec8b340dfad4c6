// The pictures and sounds the game itself asks for by name, wherever it
// draws or plays them (missions and ships name the others): every data set
// must hold them.
#pragma once

#include <array>

namespace zerant {

inline constexpr std::array<const char*, 36> kPicturesAsked = {
    "Intro.jpg",       "Explosion.jpg", "Zerant_Intro.jpg", "Panel.bmp",         "Logo.jpg",
    "Zerant_3.jpg",    "ShipLogo.jpg",  "Lumeno.jpg",       "VornNames.jpg",     "Cerne.jpg",
    "Zerant_menu.jpg", "DISPLAY.jpg",   "okno.jpg",         "menuadd.jpg",       "Pal01.bmp",
    "Pal02.bmp",       "Point.bmp",     "Sub.jpg",          "Ohen.jpg",          "BK.jpg",
    "Kc.bmp",          "Energy.bmp",    "Demage.bmp",       "MET0.bmp",          "MET1.bmp",
    "MET2.bmp",        "MET3.bmp",      "MET4.bmp",         "MET5.bmp",          "MET6.bmp",
    "MET7.bmp",        "Missile.bmp",   "SokolUSS.bmp",     "SokolUSS_burn.bmp", "moonth.bmp",
    "none.bmp"};

inline constexpr std::array<const char*, 5> kSoundsAsked = {"Click.wav", "exit.wav", "gun1.wav",
                                                            "Explo1.wav", "point.wav"};

}  // namespace zerant
