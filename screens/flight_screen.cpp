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
void DrawObject(TScreens& game, TWorld& world, int slot) {
  const TSpaceObject& object = world.Objects[slot];
  TPictureCollectionItem& picture =
      world.PictureRefs.Objects[slot].Find(game.ImageList.Items, object.Picture);
  DrawRotatedObject(game, object, picture, picture);
}

// The ship's pictures come from its ship file: one that is missing is
// reported once and the ship goes undrawn (or unburning) without it.
void DrawShip(TScreens& game, TWorld& world) {
  const TSpaceObject& ship = world.Ship;
  TPictureCollectionItem* size = FindDataPicture(game, world.PictureRefs.ShipPicture, ship.Picture);
  if (!size) return;
  TPictureCollectionItem* picture = size;
  if (ship.Thrusting && ship.ThrustPicture != ship.Picture) {
    picture = FindDataPicture(game, game.FlightPictureRefs.ShipThrust, ship.ThrustPicture);
  }
  if (picture) DrawRotatedObject(game, ship, *picture, *size);
}

void DrawStars(TScreens& game, const TWorld& world) {
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  for (int i = 1; i <= world.StarsInUse(); ++i) {
    canvas.SetPixel(world.Stars[i].X, world.Stars[i].Y, kWhite);
  }
  canvas.Release();
}

void DrawBackdrop(TScreens& game, const TWorld& world) {
  const TBackdropObject& backdrop = world.Backdrop[1];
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
void DrawDebugOverlay(TScreens& game, const TWorld& world) {
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  for (int i = 1; i <= world.ObjectsInUse(); ++i) DrawBoundsBox(canvas, world.Objects[i].Bounds);
  for (int k = 1; k <= world.PickupsInUse(); ++k) DrawBoundsBox(canvas, world.Pickups[k].Bounds);
  canvas.Font.Color = kWhite;
  canvas.TextOut(0, 0, "FPS " + std::to_string(game.Timer.FramesPerSecond()));
  canvas.TextOut(0, 15, "Angle " + std::to_string(world.Ship.Angle) + kDegreeSign);
  canvas.TextOut(0, 30, "XVel " + Fixed4(world.Ship.VX));
  canvas.TextOut(0, 45, "YVel " + Fixed4(world.Ship.VY));
  canvas.TextOut(
      0, 60, "Colision " + std::to_string(world.CollisionA) + "*" + std::to_string(world.CollisionB));
  canvas.TextOut(0, 75, "Damage " + std::to_string(world.Ship.Damage) + "%");
  canvas.Release();
}

// A pickup's angle is fixed when the map is made: its turned picture is kept.
void DrawPickups(TScreens& game, TWorld& world) {
  for (int k = 1; k <= world.PickupsInUse(); ++k) {
    const TSpaceObject& pickup = world.Pickups[k];
    TPictureCollectionItem& picture =
        world.PictureRefs.Pickups[k].Find(game.ImageList.Items, pickup.Picture);
    picture.DrawRotated(game.Draw.Surface(), Trunc(pickup.X), Trunc(pickup.Y), picture.Width(),
                        picture.Height(), 0, 0.5, 0.5, pickup.Rotation);
  }
}

void DrawShipAndMeteorites(TScreens& game, TWorld& world) {
  for (int i = 1; i <= world.ObjectsInUse(); ++i) {
    if (i == 1) {
      DrawShip(game, world);
    } else {
      DrawObject(game, world, i);
    }
  }
}

void DrawSmokePuffs(TScreens& game, const TFlightView& view) {
  if (view.MissionOver) return;
  TPictureCollectionItem& point =
      game.FlightPictureRefs.Smoke.Find(game.ImageList.Items, "Point.bmp");
  for (int i = 1; i <= kSmokePuffCapacity; ++i) {
    const TSmokePuff& puff = view.World.SmokePuffs[i];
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
void DrawPanelBars(TScreens& game, const TFlightView& view) {
  const TWorld& world = view.World;
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  const std::string cheatState = view.CheatMode ? "On" : "Off";
  canvas.Brush.SetColor(kBlue);
  canvas.Pen.Color = kBlue;
  canvas.Rectangle(7, 551, 7 + Trunc(world.Ship.Energy), 562);
  canvas.Brush.SetColor(kRed);
  canvas.Pen.Color = kRed;
  canvas.Rectangle(7, 577, 7 + world.Ship.Damage, 588);
  canvas.Font.Color = kWhite;
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(710, 550, std::to_string(world.Score) + kEuroSign);
  canvas.TextOut(710, 576, "Cheat mode " + cheatState);
  canvas.Release();
}

void DrawCentred(TDirectDrawSurfaceCanvas& canvas, int x0, int y, const std::string& text) {
  canvas.TextOut(x0 - canvas.TextWidth(text) / 2, y, text);
}

// Won or lost: the frame is darkened and the end text shown; from the next
// tick the world stands still. Both texts show when both hold, 24 over 23.
void DrawMissionEnd(TScreens& game, TFlightView& view) {
  const bool won = view.World.TargetReached();
  const bool lost = view.World.ShipLost();
  // The target reached counts as won even when the ship was lost on the same
  // tick (kept: reaching the score has always been the win).
  if (won) view.MissionWon = true;
  if (won || lost) {
    game.FlightPictureRefs.Darkening.Find(game.ImageList.Items, "Sub.jpg")
        .DrawSubtractive(game.Draw.Surface(), TRect{0, 0, 800, 600}, 0, kDarkening);
  }
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  canvas.Font.Name = kEndTextFont;
  canvas.Font.Size = kEndTextSize;
  if (won) {
    view.MissionOver = true;
    DrawCentred(canvas, 400, 280, game.Texts[23]);
  }
  if (lost) {
    view.MissionOver = true;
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
  if (MissionOver && MissionWon && !WinTimed) TimeTheWin();
}

void TScreens::MissionDraw() {
  TFlightView view{*this, DebugInfo, CheatMode, MissionOver, MissionWon};
  DrawFlight(view);
  MissionOver = view.MissionOver;
  MissionWon = view.MissionWon;
}

void TScreens::DrawFlight(TFlightView& view) {
  TWorld& world = view.World;
  DrawStars(*this, world);
  DrawBackdrop(*this, world);
  if (view.DebugInfo) DrawDebugOverlay(*this, world);
  DrawPickups(*this, world);
  world.UpdateSmokeTrail();
  DrawShipAndMeteorites(*this, world);
  world.MissilesUpdate();
  DrawSmokePuffs(*this, view);
  world.ExplosionsUpdate(view.MissionOver);
  DrawPanelPictures(*this);
  DrawPanelBars(*this, view);
  DrawMissionEnd(*this, view);
}

}  // namespace zerant
