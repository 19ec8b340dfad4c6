// The fonts a canvas writes with: opened once per file, pixel size and
// weight, with the last texts of each font kept as ready coverage masks
// (the menus and the panel draw the same few texts on every frame).
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "media/canvas/font_locator.h"
#include "media/canvas/text_mask.h"

namespace zerant {

class TFontFace {
 public:
  explicit TFontFace(TTF_Font* font);
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  int LineHeight() const { return lineHeight_; }
  // Texts are Windows-1250 bytes.
  int TextWidth(const std::string& text);
  const TTextMask& Render(const std::string& text);

 private:
  struct TEntry {
    int Width = 0;
    bool Rendered = false;
    TTextMask Mask;
    std::list<std::string>::iterator Age;
  };
  static constexpr size_t kKeptTexts = 48;

  TEntry& Lookup(const std::string& text);
  void RenderInto(const std::string& text, TEntry& entry);

  TTF_Font* font_;
  int lineHeight_;
  std::unordered_map<std::string, TEntry> entries_;
  std::list<std::string> ages_;  // most recently used first
};

class TFontCache {
 public:
  TFontCache();
  // Tests stand in another last-resort file for DejaVu Sans.
  explicit TFontCache(const TFontFile& fallback);
  ~TFontCache();
  TFontCache(const TFontCache&) = delete;
  TFontCache& operator=(const TFontCache&) = delete;

  // Size is in points at 96 dots per inch. Null when no font can be opened
  // at all (said once on stderr, naming the file looked for).
  TFontFace* Face(const std::string& name, int size, bool bold);

  // The em height in pixels of a size in points, rounded as Windows does.
  static int PixelSize(int size);

 private:
  using TFaceKey = std::tuple<std::string, int, int, bool>;  // path, index, pixels, synthetic bold

  TFontFace* Open(const TFontFile& file, int pixels, bool bold);
  const TFontFile& Resolve(const std::string& name, bool bold);
  TFontFile Fallback(bool bold) const;
  void ReportOnce(const std::string& what);

  std::optional<TFontFile> fallback_;
  bool ttfReady_ = false;
  bool ttfTried_ = false;
  std::map<std::pair<std::string, bool>, TFontFile> files_;  // lower-case name, bold
  std::map<TFaceKey, std::unique_ptr<TFontFace>> faces_;     // null: the file would not open
  std::set<std::string> reported_;
  // The font asked for last, which is nearly always the one asked for next.
  std::string lastName_;
  int lastSize_ = 0;
  bool lastBold_ = false;
  bool lastValid_ = false;
  TFontFace* lastFace_ = nullptr;
};

}  // namespace zerant
