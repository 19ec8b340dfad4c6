// The settings panel's texts stay inside their boxes at every language's
// text length, and the notices never cover the panel: each text is drawn
// once with a long text and once without, and every pixel that differs must
// lie inside the box the text belongs to. The long texts are the longest of
// each language the game ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/recordings_folder.h"
#include "content/profile_file.h"
#include "media/display/surface.h"
#include "support/menu_game.h"

namespace zerant {
namespace {

namespace fs = std::filesystem;
using Box = TSettingsPanel::TBox;

const char* const kShippedLanguages[] = {"english", "czech"};

// The longest of a shipped language's texts (Windows-1250, as the game
// reads them from the built data set).
std::string LongestText(const std::string& language) {
  const fs::path file = fs::path(ZERANT_BUILD_DIR) / language / "Country.spe";
  EXPECT_TRUE(fs::exists(file)) << file;
  const TIniFile texts(file.string());
  std::string longest;
  for (int n = 1; n <= kTextCount; ++n) {
    const std::string text = texts.ReadString("ALLTEXTS", std::to_string(n), "");
    if (text.size() > longest.size()) longest = text;
  }
  return longest;
}

// Grey, so that the black of Back on its bar shows too (the test's data
// set has pictures of a few pixels only).
std::unique_ptr<TDirectDrawSurface> Grey() {
  auto frame = std::make_unique<TDirectDrawSurface>(kDisplayWidth, kDisplayHeight,
                                                    TPixelFormat::ForBitCount(32));
  frame->Fill(frame->NativeFromColor(0x808080));
  return frame;
}

struct Spill {
  int count = 0;
  int x = 0, y = 0;
};
// The pixels that differ between the two pictures outside the box (or,
// with inside false, inside it).
Spill Differences(const TDirectDrawSurface& a, const TDirectDrawSurface& b, const Box& box,
                  bool inside = false) {
  Spill spill;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const bool in = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
      if (in != inside || a.GetPixel(x, y) == b.GetPixel(x, y)) continue;
      if (spill.count++ == 0) {
        spill.x = x;
        spill.y = y;
      }
    }
  }
  return spill;
}

int Differing(const TDirectDrawSurface& a, const TDirectDrawSurface& b) {
  return Differences(a, b, Box{0, 0, 0, 0}).count;
}

class SettingsPanelLayout : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    longest_ = LongestText(GetParam());
    ASSERT_FALSE(longest_.empty());
    menutest::GameOptions options;
    // The language file names its language with the longest text.
    const std::string name = longest_;
    options.Prepare = [name](const testing::TempFolder& folder) {
      folder.Write("czech/Country.spe",
                   menutest::CountryFile() + "[JAZYK]\r\nnazev=" + name + "\r\n");
    };
    menu_ = std::make_unique<menutest::MenuGame>(options);
    menu_->ToMainMenu();
    game().ToggleSettingsPanel();
  }
  TGameWindow& game() { return menu_->game(); }
  // What the window shows over a grey frame: the panel and the notices.
  std::unique_ptr<TDirectDrawSurface> Shown() {
    auto frame = Grey();
    game().Draw.WindowOverlay(*frame);
    return frame;
  }

  std::string longest_;
  std::unique_ptr<menutest::MenuGame> menu_;
};

TEST_P(SettingsPanelLayout, BackStaysOnItsBar) {
  game().Texts[7] = " ";
  const auto without = Shown();
  game().Texts[7] = longest_;
  const auto with = Shown();
  const Box back = TSettingsPanel::RowBox(TSettingsRow::Back);
  EXPECT_GT(Differing(*without, *with), 0) << "Back is not drawn";
  const Spill spill = Differences(*without, *with, back);
  EXPECT_EQ(spill.count, 0) << "Back runs out of its box at " << spill.x << ", " << spill.y;
}

TEST_P(SettingsPanelLayout, TheLanguagesNameStaysBetweenItsArrows) {
  game().Country = "no such folder";  // the folder's name stands in
  game().Texts[7] = "Back";
  const auto without = Shown();
  game().Country = "czech";
  EXPECT_EQ(game().SettingsPanel.Value(TSettingsRow::Language), longest_);
  const auto with = Shown();
  const Box value = TSettingsPanel::ChoiceValueBox(TSettingsRow::Language);
  EXPECT_GT(Differing(*without, *with), 0);
  const Spill spill = Differences(*without, *with, value);
  EXPECT_EQ(spill.count, 0) << "the name runs out of its box at " << spill.x << ", " << spill.y;
}

TEST_P(SettingsPanelLayout, NoticesStayClearOfThePanel) {
  game().Texts[7] = longest_;
  const auto without = Shown();
  const uint32_t now = game().platform().Milliseconds();
  game().Notices.Show("Sound off", now);
  game().Notices.Show("Full screen on", now);
  game().Notices.Show("Screenshot saved: " + longest_ + longest_, now);
  const auto with = Shown();
  EXPECT_GT(Differing(*without, *with), 0) << "no notice is drawn";
  const Spill spill = Differences(*without, *with, TSettingsPanel::Area(), true);
  EXPECT_EQ(spill.count, 0) << "a notice covers the panel at " << spill.x << ", " << spill.y;
  // Each of the three shows: the lowest reaches the bottom rows.
  const Box lowest{0, kDisplayHeight - 40, kDisplayWidth, kDisplayHeight};
  EXPECT_GT(Differences(*without, *with, lowest, true).count, 0);
}

// A recording's mission and ship come from the data set: at any length they
// stay in their own columns of the recordings page.
TEST_P(SettingsPanelLayout, ARecordingsTextsStayInTheirColumns) {
  struct Case {
    const char* what;
    int column;
    std::string TFlightRecording::*text;
  };
  const Case cases[] = {
      {"mission", 1, &TFlightRecording::MissionTitle},
      {"ship", 2, &TFlightRecording::ShipName},
  };
  TRecordingsFolder folder(game().RecordingsFolder);
  // The page shows the folder as it is when it opens.
  const auto shownWith = [&](const std::string& mission, const std::string& ship) {
    for (const TRecordingEntry& entry : folder.List()) {
      std::string reason;
      EXPECT_TRUE(folder.Remove(entry.Path, reason)) << reason;
    }
    TFlightRecording recording;
    recording.Date = 1765700000;
    recording.MissionTitle = mission;
    recording.ShipName = ship;
    std::string path;
    std::string reason;
    EXPECT_TRUE(folder.Store(recording, path, reason)) << reason;
    if (game().SettingsPanel.IsOpen()) game().ToggleSettingsPanel();
    game().ToggleSettingsPanel();
    PlatformEvent event;
    event.type = PlatformEvent::Type::MouseDown;
    const Box row = TSettingsPanel::RowBox(TSettingsRow::Recordings);
    event.X = row.Left + 2;
    event.Y = row.Top + 2;
    game().InputEvent(event);
    EXPECT_TRUE(game().SettingsPanel.Recordings().IsOpen());
    return Shown();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFlightRecording shortOne;
    shortOne.MissionTitle = "M";
    shortOne.ShipName = "S";
    TFlightRecording longOne = shortOne;
    longOne.*c.text = longest_ + " " + longest_;
    const auto without = shownWith(shortOne.MissionTitle, shortOne.ShipName);
    const auto with = shownWith(longOne.MissionTitle, longOne.ShipName);
    const auto cell = TRecordingsList::CellBox(c.column, 0);
    EXPECT_GT(Differing(*without, *with), 0);
    const Spill spill =
        Differences(*without, *with, Box{cell.Left, cell.Top, cell.Right, cell.Bottom});
    EXPECT_EQ(spill.count, 0) << "the text runs out of its column at " << spill.x << ", "
                              << spill.y;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, SettingsPanelLayout,
                         ::testing::ValuesIn(kShippedLanguages));

TEST(SettingsPanelLanguages, EachShowsItsOwnName) {
  menutest::GameOptions options;
  options.Prepare = [](const testing::TempFolder& folder) {
    folder.Write("czech/Country.spe", menutest::CountryFile() +
                                          "[JAZYK]\r\nnazev=\xC8"
                                          "e\x9Atina\r\n");
    // A data set of its kind gives no name: the folder's stands in.
    folder.Write("english/Country.spe", menutest::CountryFile());
  };
  menutest::MenuGame menu(options);
  TGameWindow& g = menu.game();
  EXPECT_EQ(g.SettingsPanel.Value(TSettingsRow::Language),
            "\xC8"
            "e\x9Atina");
  EXPECT_EQ(g.LanguageName("english"), "english");
  EXPECT_EQ(g.LanguageName("../czech"), "../czech");  // no folder of the data set
}

}  // namespace
}  // namespace zerant
