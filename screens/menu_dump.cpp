/*
 * Fills a JSON object with the menu state, each button, flame and the About box turned into its
 * own small object by a helper; picture names and box lines go through Cp1250ToUtf8 so the dump
 * holds UTF-8 text.
 */
#include "screens/menu_dump.h"

#include <nlohmann/json.hpp>

#include "base/text/cp1250.h"
#include "screens/screens.h"

namespace zerant {

namespace {

nlohmann::json ButtonJson(const TMenuButton& b) {
  const TRect& r = b.Bounds;
  // Bounds become a four-number array in the order Left, Top, Right, Bottom.
  return {{"Bounds", {r.Left, r.Top, r.Right, r.Bottom}},
          {"TextIndex", b.TextIndex},
          {"Glow", b.Glow},
          {"Visible", b.Visible}};
}

nlohmann::json AnimationJson(const TAnimation& a) {
  return {{"X", a.X},
          {"Y", a.Y},
          {"Picture", Cp1250ToUtf8(a.Picture)},
          {"Frame", a.Frame},
          {"FrameCount", a.FrameCount}};
}

nlohmann::json AboutJson(const TAboutBox& box) {
  nlohmann::json lines = nlohmann::json::array();
  // Lines keep their order; an empty box gives an empty array rather than null.
  for (const std::string& line : box.Lines) lines.push_back(Cp1250ToUtf8(line));
  return {{"Visible", box.Visible}, {"Left", box.Left},     {"Top", box.Top},
          {"Width", box.Width},     {"Height", box.Height}, {"Lines", lines}};
}

}  // namespace

void DumpMenus(const TScreens& game, nlohmann::json& out) {
  nlohmann::json buttons = nlohmann::json::array();
  // Pushed in table order, so a button's array index is its TMenuButtonId.
  for (const TMenuButton& b : game.MenuButtons) buttons.push_back(ButtonJson(b));
  out["MenuButtons"] = buttons;
  out["MouseX"] = game.MouseX;
  out["MouseY"] = game.MouseY;
  out["PreviewAngle"] = game.PreviewAngle;
  out["CreditIndex"] = game.CreditIndex;
  out["CreditPicture"] = Cp1250ToUtf8(game.CreditPicture);
  out["CreditAlpha"] = game.CreditAlpha;
  out["CreditFadeIn"] = game.CreditFadeIn;
  out["IntroPanelY"] = game.IntroPanelY;
  out["IntroFlash"] = game.IntroFlash;
  out["ShipIndex"] = game.ShipIndex;
  out["MissionIndex"] = game.MissionIndex;
  out["CampaignIndex"] = game.CampaignIndex;
  out["CampaignReached"] = game.CampaignReached;
  // The two flames, 1 and 2.
  out["Animations"] = {AnimationJson(game.Animations[1]), AnimationJson(game.Animations[2])};
  out["About"] = AboutJson(game.About);
}

}  // namespace zerant
