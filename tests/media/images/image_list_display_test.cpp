// The picture list follows its display: surfaces are built in the back
// surface's format when the display is initialised, freed when it goes, and
// rebuilt in the new format when it comes back at another depth.
#include <gtest/gtest.h>

#include "media/decode/picture.h"
#include "media/display/dxdraw.h"
#include "media/images/image_list.h"
#include "media/platform/headless/headless_platform.h"

namespace zerant {
namespace {

TEST(ImageListDisplay, SurfacesFollowTheDisplay) {
  HeadlessPlatform platform{false};
  TDXDraw draw(platform);
  TDXImageList list(draw);
  TPictureCollectionItem& item = list.Items.Add();
  item.Picture().Assign(2, 2, {0xFF00FF, 0x123456, 0x123456, 0x123456});
  item.SetName("A.bmp");
  item.SetTransparentColor(0xFF00FF);
  list.Items.Restore();  // before the display: nothing is built
  EXPECT_FALSE(item.Initialized());
  EXPECT_EQ(item.Surface(), nullptr);

  draw.SetOptions(OptionBit(doWaitVBlank));  // windowed: a 32-bit back surface
  draw.Initialize();
  ASSERT_TRUE(item.Initialized());
  ASSERT_NE(item.Surface(), nullptr);
  EXPECT_EQ(item.Surface()->Format(), draw.Surface().Format());
  item.Draw(draw.Surface(), 10, 10, 0);
  EXPECT_EQ(draw.Surface().GetPixel(10, 10), 0u);  // keyed out
  EXPECT_EQ(draw.Surface().GetPixel(11, 10), 0x123456u);

  draw.Finalize();
  EXPECT_FALSE(item.Initialized());
  EXPECT_EQ(item.Surface(), nullptr);

  draw.SetOptions(OptionBit(doFullScreen));
  draw.SetDisplayBitCount(16);
  draw.Initialize();
  ASSERT_NE(item.Surface(), nullptr);
  EXPECT_EQ(item.Surface()->Format().BitCount, 16);
  EXPECT_EQ(item.Surface()->ColorKey(), 0xF81Fu);
}

}  // namespace
}  // namespace zerant
