// The BMP reader on any bytes: a picture or a clear refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/decode/bmp_reader.h"
#include "media/errors.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const zerant::TDecodedImage image =
        zerant::ReadBmp(zerant::fuzz::AsBytes(data, size), "fuzz.bmp");
    // Whatever is accepted must be a whole picture: the drawing code indexes
    // by width and height.
    if (image.Width < 0 || image.Height < 0 ||
        image.Pixels.size() !=
            static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height)) {
      std::abort();
    }
  } catch (const zerant::Exception&) {
    // A damaged file is refused with a message: that is the expected outcome.
  }
  return 0;
}
