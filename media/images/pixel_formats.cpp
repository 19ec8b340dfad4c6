/*
 * Sorts a pixel format by bit count and channel masks into the kinds that have specialised loops;
 * every other layout is Other.
 */
#include "media/images/pixel_formats.h"

namespace zerant {

TFormatKind FormatKind(const TPixelFormat& format) {
  // Red in the high byte and blue in the low byte, the layout the 24- and 32-bit loops expect.
  const bool rgbMasks =
      format.RedMask == 0xFF0000 && format.GreenMask == 0x00FF00 && format.BlueMask == 0x0000FF;
  switch (format.BitCount) {
    case 8:
      return TFormatKind::Indexed8;
    case 16:
      if (format.RedMask == 0xF800 && format.GreenMask == 0x07E0 && format.BlueMask == 0x001F) {
        return TFormatKind::RGB565;
      }
      return TFormatKind::Other;
    case 24:
      return rgbMasks ? TFormatKind::RGB24 : TFormatKind::Other;
    case 32:
      return rgbMasks ? TFormatKind::XRGB32 : TFormatKind::Other;
    default:
      return TFormatKind::Other;
  }
}

}  // namespace zerant
