// The game's own Windows-1250 table: the same bytes on every system, as
// iconv gives them on Linux (the Windows API would map the five unassigned
// bytes to control characters instead).
#include "media/text/cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace zerant {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

TEST(Cp1250, EveryAssignedByteComesBackUnchanged) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string text = Cp1250ToUtf8(byte);
    if (text == kReplacement) continue;
    EXPECT_EQ(Utf8ToCp1250(text), byte) << "byte " << b;
  }
}

TEST(Cp1250, TheFiveUnassignedBytesHaveNoCharacter) {
  for (const unsigned char b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    EXPECT_EQ(Cp1250ToUtf8(std::string(1, static_cast<char>(b))), kReplacement) << int(b);
  }
  // Nor do the control characters Windows would map them to.
  EXPECT_EQ(Utf8ToCp1250("\xC2\x81\xC2\x98"), "??");
}

struct TEncodeCase {
  const char* Name;
  std::string Utf8;
  std::string Cp1250;
};

class Utf8ToCp1250Test : public testing::TestWithParam<TEncodeCase> {};

TEST_P(Utf8ToCp1250Test, GivesTheGamesBytes) {
  EXPECT_EQ(Utf8ToCp1250(GetParam().Utf8), GetParam().Cp1250);
}

// A bad character or sequence is one '?' and never loses what follows.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToCp1250Test,
    testing::Values(TEncodeCase{"Ascii", "Score: 100", "Score: 100"},
                    TEncodeCase{
                        "CzechLetters",
                        "P\xC5\x99\xC3\xAD li\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD",
                        "P\xF8\xED li\x9A \x9Elu\x9Dou\xE8k\xFD"},
                    TEncodeCase{"EuroAndDegree", "5 \xE2\x82\xAC, 90\xC2\xB0", "5 \x80, 90\xB0"},
                    TEncodeCase{"NoByteForIt",
                                "a\xF0\x9F\x9A\x80"
                                "b",
                                "a?b"},
                    TEncodeCase{"CutShortSequence",
                                "\xC3"
                                "A",
                                "?A"},
                    TEncodeCase{"CutAtTheEnd", "x\xE2\x82", "x?"},
                    TEncodeCase{"StrayContinuations",
                                "\x80\x80"
                                "A",
                                "?A"},
                    TEncodeCase{"OverlongForm",
                                "\xC1\x81"
                                "A",
                                "?A"},
                    TEncodeCase{"Surrogate",
                                "\xED\xA0\x80"
                                "A",
                                "?A"},
                    TEncodeCase{"PastTheLastCharacter",
                                "\xF4\x90\x80\x80"
                                "A",
                                "?A"},
                    TEncodeCase{"NulIsKept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const testing::TestParamInfo<TEncodeCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace zerant
