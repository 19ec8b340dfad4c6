// Language texts and the game's error message.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/system.h"

namespace zerant {
namespace {

using testing::GameFixture;

// Text keys are matched as written: "01" is not key 1, so text 1 falls back to "Chyba!", as do 11
// and 24, which the file never names.
TEST(Texts, MissingKeysReadChybaAndLeadingZerosDoNotCount) {
  GameFixture f;
  f.WriteMinimalData();
  std::string contents = "[ALLTEXTS]\n01=zero one\n";
  for (int n = 2; n <= 10; ++n) contents += std::to_string(n) + "=t" + std::to_string(n) + "\n";
  f.Folder().Write("czech/Country.spe", contents);
  TGameWindow& game = f.Start();
  EXPECT_EQ(game.Texts[1], "Chyba!");
  EXPECT_EQ(game.Texts[10], "t10");
  EXPECT_EQ(game.Texts[11], "Chyba!");
  EXPECT_EQ(game.Texts[24], "Chyba!");
}

// The 400-character value keeps only its first 255 characters.
TEST(Texts, LongTextsAreCutAt255) {
  GameFixture f;
  f.WriteMinimalData();
  f.Folder().Write("czech/Country.spe", "[ALLTEXTS]\n5=" + std::string(400, 'w') + "\n");
  EXPECT_EQ(f.Start().Texts[5].size(), 255u);
}

TEST(Texts, ErrorShowsAWarningStopsTheTimerAndMayClose) {
  struct Case {
    int n;
    const char* shown;
  };
  // Each pair is a number given to Error and the text the box shows: numbers below 1 show text 1,
  // numbers above 24 show text 24.
  const Case cases[] = {{1, "T1"}, {0, "T1"}, {-7, "T1"}, {23, "T23"}, {99, "T24"}};
  for (const Case& c : cases) {
    // A fresh fixture for each case, so the box it raises is the only message counted.
    GameFixture f;
    f.WriteMinimalData();
    f.WriteTexts();
    TGameWindow& game = f.Start();
    game.Error(c.n, false);
    ASSERT_EQ(f.Platform().Messages().size(), 1u);
    EXPECT_EQ(f.Platform().Messages()[0].Kind, MessageKind::Warning);
    EXPECT_EQ(f.Platform().Messages()[0].Caption, "Warning");
    EXPECT_EQ(f.Platform().Messages()[0].Text, c.shown) << c.n;
    EXPECT_FALSE(game.Timer.Enabled());
    EXPECT_FALSE(game.Closed());
  }
  GameFixture f;
  f.WriteMinimalData();
  TGameWindow& game = f.Start();
  // With true the game closes and its window goes too.
  game.Error(1, true);
  EXPECT_TRUE(game.Closed());
  EXPECT_FALSE(f.Platform().WindowOpen());
}

TEST(Texts, Windows1250TextsAreShownAsUnicode) {
  GameFixture f;
  f.WriteMinimalData();
  // The two high bytes are Windows-1250 characters; the box shows each as its UTF-8 form.
  f.Folder().Write("czech/Country.spe", "[ALLTEXTS]\n1=Chyba zobrazen\xED \x80\n");
  TGameWindow& game = f.Start();
  game.Error(1, false);
  EXPECT_EQ(f.Platform().Messages().at(0).Text, "Chyba zobrazen\xC3\xAD \xE2\x82\xAC");
}

// A language is a folder of the data set: a name that leads anywhere else is
// refused at start with a clear message, and no text is read from there.
TEST(Texts, ALanguageNameThatIsNoPlainFolderNameIsRefused) {
  // Parent steps, absolute paths, a path that loops back into the real folder, dot entries, a
  // backslash and a drive prefix are all refused, even where they would reach an existing folder.
  for (const char* country :
       {"../../../../etc", "/etc", "czech/../czech", "..", ".", "a\\b", "C:czech"}) {
    testing::GameFixture f;
    f.WriteMinimalData();
    f.WriteTexts();
    f.Folder().Write("Options.ini", std::string("[OSTATNI]\r\ncountry=") + country + "\r\n");
    TGameWindow& game = f.Start();
    ASSERT_FALSE(f.Platform().Messages().empty()) << country;
    const std::string& shown = f.Platform().Messages()[0].Text;
    // rfind at 0 checks that the message begins with this text; more may follow it.
    EXPECT_EQ(shown.rfind(std::string("The language \"") + country +
                              "\" (country in the options) is not the name of a language folder",
                          0),
              0u)
        << shown;
    EXPECT_TRUE(game.LanguageFolder.empty()) << game.LanguageFolder;
    // Text 2 stays empty, so no language file was read at all.
    EXPECT_EQ(game.Texts[2], "");
    EXPECT_FALSE(game.Timer.Enabled());
  }
  // A plain name is looked up as ever, letter case ignored.
  testing::GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts("english");
  f.Folder().Write("Options.ini", "[OSTATNI]\r\ncountry=English\r\n");
  TGameWindow& game = f.Start();
  EXPECT_TRUE(f.Platform().Messages().empty());
  // Where file names ignore case, the folder is found under the name as the options give it.
  const char* const found = zerant::testing::FileNamesIgnoreCase() ? "English/" : "english/";
  EXPECT_EQ(game.LanguageFolder, f.Folder().Path() + found);
}

}  // namespace
}  // namespace zerant
