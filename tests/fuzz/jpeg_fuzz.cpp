// The JPEG reader on any bytes: the header read at loading, then the full
// decode of the first drawing, as the picture item does them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/decode/jpeg_reader.h"
#include "media/errors.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // an empty file is a 0 x 0 picture without a decoder
  const std::vector<uint8_t> bytes = zerant::fuzz::AsBytes(data, size);
  try {
    const zerant::TJpegHeader header = zerant::ReadJpegHeader(bytes);
    const zerant::TDecodedImage image = zerant::DecodeJpeg(bytes);
    if (image.Width != header.Width || image.Height != header.Height ||
        image.Pixels.size() !=
            static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height)) {
      std::abort();
    }
  } catch (const zerant::Exception&) {
  }
  return 0;
}
