/*
 * Reads a BMP file's headers into a Layout and a colour table, then turns the pixel data into
 * top-down 0x00RRGGBB pixels. ReadHeaders must run first, and its steps keep their order because
 * each uses fields set by earlier ones: the bit count picks the default masks, the masks can push
 * the palette offset forward, and the palette end bounds the pixel offset. Decode then sends the
 * pixels to either the uncompressed or the run-length loop. Every byte read is checked through Has
 * and Need, and any failure throws EInvalidGraphic with the file's name. ReadBmpSize and ReadBmp
 * each build a fresh parser for a single call.
 */
#include "media/decode/bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "base/capacities.h"
#include "media/errors.h"

namespace zerant {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // OS/2 1.x

// kRle24 exists only for OS/2 2.x headers, and kBitFields stands for both raw compression 3 and 6.
enum class Compression { kNone, kRle8, kRle4, kRle24, kBitFields };

// One colour channel of a packed 16- or 32-bit pixel.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;  // position of the mask's lowest bit
  int bits = 0;   // width of the mask

  // An all-zero mask keeps shift and bits at 0, so Extract returns 0 for that channel. Example:
  // 0x03E0 gives shift 5 and bits 5.
  static Channel FromMask(uint32_t mask) {
    Channel channel;
    channel.mask = mask;
    if (mask != 0) {
      channel.shift = std::countr_zero(mask);
      channel.bits = std::popcount(mask);
    }
    return channel;
  }
  // Shifting the mask down leaves a run of ones only when it has no gaps, and adding 1 to such a
  // run clears every bit the run held. Example: 0xF0 gives 0xF, and 0xF & 0x10 is 0; 0x50 gives 5,
  // and 5 & 6 is 4, so it is rejected.
  bool Contiguous() const {
    const uint32_t low = mask >> shift;
    return mask == 0 || (low & (low + 1)) == 0;
  }
  // The channel spread over 0..255 and rounded to the nearest level, for
  // narrow and wide masks alike: full scale in the file is 255 here.
  uint32_t Extract(uint32_t pixel) const {
    if (bits == 0) return 0;
    const uint64_t value = (pixel & mask) >> shift;
    // Example with a 5-bit channel: top is 31, so the value 16 becomes (4080 + 15) / 31 = 132, and
    // 31 becomes 255. The 64-bit arithmetic keeps value * 255 from overflowing for a 32-bit mask.
    const uint64_t top = (uint64_t{1} << bits) - 1;
    return static_cast<uint32_t>((value * 255 + top / 2) / top);
  }
};

// Filled step by step by ReadHeaders. width and height are long long, so negating a 32-bit
// top-down height cannot overflow.
struct Layout {
  uint32_t pixelOffset = 0;
  uint32_t headerSize = 0;
  bool os2Core = false;  // 12-byte header, 3-byte palette entries
  bool os2v2 = false;    // OS/2 2.x header: compression 3 is Huffman, 4 is RLE24
  long long width = 0;
  long long height = 0;
  bool topDown = false;
  uint32_t planes = 0;
  uint32_t bitCount = 0;
  uint32_t rawCompression = 0;
  uint32_t colorsUsed = 0;
  Compression compression = Compression::kNone;
  std::array<Channel, 3> channels;  // red, green, blue
  // Starts just past the information header. ReadMasks moves it past masks that follow a 40-byte
  // header.
  size_t paletteOffset = 0;
  size_t paletteEntrySize = 4;
};

// Holds references to the caller's bytes and name, so both must outlive the parser. ReadBmpSize
// and ReadBmp keep the parser only for the one call.
class BmpParser {
 public:
  BmpParser(const std::vector<uint8_t>& bytes, const std::string& name)
      : bytes_(bytes), name_(name) {}

  TBmpSize ReadHeaders() {
    ReadFileHeader();
    ReadInfoHeader();
    ChooseCompression();
    CheckGeometry();
    ReadMasks();
    ReadPalette();
    CheckPixelOffset();
    // A top-down height of -2^31 turns positive past the int range.
    const auto side = [](long long value) {
      return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
    };
    return {side(layout_.width), side(layout_.height)};
  }

  // Runs ReadHeaders again so that layout_ and palette_ are filled before any pixel is touched.
  TDecodedImage Decode() {
    ReadHeaders();
    // A damaged header must not make us reserve gigabytes.
    if (layout_.width > kMaxPictureSide || layout_.height > kMaxPictureSide) {
      Fail(Format("the size %lld x %lld is too large (a picture may have at most %d x %d)",
                  layout_.width, layout_.height, kMaxPictureSide, kMaxPictureSide));
    }
    TDecodedImage image;
    image.Width = static_cast<int>(layout_.width);
    image.Height = static_cast<int>(layout_.height);
    switch (layout_.compression) {
      case Compression::kNone:
      case Compression::kBitFields:
        DecodeUncompressed(image);
        break;
      case Compression::kRle8:
      case Compression::kRle4:
      case Compression::kRle24:
        DecodeRunLength(image);
        break;
    }
    return image;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    throw EInvalidGraphic(
        Format("Bitmap image is not valid: %s: %s", name_.c_str(), reason.c_str()));
  }

  // Written as a subtraction rather than offset + count, so a huge count cannot wrap around and
  // pass the check.
  bool Has(size_t offset, size_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  void Need(size_t offset, size_t count, const char* what) const {
    if (!Has(offset, count)) Fail(Format("%s is cut short", what));
  }
  uint8_t U8(size_t offset) const {
    Need(offset, 1, "the file");
    return bytes_[offset];
  }
  uint32_t U16(size_t offset) const {
    Need(offset, 2, "the file");
    return bytes_[offset] | uint32_t{bytes_[offset + 1]} << 8;
  }
  uint32_t U32(size_t offset) const {
    Need(offset, 4, "the file");
    return bytes_[offset] | uint32_t{bytes_[offset + 1]} << 8 | uint32_t{bytes_[offset + 2]} << 16 |
           uint32_t{bytes_[offset + 3]} << 24;
  }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

  void ReadFileHeader() {
    Need(0, kFileHeaderSize, "the file header");
    if (bytes_[0] != 'B' || bytes_[1] != 'M') Fail("the file does not start with \"BM\"");
    layout_.pixelOffset = U32(10);
  }

  // Only the first four bytes are checked before the size is known. The whole header is checked
  // once its length is known.
  void ReadInfoHeader() {
    Need(kFileHeaderSize, 4, "the information header");
    const uint32_t size = U32(kFileHeaderSize);
    layout_.headerSize = size;
    // The OS/2 1.x core header stores unsigned 16-bit sides, so such a picture is never top-down.
    if (size == kCoreHeaderSize) {
      Need(kFileHeaderSize, size, "the information header");
      layout_.os2Core = true;
      layout_.width = U16(18);
      layout_.height = U16(20);
      layout_.planes = U16(22);
      layout_.bitCount = U16(24);
      layout_.paletteEntrySize = 3;
      layout_.paletteOffset = kFileHeaderSize + size;
      return;
    }
    const bool windows = size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
    // OS/2 2.x headers may stop after any field from 16 bytes up to 64.
    const bool os2v2 = !windows && size >= 16 && size <= 64;
    if (!windows && !os2v2) Fail(Format("the header size %u is not a known BMP header", size));
    Need(kFileHeaderSize, size, "the information header");
    layout_.os2v2 = os2v2;
    // Windows and OS/2 2.x headers share these offsets: width at 18, a signed height at 22, planes
    // at 26, bit count at 28.
    layout_.width = I32(18);
    layout_.height = I32(22);
    layout_.planes = U16(26);
    layout_.bitCount = U16(28);
    layout_.rawCompression = size >= 20 ? U32(30) : 0;
    // 46 is the file header's 14 bytes plus the colours-used field at offset 32 of the information
    // header.
    layout_.colorsUsed = size >= 36 ? U32(46) : 0;
    layout_.paletteOffset = kFileHeaderSize + size;
  }

  // A raw compression value means different things depending on the header family. 3 is bit fields
  // for Windows but Huffman for OS/2, and 4 is JPEG for Windows but RLE24 for OS/2.
  void ChooseCompression() {
    const uint32_t raw = layout_.rawCompression;
    Compression compression = Compression::kNone;
    switch (raw) {
      case 0:
        compression = Compression::kNone;
        break;
      case 1:
        compression = Compression::kRle8;
        break;
      case 2:
        compression = Compression::kRle4;
        break;
      case 3:
        if (layout_.os2v2) Fail("OS/2 Huffman-compressed bitmaps are not supported");
        compression = Compression::kBitFields;
        break;
      case 4:
        if (!layout_.os2v2) Fail("bitmaps holding a JPEG picture are not supported");
        compression = Compression::kRle24;
        break;
      case 5:
        Fail("bitmaps holding a PNG picture are not supported");
      case 6:  // alpha bit fields: the alpha mask is read past and ignored
        if (layout_.os2v2) Fail("the compression 6 is not known in an OS/2 bitmap");
        compression = Compression::kBitFields;
        break;
      default:
        Fail(Format("the compression %u is not known", raw));
    }
    layout_.compression = compression;

    // Each compression accepts only certain depths. For example, RLE8 with 4 bits per pixel fails
    // here, before any pixel is read.
    const uint32_t bits = layout_.bitCount;
    bool fits = false;
    switch (compression) {
      case Compression::kNone:
        fits = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
               bits == 32;
        break;
      case Compression::kRle8:
        fits = bits == 8;
        break;
      case Compression::kRle4:
        fits = bits == 4;
        break;
      case Compression::kRle24:
        fits = bits == 24;
        break;
      case Compression::kBitFields:
        fits = bits == 16 || bits == 32;
        break;
    }
    if (!fits) Fail(Format("%u bits per pixel do not go with compression %u", bits, raw));
  }

  void CheckGeometry() {
    if (layout_.planes != 1) Fail(Format("the plane count is %u, not 1", layout_.planes));
    // A negative height marks rows stored top row first. From here on, height holds the positive
    // count.
    if (layout_.height < 0) {
      layout_.topDown = true;
      layout_.height = -layout_.height;
    }
    if (layout_.width <= 0 || layout_.height <= 0) {
      Fail(Format("the size %lld x %lld is empty", layout_.width, layout_.height));
    }
    const bool runLength = layout_.compression == Compression::kRle8 ||
                           layout_.compression == Compression::kRle4 ||
                           layout_.compression == Compression::kRle24;
    if (runLength && layout_.topDown) Fail("a run-length bitmap cannot be stored top-down");
  }

  // A 16-bit pixel with no bit fields defaults to 5-5-5, and a 32-bit one to 8-8-8 with the top
  // byte ignored.
  void ReadMasks() {
    uint32_t red = 0, green = 0, blue = 0;
    if (layout_.bitCount == 16) {
      red = 0x7C00, green = 0x03E0, blue = 0x001F;  // 5-5-5
    } else if (layout_.bitCount == 32) {
      red = 0x00FF0000, green = 0x0000FF00, blue = 0x000000FF;
    }
    if (layout_.compression == Compression::kBitFields) {
      // Offset 54 is where the masks begin, whether inside a longer header (52, 56, 108 or 124
      // bytes) or just past a 40-byte one.
      size_t at = kFileHeaderSize + 40;
      if (layout_.headerSize == 40) {
        // The masks follow the header (a fourth, alpha, with compression 6).
        const size_t count = layout_.rawCompression == 6 ? 16 : 12;
        Need(at, count, "the bit-field masks");
        layout_.paletteOffset += count;
      }
      red = U32(at), green = U32(at + 4), blue = U32(at + 8);
    }
    // Every channel is checked, so a gapped mask fails even in the default case. The defaults are
    // contiguous, so they never do.
    layout_.channels = {Channel::FromMask(red), Channel::FromMask(green), Channel::FromMask(blue)};
    for (const Channel& channel : layout_.channels) {
      if (!channel.Contiguous()) Fail(Format("the bit-field mask %08X has gaps", channel.mask));
    }
  }

  void ReadPalette() {
    if (layout_.bitCount > 8) return;  // a colour table beside true-colour pixels is only a hint
    // Example: 4 bits give at most 16 entries, and a colours-used value of 300 is cut down to 256
    // at 8 bits.
    const size_t most = size_t{1} << layout_.bitCount;
    size_t count = layout_.colorsUsed == 0 ? most : std::min<size_t>(layout_.colorsUsed, most);
    const size_t entry = layout_.paletteEntrySize;
    // Kept: when the pixels start before a full table would end, the table is
    // as long as the room left for it (some OS/2 writers store short tables).
    if (layout_.pixelOffset > layout_.paletteOffset) {
      // Example: with 3-byte OS/2 entries and 30 bytes between the palette and the pixels, 10
      // entries are read instead of 256.
      const size_t room = (layout_.pixelOffset - layout_.paletteOffset) / entry;
      if (room > 0 && room < count) count = room;
    }
    Need(layout_.paletteOffset, count * entry, "the colour table");
    palette_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const size_t at = layout_.paletteOffset + i * entry;
      // Entries are stored blue, green, red. A fourth byte, if present, is skipped by the entry
      // stride.
      palette_[i] = uint32_t{bytes_[at + 2]} << 16 | uint32_t{bytes_[at + 1]} << 8 | bytes_[at];
    }
  }

  // Runs after ReadPalette because paletteOffset is only final once the masks are read. The pixel
  // data may still be cut short; the decoders check that.
  void CheckPixelOffset() {
    if (layout_.pixelOffset < layout_.paletteOffset) {
      Fail(Format("the pixel data offset %u lies inside the headers", layout_.pixelOffset));
    }
    if (layout_.pixelOffset > bytes_.size()) Fail("the pixel data offset lies past the end");
  }

  // Indexes past the colour table show black.
  uint32_t PaletteColor(uint32_t index) const {
    return index < palette_.size() ? palette_[index] : 0;
  }

  // Red lands in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, each already scaled to
  // 0..255.
  uint32_t PackedColor(uint32_t pixel) const {
    return layout_.channels[0].Extract(pixel) << 16 | layout_.channels[1].Extract(pixel) << 8 |
           layout_.channels[2].Extract(pixel);
  }

  void DecodeUncompressed(TDecodedImage& image) const {
    const size_t width = static_cast<size_t>(layout_.width);
    const size_t height = static_cast<size_t>(layout_.height);
    const size_t bits = layout_.bitCount;
    // Example: 3 pixels at 24 bits give rowBytes 9 and stride (72 + 31) / 32 * 4 = 12, since rows
    // are padded to four bytes.
    const size_t rowBytes = (width * bits + 7) / 8;
    const size_t stride = (width * bits + 31) / 32 * 4;
    // The last row may lack its padding.
    const size_t needed = stride * (height - 1) + rowBytes;
    if (!Has(layout_.pixelOffset, needed)) {
      Fail(Format("the pixel data is cut short (%zu of %zu bytes)",
                  bytes_.size() - layout_.pixelOffset, needed));
    }
    image.Pixels.resize(width * height);
    for (size_t fileRow = 0; fileRow < height; ++fileRow) {
      const uint8_t* src = bytes_.data() + layout_.pixelOffset + fileRow * stride;
      // Bottom-up files put file row 0 at the bottom of the image, which is stored top row first.
      const size_t y = layout_.topDown ? fileRow : height - 1 - fileRow;
      uint32_t* dest = image.Pixels.data() + y * width;
      for (size_t x = 0; x < width; ++x) dest[x] = PixelAt(src, x);
    }
  }

  uint32_t PixelAt(const uint8_t* row, size_t x) const {
    switch (layout_.bitCount) {
      case 1:
      case 2:
      case 4:
      case 8: {
        const size_t bits = layout_.bitCount;
        const size_t bit = x * bits;
        // Smaller indexes sit in the higher bits of a byte. Example at 4 bits: x 2 reads byte 1
        // shifted by 4, the high nibble, and x 3 reads the low nibble.
        const uint32_t shift = static_cast<uint32_t>(8 - bits - bit % 8);
        return PaletteColor((row[bit / 8] >> shift) & ((1u << bits) - 1));
      }
      case 16:
        return PackedColor(row[2 * x] | uint32_t{row[2 * x + 1]} << 8);
      case 24:
        // The file stores blue, green, red. 24-bit pixels never use channel masks.
        return uint32_t{row[3 * x + 2]} << 16 | uint32_t{row[3 * x + 1]} << 8 | row[3 * x];
      default:
        return PackedColor(row[4 * x] | uint32_t{row[4 * x + 1]} << 8 |
                           uint32_t{row[4 * x + 2]} << 16 | uint32_t{row[4 * x + 3]} << 24);
    }
  }

  // Run-length pixels, bottom row first. Pixels no run reaches stay colour
  // index 0 (black for RLE24); runs past the right edge are cut off.
  void DecodeRunLength(TDecodedImage& image) const {
    const long long width = layout_.width;
    const long long height = layout_.height;
    const bool rle24 = layout_.compression == Compression::kRle24;
    const bool rle4 = layout_.compression == Compression::kRle4;
    // A palette with no entries makes the background 0 as well.
    const uint32_t background = rle24 ? 0 : PaletteColor(0);
    image.Pixels.assign(static_cast<size_t>(width * height), background);

    long long x = 0;
    long long y = 0;  // counted from the bottom row
    // y is counted from the bottom and flipped here. Pixels outside the picture still advance x
    // but are not stored.
    auto put = [&](uint32_t color) {
      if (x < width && y < height) {
        image.Pixels[static_cast<size_t>((height - 1 - y) * width + x)] = color;
      }
      ++x;
    };
    auto rgbAt = [&](size_t at) {
      return uint32_t{bytes_[at + 2]} << 16 | uint32_t{bytes_[at + 1]} << 8 | bytes_[at];
    };

    size_t pos = layout_.pixelOffset;
    for (;;) {
      // Checked before every command, so an end-of-line or delta that moves past the top row ends
      // decoding without needing an end-of-bitmap mark.
      if (y >= height) return;  // everything after lies above the picture
      if (!Has(pos, 2)) {
        Fail(pos == bytes_.size() ? "the run-length data ends without an end-of-bitmap mark"
                                  : "the run-length data is cut short");
      }
      // count is 0 for an escape, and code then selects the escape. Otherwise code is the colour
      // byte, or a pair of nibbles in RLE4.
      const uint32_t count = bytes_[pos];
      const uint32_t code = bytes_[pos + 1];
      pos += 2;
      if (count > 0) {  // a run of one colour (two alternating ones in RLE4)
        if (rle24) {
          // In RLE24 the code byte is blue, and the two bytes after it are green and red, so the
          // read starts one byte back.
          Need(pos - 1, 3, "the run-length data");
          const uint32_t color = rgbAt(pos - 1);
          pos += 2;
          for (uint32_t i = 0; i < count && x < width; ++i) put(color);
        } else if (rle4) {
          for (uint32_t i = 0; i < count && x < width; ++i) {
            // Example: count 5 with code 0x12 gives 1, 2, 1, 2, 1.
            put(PaletteColor(i % 2 == 0 ? code >> 4 : code & 0x0F));
          }
        } else {
          const uint32_t color = PaletteColor(code);
          for (uint32_t i = 0; i < count && x < width; ++i) put(color);
        }
        continue;
      }
      switch (code) {
        case 0:  // end of line
          x = 0;
          ++y;
          break;
        case 1:  // end of bitmap
          return;
        case 2:  // move right and up
          Need(pos, 2, "the run-length data");
          // The offsets are unsigned bytes, so a delta only moves right or up. A move past the
          // right edge leaves later pixels on that line unstored.
          x += bytes_[pos];
          y += bytes_[pos + 1];
          pos += 2;
          break;
        default: {  // `code` literal pixels, padded to a whole 16-bit word
          // Example: 5 literal RLE4 pixels take (5 + 1) / 2 = 3 bytes plus one pad byte, and 5
          // RLE24 pixels take 15 bytes plus one.
          const size_t dataBytes = rle24 ? size_t{3} * code : rle4 ? (code + 1) / 2 : code;
          Need(pos, dataBytes, "the run-length data");
          for (uint32_t i = 0; i < code && x < width; ++i) {
            if (rle24) {
              put(rgbAt(pos + 3 * i));
            } else if (rle4) {
              const uint8_t pair = bytes_[pos + i / 2];
              put(PaletteColor(i % 2 == 0 ? pair >> 4 : pair & 0x0F));
            } else {
              put(PaletteColor(bytes_[pos + i]));
            }
          }
          // Skip past the pad byte too, but never beyond the end of the data.
          pos += std::min(dataBytes + dataBytes % 2, bytes_.size() - pos);
          break;
        }
      }
    }
  }

  const std::vector<uint8_t>& bytes_;
  const std::string& name_;
  Layout layout_;
  std::vector<uint32_t> palette_;
};

}  // namespace

TBmpSize ReadBmpSize(const std::vector<uint8_t>& bytes, const std::string& name) {
  return BmpParser(bytes, name).ReadHeaders();
}

TDecodedImage ReadBmp(const std::vector<uint8_t>& bytes, const std::string& name) {
  return BmpParser(bytes, name).Decode();
}

}  // namespace zerant
