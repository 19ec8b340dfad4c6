// The mission half of the frame: one step of the flight (unless the mission
// is over), then the world, the panel and the end of the mission.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <version>

#include "campaign/data_pictures.h"
#include "media/canvas/canvas.h"
#include "screens/mission_end.h"
#include "screens/screens.h"

namespace zerant {

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr int kSmokeAlpha = 135;
constexpr int kDarkening = 200;
const char kDegreeSign = '\xB0';  // Windows-1250
const char kEuroSign = '\x80';

// Fixed notation with four decimals and a full stop, whatever the locale.
// Room for every finite double: a ship file may make the speed 1.7e308,
// which has 309 digits before the point.
std::string Fixed4(double value) {
  std::array<char, 320> buffer{};
#if defined(__cpp_lib_to_chars)
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, 4);
  std::string text(buffer.data(), result.ptr);
#else
  // A standard library without floating-point to_chars (the browser
  // build's), where the locale is always "C": printf rounds as exactly.
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.4f", value);
  std::string text(buffer.data(),
                   static_cast<size_t>(std::clamp(length, 0, static_cast<int>(buffer.size()) - 1)));
#endif
  if (text == "-0.0000") text = "0.0000";
  return text;
}

// Centred on the object, at the size of `size`, turned by its drawing angle.
void DrawRotatedObject(TScreens& game, const TSpaceObject& object, TPictureCollectionItem& picture,
                       const TPictureCollectionItem& size) {
  picture.DrawRotated(game.Draw.Surface(), Trunc(object.X), Trunc(object.Y), size.Width(),
                      size.Height(), 0, 0.5, 0.5, object.Rotation);
}

// Meteorites, in the game's own pictures.
void DrawObject(TScreens& game, int slot) {
  const TSpaceObject& object = game.Objects[slot];
  TPictureCollectionItem& picture =
      game.PictureRefs.Objects[slot].Find(game.ImageList.Items, object.Picture);
  DrawRotatedObject(game, object, picture, picture);
}

// The ship's pictures come from its ship file: one that is missing is
// reported once and the ship goes undrawn (or unburning) without it.
void DrawShip(TScreens& game) {
  const TSpaceObject& ship = game.Ship;
  TPictureCollectionItem* size = FindDataPicture(game, game.PictureRefs.ShipPicture, ship.Picture);
  if (!size) return;
  TPictureCollectionItem* picture = size;
  if (ship.Thrusting && ship.ThrustPicture != ship.Picture) {
    picture = FindDataPicture(game, game.FlightPictureRefs.ShipThrust, ship.ThrustPicture);
  }
  if (picture) DrawRotatedObject(game, ship, *picture, *size);
}

void DrawStars(TScreens& game) {
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  for (int i = 1; i <= game.StarsInUse(); ++i) {
    canvas.SetPixel(game.Stars[i].X, game.Stars[i].Y, kWhite);
  }
  canvas.Release();
}

void DrawBackdrop(TScreens& game) {
  const TBackdropObject& backdrop = game.Backdrop[1];
  if (TPictureCollectionItem* picture =
          FindDataPicture(game, game.FlightPictureRefs.Backdrop, backdrop.Picture)) {
    picture->Draw(game.Draw.Surface(), backdrop.X, backdrop.Y, 0);
  }
}

void DrawBoundsBox(TDirectDrawSurfaceCanvas& canvas, const TRect& bounds) {
  canvas.Brush.SetColor(kRed);
  canvas.Pen.Color = kWhite;
  canvas.Rectangle(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
  canvas.Release();
}

// White on the red boxes left by the rectangles, under the ship and the
// meteorites.
void DrawDebugOverlay(TScreens& game) {
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  for (int i = 1; i <= game.ObjectsInUse(); ++i) DrawBoundsBox(canvas, game.Objects[i].Bounds);
  for (int k = 1; k <= game.PickupsInUse(); ++k) DrawBoundsBox(canvas, game.Pickups[k].Bounds);
  canvas.Font.Color = kWhite;
  canvas.TextOut(0, 0, "FPS " + std::to_string(game.Timer.FramesPerSecond()));
  canvas.TextOut(0, 15, "Angle " + std::to_string(game.Ship.Angle) + kDegreeSign);
  canvas.TextOut(0, 30, "XVel " + Fixed4(game.Ship.VX));
  canvas.TextOut(0, 45, "YVel " + Fixed4(game.Ship.VY));
  canvas.TextOut(
      0, 60, "Colision " + std::to_string(game.CollisionA) + "*" + std::to_string(game.CollisionB));
  canvas.TextOut(0, 75, "Damage " + std::to_string(game.Ship.Damage) + "%");
  canvas.Release();
}

// A pickup's angle is fixed when the map is made: its turned picture is kept.
void DrawPickups(TScreens& game) {
  for (int k = 1; k <= game.PickupsInUse(); ++k) {
    const TSpaceObject& pickup = game.Pickups[k];
    TPictureCollectionItem& picture =
        game.PictureRefs.Pickups[k].Find(game.ImageList.Items, pickup.Picture);
    picture.DrawRotated(game.Draw.Surface(), Trunc(pickup.X), Trunc(pickup.Y), picture.Width(),
                        picture.Height(), 0, 0.5, 0.5, pickup.Rotation);
  }
}

void DrawShipAndMeteorites(TScreens& game) {
  for (int i = 1; i <= game.ObjectsInUse(); ++i) {
    if (i == 1) {
      DrawShip(game);
    } else {
      DrawObject(game, i);
    }
  }
}

void DrawSmokePuffs(TScreens& game) {
  if (game.MissionOver) return;
  TPictureCollectionItem& point =
      game.FlightPictureRefs.Smoke.Find(game.ImageList.Items, "Point.bmp");
  for (int i = 1; i <= kSmokePuffCapacity; ++i) {
    const TSmokePuff& puff = game.SmokePuffs[i];
    if (!puff.Active) continue;
    point.DrawAdditive(game.Draw.Surface(),
                       TRect{puff.X, puff.Y, puff.X + point.Width(), puff.Y + point.Height()}, 0,
                       kSmokeAlpha);
  }
}

void DrawPanelPictures(TScreens& game) {
  TPictureCollectionItem& left =
      game.FlightPictureRefs.PanelLeft.Find(game.ImageList.Items, "Pal01.bmp");
  left.Draw(game.Draw.Surface(), 0, 600 - left.Height(), 0);
  TPictureCollectionItem& right =
      game.FlightPictureRefs.PanelRight.Find(game.ImageList.Items, "Pal02.bmp");
  right.Draw(game.Draw.Surface(), 800 - right.Width(), 600 - right.Height(), 0);
}

// Energy and damage as bars of one pixel per unit, the score and the cheat
// state as text.
void DrawPanelBars(TScreens& game) {
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  const std::string cheatState = game.CheatMode ? "On" : "Off";
  canvas.Brush.SetColor(kBlue);
  canvas.Pen.Color = kBlue;
  canvas.Rectangle(7, 551, 7 + Trunc(game.Ship.Energy), 562);
  canvas.Brush.SetColor(kRed);
  canvas.Pen.Color = kRed;
  canvas.Rectangle(7, 577, 7 + game.Ship.Damage, 588);
  canvas.Font.Color = kWhite;
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(710, 550, std::to_string(game.Score) + kEuroSign);
  canvas.TextOut(710, 576, "Cheat mode " + cheatState);
  canvas.Release();
}

void DrawCentred(TDirectDrawSurfaceCanvas& canvas, int x0, int y, const std::string& text) {
  canvas.TextOut(x0 - canvas.TextWidth(text) / 2, y, text);
}

// Won or lost: the frame is darkened and the end text shown; from the next
// tick the world stands still. Both texts show when both hold, 24 over 23.
void DrawMissionEnd(TScreens& game) {
  const bool won = game.TargetReached();
  const bool lost = game.ShipLost();
  // The target reached counts as won even when the ship was lost on the same
  // tick (kept: reaching the score has always been the win).
  if (won) game.MissionWon = true;
  if (won || lost) {
    game.FlightPictureRefs.Darkening.Find(game.ImageList.Items, "Sub.jpg")
        .DrawSubtractive(game.Draw.Surface(), TRect{0, 0, 800, 600}, 0, kDarkening);
  }
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  canvas.Font.Name = kEndTextFont;
  canvas.Font.Size = kEndTextSize;
  if (won) {
    game.MissionOver = true;
    DrawCentred(canvas, 400, 280, game.Texts[23]);
  }
  if (lost) {
    game.MissionOver = true;
    DrawCentred(canvas, 400, 280, game.Texts[24]);
  }
  canvas.Font.Size = 8;
  canvas.Font.Name = "MS Sans Serif";
  canvas.Release();
}

}  // namespace

void TScreens::MissionSimulationStep() {
  Input.Keyboard.Update();
  const TInputStates& keys = Input.Keyboard.ActiveStates;
  lastFlightKeys_ = TFlightKeys{.Left = keys[InputLeft],
                                .Right = keys[InputRight],
                                .Up = keys[InputUp],
                                .Space = Input.Keyboard.KeyDown(VK_SPACE)};
  FlightStep(lastFlightKeys_);
}

void TScreens::MissionTick() {
  lastFlightKeys_ = TFlightKeys{};
  if (!MissionOver) MissionSimulationStep();
  MissionDraw();
  Recorder.Tick(lastFlightKeys_);
}

void TScreens::MissionDraw() {
  DrawStars(*this);
  DrawBackdrop(*this);
  if (DebugInfo) DrawDebugOverlay(*this);
  DrawPickups(*this);
  UpdateSmokeTrail();
  DrawShipAndMeteorites(*this);
  MissilesUpdate();
  DrawSmokePuffs(*this);
  ExplosionsUpdate(MissionOver);
  DrawPanelPictures(*this);
  DrawPanelBars(*this);
  DrawMissionEnd(*this);
}

}  // namespace zerant
