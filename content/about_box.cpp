#include "content/about_box.h"

#include <algorithm>
#include <string_view>

#include "base/capacities.h"
#include "base/files/file_search.h"
#include "content/profile_text.h"
#include "content/text_wrap.h"
#include "media/canvas/canvas.h"
#include "media/decode/file_bytes.h"
#include "media/display/surface.h"
#include "media/errors.h"

namespace zerant {

namespace {

// The box looks like a read-only memo of the desktop: a sunken 2-pixel edge,
// a grey face, white bold Verdana of 13 pixels (10 points at 96 dpi) and a
// classic vertical scroll bar 17 pixels wide.
constexpr int kEdge = 2;
constexpr int kTextMargin = 2;
constexpr int kBarWidth = 17;
constexpr int kArrowHeight = 17;
constexpr int kMinThumb = 8;
constexpr int kWheelRows = 3;  // rows per wheel notch, as the desktop scrolls

constexpr TColor kFace = 0x808080;  // grey
constexpr TColor kTextColor = 0xFFFFFF;
constexpr TColor kBarFace = 0xC0C0C0;
constexpr TColor kBarTrack = 0xE0E0E0;
constexpr TColor kLight = 0xFFFFFF;
constexpr TColor kShadow = 0x808080;
constexpr TColor kDarkShadow = 0x404040;
constexpr TColor kGlyph = 0x000000;
constexpr TColor kGlyphDisabled = 0x808080;

void SetBoxFont(TDirectDrawSurfaceCanvas& canvas) {
  canvas.Font.Name = "Verdana";
  canvas.Font.Size = 10;
  canvas.Font.Bold = true;
  canvas.Font.Color = kTextColor;
}

// Pixels are set one by one so that the frame's format (8 to 32 bits) and
// the clipping at its edges are the surface's business.
void FillRect(TDirectDrawSurface& s, int left, int top, int right, int bottom, TColor color) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, s.Width());
  bottom = std::min(bottom, s.Height());
  const uint32_t native = s.NativeFromColor(color);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) s.SetPixel(x, y, native);
}

// Two 1-pixel frames: the outer one light on top-left and dark on
// bottom-right for a raised button, the other way round for a sunken edge.
void Edge(TDirectDrawSurface& s, int left, int top, int right, int bottom, TColor topLeft,
          TColor bottomRight) {
  FillRect(s, left, top, right, top + 1, topLeft);
  FillRect(s, left, top, left + 1, bottom, topLeft);
  FillRect(s, left, bottom - 1, right, bottom, bottomRight);
  FillRect(s, right - 1, top, right, bottom, bottomRight);
}

void RaisedButton(TDirectDrawSurface& s, int left, int top, int right, int bottom) {
  FillRect(s, left, top, right, bottom, kBarFace);
  Edge(s, left, top, right, bottom, kBarFace, kDarkShadow);
  Edge(s, left + 1, top + 1, right - 1, bottom - 1, kLight, kShadow);
}

// A small solid triangle pointing up or down, centred in the given box.
void Arrow(TDirectDrawSurface& s, int left, int top, int right, int bottom, bool up, TColor color) {
  const int cx = (left + right) / 2;
  const int cy = (top + bottom) / 2;
  constexpr int kRows = 4;
  for (int i = 0; i < kRows; ++i) {
    const int half = up ? i : kRows - 1 - i;
    const int y = cy - kRows / 2 + i;
    FillRect(s, cx - half, y, cx + half + 1, y + 1, color);
  }
}

}  // namespace

// The wrapped rows, measured on a private scratch surface so that they can be
// worked out (for scrolling) whether or not a frame is being painted.
struct TAboutBox::Layout {
  Layout() : scratch(1, 1, TPixelFormat::ForBitCount(32)) {}
  TDirectDrawSurface scratch;
  std::vector<std::string> lines;  // the Lines the rows were made from
  int width = -1;                  // the text width they were wrapped to
  std::vector<std::string> rows;
  int rowHeight = 1;
};

TAboutBox::TAboutBox() : layout_(std::make_unique<Layout>()) {}
TAboutBox::~TAboutBox() = default;

void TAboutBox::Hide() {
  Visible = false;
  dragging_ = false;
}

void TAboutBox::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

void TAboutBox::LoadFromFile(const std::string& path) {
  // Found whatever its letter case; read as a profile file is (a byte-order
  // mark, UTF-16, any line ends), into the game's Windows-1250 text.
  const std::vector<uint8_t> bytes = ReadFileBytes(ResolvePathCase(path), TFileKind::Text);
  LoadFromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TAboutBox::LoadFromBytes(std::string_view bytes) {
  // The box takes a text's worth, not a whole file: past the limit (the
  // lines' characters and one for each break between them) the text is cut,
  // and a last line says so.
  std::vector<std::string> lines;
  size_t used = 0;
  bool cut = false;
  const size_t limit = static_cast<size_t>(kTextBoxCharacterLimit);
  ForEachProfileLine(bytes, [&](TDecodedLine& line) {
    if (cut) return;
    const size_t lineBreak = lines.empty() ? 0 : 1;
    if (used + lineBreak + line.Text.size() <= limit) {
      used += lineBreak + line.Text.size();
      lines.push_back(std::move(line.Text));
      return;
    }
    cut = true;
    if (used + lineBreak >= limit) return;
    line.Text.resize(limit - used - lineBreak);
    lines.push_back(std::move(line.Text));
  });
  if (cut) {
    lines.push_back(
        Format("(text cut: the file is longer than %d characters)", kTextBoxCharacterLimit));
  }
  Lines = std::move(lines);
  topRow_ = 0;
  dragging_ = false;
}

// Everything but the thumb, which depends on the wrapped rows.
TAboutBox::TParts TAboutBox::Geometry() const {
  TParts p{};
  const int clientLeft = Left + kEdge;
  const int clientTop = Top + kEdge;
  const int clientRight = std::max(clientLeft, Left + Width - kEdge);
  const int clientBottom = std::max(clientTop, Top + Height - kEdge);
  p.BarRight = clientRight;
  p.BarLeft = std::max(clientLeft, clientRight - kBarWidth);
  p.TextLeft = clientLeft + kTextMargin;
  p.TextRight = std::max(p.TextLeft, p.BarLeft - kTextMargin);
  p.TextTop = clientTop;
  p.TextBottom = clientBottom;
  const int arrow = std::min(kArrowHeight, (clientBottom - clientTop) / 2);
  p.UpTop = clientTop;
  p.UpBottom = clientTop + arrow;
  p.DownTop = clientBottom - arrow;
  p.DownBottom = clientBottom;
  p.ThumbTop = p.ThumbBottom = p.UpBottom;
  return p;
}

TAboutBox::TParts TAboutBox::Parts() {
  TParts p = Geometry();
  const int track = p.DownTop - p.UpBottom;
  const int maxTop = MaxTopRow();
  if (maxTop > 0 && track >= kMinThumb) {
    const int thumb = std::clamp(track * PageRows() / std::max(1, RowCount()), kMinThumb, track);
    p.ThumbTop = p.UpBottom + (track - thumb) * topRow_ / maxTop;
    p.ThumbBottom = p.ThumbTop + thumb;
  }
  return p;
}

void TAboutBox::UpdateLayout() {
  Layout& l = *layout_;
  const TParts p = Geometry();
  const int width = p.TextRight - p.TextLeft;
  if (width == l.width && Lines == l.lines) return;
  l.width = width;
  l.lines = Lines;
  TDirectDrawSurfaceCanvas& canvas = l.scratch.Canvas();
  SetBoxFont(canvas);
  l.rowHeight = std::max(1, canvas.TextHeight("Wy"));
  l.rows = WrapLines(Lines, width, [&](const std::string& text) { return canvas.TextWidth(text); });
  topRow_ = std::clamp(topRow_, 0, MaxTopRow());
}

const std::vector<std::string>& TAboutBox::Rows() {
  UpdateLayout();
  return layout_->rows;
}

int TAboutBox::RowCount() {
  UpdateLayout();
  return static_cast<int>(layout_->rows.size());
}

int TAboutBox::PageRows() {
  UpdateLayout();
  const TParts p = Geometry();
  return std::max(1, (p.TextBottom - p.TextTop) / layout_->rowHeight);
}

int TAboutBox::MaxTopRow() {
  return std::max(0, RowCount() - PageRows());
}

int TAboutBox::TopRow() {
  UpdateLayout();
  return topRow_;
}

void TAboutBox::ScrollTo(int row) {
  topRow_ = std::clamp(row, 0, MaxTopRow());
}

bool TAboutBox::Inside(int x, int y) const {
  return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
}

int TAboutBox::ThumbRowFromY(int y) {
  const TParts p = Parts();
  const int travel = (p.DownTop - p.UpBottom) - (p.ThumbBottom - p.ThumbTop);
  if (travel <= 0) return topRow_;
  const int offset = y - dragOffset_ - p.UpBottom;
  return (offset * MaxTopRow() + travel / 2) / travel;
}

void TAboutBox::Paint(TDirectDrawSurface& frame) {
  if (!Visible) return;
  UpdateLayout();
  const TParts p = Parts();
  const int right = Left + Width;
  const int bottom = Top + Height;

  FillRect(frame, Left, Top, right, bottom, kFace);
  Edge(frame, Left, Top, right, bottom, kShadow, kLight);
  Edge(frame, Left + 1, Top + 1, right - 1, bottom - 1, kDarkShadow, kBarFace);

  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  SetBoxFont(canvas);
  canvas.Brush.Style = TBrushStyle::bsClear;
  const int rowHeight = layout_->rowHeight;
  const int shown = std::min(PageRows(), RowCount() - topRow_);
  for (int i = 0; i < shown; ++i) {
    canvas.TextOut(p.TextLeft, p.TextTop + i * rowHeight, layout_->rows[topRow_ + i]);
  }
  canvas.Release();

  const bool scrolls = MaxTopRow() > 0;
  FillRect(frame, p.BarLeft, p.UpBottom, p.BarRight, p.DownTop, kBarTrack);
  RaisedButton(frame, p.BarLeft, p.UpTop, p.BarRight, p.UpBottom);
  RaisedButton(frame, p.BarLeft, p.DownTop, p.BarRight, p.DownBottom);
  const TColor glyph = scrolls ? kGlyph : kGlyphDisabled;
  Arrow(frame, p.BarLeft, p.UpTop, p.BarRight, p.UpBottom, true, glyph);
  Arrow(frame, p.BarLeft, p.DownTop, p.BarRight, p.DownBottom, false, glyph);
  if (p.ThumbBottom > p.ThumbTop)
    RaisedButton(frame, p.BarLeft, p.ThumbTop, p.BarRight, p.ThumbBottom);
}

bool TAboutBox::MouseEvent(const PlatformEvent& event) {
  using Type = PlatformEvent::Type;
  switch (event.type) {
    case Type::MouseMove:
      pointerX_ = event.X;
      pointerY_ = event.Y;
      if (dragging_) {
        ScrollTo(ThumbRowFromY(event.Y));
        return true;
      }
      return Visible && Inside(event.X, event.Y);
    case Type::MouseDown: {
      pointerX_ = event.X;
      pointerY_ = event.Y;
      if (!Visible || !Inside(event.X, event.Y)) return false;
      const TParts p = Parts();
      const bool onBar = event.X >= p.BarLeft && event.X < p.BarRight && event.Y >= p.UpTop &&
                         event.Y < p.DownBottom;
      if (event.Button != 1 || !onBar) return true;
      if (event.Y < p.UpBottom) {
        ScrollTo(topRow_ - 1);
      } else if (event.Y >= p.DownTop) {
        ScrollTo(topRow_ + 1);
      } else if (p.ThumbBottom > p.ThumbTop) {
        if (event.Y < p.ThumbTop) {
          ScrollTo(topRow_ - PageRows());
        } else if (event.Y >= p.ThumbBottom) {
          ScrollTo(topRow_ + PageRows());
        } else {
          dragging_ = true;
          dragOffset_ = event.Y - p.ThumbTop;
        }
      }
      return true;
    }
    case Type::MouseUp:
      pointerX_ = event.X;
      pointerY_ = event.Y;
      if (dragging_) {
        dragging_ = false;
        return true;
      }
      return Visible && Inside(event.X, event.Y);
    case Type::MouseWheel:
      if (!Visible || !Inside(pointerX_, pointerY_)) return false;
      ScrollTo(topRow_ - kWheelRows * event.Y);
      return true;
    default:
      return false;
  }
}

}  // namespace zerant
