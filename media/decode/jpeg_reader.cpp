#include "media/decode/jpeg_reader.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "base/capacities.h"
#include "media/errors.h"

namespace zerant {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return.
// We jump back to the frame that started the libjpeg call and turn the
// message code into EJPEG there, outside any libjpeg frame.
struct JumpingErrorManager {
  jpeg_error_mgr pub;  // first, so libjpeg's pointer is also ours
  std::jmp_buf jump;
};

void JumpOnError(j_common_ptr cinfo) {
  auto* manager = reinterpret_cast<JumpingErrorManager*>(cinfo->err);
  std::longjmp(manager->jump, 1);
}

// Warnings and trace messages are not the player's business.
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

void InstallErrorManager(jpeg_decompress_struct& cinfo, JumpingErrorManager& errors) {
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JumpOnError;
  errors.pub.emit_message = IgnoreMessage;
  errors.pub.output_message = IgnoreOutput;
}

// Where the decoded rows go: caller-owned buffers, so that nothing with a
// destructor lives in the frames a longjmp crosses. Each scanline lands in
// `row` (width * components bytes) and is spread into `pixels` at once.
struct RowTarget {
  uint32_t* pixels = nullptr;  // width * height
  unsigned char* row = nullptr;
  int width = 0;
  int height = 0;
  int components = 0;  // 1: grey, 3: red, green, blue
};

void SpreadRow(const unsigned char* row, int width, int components, uint32_t* pixels) {
  for (int x = 0; x < width; ++x, row += components) {
    if (components == 1) {
      const uint32_t grey = row[0];
      pixels[x] = grey << 16 | grey << 8 | grey;
    } else {
      pixels[x] = uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
    }
  }
}

// The libjpeg calls themselves. Only trivially destructible locals here:
// a longjmp out of libjpeg lands in these frames. Return 0 on success or
// libjpeg's message code.
int ReadHeaderInto(const std::vector<uint8_t>& bytes, TJpegHeader* header) {
  jpeg_decompress_struct cinfo;
  JumpingErrorManager errors;
  InstallErrorManager(cinfo, errors);
  if (setjmp(errors.jump)) {
    const int code = errors.pub.msg_code;
    jpeg_destroy_decompress(&cinfo);
    return code;
  }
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

int DecodeRowsInto(const std::vector<uint8_t>& bytes, const RowTarget* target) {
  jpeg_decompress_struct cinfo;
  JumpingErrorManager errors;
  InstallErrorManager(cinfo, errors);
  if (setjmp(errors.jump)) {
    const int code = errors.pub.msg_code;
    jpeg_destroy_decompress(&cinfo);
    return code;
  }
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
  cinfo.out_color_space = target->components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (static_cast<int>(cinfo.output_width) != target->width ||
      static_cast<int>(cinfo.output_height) != target->height ||
      cinfo.output_components != target->components) {
    ERREXIT(&cinfo, JERR_NOTIMPL);  // cannot happen: the same bytes were read twice
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    const size_t y = cinfo.output_scanline;
    JSAMPROW row = target->row;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;  // finish_decompress reports it
    SpreadRow(target->row, target->width, target->components,
              target->pixels + y * static_cast<size_t>(target->width));
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

[[noreturn]] void RaiseJpegError(int code) {
  throw EJPEG(Format("JPEG error #%d", code));
}

}  // namespace

TJpegHeader ReadJpegHeader(const std::vector<uint8_t>& bytes) {
  TJpegHeader header;
  if (const int code = ReadHeaderInto(bytes, &header)) RaiseJpegError(code);
  return header;
}

TDecodedImage DecodeJpeg(const std::vector<uint8_t>& bytes) {
  const TJpegHeader header = ReadJpegHeader(bytes);
  // A damaged header must not make us reserve gigabytes. (The picture holder
  // refuses such a file with a clearer message before it gets here.)
  if (header.Width > kMaxPictureSide || header.Height > kMaxPictureSide) {
    RaiseJpegError(JERR_IMAGE_TOO_BIG);
  }
  TDecodedImage image;
  image.Width = header.Width;
  image.Height = header.Height;
  image.Pixels.resize(static_cast<size_t>(header.Width) * header.Height);
  const int components = header.Grayscale ? 1 : 3;
  std::vector<unsigned char> row(static_cast<size_t>(header.Width) * components);
  const RowTarget target{image.Pixels.data(), row.data(), header.Width, header.Height, components};
  if (const int code = DecodeRowsInto(bytes, &target)) RaiseJpegError(code);
  return image;
}

}  // namespace zerant
