#include "media/decode/jpeg_reader.h"

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstring>

#include "base/capacities.h"
#include "media/decode/jpeg_errors.h"
#include "media/errors.h"
// libjpeg's message codes, after the jpeglib.h that jpeg_errors.h includes.
#include <jerror.h>

namespace zerant {

namespace {

// libjpeg only warns of a file cut short or of damaged data, and goes on
// decoding grey (or garbage) in place of what is missing: for the game such
// a file is as broken as one libjpeg refuses. Warnings about the file's
// extras (an unknown JFIF revision or colour transform, a bad colour
// profile) leave the pixels whole and are passed over.
bool DamagesThePixels(int warning) {
  return warning != JWRN_ADOBE_XFORM && warning != JWRN_JFIF_MAJOR && warning != JWRN_BOGUS_ICC;
}

// Level -1 is a warning; trace messages are not the player's business. A
// failed call jumps back with libjpeg's message code, KeepFailure keeps its
// words for it, and EJPEG is raised from there.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && DamagesThePixels(cinfo->err->msg_code)) JumpOnError(cinfo);
}

// Where the decoded rows go: caller-owned buffers, so that nothing with a
// destructor lives in the frames a longjmp crosses. Each scanline lands in
// `row` (width * 4 bytes) and is spread into `pixels` at once.
struct RowTarget {
  uint32_t* pixels = nullptr;  // width * height
  unsigned char* row = nullptr;
  int width = 0;
  int height = 0;
  int components = 0;  // 1: grey, 3: red, green, blue
};

void SpreadRow(const unsigned char* row, int width, int components, uint32_t* pixels) {
  if (components == 1) {
    for (int x = 0; x < width; ++x) {
      const uint32_t grey = row[x];
      pixels[x] = grey << 16 | grey << 8 | grey;
    }
    return;
  }
  for (int x = 0; x < width; ++x, row += 3) {
    pixels[x] = uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
  }
}

// What went wrong: libjpeg's message code and its text with the message's
// figures filled in ("Not a JPEG file: starts with 0x68 0x65"). Plain data,
// so that it can live in the frames a longjmp crosses.
struct JpegFailure {
  int code = 0;
  char text[JMSG_LENGTH_MAX] = {};
};

// Called in the jump's landing frame, while the decompressor still exists.
int KeepFailure(jpeg_decompress_struct& cinfo, JpegFailure* failure) {
  failure->code = cinfo.err->msg_code;
  cinfo.err->format_message(reinterpret_cast<j_common_ptr>(&cinfo), failure->text);
  jpeg_destroy_decompress(&cinfo);
  return failure->code;
}

// Colour rows as four bytes a pixel: libjpeg-turbo writes blue, green, red
// and a fourth byte, which on a little-endian machine reads 0x??RRGGBB (the
// same colour conversion as plain RGB, so the same values); copied into the
// pixels with the fourth byte cleared, a loop the compiler vectorizes.
// Out of line: in the frame that called setjmp the compiler keeps every
// local in memory, and this loop would not be vectorized there.
[[gnu::noinline]] void CopyClearingFourthBytes(const unsigned char* row, int width,
                                               uint32_t* pixels) {
  for (int x = 0; x < width; ++x) {
    uint32_t v;
    std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
    pixels[x] = v & 0x00FFFFFF;
  }
}

#if defined(JCS_EXTENSIONS)
constexpr bool kDirectRows = std::endian::native == std::endian::little;
#else
constexpr bool kDirectRows = false;
#endif

// The libjpeg calls themselves. Only trivially destructible locals here:
// a longjmp out of libjpeg lands in these frames. Return 0 on success or
// libjpeg's message code, with the failure filled in.
int ReadHeaderInto(const std::vector<uint8_t>& bytes, TJpegHeader* header, JpegFailure* failure) {
  jpeg_decompress_struct cinfo;
  JumpingErrorManager errors;
  InstallJumpingErrors(cinfo, errors, OnMessage);
  if (setjmp(errors.jump)) return KeepFailure(cinfo, failure);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  header->Width = static_cast<int>(cinfo.image_width);
  header->Height = static_cast<int>(cinfo.image_height);
  header->Grayscale = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  header->Progressive = jpeg_has_multiple_scans(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

int DecodeRowsInto(const std::vector<uint8_t>& bytes, const RowTarget* target,
                   JpegFailure* failure) {
  jpeg_decompress_struct cinfo;
  JumpingErrorManager errors;
  InstallJumpingErrors(cinfo, errors, OnMessage);
  if (setjmp(errors.jump)) return KeepFailure(cinfo, failure);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Best quality: full size, smoothed progressive blocks, the accurate
  // integer transform, full colour without quantization.
  cinfo.scale_num = 1;
  cinfo.scale_denom = 1;
  cinfo.do_block_smoothing = TRUE;
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.quantize_colors = FALSE;
  cinfo.buffered_image = FALSE;
  const bool direct = kDirectRows && target->components == 3;
#if defined(JCS_EXTENSIONS)
  cinfo.out_color_space =
      target->components == 1 ? JCS_GRAYSCALE : (direct ? JCS_EXT_BGRX : JCS_RGB);
#else
  cinfo.out_color_space = target->components == 1 ? JCS_GRAYSCALE : JCS_RGB;
#endif
  jpeg_start_decompress(&cinfo);
  if (static_cast<int>(cinfo.output_width) != target->width ||
      static_cast<int>(cinfo.output_height) != target->height ||
      cinfo.output_components != (direct ? 4 : target->components)) {
    ERREXIT(&cinfo, JERR_NOTIMPL);  // cannot happen: the same bytes were read twice
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    const size_t y = cinfo.output_scanline;
    uint32_t* pixels = target->pixels + y * static_cast<size_t>(target->width);
    JSAMPROW row = target->row;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;  // finish_decompress reports it
    if (direct) {
      CopyClearingFourthBytes(target->row, target->width, pixels);
    } else {
      SpreadRow(target->row, target->width, target->components, pixels);
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

// The game has always named the message's number; its words follow, so
// that a player or a modder can tell a cut file from one that is no JPEG.
[[noreturn]] void RaiseJpegError(const JpegFailure& failure) {
  throw EJPEG(Format("JPEG error #%d: %s", failure.code, failure.text));
}

// A failure found outside libjpeg, worded by libjpeg's own message table.
JpegFailure FailureOf(int code, int figure) {
  jpeg_error_mgr messages;
  jpeg_std_error(&messages);
  messages.msg_code = code;
  messages.msg_parm.i[0] = figure;
  jpeg_decompress_struct cinfo{};
  cinfo.err = &messages;
  JpegFailure failure;
  failure.code = code;
  messages.format_message(reinterpret_cast<j_common_ptr>(&cinfo), failure.text);
  return failure;
}

}  // namespace

TJpegHeader ReadJpegHeader(const std::vector<uint8_t>& bytes) {
  TJpegHeader header;
  JpegFailure failure;
  if (ReadHeaderInto(bytes, &header, &failure) != 0) RaiseJpegError(failure);
  return header;
}

TDecodedImage DecodeJpeg(const std::vector<uint8_t>& bytes, std::vector<uint32_t> room) {
  const TJpegHeader header = ReadJpegHeader(bytes);
  // A damaged header must not make us reserve gigabytes. (The picture holder
  // refuses such a file with a clearer message before it gets here.)
  if (header.Width > kMaxPictureSide || header.Height > kMaxPictureSide) {
    RaiseJpegError(FailureOf(JERR_IMAGE_TOO_BIG, kMaxPictureSide));
  }
  TDecodedImage image;
  image.Width = header.Width;
  image.Height = header.Height;
  image.Pixels = std::move(room);
  image.Pixels.clear();
  image.Pixels.resize(static_cast<size_t>(header.Width) * header.Height);
  const int components = header.Grayscale ? 1 : 3;
  // Room for four bytes a pixel, as colour rows are decoded.
  std::vector<unsigned char> row(static_cast<size_t>(header.Width) * 4);
  const RowTarget target{image.Pixels.data(), row.data(), header.Width, header.Height, components};
  JpegFailure failure;
  if (DecodeRowsInto(bytes, &target, &failure) != 0) RaiseJpegError(failure);
  return image;
}

}  // namespace zerant
