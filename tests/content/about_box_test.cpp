// The About text box: loading text files, wrapping, scrolling with the
// wheel, the arrows, the track and the thumb, and what mouse input it takes.
#include "content/about_box.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/canvas/canvas.h"
#include "media/display/surface.h"
#include "media/errors.h"

namespace zerant {
namespace {

namespace fs = std::filesystem;

class AboutBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("zerant_about_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // A box of many short lines, so that it scrolls.
  void FillWithRows(int count) {
    box_.Lines.clear();
    for (int i = 0; i < count; ++i) box_.Lines.push_back("Row " + std::to_string(i));
    box_.SetBounds(10, 20, 200, 120);
    box_.Show();
  }

  static PlatformEvent Mouse(PlatformEvent::Type type, int x, int y, int button = 1) {
    PlatformEvent e;
    e.type = type;
    e.X = x;
    e.Y = y;
    e.Button = button;
    return e;
  }
  static PlatformEvent Wheel(int notches) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::MouseWheel;
    e.Y = notches;
    return e;
  }

  fs::path dir_;
  TAboutBox box_;
};

TEST_F(AboutBoxTest, LoadsLinesSplitAtEveryKindOfLineBreak) {
  // Windows-1250 bytes stay as they are: 0xE8 is a c with caron.
  box_.LoadFromFile(Write("a.txt", "one\r\ntwo\nthree\rfour \xE8\r\n\r\nlast"));
  EXPECT_EQ(box_.Lines, (std::vector<std::string>{"one", "two", "three", "four \xE8", "", "last"}));
  box_.LoadFromFile(Write("b.txt", "single\r\n"));
  EXPECT_EQ(box_.Lines, (std::vector<std::string>{"single"}));
  box_.LoadFromFile(Write("c.txt", ""));
  EXPECT_TRUE(box_.Lines.empty());
}

// A file past the box's limit is cut there, and the last line says so; a
// file of exactly the limit is shown whole.
TEST_F(AboutBoxTest, TextPastTheLimitIsCutWithALineSayingSo) {
  const std::string cutNote = "(text cut: the file is longer than 32768 characters)";
  std::string text;
  // Sixteen characters and a break a line: the text is as long as the file.
  while (text.size() < 32768) text += "0123456789abcdef\n";
  text.resize(32768);
  box_.LoadFromFile(Write("exact.txt", text));
  EXPECT_NE(box_.Lines.back(), cutNote);
  EXPECT_EQ(box_.Lines.size(), 32768u / 17 + 1);

  box_.LoadFromFile(Write("long.txt", text + "more text that is not shown"));
  ASSERT_EQ(box_.Lines.size(), 32768u / 17 + 2);
  EXPECT_EQ(box_.Lines[box_.Lines.size() - 2], text.substr(32768 / 17 * 17));
  EXPECT_EQ(box_.Lines.back(), cutNote);

  // A file of a million characters without a line break or a space: cut,
  // and wrapped in rows that all fit the box.
  box_.SetBounds(295, 360, 318, 73);
  box_.LoadFromFile(Write("unbroken.txt", std::string(1000000, 'W')));
  ASSERT_EQ(box_.Lines.size(), 2u);
  EXPECT_EQ(box_.Lines[0].size(), 32768u);
  EXPECT_EQ(box_.Lines[1], cutNote);
  EXPECT_GT(box_.RowCount(), 1000);
}

TEST_F(AboutBoxTest, MissingFileRaisesWithThePathAndKeepsTheLines) {
  box_.Lines = {"kept"};
  for (const std::string& path : {(dir_ / "none.txt").string(), dir_.string()}) {
    try {
      box_.LoadFromFile(path);
      FAIL() << "no error for " << path;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file " + path);
    }
    EXPECT_EQ(box_.Lines, std::vector<std::string>{"kept"});
  }
}

TEST_F(AboutBoxTest, LongLinesWrapAtWordsWithinTheBox) {
  box_.SetBounds(0, 0, 120, 300);
  box_.Lines = {"alpha beta gamma delta epsilon zeta eta theta iota kappa", "",
                "Supercalifragilisticexpialidocious"};
  const TAboutBox::TParts p = box_.Parts();
  EXPECT_LT(p.TextRight, p.BarLeft);
  TDirectDrawSurface measure(1, 1, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = measure.Canvas();
  canvas.Font.Name = "Verdana";
  canvas.Font.Size = 10;
  canvas.Font.Bold = true;
  ASSERT_GT(canvas.TextWidth(box_.Lines[0]), p.TextRight - p.TextLeft);

  // Every row fits between the margin and the scroll bar; the words come
  // back in order, whole unless one alone is wider than the box.
  const std::vector<std::string> rows = box_.Rows();
  ASSERT_GT(rows.size(), 4u);
  std::string words;
  std::string pieces;
  size_t i = 0;
  for (; i < rows.size() && !rows[i].empty(); ++i) {
    EXPECT_LE(canvas.TextWidth(rows[i]), p.TextRight - p.TextLeft) << rows[i];
    EXPECT_NE(rows[i].front(), ' ');
    words += (words.empty() ? "" : " ") + rows[i];
  }
  EXPECT_EQ(words, box_.Lines[0]);
  ASSERT_LT(i, rows.size());  // the empty line is one empty row
  for (++i; i < rows.size(); ++i) {
    EXPECT_LE(canvas.TextWidth(rows[i]), p.TextRight - p.TextLeft) << rows[i];
    pieces += rows[i];
  }
  EXPECT_EQ(pieces, box_.Lines[2]);
}

TEST_F(AboutBoxTest, WheelScrollsThreeRowsPerNotchOnlyOverTheBox) {
  FillWithRows(40);
  ASSERT_GT(box_.MaxTopRow(), 6);
  // The pointer is over the box (seen through a motion event).
  EXPECT_TRUE(box_.MouseEvent(Mouse(PlatformEvent::Type::MouseMove, 50, 50)));
  EXPECT_TRUE(box_.MouseEvent(Wheel(-2)));  // towards the player: down
  EXPECT_EQ(box_.TopRow(), 6);
  EXPECT_TRUE(box_.MouseEvent(Wheel(1)));
  EXPECT_EQ(box_.TopRow(), 3);
  EXPECT_TRUE(box_.MouseEvent(Wheel(5)));
  EXPECT_EQ(box_.TopRow(), 0);  // not above the first row
  EXPECT_TRUE(box_.MouseEvent(Wheel(-100)));
  EXPECT_EQ(box_.TopRow(), box_.MaxTopRow());  // nor past the last page

  // Outside the box the wheel is not the box's.
  EXPECT_FALSE(box_.MouseEvent(Mouse(PlatformEvent::Type::MouseMove, 500, 50)));
  EXPECT_FALSE(box_.MouseEvent(Wheel(1)));
  EXPECT_EQ(box_.TopRow(), box_.MaxTopRow());
}

TEST_F(AboutBoxTest, ArrowsAndTrackClicksScrollByRowAndByPage) {
  FillWithRows(60);
  const int page = box_.PageRows();
  TAboutBox::TParts p = box_.Parts();
  const int barX = (p.BarLeft + p.BarRight) / 2;
  using T = PlatformEvent::Type;

  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseDown, barX, p.DownTop + 2)));
  EXPECT_EQ(box_.TopRow(), 1);
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseDown, barX, p.UpTop + 2)));
  EXPECT_EQ(box_.TopRow(), 0);
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseDown, barX, p.UpTop + 2)));
  EXPECT_EQ(box_.TopRow(), 0);

  p = box_.Parts();
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseDown, barX, p.ThumbBottom + 1)));  // below the thumb
  EXPECT_EQ(box_.TopRow(), page);
  p = box_.Parts();
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseDown, barX, p.ThumbTop - 1)));  // above it
  EXPECT_EQ(box_.TopRow(), 0);

  // The right button and clicks on the text take the event but scroll nothing.
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseDown, barX, p.DownTop + 2, 2)));
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseDown, p.TextLeft + 5, p.TextTop + 5)));
  EXPECT_EQ(box_.TopRow(), 0);
}

TEST_F(AboutBoxTest, DraggingTheThumbFollowsThePointerUntilRelease) {
  FillWithRows(60);
  using T = PlatformEvent::Type;
  const TAboutBox::TParts p = box_.Parts();
  const int barX = (p.BarLeft + p.BarRight) / 2;
  ASSERT_GT(p.ThumbBottom, p.ThumbTop);

  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseDown, barX, p.ThumbTop + 1)));
  // Dragged to the bottom of the track, even with the pointer beyond the box.
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseMove, 900, 900)));
  EXPECT_EQ(box_.TopRow(), box_.MaxTopRow());
  // Halfway along the track is about halfway through the text.
  const int travel = (p.DownTop - p.UpBottom) - (p.ThumbBottom - p.ThumbTop);
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseMove, barX, p.ThumbTop + 1 + travel / 2)));
  EXPECT_NEAR(box_.TopRow(), box_.MaxTopRow() / 2, 1);
  EXPECT_TRUE(box_.MouseEvent(Mouse(T::MouseUp, 900, 900)));
  // After the release the pointer outside is no longer the box's business.
  EXPECT_FALSE(box_.MouseEvent(Mouse(T::MouseMove, 900, 10)));
  EXPECT_NEAR(box_.TopRow(), box_.MaxTopRow() / 2, 1);
}

TEST_F(AboutBoxTest, TakesMouseInputOnlyInsideItsRectangleAndWhileShown) {
  FillWithRows(5);
  using T = PlatformEvent::Type;
  struct Case {
    int x, y;
    bool taken;
  };
  // Left 10, Top 20, 200 x 120: right and bottom edges are outside.
  for (const Case& c : {Case{10, 20, true}, Case{209, 139, true}, Case{210, 50, false},
                        Case{50, 140, false}, Case{9, 50, false}}) {
    EXPECT_EQ(box_.MouseEvent(Mouse(T::MouseDown, c.x, c.y)), c.taken) << c.x << "," << c.y;
    EXPECT_EQ(box_.MouseEvent(Mouse(T::MouseUp, c.x, c.y)), c.taken) << c.x << "," << c.y;
  }
  box_.Hide();
  EXPECT_FALSE(box_.MouseEvent(Mouse(T::MouseDown, 50, 50)));
  EXPECT_FALSE(box_.MouseEvent(Mouse(T::MouseMove, 50, 50)));
  EXPECT_FALSE(box_.MouseEvent(Wheel(1)));
}

TEST_F(AboutBoxTest, NewTextStartsAtTheTop) {
  FillWithRows(60);
  box_.ScrollTo(10);
  EXPECT_EQ(box_.TopRow(), 10);
  box_.LoadFromFile(Write("short.txt", "one line"));
  EXPECT_EQ(box_.TopRow(), 0);
  EXPECT_EQ(box_.MaxTopRow(), 0);
}

TEST_F(AboutBoxTest, PaintsAGreyBoxWithWhiteTextOnlyWhileShown) {
  TDirectDrawSurface frame(300, 200, TPixelFormat::ForBitCount(32));
  frame.Fill(frame.NativeFromColor(0x000000));
  box_.SetBounds(20, 30, 200, 100);
  box_.Lines = {"Zerant"};
  box_.Paint(frame);  // hidden
  EXPECT_EQ(frame.GetPixel(100, 80), frame.NativeFromColor(0x000000));

  box_.Show();
  box_.Paint(frame);
  EXPECT_EQ(frame.GetPixel(19, 29), frame.NativeFromColor(0x000000));    // outside untouched
  EXPECT_EQ(frame.GetPixel(100, 110), frame.NativeFromColor(0x808080));  // grey face
  // Some white text in the first row.
  const TAboutBox::TParts p = box_.Parts();
  int white = 0;
  for (int y = p.TextTop; y < p.TextTop + 16; ++y)
    for (int x = p.TextLeft; x < p.TextLeft + 60; ++x)
      white += frame.GetPixel(x, y) == frame.NativeFromColor(0xFFFFFF);
  EXPECT_GT(white, 10);
}

}  // namespace
}  // namespace zerant
