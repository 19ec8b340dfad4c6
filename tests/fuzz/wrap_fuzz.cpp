// The text box on any text file and any size: loading, wrapping to the
// box's width, painting over a frame, scrolling with the wheel and the bar.
// The first four bytes of the input give the box's width and height
// (little-endian, 0 to 1023 each); the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/about_box.h"
#include "media/display/surface.h"
#include "media/errors.h"
#include "support/fuzz_input.h"

namespace {

int SizeAt(const uint8_t* data) {
  return (data[0] | (data[1] << 8)) & 0x3FF;
}

zerant::PlatformEvent Event(zerant::PlatformEvent::Type type, int x, int y) {
  zerant::PlatformEvent event;
  event.type = type;
  event.X = x;
  event.Y = y;
  event.Button = 1;
  return event;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zerant;
  using Type = PlatformEvent::Type;
  if (size < 4) return 0;
  const int width = SizeAt(data);
  const int height = SizeAt(data + 2);
  const std::string path = fuzz::FreshScratchPath(".txt");
  fuzz::WriteWholeFile(path, fuzz::AsText(data + 4, size - 4));

  TAboutBox box;
  try {
    box.LoadFromFile(path);
  } catch (const Exception&) {
    ::unlink(path.c_str());
    return 0;  // a text too large for the box is refused with a message
  }
  ::unlink(path.c_str());
  box.SetBounds(40, 30, width, height);
  box.Show();

  static TDirectDrawSurface frame(805, 625, TPixelFormat::ForBitCount(32));
  box.Paint(frame);
  const int rows = box.RowCount();
  if (rows < 0 || box.TopRow() != 0 || box.MaxTopRow() > rows) std::abort();

  const TAboutBox::TParts parts = box.Parts();
  box.MouseEvent(Event(Type::MouseMove, parts.TextLeft, parts.TextTop));
  PlatformEvent wheel = Event(Type::MouseWheel, 0, -2);
  box.MouseEvent(wheel);
  box.MouseEvent(Event(Type::MouseDown, parts.BarLeft, parts.DownTop));
  box.MouseEvent(Event(Type::MouseUp, parts.BarLeft, parts.DownTop));
  box.MouseEvent(Event(Type::MouseDown, parts.BarLeft, parts.ThumbTop));
  box.MouseEvent(Event(Type::MouseMove, parts.BarLeft, parts.DownBottom));
  box.MouseEvent(Event(Type::MouseUp, parts.BarLeft, parts.DownBottom));
  box.ScrollTo(rows);
  if (box.TopRow() < 0 || box.TopRow() > box.MaxTopRow()) std::abort();
  box.Paint(frame);
  return 0;
}
