// Wrapping text into rows: at spaces, between characters for words wider than
// the row, and with work that grows with the text, not with its square.
#include "content/text_wrap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zerant {
namespace {

// Every character 10 pixels wide, so a 50-pixel row holds five.
constexpr int kCharWidth = 10;

struct WrapCase {
  const char* name;
  std::string line;
  std::vector<std::string> rows;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksAsAMemoDoes) {
  const WrapCase& c = GetParam();
  const auto measure = [](const std::string& text) {
    return static_cast<int>(text.size()) * kCharWidth;
  };
  EXPECT_EQ(WrapLines({c.line}, 5 * kCharWidth, measure), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    TextWrap, WrapTest,
    ::testing::Values(WrapCase{"Empty", "", {""}}, WrapCase{"FitsWhole", "ab cd", {"ab cd"}},
                      WrapCase{"AtSpaces", "aaa bbb ccc", {"aaa", "bbb", "ccc"}},
                      WrapCase{"TrailingSpacesAreFree", "abcde     f", {"abcde", "f"}},
                      WrapCase{"SpacesBeforeTheBreakDropped", "ab    cd", {"ab", "cd"}},
                      WrapCase{"LeadingSpacesKept", "  ab", {"  ab"}},
                      WrapCase{
                          "LongWordBetweenCharacters", "abcdefghijkl", {"abcde", "fghij", "kl"}},
                      WrapCase{"LongWordAfterAShortOne", "ab cdefghij", {"ab", "cdefg", "hij"}},
                      WrapCase{"TabToColumnEight", "\tx", {"", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the characters handed to the measure, as a font would lay them out.
struct CountingMeasure {
  int64_t* measured;
  int operator()(const std::string& text) const {
    *measured += static_cast<int64_t>(text.size());
    // The font stops at a NUL byte, as a C string does.
    return static_cast<int>(text.find('\0') == std::string::npos ? text.size() : text.find('\0')) *
           kCharWidth;
  }
};

constexpr int kRowWidth = 300;  // 30 characters
constexpr size_t kLength = 100000;

TEST(TextWrapWork, UnbrokenTextIsWrappedInWorkLinearInItsLength) {
  int64_t measured = 0;
  const std::vector<std::string> rows =
      WrapLines({std::string(kLength, 'x')}, kRowWidth, CountingMeasure{&measured});
  ASSERT_EQ(rows.size(), (kLength + 29) / 30);
  EXPECT_EQ(rows.front(), std::string(30, 'x'));
  EXPECT_EQ(rows.back(), std::string(kLength % 30, 'x'));
  // Each row measures a few pieces no longer than itself; measuring the rest
  // of the line for every row, as a plain scan for the first space does,
  // would be ~1.7e8.
  EXPECT_LE(measured, static_cast<int64_t>(kLength) * 40);
}

// A binary file read as text: any bytes, NULs that end what the font
// measures (so a row may hold more than 30 of them), rare spaces. Rows stay
// within a character per pixel and the work stays linear.
TEST(TextWrapWork, BinaryBytesWrapInBoundedRows) {
  std::mt19937 random(1010);
  std::string bytes(kLength, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  int64_t measured = 0;
  const std::vector<std::string> rows = WrapLines({bytes}, kRowWidth, CountingMeasure{&measured});
  size_t total = 0;
  for (const std::string& row : rows) {
    EXPECT_LE(row.size(), static_cast<size_t>(kRowWidth));
    total += row.size();
  }
  EXPECT_GE(total, kLength - rows.size() * 8);  // only spaces at breaks are dropped
  EXPECT_LE(measured, static_cast<int64_t>(kLength) * 40);
}

}  // namespace
}  // namespace zerant
