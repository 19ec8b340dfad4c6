// Screenshots read back with libpng: every depth of surface gives the
// colours its pixels show.
#include "media/display/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/errors.h"

namespace zerant {
namespace {

// Packed RGB, three bytes a pixel with no row padding; At returns the pixel as 0xRRGGBB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  uint32_t At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
  }
};

// Reads through libpng's simplified API; if the file cannot be opened it records a failure and
// returns an empty 0 by 0 picture, which the callers' size checks then reject.
Picture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << image.message;
    return picture;
  }
  // The written file must carry no alpha channel.
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
  // Ask libpng for 8-bit RGB whatever the stored form is, so PNG_IMAGE_SIZE is width times height
  // times 3.
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
      << image.message;
  return picture;
}

class PngWriterTest : public testing::TestWithParam<int> {
 protected:
  // A folder per process and per test, so runs side by side do not share files; calling it again
  // gives the same existing folder.
  std::filesystem::path Dir() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zerant_png_" + std::to_string(::getpid()) + "_" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
  }
};

// Twelve pixels cycle through six colours; each is compared with what its stored native value maps
// back to, not with the colour asked for, since 8- and 16-bit surfaces cannot hold every colour
// exactly.
TEST_P(PngWriterTest, RoundTripShowsTheNativeColours) {
  TDirectDrawSurface surface(4, 3, TPixelFormat::ForBitCount(GetParam()));
  const uint8_t colours[][3] = {{255, 0, 0},     {0, 255, 0},   {0, 0, 255},
                                {255, 255, 255}, {128, 64, 32}, {0, 0, 0}};
  for (int i = 0; i < 12; ++i) {
    const uint8_t* c = colours[i % 6];
    surface.SetPixel(i % 4, i / 4, surface.NativeFromRGB(c[0], c[1], c[2]));
  }
  const std::string path = (Dir() / "shot.png").string();
  WritePng(surface, path);
  const Picture picture = ReadPng(path);
  ASSERT_EQ(picture.width, 4);
  ASSERT_EQ(picture.height, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(picture.At(x, y), surface.RGBFromNative(surface.GetPixel(x, y)))
          << "pixel " << x << "," << y;
    }
  }
  std::filesystem::remove_all(Dir());
}

INSTANTIATE_TEST_SUITE_P(Depths, PngWriterTest, testing::Values(8, 16, 24, 32));

TEST(PngWriterCropTest, WritesTheTopLeftPartAndCutsToTheSurface) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zerant_png_crop_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  TDirectDrawSurface surface(5, 4, TPixelFormat::ForBitCount(32));
  surface.SetPixel(1, 1, surface.NativeFromRGB(10, 20, 30));
  const std::string part = (dir / "part.png").string();
  // Asking for 2 by 2 writes only the top-left part; 10, 20, 30 is 0x0A141E.
  WritePng(surface, part, 2, 2);
  const Picture small = ReadPng(part);
  EXPECT_EQ(small.width, 2);
  EXPECT_EQ(small.height, 2);
  EXPECT_EQ(small.At(1, 1), 0x0A141Eu);
  const std::string whole = (dir / "whole.png").string();
  // A size beyond the surface is cut to the surface's own 5 by 4.
  WritePng(surface, whole, 800, 600);
  const Picture big = ReadPng(whole);
  EXPECT_EQ(big.width, 5);
  EXPECT_EQ(big.height, 4);
  std::filesystem::remove_all(dir);
}

// A path in a folder that does not exist must raise an Exception whose message contains that path.
TEST(PngWriterCropTest, UnwritablePathRaisesWithItsName) {
  TDirectDrawSurface surface(2, 2, TPixelFormat::ForBitCount(32));
  const std::string path = "/nonexistent-folder-zerant/shot.png";
  try {
    WritePng(surface, path);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zerant
