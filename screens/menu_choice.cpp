// The choice screen's display: the ship panel on top (rotating preview, bars
// and counter), the mission panel below (preview, figures, counter).
#include <cstdint>
#include <string>

#include "base/files/file_names.h"
#include "campaign/data_pictures.h"
#include "media/canvas/canvas.h"
#include "screens/menu_parts.h"
#include "screens/screens.h"

namespace zerant {

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBarColor = 0xFF0000;  // blue
constexpr int kTextX = 300;
constexpr int kCounterX = 133;

// Texts are single-byte strings of at most 255 characters.
std::string Cut(std::string text) {
  // Longer texts are cut to kMaxStringLength characters; shorter ones come back unchanged.
  if (text.size() > static_cast<size_t>(kMaxStringLength)) text.resize(kMaxStringLength);
  return text;
}

// Whole-number arithmetic wraps like the machine's, whatever a ship file holds.
int WrapMul(int a, int b) {
  // Unsigned multiplication wraps modulo 2^32 instead of overflowing; e.g. 300000000 * 10 gives
  // 3000000000, read back as -1294967296.
  return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

void DrawCentred(TDirectDrawSurfaceCanvas& canvas, int x, int y, const std::string& text) {
  // Starts half the text's width left of x, so a 25-pixel text at x 133 starts at 121.
  canvas.TextOut(x - canvas.TextWidth(text) / 2, y, text);
}

void DrawPreviews(TScreens& game) {
  TDirectDrawSurface& surface = game.Draw.Surface();
  TPictureCollection& items = game.ImageList.Items;
  // The same frame twice: y 50 for the ship panel, y 250 for the mission panel.
  game.MenuPictureRefs.Display.Find(items, "DISPLAY.jpg").Draw(surface, 50, 50, 0);
  game.MenuPictureRefs.Display.Find(items, "DISPLAY.jpg").Draw(surface, 50, 250, 0);

  // Named by the ship and mission files: a missing one is reported once.
  if (TPictureCollectionItem* ship =
          FindDataPicture(game, game.MenuPictureRefs.ShipPreview, game.Ship.Picture)) {
    // Turned about its centre (0.5, 0.5) at 133,122 by PreviewAngle.
    ship->DrawRotated(surface, 133, 122, ship->Width(), ship->Height(), 0, 0.5, 0.5,
                      game.PreviewAngle);
  }
  if (TPictureCollectionItem* mission =
          FindDataPicture(game, game.MenuPictureRefs.MissionPreview, game.PreviewPicture)) {
    // Its top left is shifted by half its size, centring it on 133,320.
    mission->Draw(surface, 133 - mission->Width() / 2, 320 - mission->Height() / 2, 0);
  }

  game.MenuPictureRefs.Window.Find(items, "okno.jpg").Draw(surface, 290, 50, 0);
  game.MenuPictureRefs.Window.Find(items, "okno.jpg").Draw(surface, 290, 250, 0);

  // One turn in 256 ticks.
  if (++game.PreviewAngle > 255) game.PreviewAngle = 0;
}

// Reads the shown ship's file again (kept: once per tick) and gives its line.
std::string ReadShipLine(TScreens& game) {
  const std::string& label = game.Texts[15];
  // With no ShipFile on Ship, the entry of ShipFiles at ShipIndex is loaded and shown by
  // ShownName; otherwise ShipFile itself is loaded and shown as it stands.
  if (game.Ship.ShipFile.empty()) {
    const std::string file = game.ShipFiles[game.ShipIndex];
    game.LoadShipInfo(file);
    return Cut(label + "..." + ShownName(file));
  }
  const std::string file = game.Ship.ShipFile;
  game.LoadShipInfo(file);
  return Cut(label + "..." + file);
}

void DrawFigures(TScreens& game, TDirectDrawSurfaceCanvas& canvas) {
  const auto& texts = game.Texts;
  canvas.Font.Size = 12;
  canvas.Font.Color = kWhite;
  canvas.TextOut(kTextX, 50, texts[21]);
  canvas.TextOut(kTextX, 250, texts[22]);
  canvas.TextOut(kTextX, 70, texts[8]);
  canvas.TextOut(kTextX, 110, texts[9]);
  canvas.TextOut(kTextX, 150, texts[10]);
  canvas.TextOut(kTextX, 200, ReadShipLine(game));
  // The count shown is one below ObjectCount: 5 shows as 4.
  canvas.TextOut(kTextX, 270, Cut(texts[11] + "..." + std::to_string(game.ObjectCount - 1)));
  canvas.TextOut(kTextX, 290,
                 Cut(texts[18] + "..." + std::to_string(game.TargetScore) + " " + texts[19]));
  // Campaign mode names the campaign file at CampaignIndex, otherwise the mission file at
  // MissionIndex.
  const std::string& missionFile = game.CampaignMode ? game.CampaignFiles[game.CampaignIndex]
                                                     : game.MissionFiles[game.MissionIndex];
  canvas.TextOut(kTextX, 310, Cut(texts[16] + "..." + ShownName(missionFile)));
  canvas.TextOut(kTextX, 340, texts[12]);
}

void DrawBars(TScreens& game, TDirectDrawSurfaceCanvas& canvas) {
  const TSpaceObject& ship = game.Ship;
  canvas.Brush.Color = kBarColor;
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Pen.Color = kBarColor;
  // Each bar is 11 pixels high and starts at x 300; Acceleration 1.5 gives 150 pixels, right edge
  // 450.
  canvas.Rectangle(kTextX, 90, WrapAdd(kTextX, Trunc(ship.Acceleration * 100)), 101);
  canvas.Rectangle(kTextX, 130, WrapAdd(kTextX, ship.CrashDamage), 141);
  // Handling counts ten pixels per point: 7 draws a 70-pixel bar.
  canvas.Rectangle(kTextX, 170, WrapAdd(kTextX, WrapMul(ship.Handling, 10)), 181);
}

void DrawCounters(TScreens& game, TDirectDrawSurfaceCanvas& canvas) {
  if (!game.CampaignMode) {
    // Index and count are shown raw, e.g. 2/5.
    DrawCentred(canvas, kCounterX, 190,
                std::to_string(game.ShipIndex) + "/" + std::to_string(game.ShipFileCount));
    DrawCentred(canvas, kCounterX, 390,
                std::to_string(game.MissionIndex) + "/" + std::to_string(game.MissionFileCount));
  } else {
    // The campaign prescribes the ship.
    DrawCentred(canvas, kCounterX, 190, "1/1");
    DrawCentred(canvas, kCounterX, 390,
                std::to_string(game.CampaignIndex) + "/" + std::to_string(game.CampaignReached));
  }
}

}  // namespace

void DrawChoiceDisplay(TScreens& game) {
  // Backdrop first, then the previews, so the texts and bars land on top of the pictures.
  game.DrawBkWindow();
  DrawPreviews(game);
  TDirectDrawSurfaceCanvas& canvas = game.Draw.Surface().Canvas();
  DrawFigures(game, canvas);
  DrawBars(game, canvas);
  // The bars left a solid brush; clearing it keeps the counters' text from being drawn on a filled
  // background.
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Size = 15;
  DrawCounters(game, canvas);
  // Released once, after every canvas use of the frame's display.
  canvas.Release();
}

}  // namespace zerant
