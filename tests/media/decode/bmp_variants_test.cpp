// Hand-made BMP files of a few pixels: every depth and compression, the
// header variants, damaged headers and files cut short.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "media/decode/bmp_reader.h"
#include "media/errors.h"
#include "support/decode_support.h"

namespace zerant {
namespace {

using test::Bytes;

// Colours are written as 0xRRGGBB, the form used by the expected pixel lists, the palettes and
// 24-bit rows.
constexpr uint32_t K = 0x000000;  // black
constexpr uint32_t R = 0xFF0000;
constexpr uint32_t G = 0x00FF00;
constexpr uint32_t B = 0x0000FF;
constexpr uint32_t W = 0xFFFFFF;

// These are the values of the header's compression field. The value 4 means run-length 24-bit only
// with the 64-byte OS/2 2.x header: with a 40-byte header the same value is expected to be refused
// as JPEG.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kOs2Rle24 = 4;

// The parts of a BMP file; Build() lays them out as a writer would.
struct BmpFile {
  // The size picks the layout Build writes: 12 gives 16-bit width and height fields, no
  // compression field and 3-byte palette entries.
  uint32_t headerSize = 40;  // 12 OS/2 1.x, 64 OS/2 2.x, 40 V3, 108 V4, 124 V5
  int32_t width = 0;
  // The decoder is expected to report the absolute value as the image height.
  int32_t height = 0;  // negative: top row first
  uint32_t planes = 1;
  // At 1 to 8 bits the pixels are palette indexes; at 16, 24 and 32 bits they are colours.
  uint32_t bitCount = 24;
  uint32_t compression = kRgb;
  // Zero gives no count, so the palette is taken to fill the gap up to the pixel offset.
  uint32_t colorsUsed = 0;
  // Each entry is stored blue, green, red, followed by a zero byte except in the 12-byte header.
  std::vector<uint32_t> palette = {};  // 0xRRGGBB
  std::vector<uint32_t> masks = {};    // red, green, blue: in a V4/V5 header, else after it
  // Its byte count is also written as the header's image size field.
  std::vector<uint8_t> pixels = {};    // the pixel data as stored
};

// Lays out the 14-byte file header, the info header, any masks after it, the palette and then the
// pixels. For example, a 40-byte header with a two-entry palette puts the pixels at 14 + 40 + 8 =
// 62.
std::vector<uint8_t> Build(const BmpFile& file) {
  Bytes info;
  if (file.headerSize == 12) {
    // The OS/2 1.x core header ends here; it has no compression, resolution or colour count
    // fields.
    info.U32(12).U16(file.width).U16(file.height).U16(file.planes).U16(file.bitCount);
  } else {
    info.U32(file.headerSize).I32(file.width).I32(file.height).U16(file.planes);
    info.U16(file.bitCount).U32(file.compression).U32(file.pixels.size());
    // The resolution is 2835 pixels per metre on both axes; the important-colours count is zero.
    info.U32(2835).U32(2835).U32(file.colorsUsed).U32(0);
    // V4 and V5 headers carry the red, green and blue masks at offset 40 inside the header, with
    // missing ones written as zero.
    if (file.headerSize >= 108) {
      for (size_t i = 0; i < 3; ++i) info.U32(i < file.masks.size() ? file.masks[i] : 0);
    }
    while (info.Size() < file.headerSize) info.U8(0);
    // Only the 40-byte header keeps its masks after the header, where they push the palette and
    // pixels further in; a 64-byte header writes none.
    if (file.headerSize == 40) {
      for (const uint32_t mask : file.masks) info.U32(mask);
    }
  }
  for (const uint32_t color : file.palette) {
    info.U8(color).U8(color >> 8).U8(color >> 16);
    if (file.headerSize != 12) info.U8(0);
  }
  // The pixel offset is computed after the palette, so the palette always ends exactly where the
  // pixels begin.
  const uint32_t pixelOffset = 14 + static_cast<uint32_t>(info.Size());
  Bytes out;
  // The file header holds the "BM" signature, the total file size, four reserved zero bytes and
  // the pixel offset.
  out.U8('B').U8('M').U32(pixelOffset + file.pixels.size()).U32(0).U32(pixelOffset);
  out.Append(info.Data()).Append(file.pixels);
  return out.Data();
}

// Packs pixel values row by row (in stored order) at a depth, each row
// padded to four bytes: palette indexes at 1 to 8 bits, 0xRRGGBB at 24 bits,
// the raw little-endian value at 16 and 32 bits.
std::vector<uint8_t> Rows(uint32_t bitCount, const std::vector<std::vector<uint32_t>>& rows) {
  Bytes out;
  for (const auto& row : rows) {
    const size_t start = out.Size();
    // Sub-byte depths are packed with the first pixel in the high bits. For example, {1, 0, 1} at
    // 1 bit gathers 0b101, which is then shifted up by 5 to 0xA0.
    if (bitCount <= 8) {
      uint32_t byte = 0;
      int used = 0;
      for (const uint32_t value : row) {
        byte = byte << bitCount | value;
        used += static_cast<int>(bitCount);
        // 8 is a multiple of each depth used here (1, 2, 4, 8), so `used` lands exactly on 8
        // before every flush.
        if (used == 8) out.U8(byte), byte = 0, used = 0;
      }
      // A partial byte keeps its pixels in the high bits, with zeros after them.
      if (used > 0) out.U8(byte << (8 - used));
    } else {
      for (const uint32_t value : row) {
        // Each value goes out little-endian: 16- and 32-bit values are written whole, while 24-bit
        // writes blue, green, red.
        if (bitCount == 16) out.U16(value);
        if (bitCount == 24) out.U8(value).U8(value >> 8).U8(value >> 16);
        if (bitCount == 32) out.U32(value);
      }
    }
    // Pads the row to a multiple of four bytes: 3 pixels at 24 bits take 9 bytes and become 12.
    out.PadFrom(start, 4);
  }
  return out.Data();
}

struct VariantCase {
  const char* name;
  BmpFile file;
  std::vector<uint32_t> expected;  // top row first
};

// gtest prints the case by its name instead of dumping the whole struct.
void PrintTo(const VariantCase& value, std::ostream* out) {
  *out << value.name;
}

// Bottom-up files store their last row first, so Pal1's stored rows {1,0,1}, {0,1,1} read top-down
// as K W W, then W K W.
std::vector<VariantCase> Variants() {
  // Index 0 is black, 1 red, 2 green and 3 blue.
  const std::vector<uint32_t> palette4 = {K, R, G, B};
  return {
      {"Pal1",
       {.width = 3,
        .height = 2,
        .bitCount = 1,
        .palette = {K, W},
        .pixels = Rows(1, {{1, 0, 1}, {0, 1, 1}})},
       {K, W, W, W, K, W}},
      {"Pal2",
       {.width = 3,
        .height = 2,
        .bitCount = 2,
        .palette = palette4,
        .pixels = Rows(2, {{3, 2, 1}, {0, 1, 2}})},
       {K, R, G, B, G, R}},
      {"Pal4ShortPalette",
       {.width = 3,
        .height = 2,
        .bitCount = 4,
        .colorsUsed = 3,
        .palette = {R, G, B},
        .pixels = Rows(4, {{0, 1, 2}, {2, 1, 0}})},
       {B, G, R, R, G, B}},
      {"Pal8",
       {.width = 2,
        .height = 2,
        .bitCount = 8,
        .colorsUsed = 4,
        .palette = palette4,
        .pixels = Rows(8, {{1, 2}, {3, 0}})},
       {B, K, R, G}},
      // No count given: the table ends where the pixels begin.
      {"Pal8PaletteSizedByOffset",
       {.width = 2,
        .height = 2,
        .bitCount = 8,
        .palette = palette4,
        .pixels = Rows(8, {{1, 2}, {3, 0}})},
       {B, K, R, G}},
      {"Pal8IndexPastThePaletteIsBlack",
       {.width = 2,
        .height = 1,
        .bitCount = 8,
        .colorsUsed = 2,
        .palette = {W, R},
        .pixels = Rows(8, {{1, 200}})},
       {R, K}},
      // 5-5-5: full scale is 255, 16 of 31 is 132.
      {"Rgb16",
       {.width = 2,
        .height = 2,
        .bitCount = 16,
        .pixels = Rows(16, {{0x7C00, 0x03E0}, {0x001F, 0x4210}})},
       {B, 0x848484, R, G}},
      {"Rgb16Masks565",
       {.width = 2,
        .height = 2,
        .bitCount = 16,
        .compression = kBitFields,
        .masks = {0xF800, 0x07E0, 0x001F},
        .pixels = Rows(16, {{0xF800, 0x07E0}, {0x001F, 0x8410}})},
       {B, 0x848284, R, G}},
      {"Rgb16Masks444",
       {.width = 2,
        .height = 2,
        .bitCount = 16,
        .compression = kBitFields,
        .masks = {0x0F00, 0x00F0, 0x000F},
        .pixels = Rows(16, {{0x0F00, 0x0080}, {0x0F0F, 0x0123}})},
       {0xFF00FF, 0x112233, 0xFF0000, 0x008800}},
      {"Rgb24",
       {.width = 3,
        .height = 2,
        .bitCount = 24,
        .pixels = Rows(24, {{R, G, B}, {0x123456, 0xABCDEF, W}})},
       {0x123456, 0xABCDEF, W, R, G, B}},
      // The fourth byte of a plain 32-bit pixel means nothing.
      {"Rgb32",
       {.width = 2,
        .height = 2,
        .bitCount = 32,
        .pixels = Rows(32, {{0xAB123456, 0xFF00FF00}, {0x00FF0000, 0x12000001}})},
       {R, 0x000001, 0x123456, G}},
      {"Rgb32V5BitFields",
       {.headerSize = 124,
        .width = 2,
        .height = 1,
        .bitCount = 32,
        .compression = kBitFields,
        .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
        .pixels = Rows(32, {{0x00563412, 0x000000FF}})},
       {0x123456, R}},
      {"Rgb16V4Masks565",
       {.headerSize = 108,
        .width = 2,
        .height = 1,
        .bitCount = 16,
        .compression = kBitFields,
        .masks = {0xF800, 0x07E0, 0x001F},
        .pixels = Rows(16, {{0x07E0, 0xF81F}})},
       {G, 0xFF00FF}},
      // A V5 header with plain pixels ignores its masks.
      {"Rgb32V5Plain",
       {.headerSize = 124,
        .width = 1,
        .height = 1,
        .bitCount = 32,
        .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
        .pixels = Rows(32, {{0x00123456}})},
       {0x123456}},
      {"Rgb24TopDown",
       {.width = 3,
        .height = -2,
        .bitCount = 24,
        .pixels = Rows(24, {{R, G, B}, {0x123456, 0xABCDEF, W}})},
       {R, G, B, 0x123456, 0xABCDEF, W}},
      {"Pal8TopDown",
       {.width = 2,
        .height = -2,
        .bitCount = 8,
        .colorsUsed = 4,
        .palette = palette4,
        .pixels = Rows(8, {{1, 2}, {3, 0}})},
       {R, G, B, K}},
      {"Os2CoreHeader",
       {.headerSize = 12,
        .width = 2,
        .height = 2,
        .bitCount = 8,
        .palette = std::vector<uint32_t>(256, W),
        .pixels = Rows(8, {{0, 0}, {0, 0}})},
       {W, W, W, W}},
      {"Os2CoreHeaderPal4",
       {.headerSize = 12,
        .width = 3,
        .height = 1,
        .bitCount = 4,
        .palette = {K, R, G, B, K, K, K, K, K, K, K, K, K, K, K, W},
        .pixels = Rows(4, {{15, 1, 3}})},
       {W, R, B}},
      {"Os2v2Header",
       {.headerSize = 64,
        .width = 2,
        .height = 1,
        .bitCount = 8,
        .colorsUsed = 4,
        .palette = palette4,
        .pixels = Rows(8, {{3, 2}})},
       {B, G}},
      // Bottom row: two reds, a move one right and one up, a green at the
      // right edge, end of line, three literal pixels, end of bitmap.
      // Pixels no run reaches show colour 0.
      {"Rle8",
       {.width = 4,
        .height = 3,
        .bitCount = 8,
        .compression = kRle8,
        .colorsUsed = 4,
        .palette = palette4,
        .pixels = {2, 1, 0, 2, 1, 1, 1, 2, 0, 0, 0, 3, 3, 2, 1, 0, 0, 1}},
       {B, G, R, K, K, K, K, G, R, R, K, K}},
      // A run past the right edge is cut off, not wrapped.
      {"Rle8RunPastTheEdge",
       {.width = 2,
        .height = 2,
        .bitCount = 8,
        .compression = kRle8,
        .colorsUsed = 4,
        .palette = palette4,
        .pixels = {5, 1, 0, 0, 1, 2, 0, 1}},
       {G, K, R, R}},
      // Runs alternate the two nibbles; literal runs of 5 nibbles take 3
      // bytes plus one to reach a whole word.
      {"Rle4",
       {.width = 5,
        .height = 2,
        .bitCount = 4,
        .compression = kRle4,
        .colorsUsed = 4,
        .palette = palette4,
        .pixels = {5, 0x12, 0, 0, 0, 5, 0x31, 0x23, 0x10, 0, 0, 1}},
       {B, R, G, B, R, R, G, R, G, R}},
      {"Rle4WithDelta",
       {.width = 4,
        .height = 2,
        .bitCount = 4,
        .compression = kRle4,
        .colorsUsed = 4,
        .palette = palette4,
        .pixels = {0, 2, 2, 1, 2, 0x33, 0, 1}},
       {K, K, B, B, K, K, K, K}},
      {"Os2Rle24",
       {.headerSize = 64,
        .width = 5,
        .height = 1,
        .bitCount = 24,
        .compression = kOs2Rle24,
        .pixels = {2, 0, 0, 0xFF, 0, 3, 0xFF, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0, 1}},
       {R, R, B, G, W}},
  };
}

class BmpVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(BmpVariantTest, DecodesToItsPixels) {
  const VariantCase& variant = GetParam();
  // The name given here is the one the reader puts into its error messages.
  const TDecodedImage image = ReadBmp(Build(variant.file), "variant.bmp");
  EXPECT_EQ(image.Width, variant.file.width);
  // Top-down files have a negative height field, but the decoded height is positive.
  EXPECT_EQ(image.Height, std::abs(variant.file.height));
  EXPECT_EQ(image.Pixels, variant.expected);
}

// Every cut of the file short of its pixel data (the last row may go without
// its padding) is refused with a message naming the file; the reader never
// reads past the cut (a tight buffer under AddressSanitizer shows it).
TEST_P(BmpVariantTest, EveryCutShortFileIsRefused) {
  const std::vector<uint8_t> whole = Build(GetParam().file);
  const BmpFile& file = GetParam().file;
  // Only the padding of the last row may be missing; run-length data gets no such allowance.
  size_t lastRowPadding = 0;
  if (file.compression == kRgb || file.compression == kBitFields) {
    const size_t rowBits = static_cast<size_t>(file.width) * file.bitCount;
    // Stored row bytes minus used row bytes. For example, width 2 at 24 bits gives 48 bits, so 8
    // bytes are stored for 6 used and the padding is 2.
    lastRowPadding = (rowBits + 31) / 32 * 4 - (rowBits + 7) / 8;
  }
  // Each length from empty up to just before the unpadded end must be refused.
  for (size_t length = 0; length < whole.size() - lastRowPadding; ++length) {
    // The cut is its own exact-size buffer, so any read past it falls off the heap block.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
    try {
      ReadBmp(cut, "cut.bmp");
      // ADD_FAILURE records the failure and carries on, so every length that decodes is reported.
      ADD_FAILURE() << "a file cut to " << length << " of " << whole.size() << " bytes decoded";
    } catch (const EInvalidGraphic& error) {
      // rfind at position 0 returns 0 only when the message starts with the prefix.
      EXPECT_EQ(std::string(error.what()).rfind("Bitmap image is not valid: cut.bmp: ", 0), 0u)
          << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpVariantTest, ::testing::ValuesIn(Variants()),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged headers: each is refused with a message naming the file and the reason.
struct DamageCase {
  const char* name;
  // The part damage changes fields before Build; the byte damage edits the built bytes afterwards,
  // so it can overwrite what Build wrote.
  std::function<void(BmpFile&)> damageParts;
  std::function<void(std::vector<uint8_t>&)> damageBytes;
  const char* reason;  // part of the message
};

void PrintTo(const DamageCase& value, std::ostream* out) {
  *out << value.name;
}

// A 2x2 24-bit file whose rows are 6 bytes padded to 8: a 40-byte header, pixels at 54 and 70
// bytes in all.
BmpFile SoundFile() {
  return {.width = 2, .height = 2, .bitCount = 24, .pixels = Rows(24, {{R, G}, {B, W}})};
}

// Writes a little-endian value in place. Offset 10 is the pixel offset field and 14 the header
// size field.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<DamageCase> Damages() {
  // Turns a lambda into the std::function the DamageCase field holds.
  auto parts = [](std::function<void(BmpFile&)> damage) { return damage; };
  auto none = [](std::vector<uint8_t>&) {};
  auto noParts = [](BmpFile&) {};
  return {
      {"NoSignature", noParts, [](auto& b) { b[0] = 'X'; }, "does not start with \"BM\""},
      {"UnknownHeaderSize", parts([](BmpFile& f) { f.headerSize = 200; }), none, "header size 200"},
      {"HeaderSizeTooSmall", noParts, [](auto& b) { Put32(b, 14, 8); }, "header size 8"},
      {"TwoPlanes", parts([](BmpFile& f) { f.planes = 2; }), none, "plane count"},
      {"SevenBitsPerPixel", parts([](BmpFile& f) { f.bitCount = 7; }), none, "7 bits per pixel"},
      {"Rle8At24Bits", parts([](BmpFile& f) { f.compression = kRle8; }), none,
       "24 bits per pixel do not go with compression 1"},
      {"UnknownCompression", parts([](BmpFile& f) { f.compression = 9; }), none, "compression 9"},
      {"EmbeddedJpeg", parts([](BmpFile& f) { f.compression = 4; }), none, "JPEG"},
      {"EmbeddedPng", parts([](BmpFile& f) { f.compression = 5; }), none, "PNG"},
      {"ZeroWidth", parts([](BmpFile& f) { f.width = 0; }), none, "is empty"},
      {"NegativeWidth", parts([](BmpFile& f) { f.width = -3; }), none, "is empty"},
      {"ZeroHeight", parts([](BmpFile& f) { f.height = 0; }), none, "is empty"},
      {"MostNegativeHeight", parts([](BmpFile& f) { f.height = INT32_MIN; }), none, "too large"},
      {"HugeWidth", parts([](BmpFile& f) { f.width = 100000; }), none, "too large"},
      {"TooManyPixels", parts([](BmpFile& f) { f.width = f.height = 20000; }), none, "too large"},
      {"PixelsClaimMoreThanTheFileHolds", parts([](BmpFile& f) { f.height = 3; }), none,
       "pixel data is cut short"},
      {"PixelOffsetInsideHeaders", noParts, [](auto& b) { Put32(b, 10, 20); },
       "inside the headers"},
      {"PixelOffsetPastTheEnd", noParts, [](auto& b) { Put32(b, 10, 100000); }, "past the end"},
      {"MaskWithGaps", parts([](BmpFile& f) {
         // 0x5000 sets bits 14 and 12 but not 13, so the red mask is not one contiguous run.
         f.bitCount = 16, f.compression = kBitFields, f.masks = {0x5000, 0x03E0, 0x001F};
         // The rows are repacked at 16 bits so that the pixel data stays the right size and only
         // the mask is at fault.
         f.pixels = Rows(16, {{0, 0}, {0, 0}});
       }),
       none, "has gaps"},
      {"TopDownRunLength", parts([](BmpFile& f) {
         // Run-length data with a negative height must be refused even though the runs themselves
         // are sound.
         f.bitCount = 8, f.compression = kRle8, f.height = -2, f.palette = {K, W};
         f.pixels = {2, 1, 0, 0, 2, 1, 0, 1};
       }),
       none, "cannot be stored top-down"},
      {"RunLengthWithoutEnd", parts([](BmpFile& f) {
         f.bitCount = 8, f.compression = kRle8, f.palette = {K, W};
         // A run, an end of line and a run, with no 0, 1 end-of-bitmap pair after them.
         f.pixels = {2, 1, 0, 0, 2, 1};
       }),
       none, "without an end-of-bitmap mark"},
      {"RunLengthLiteralPastTheEnd", parts([](BmpFile& f) {
         f.bitCount = 8, f.compression = kRle8, f.palette = {K, W};
         // This literal run announces 200 pixels but only three bytes follow.
         f.pixels = {0, 200, 1, 1, 1};
       }),
       none, "run-length data is cut short"},
  };
}

class BmpDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BmpDamageTest, IsRefusedWithItsReason) {
  BmpFile file = SoundFile();
  // The part damage runs before Build and the byte damage after it; the sound file decodes when
  // neither changes anything.
  GetParam().damageParts(file);
  std::vector<uint8_t> bytes = Build(file);
  GetParam().damageBytes(bytes);
  try {
    ReadBmp(bytes, "damaged.bmp");
    FAIL() << "the damaged file decoded";
  } catch (const EInvalidGraphic& error) {
    const std::string message = error.what();
    // Like the cut test, this checks that the message starts with the fixed prefix and the file
    // name before looking for the reason anywhere in it.
    EXPECT_EQ(message.rfind("Bitmap image is not valid: damaged.bmp: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
}

// Test names come from each case's name, which is letters and digits only, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Bmp, BmpDamageTest, ::testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zerant
