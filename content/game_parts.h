// The game's parts every floor above uses: the devices (display, pictures,
// timer, input, sound), the text box, and what start-up read from the data
// set and the player's files. The window on top owns it and answers the few
// questions only it can (how an error is shown, the window's caption, the
// close command).
#pragma once

#include <exception>
#include <string>

#include "content/about_box.h"
#include "content/content_state.h"
#include "media/display/dxdraw.h"
#include "media/images/image_list.h"
#include "media/input/dxinput.h"
#include "media/platform/platform.h"
#include "media/sound/dxsound.h"
#include "media/sound/wave_list.h"
#include "media/timer/dxtimer.h"

namespace zerant {

// A language file may name its language in its own words, beside its
// texts: "nazev" (name) of section "JAZYK" (language).
inline constexpr const char* kLanguageSection = "JAZYK";
inline constexpr const char* kLanguageNameKey = "nazev";

class TGameParts : public TContentState {
 public:
  explicit TGameParts(Platform& platform)
      : Draw(platform),
        ImageList(Draw),
        Timer(platform),
        Input(platform),
        Sound(platform),
        WaveList(Sound),
        platform_(platform) {}
  virtual ~TGameParts() = default;
  TGameParts(const TGameParts&) = delete;
  TGameParts& operator=(const TGameParts&) = delete;

  // Components, in the order of the window's fields.
  TDXDraw Draw;
  TDXImageList ImageList;
  TDXTimer Timer;
  TDXInput Input;
  TAboutBox About;
  TDXSound Sound;
  TDXWaveList WaveList;

  Platform& platform() { return platform_; }

  // The entries of folder matching mask into the ship (kind 1), mission (2)
  // or campaign (3) list.
  void FindFiles(const std::string& folder, const std::string& mask, int kind);
  // The folder of the language named (a folder of the data set); raises
  // Exception for a name that is no plain folder name.
  std::string LanguageFolderOf(const std::string& country) const;
  // Texts[1..24] from the language folder's "Country.spe".
  void LoadSpeech();
  // The language's own name ("English", "Čeština" in Windows-1250), as its
  // "Country.spe" gives it; the folder's name for one that gives none.
  std::string LanguageName(const std::string& country);
  // The game's one error message: text n of the language in a warning box,
  // the timer stopped; then the window closes when closeAfter is set.
  void Error(int n, bool closeAfter);

  // An exception that ended a step, shown in the error box.
  virtual void ShowException(const std::exception& error) = 0;
  // The window's caption, or the error box's title when there is none yet.
  virtual std::string CaptionOrError() const = 0;
  // The system's close command: the progress is saved and the window closes.
  virtual void Close() = 0;
  // A short word to the player that needs no answer (text in Windows-1250):
  // a notice in the window's corner; standard error without a window.
  virtual void Notice(const std::string& text);

 protected:
  Platform& platform_;
};

}  // namespace zerant
