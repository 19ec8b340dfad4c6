/*
 * Encodes 0x00RRGGBB pixels as JPEG bytes through libjpeg and writes them to a file. EncodeJpeg
 * checks the size, unpacks each pixel into RGB or grey samples, and passes them in a Samples block
 * to CompressInto. CompressInto runs libjpeg behind a setjmp error jump and reports failure as a
 * message code rather than by throwing. EncodeJpeg then takes ownership of libjpeg's output buffer
 * and copies it into a vector. WriteJpeg is EncodeJpeg at one quality, followed by a file write.
 */
#include "media/decode/jpeg_writer.h"

#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "media/decode/file_bytes.h"
#include "media/decode/jpeg_errors.h"
#include "media/errors.h"

namespace zerant {

namespace {

// Warnings and trace messages while writing are not reported.
void IgnoreMessage(j_common_ptr, int) {}

// A plain aggregate that the libjpeg call can hold, so the setjmp region touches no object with a
// destructor.
struct Samples {
  const unsigned char* data = nullptr;  // width * height * components bytes
  int width = 0;
  int height = 0;
  int components = 0;
  int quality = 90;
  bool progressive = false;
};

// The libjpeg calls; only trivially destructible locals, since a longjmp out
// of libjpeg lands here. The compressed bytes are malloc'ed by libjpeg into
// *out (freed by the caller). Returns 0 or libjpeg's message code.
int CompressInto(const Samples* samples, unsigned char** out, unsigned long* outSize) {
  jpeg_compress_struct cinfo;
  JumpingErrorManager errors;
  InstallJumpingErrors(cinfo, errors, IgnoreMessage);
  // A libjpeg error longjmps back here. The code is read before destroy, and cinfo is released on
  // every path.
  if (setjmp(errors.jump)) {
    const int code = errors.pub.msg_code;
    jpeg_destroy_compress(&cinfo);
    return code;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = static_cast<JDIMENSION>(samples->width);
  cinfo.image_height = static_cast<JDIMENSION>(samples->height);
  cinfo.input_components = samples->components;
  // Exactly one component is greyscale; any other count is fed as RGB.
  cinfo.in_color_space = samples->components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, samples->quality, TRUE);
  if (samples->progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  // Each row is width * components bytes: a 3-pixel RGB row is 9 bytes, so row 2 starts at byte
  // 18.
  const size_t stride = static_cast<size_t>(samples->width) * samples->components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(samples->data) + stride * cinfo.next_scanline;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return 0;
}

struct FreeDeleter {
  void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

// Sides outside 1..65500, or a pixel count that differs from width * height, are refused before
// any sample is built.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint32_t>& pixels,
                                const TJpegWriteOptions& options) {
  if (width <= 0 || height <= 0 || width > 65500 || height > 65500 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw Exception(
        Format("Cannot write a %d x %d JPEG from %zu pixels", width, height, pixels.size()));
  }
  const int components = options.Grayscale ? 1 : 3;
  std::vector<unsigned char> data;
  data.reserve(pixels.size() * components);
  for (const uint32_t pixel : pixels) {
    const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    if (options.Grayscale) {
      // Weighted luminance, rounded to nearest by the +500. Pure red 0x00FF0000 gives
      // (299*255+500)/1000 = 76.
      data.push_back(
          static_cast<unsigned char>((299 * red + 587 * green + 114 * blue + 500) / 1000));
    } else {
      data.push_back(static_cast<unsigned char>(red));
      data.push_back(static_cast<unsigned char>(green));
      data.push_back(static_cast<unsigned char>(blue));
    }
  }
  const Samples samples{data.data(), width,           height,
                        components,  options.Quality, options.Progressive};
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  const int code = CompressInto(&samples, &out, &outSize);
  // Owns the buffer even when libjpeg failed after allocating it, so it is freed on the throw and
  // after the copy below.
  std::unique_ptr<unsigned char, FreeDeleter> owned(out);
  if (code != 0) throw EJPEG(Format("JPEG error #%d", code));
  return std::vector<uint8_t>(out, out + outSize);
}

void WriteJpeg(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels,
               int quality) {
  TJpegWriteOptions options;
  options.Quality = quality;
  WriteFileBytes(path, EncodeJpeg(width, height, pixels, options));
}

}  // namespace zerant
