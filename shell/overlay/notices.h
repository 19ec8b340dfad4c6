// Short notices in the top right corner of the window ("Sound off",
// "Screenshot saved: ..."), each for about two seconds, and "Paused" for as
// long as the game is paused. They lie over the picture the window shows,
// never in the frames the game composes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

class TDirectDrawSurface;

class TNotices {
 public:
  static constexpr uint32_t kShowMs = 2000;
  static constexpr uint32_t kNoChange = UINT32_MAX;
  static constexpr const char* kPaused = "Paused";

  // text: Windows-1250. A notice of the same kind (the text up to its colon)
  // replaces the one showing, so M pressed twice shows only "Sound on".
  void Show(const std::string& text, uint32_t now);
  // Drops the notices whose time is up; true when one went.
  bool Expire(uint32_t now);
  // Milliseconds until the next notice goes, kNoChange when none shows.
  uint32_t MillisecondsUntilChange(uint32_t now) const;

  // What shows now, "Paused" first while paused.
  std::vector<std::string> Lines(bool paused) const;
  bool Visible(bool paused) const { return paused || !shown_.empty(); }

  // Draws the lines in the frame's top right corner, each on a darkened
  // strip, in the game's own font.
  static void Paint(TDirectDrawSurface& frame, const std::vector<std::string>& lines);
  // The same from top down, leaving out lines that would pass bottom.
  static void Paint(TDirectDrawSurface& frame, const std::vector<std::string>& lines, int top,
                    int bottom);

 private:
  struct TNotice {
    std::string Text;
    uint32_t Until = 0;
  };
  std::vector<TNotice> shown_;
};

}  // namespace zerant
