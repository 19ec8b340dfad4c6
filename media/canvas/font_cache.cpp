#include "media/canvas/font_cache.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/text/cp1250.h"

namespace zerant {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Copies the alpha channel of a rendered line into a mask of the text cell.
void CopyCoverage(SDL_Surface* rendered, TTextMask& mask) {
  SDL_Surface* argb = rendered;
  // Blended output may come in another pixel layout; ARGB8888 puts the coverage in the top byte of
  // each 32-bit pixel. If conversion fails, the mask stays all zero and nothing is drawn.
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return;
  }
  // The mask's width comes from TTF_SizeUTF8 and may differ from the rendered surface, so the copy
  // is clipped to both.
  const int w = std::min(mask.Width, argb->w);
  const int h = std::min(mask.Height, argb->h);
  if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(argb->pixels) + y * argb->pitch;
    uint8_t* out = mask.Alpha.data() + static_cast<size_t>(y) * mask.Width;
    for (int x = 0; x < w; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + x * 4, 4);
      out[x] = static_cast<uint8_t>(pixel >> 24);
    }
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  if (argb != rendered) SDL_FreeSurface(argb);
}

}  // namespace

TFontFace::TFontFace(TTF_Font* font) : font_(font), lineHeight_(TTF_FontHeight(font)) {}

TFontFace::~TFontFace() {
  TTF_CloseFont(font_);
}

TFontFace::TEntry& TFontFace::Lookup(const std::string& text) {
  auto it = entries_.find(text);
  if (it != entries_.end()) {
    // splice moves the node to the front without invalidating the iterator kept in Age.
    ages_.splice(ages_.begin(), ages_, it->second.Age);
    return it->second;
  }
  // Once 48 texts are kept, the least recently used one is erased from the map while its string
  // still exists, and only then is it dropped from the list.
  if (entries_.size() >= kKeptTexts) {
    entries_.erase(ages_.back());
    ages_.pop_back();
  }
  ages_.push_front(text);
  TEntry& entry = entries_[text];
  entry.Age = ages_.begin();
  const std::string utf8 = Cp1250ToUtf8(text);
  int w = 0;
  int h = 0;
  // An empty text, or one SDL_ttf cannot size, keeps width 0, so its mask is empty and draws
  // nothing.
  if (!utf8.empty() && TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) == 0) entry.Width = w;
  return entry;
}

void TFontFace::RenderInto(const std::string& text, TEntry& entry) {
  // Marked rendered before anything can fail, so a text that fails to render is not tried again on
  // every frame; its zeroed mask draws nothing.
  entry.Rendered = true;
  entry.Mask.Width = entry.Width;
  entry.Mask.Height = lineHeight_;
  entry.Mask.Alpha.assign(static_cast<size_t>(entry.Width) * lineHeight_, 0);
  if (entry.Width == 0) return;
  // Rendered in white once; the colour is applied when the mask is drawn, so
  // a button turning from black to white needs no new rendering.
  const std::string utf8 = Cp1250ToUtf8(text);
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return;
  // A glyph may reach below the line (the underscore of a small font does);
  // its ink is kept, as it is on Windows, so the mask can be taller.
  if (rendered->h > lineHeight_) {
    entry.Mask.Height = rendered->h;
    entry.Mask.Alpha.assign(static_cast<size_t>(entry.Width) * rendered->h, 0);
  }
  CopyCoverage(rendered, entry.Mask);
  SDL_FreeSurface(rendered);
}

int TFontFace::TextWidth(const std::string& text) {
  return Lookup(text).Width;
}

const TTextMask& TFontFace::Render(const std::string& text) {
  TEntry& entry = Lookup(text);
  if (!entry.Rendered) RenderInto(text, entry);
  return entry.Mask;
}

TFontCache::TFontCache() = default;

TFontCache::TFontCache(const TFontFile& fallback) : fallback_(fallback) {}

TFontFile TFontCache::Fallback(bool bold) const {
  return fallback_ ? *fallback_ : FallbackFontFile(bold);
}

TFontCache::~TFontCache() {
  // Faces are closed before TTF_Quit, so each TTF_CloseFont runs while the library is still up.
  faces_.clear();
  if (ttfReady_) TTF_Quit();
}

int TFontCache::PixelSize(int size) {
  // 8 points gives (768 + 36) / 72 = 11 pixels; 0 gives 0, raised to 1. The clamp keeps size * 96
  // within int.
  return std::max(1, (std::clamp(size, 0, 7200) * 96 + 36) / 72);
}

void TFontCache::ReportOnce(const std::string& what) {
  if (!reported_.insert(what).second) return;
  std::fprintf(stderr, "zerant: %s; text is not drawn\n", what.c_str());
}

const TFontFile& TFontCache::Resolve(const std::string& name, bool bold) {
  const auto key = std::make_pair(Lower(name), bold);
  auto it = files_.find(key);
  if (it == files_.end()) {
    auto found = FindFontFamily(name, bold);
    if (!found) {
      if (const auto standIn = StandInFamily(name)) found = FindFontFamily(*standIn, bold);
    }
    // A name found nowhere is mapped to the fallback here, so the search runs once per name and
    // weight.
    it = files_.emplace(key, found ? *found : Fallback(bold)).first;
  }
  return it->second;
}

TFontFace* TFontCache::Open(const TFontFile& file, int pixels, bool bold) {
  // A regular file asked for bold is emboldened by the renderer.
  const bool synthetic = bold && !file.IsBold;
  const TFaceKey key{file.Path, file.Index, pixels, synthetic};
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();
  std::unique_ptr<TFontFace> face;
  if (TTF_Font* font = TTF_OpenFontIndex(file.Path.c_str(), pixels, file.Index)) {
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    face = std::make_unique<TFontFace>(font);
  }
  // A file that will not open is stored as null, so it is not opened again on each call.
  return faces_.emplace(key, std::move(face)).first->second.get();
}

TFontFace* TFontCache::Face(const std::string& name, int size, bool bold) {
  // A null face is cached as well, so asking again for a font that failed costs only this
  // comparison.
  if (lastValid_ && size == lastSize_ && bold == lastBold_ && name == lastName_) return lastFace_;
  if (!ttfTried_) {
    ttfTried_ = true;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) ReportOnce(std::string("the font renderer cannot start: ") + TTF_GetError());
  }
  TFontFace* face = nullptr;
  if (ttfReady_) {
    const int pixels = PixelSize(size);
    const TFontFile& file = Resolve(name, bold);
    face = Open(file, pixels, bold);
    if (face == nullptr) {
      // The fallback is tried when the resolved file will not open; ReportOnce keeps a repeated
      // failure to one line.
      const TFontFile fallback = Fallback(bold);
      face = Open(fallback, pixels, bold);
      if (face == nullptr) {
        std::string looked = fallback.Path;
        if (file.Path != fallback.Path) looked = file.Path + " and " + looked;
        ReportOnce("no font for \"" + name + "\" can be opened (looked for " + looked + ")");
      }
    }
  }
  lastName_ = name;
  lastSize_ = size;
  lastBold_ = bold;
  lastValid_ = true;
  lastFace_ = face;
  return face;
}

}  // namespace zerant
