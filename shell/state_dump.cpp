/*
 * Turns the whole game window into one JSON object. DumpState hands the same object in turn to the
 * dumpers of the shell, images, sounds, menus, world, mission texts, overlay and watched flight,
 * each adding its own keys, and then adds the last recording file. Texts read from the game's
 * files go through DumpText from Windows-1250 to UTF-8, and file and folder names go through
 * DumpPath, so both reach the JSON as UTF-8.
 */
#include "shell/state_dump.h"

#include "base/text/cp1250.h"
#include "base/text/utf8.h"
#include "media/platform/frame_layout.h"
#include "screens/menu_dump.h"
#include "shell/dump_images.h"
#include "shell/dump_sounds.h"
#include "shell/game_window.h"
#include "shell/overlay/overlay_dump.h"
#include "world/world_dump.h"

namespace zerant {

namespace {

// Lists the entries from first to last inclusive, each as DumpPath gives it. With first 1 and a
// count of 0 the loop never runs and the result is an empty array.
nlohmann::json FileList(const std::array<std::string, kFileListCapacity + 1>& list, int first,
                        int last) {
  nlohmann::json out = nlohmann::json::array();
  for (int i = first; i <= last; ++i) out.push_back(DumpPath(list[i]));
  return out;
}

const char* const kInputStateNames[] = {"InputUp", "InputDown", "InputLeft", "InputRight"};

std::string InputStateName(int state) {
  // The four directions come from the table by index. Any later state is numbered from
  // InputButton1, so InputButton1 itself becomes "InputButton1" and the state after it
  // "InputButton2".
  if (state < 4) return kInputStateNames[state];
  return "InputButton" + std::to_string(state - InputButton1 + 1);
}

void DumpShell(const TGameWindow& w, nlohmann::json& out) {
  out["Tick"] = w.Tick;
  out["Closed"] = w.Closed();
  out["TimerEnabled"] = w.Timer.Enabled();
  out["TimerInterval"] = w.Timer.Interval();
  out["FramesPerSecond"] = w.Timer.FramesPerSecond();
  out["IntroRunning"] = w.IntroRunning;
  out["MenuActive"] = w.MenuActive;
  out["MissionOver"] = w.MissionOver;
  out["DebugInfo"] = w.DebugInfo;
  out["CheatMode"] = w.CheatMode;
  out["CampaignMode"] = w.CampaignMode;
  out["SoundOn"] = w.SoundOn;
  out["FullScreen"] = w.FullScreen;
  out["Scaling"] = FrameScalingName(w.Draw.WindowSettings.Scaling);
  out["SoundMuted"] = w.SoundMuted;
  out["SoundVolume"] = w.SoundVolume;
  out["SoundDevice"] = w.Sound.Initialized();
  out["Country"] = DumpText(w.Country);
  out["BitCount"] = w.Draw.Display().BitCount;
  out["SurfaceWidth"] = w.Draw.SurfaceWidth();
  out["SurfaceHeight"] = w.Draw.SurfaceHeight();
  out["Caption"] = DumpPath(w.Caption());
  out["ProgramFolder"] = DumpPath(w.ProgramFolder);
  out["DataFolder"] = DumpPath(w.DataFolder);
  out["SoundsFolder"] = DumpPath(w.SoundsFolder);
  out["CampaignFolder"] = DumpPath(w.CampaignFolder);
  out["LanguageFolder"] = DumpPath(w.LanguageFolder);
  out["ShipFiles"] = FileList(w.ShipFiles, 1, w.ShipFileCount);
  out["MissionFiles"] = FileList(w.MissionFiles, 1, w.MissionFileCount);
  // Campaign files are listed over all kCampaignSlots rather than up to CampaignFileCount, so a
  // slot past the count appears as an empty string and array index 0 always holds slot 1.
  out["CampaignFiles"] = FileList(w.CampaignFiles, 1, kCampaignSlots);
  out["ShipFileCount"] = w.ShipFileCount;
  out["MissionFileCount"] = w.MissionFileCount;
  out["CampaignFileCount"] = w.CampaignFileCount;
  nlohmann::json texts = nlohmann::json::array();
  for (int n = 1; n <= kTextCount; ++n) texts.push_back(DumpText(w.Texts[n]));
  out["Texts"] = texts;
  nlohmann::json keys = nlohmann::json::array();
  // Only the keys held down appear, as their numeric codes; code 0 is never looked at.
  for (int code = 1; code < kKeyCount; ++code) {
    if (w.Input.Keyboard.KeyDown(code)) keys.push_back(code);
  }
  out["KeyDown"] = keys;
  nlohmann::json states = nlohmann::json::array();
  for (int s = 0; s < kInputStateCount; ++s) {
    if (w.Input.Keyboard.ActiveStates[s]) states.push_back(InputStateName(s));
  }
  out["ActiveStates"] = states;
}

// The mission shown on the choice screen: its preview, description file and
// the lines of the description.
void DumpMissionTexts(const TGameWindow& w, nlohmann::json& out) {
  out["PreviewPicture"] = Cp1250ToUtf8(w.PreviewPicture);
  out["DescriptionFile"] = Cp1250ToUtf8(w.DescriptionFile);
  nlohmann::json lines = nlohmann::json::array();
  for (const std::string& line : w.About.Lines) lines.push_back(Cp1250ToUtf8(line));
  out["AboutLines"] = lines;
}

// The watched flight, when one is: how far it has come, how it is played,
// and its world under the world's own names.
void DumpWatch(const TGameWindow& w, nlohmann::json& out) {
  // The key is written either way, as null when nothing is being watched, so a reader can test its
  // value without checking that it exists.
  if (!w.Watch.Active()) {
    out["Watching"] = nullptr;
    return;
  }
  nlohmann::json watch = nlohmann::json::object();
  watch["Source"] = DumpPath(w.Watch.Source);
  watch["Tick"] = w.Watch.Playback().Tick();
  watch["Ticks"] = w.Watch.Recording().Ticks();
  watch["Paused"] = w.Watch.Paused;
  watch["Speed"] = w.Watch.Speed;
  watch["MissionOver"] = w.Watch.Playback().MissionOver();
  watch["DebugInfo"] = w.Watch.Playback().DebugInfo();
  nlohmann::json world = nlohmann::json::object();
  DumpWorld(w.Watch.World(), world);
  watch["World"] = world;
  out["Watching"] = watch;
}

}  // namespace

std::string DumpText(const std::string& cp1250) {
  return Cp1250ToUtf8(cp1250);
}

std::string DumpPath(const std::string& path) {
  // A name that is already valid UTF-8 passes unchanged, and any other is taken as Windows-1250
  // bytes and converted, so a name stored in either encoding ends up as UTF-8.
  return IsValidUtf8(path) ? path : Cp1250ToUtf8(path);
}

nlohmann::json DumpState(const TGameWindow& window) {
  nlohmann::json out = nlohmann::json::object();
  DumpShell(window, out);
  DumpImages(window, out);
  DumpSounds(window, out);
  DumpMenus(window, out);
  DumpWorld(window, out);
  DumpMissionTexts(window, out);
  DumpOverlay(window, out);
  DumpWatch(window, out);
  out["LastRecordingFile"] = DumpPath(window.LastRecordingFile);
  return out;
}

}  // namespace zerant
