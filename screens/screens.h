// What the window shows, tick by tick: the intro, the menu screens with
// their flames and text box, and the flight with its panel. The screens draw
// from the state of the floors below and keep their own flags and menu
// state.
#pragma once

#include <string>

#include "campaign/campaign.h"
#include "screens/flight_screen_state.h"
#include "screens/menu_state.h"
#include "screens/screen_flags.h"

namespace zerant {

class TScreens : public TCampaign,
                 public TScreenFlags,
                 public TMenuState,
                 public TFlightScreenState {
 public:
  using TCampaign::TCampaign;

  // First values of the menu button table and of the two menu flames
  // (start-up fills them once).
  void InitMenuButtons();
  void InitAnimations();
  // The intro and menu variables' first values (start-up, once).
  void InitIntroAndMenuVariables();
  // Has the About box drawn over every presented frame (start-up, once).
  void ConnectAboutBox();

  void Animation(int index, int mode);
  void DrawBkWindow();

  // Loads a text of the language folder into the About box, with the
  // places of the player's files filled in ({progress}, {settings},
  // {screenshots}, {log}, {data}).
  void LoadBoxText(const std::string& fileName);

  // The pointer as the menus see it: the mouse's, or the highlighted
  // button's while the keyboard or gamepad leads.
  void SampleMenuPointer();
  // The highlight moves among the visible buttons (step -1 back, +1 on in
  // reading order; 0 shows it where a screen's highlight starts).
  void MoveMenuHighlight(int step);
  // The pointer is put on the button, as the highlight or a press puts it.
  void PointAtMenuButton(int button);

  // Screen steps of the frame handler.
  void IntroStep();
  void MenuFrame();
  void MissionSimulationStep();
  void MissionDraw();
  // The drawing half of a flight frame for any world, with the world's own
  // steps that go with the drawing, in the frame's order.
  void DrawFlight(TFlightView& view);
  // A tick of the flight screen: the step (unless the mission is over),
  // the drawing, and the tick recorded.
  void MissionTick();
  // The flight is over (the player left it, or the game closes): its
  // recording is stored among the player's recordings; a recording that
  // cannot be stored is dropped with a notice, and the game goes on.
  void FinishRecording();
  // The flight screen's tick while a recording is watched: the watched
  // world's frames, as many as the speed says; false when nothing was drawn
  // (paused, or the last frame held at the end).
  bool WatchTick();
  // A mission just won: its time, and a new best when it is one, are said
  // in a notice; a flight with the cheat keys is timed but never a best.
  void TimeTheWin();
  // The result of the flight being recorded, were it to end now.
  TFlightResult CurrentResult() const;
  // Watches the flight being recorded from its first tick (the window
  // does it; nothing without one).
  virtual bool WatchCurrentFlight() { return false; }
  // A flight's recording was stored at path (the window sends a won one to
  // the leaderboard; nothing without one).
  virtual void FlightStored(const std::string& path, const TFlightRecording& recording) {
    (void)path;
    (void)recording;
  }

  // The keys of the game as the window's key handler passes them: Esc,
  // Space, the debug and cheat keys.
  void KeyboardCommand(int key);

 private:
  // The keys the flight tick read last.
  TFlightKeys lastFlightKeys_;
};

}  // namespace zerant
