// The data set the build writes beside the program: every name the game asks
// for is there, every mission and ship points at files that exist, texts
// are Windows-1250 in both languages, pictures have the sizes the screens
// are laid out for and the sounds are clean 16-bit PCM.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/text/cp1250.h"
#include "content/asked_files.h"
#include "content/profile_file.h"
#include "media/decode/bmp_reader.h"
#include "media/decode/jpeg_reader.h"

namespace zerant {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ZERANT_BUILD_DIR;
const fs::path kData = kRoot / "DATA";
const char* const kLanguages[] = {"english", "czech"};

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TDecodedImage Picture(const std::string& name) {
  const fs::path path = kData / name;
  const std::vector<uint8_t> bytes = Bytes(path);
  if (path.extension() == ".jpg") return DecodeJpeg(bytes);
  return ReadBmp(bytes, name);
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension)
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> AllMissions() {
  std::vector<fs::path> all = FilesIn(kData, ".mis");
  for (const fs::path& m : FilesIn(kData / "Campaign", ".mis")) all.push_back(m);
  return all;
}

// The names the game itself asks for, by folder.
TEST(DataTree, HoldsEveryNameTheGameAsksFor) {
  for (const char* name : kPicturesAsked) EXPECT_TRUE(fs::is_regular_file(kData / name)) << name;
  for (const char* sound : kSoundsAsked)
    EXPECT_TRUE(fs::is_regular_file(kData / "Sounds" / sound)) << sound;
  EXPECT_TRUE(fs::is_regular_file(kRoot / "Options.ini"));
  for (const char* language : kLanguages)
    for (const char* file : {"Country.spe", "About.txt", "informations.txt", "none.txt"})
      EXPECT_TRUE(fs::is_regular_file(kRoot / language / file)) << language << "/" << file;
}

TEST(DataTree, PicturesHaveTheSizesTheScreensAreLaidOutFor) {
  struct TSize {
    const char* Name;
    int Width, Height;
  };
  const TSize exact[] = {{"Zerant_menu.jpg", 800, 600}, {"Ohen.jpg", 396, 190},
                         {"Intro.jpg", 638, 478},       {"okno.jpg", 330, 190},
                         {"Zerant_Intro.jpg", 250, 80}, {"DISPLAY.jpg", 186, 182}};
  for (const TSize& s : exact) {
    const TDecodedImage p = Picture(s.Name);
    EXPECT_EQ(p.Width, s.Width) << s.Name;
    EXPECT_EQ(p.Height, s.Height) << s.Name;
  }
  // The console slides up to y = 249 and must still reach the bottom.
  const TDecodedImage panel = Picture("Panel.bmp");
  EXPECT_EQ(panel.Width, 800);
  EXPECT_GE(panel.Height, 600 - 249);
  // The instrument panels reach up past the bars drawn on them.
  for (const char* name : {"Pal01.bmp", "Pal02.bmp"}) EXPECT_GE(Picture(name).Height, 600 - 550);
  EXPECT_GE(Picture("Pal01.bmp").Width, 108);
  EXPECT_LE(800 - Picture("Pal02.bmp").Width, 700);
  // Credits cards fit the display's screen.
  for (const char* name :
       {"Logo.jpg", "Zerant_3.jpg", "ShipLogo.jpg", "Lumeno.jpg", "VornNames.jpg", "Cerne.jpg"}) {
    const TDecodedImage p = Picture(name);
    EXPECT_LE(p.Width, 160) << name;
    EXPECT_LE(p.Height, 128) << name;
  }
  // Eight different meteorites from small to large; the collision box is the
  // picture, so the largest stays smaller than the ship it hits.
  std::set<int> sizes;
  for (int i = 0; i < 8; ++i) sizes.insert(Picture("MET" + std::to_string(i) + ".bmp").Width);
  EXPECT_EQ(sizes.size(), 8u);
  EXPECT_LE(*sizes.begin(), 24);
  EXPECT_GE(*sizes.rbegin(), 44);
  EXPECT_LE(*sizes.rbegin(), Picture("SokolUSS.bmp").Width);
  // The sub-screens' window reaches down under the Back and Start texts
  // (y = 450 to 490), which stand on its footer.
  const TDecodedImage window = Picture("BK.jpg");
  EXPECT_EQ(window.Width, 720);
  EXPECT_GE(40 + window.Height, 495);
}

// Mean brightness (0..255) of a rectangle of a picture.
double MeanLuma(const TDecodedImage& p, int left, int top, int right, int bottom) {
  double sum = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const uint32_t c = p.Pixels[static_cast<size_t>(y) * p.Width + x];
      sum += 0.3 * ((c >> 16) & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * (c & 0xFF);
    }
  return sum / ((right - left) * (bottom - top));
}

// The black button texts need light steel under them, and steel with no text
// on it looks like a button that is missing: the menu background carries
// only the main menu's plate, and the Back and Start texts (at y 450 to 490)
// stand on the footer of the sub-screens' window, drawn at (40, 40).
TEST(DataTree, ButtonPlatesOnlyWhereButtonsAre) {
  const TDecodedImage menu = Picture("Zerant_menu.jpg");
  EXPECT_GT(MeanLuma(menu, 50, 50, 330, 250), 110) << "main menu plate";
  EXPECT_LT(MeanLuma(menu, 30, 445, 250, 495), 60) << "no pad under a Back the main menu lacks";
  const TDecodedImage window = Picture("BK.jpg");
  ASSERT_GE(window.Height, 490 - 40);
  EXPECT_GT(MeanLuma(window, 50 - 40, 450 - 40, 170 - 40, 490 - 40), 110) << "under Back";
  EXPECT_GT(MeanLuma(window, 650 - 40, 450 - 40, 740 - 40, 490 - 40), 110) << "under Start";
  EXPECT_LT(MeanLuma(window, 100, 100, 600, 350), 40) << "the body stays dark for white texts";
}

// A picture the game cannot decode stops its start-up.
TEST(DataTree, EveryPictureDecodes) {
  std::vector<fs::path> pictures = FilesIn(kData, ".bmp");
  for (const fs::path& p : FilesIn(kData, ".jpg")) pictures.push_back(p);
  ASSERT_GE(pictures.size(), 40u);
  for (const fs::path& path : pictures) {
    const TDecodedImage p = Picture(path.filename().string());
    EXPECT_GT(p.Width, 0) << path;
    EXPECT_EQ(p.Pixels.size(), static_cast<size_t>(p.Width) * p.Height) << path;
  }
}

TEST(DataTree, SpritesAreSeeThroughInExactMagenta) {
  constexpr uint32_t kMagenta = 0xFF00FF;
  std::vector<std::string> sprites = {"Kc.bmp", "Energy.bmp", "Demage.bmp", "moonth.bmp"};
  for (int i = 0; i < 8; ++i) sprites.push_back("MET" + std::to_string(i) + ".bmp");
  for (const fs::path& ship : FilesIn(kData, ".shi")) {
    const TIniFile file(ship.string());
    sprites.push_back(file.ReadString("INFORMACE_O_LODI", "jmeno_lodi", ""));
    sprites.push_back(file.ReadString("INFORMACE_O_LODI", "jmeno_letici_lodi", ""));
  }
  for (const std::string& name : sprites) {
    const TDecodedImage p = Picture(name);
    ASSERT_GT(p.Width, 0) << name;
    EXPECT_EQ(p.Pixels.front(), kMagenta) << name << ": the corners are see-through";
    EXPECT_EQ(p.Pixels.back(), kMagenta) << name;
    const uint32_t centre = p.Pixels[(p.Height / 2) * p.Width + p.Width / 2];
    EXPECT_NE(centre, kMagenta) << name << ": the middle is solid";
  }
  // The console is see-through above its silhouette and solid below it.
  const TDecodedImage panel = Picture("Panel.bmp");
  EXPECT_EQ(panel.Pixels[400], kMagenta);
  EXPECT_NE(panel.Pixels[(panel.Height - 1) * panel.Width + 400], kMagenta);
}

TEST(DataTree, ShipsAreClearlyDifferent) {
  struct TShip {
    std::string Picture, Burning;
    std::string Acceleration, EnergyUse;
    int CrashDamage, Handling;
  };
  std::vector<TShip> ships;
  for (const fs::path& path : FilesIn(kData, ".shi")) {
    const TIniFile f(path.string());
    const char* s = "INFORMACE_O_LODI";
    ships.push_back({f.ReadString(s, "jmeno_lodi", ""), f.ReadString(s, "jmeno_letici_lodi", ""),
                     f.ReadString(s, "akcelerace", ""), f.ReadString(s, "spotreba_energie", ""),
                     f.ReadInteger(s, "poskozeni_pri_narazu", -1),
                     f.ReadInteger(s, "ovladatelnost", -1)});
  }
  ASSERT_GE(ships.size(), 3u);
  std::set<std::string> pictures, accelerations, uses;
  std::set<int> crashes, handlings;
  for (const TShip& ship : ships) {
    EXPECT_TRUE(fs::is_regular_file(kData / ship.Picture)) << ship.Picture;
    EXPECT_TRUE(fs::is_regular_file(kData / ship.Burning)) << ship.Burning;
    EXPECT_NE(Bytes(kData / ship.Picture), Bytes(kData / ship.Burning)) << ship.Picture;
    EXPECT_GT(std::atof(ship.Acceleration.c_str()), 0) << ship.Picture;
    EXPECT_GT(std::atof(ship.EnergyUse.c_str()), 0) << ship.Picture;
    pictures.insert(ship.Picture), accelerations.insert(ship.Acceleration),
        uses.insert(ship.EnergyUse), crashes.insert(ship.CrashDamage),
        handlings.insert(ship.Handling);
  }
  for (size_t n :
       {pictures.size(), accelerations.size(), uses.size(), crashes.size(), handlings.size()})
    EXPECT_EQ(n, ships.size());
  // The choice screen's bars (acceleration x 100, crash damage x 1, handling
  // x 10 pixels) tell any two ships apart at a glance.
  for (size_t a = 0; a < ships.size(); ++a)
    for (size_t b = a + 1; b < ships.size(); ++b) {
      const auto bar = [](const TShip& s, int figure) {
        if (figure == 0) return static_cast<int>(std::atof(s.Acceleration.c_str()) * 100);
        return figure == 1 ? s.CrashDamage : s.Handling * 10;
      };
      for (int figure = 0; figure < 3; ++figure)
        EXPECT_GE(std::abs(bar(ships[a], figure) - bar(ships[b], figure)), 4)
            << ships[a].Picture << " and " << ships[b].Picture << ", bar " << figure;
    }
}

TEST(DataTree, EveryMissionNamesFilesThatExistInBothLanguages) {
  ASSERT_GE(FilesIn(kData, ".mis").size(), 6u);
  std::set<std::string> previews, backdrops, descriptions;
  int namingAShip = 0;
  for (const fs::path& path : AllMissions()) {
    SCOPED_TRACE(path.filename().string());
    const TIniFile m(path.string());
    const std::string preview = m.ReadString("UKAZKA", "obrazek", "none.bmp");
    const std::string description = m.ReadString("KRATKY_POPIS", "popis", "none.txt");
    const std::string backdrop = m.ReadString("OBJEKTY", "jmeno_objektu_v_pozadi", "moonth.bmp");
    const std::string ship = m.ReadString("LOD", "jmeno_lodi", "");
    EXPECT_TRUE(fs::is_regular_file(kData / preview)) << preview;
    EXPECT_TRUE(fs::is_regular_file(kData / backdrop)) << backdrop;
    for (const char* language : kLanguages)
      EXPECT_TRUE(fs::is_regular_file(kRoot / language / description)) << language << description;
    if (!ship.empty()) {
      ++namingAShip;
      EXPECT_TRUE(fs::is_regular_file(kData / ship)) << ship;
    }
    previews.insert(preview), backdrops.insert(backdrop), descriptions.insert(description);
    // Counts the world can hold: the two special pickups need their slots.
    EXPECT_GE(m.ReadInteger("OBJEKTY", "max_pocet_minci", 10), 3);
    EXPECT_LE(m.ReadInteger("OBJEKTY", "max_pocet_minci", 10), 50);
    EXPECT_LE(m.ReadInteger("OBJEKTY", "max_pocet_meteoritu", 5), 9);
    EXPECT_GT(m.ReadInteger("CIL", "skore", 100), m.ReadInteger("LOD", "skore", 0));
  }
  // Each mission has its own preview, backdrop and description.
  EXPECT_EQ(previews.size(), AllMissions().size());
  EXPECT_EQ(backdrops.size(), AllMissions().size());
  EXPECT_EQ(descriptions.size(), AllMissions().size());
  EXPECT_GE(namingAShip, 1);
}

TEST(DataTree, CampaignRunsFromOneToFiveGrowingHarder) {
  const std::vector<fs::path> campaign = FilesIn(kData / "Campaign", ".mis");
  ASSERT_GE(campaign.size(), 5u);
  int previousMeteorites = -1, previousTarget = -1;
  for (size_t i = 0; i < campaign.size(); ++i) {
    const std::string name = campaign[i].filename().string();
    EXPECT_EQ(name[0], static_cast<char>('1' + i)) << name;
    const TIniFile m(campaign[i].string());
    const int meteorites = m.ReadInteger("OBJEKTY", "max_pocet_meteoritu", 5);
    const int target = m.ReadInteger("CIL", "skore", 100);
    EXPECT_GT(meteorites, previousMeteorites) << name;
    EXPECT_GT(target, previousTarget) << name;
    previousMeteorites = meteorites, previousTarget = target;
  }
  // A new player starts at mission 1: no progress is shipped.
  EXPECT_FALSE(fs::exists(fs::path(ZERANT_SOURCE_DIR) / "data" / "DATA" / "Campaign" / "Save.ini"));
}

TEST(DataTree, LanguageFilesHoldAllTwentyFourTexts) {
  for (const char* language : kLanguages) {
    const TIniFile spe((kRoot / language / "Country.spe").string());
    for (int n = 1; n <= 24; ++n) {
      const std::string text = spe.ReadString("ALLTEXTS", std::to_string(n), "");
      EXPECT_FALSE(text.empty()) << language << " text " << n;
      EXPECT_LE(text.size(), 255u) << language << " text " << n;
    }
  }
  // Czech with its diacritics, stored as Windows-1250 bytes.
  const TIniFile czech((kRoot / "czech" / "Country.spe").string());
  EXPECT_EQ(Cp1250ToUtf8(czech.ReadString("ALLTEXTS", "2", "")), "Kampaň");
  EXPECT_EQ(Cp1250ToUtf8(czech.ReadString("ALLTEXTS", "9", "")), "Poškození při nárazu");
  EXPECT_EQ(TIniFile((kRoot / "english" / "Country.spe").string()).ReadString("ALLTEXTS", "2", ""),
            "Campaign");
}

// The game waits on its end screen until Esc, so the end texts say so; the
// panel counts the score in euros, so every text does; and only keys that
// type a character skip the intro, so no text promises "any key".
TEST(DataTree, TextsSayWhatTheGameDoes) {
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const TIniFile spe((kRoot / language / "Country.spe").string());
    for (const char* end : {"23", "24"})
      EXPECT_NE(spe.ReadString("ALLTEXTS", end, "").find("Esc"), std::string::npos) << end;
    EXPECT_EQ(spe.ReadString("ALLTEXTS", "19", ""), "\x80") << "after the target score";
    std::vector<fs::path> texts = FilesIn(kRoot / language, ".txt");
    texts.push_back(kRoot / language / "Country.spe");
    for (const fs::path& path : texts) {
      std::string text = Cp1250ToUtf8(Text(path));
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const char* word : {"points", "bodů", "body", "any key", "libovolná klávesa"})
        EXPECT_EQ(text.find(word), std::string::npos) << path.filename() << ": " << word;
    }
  }
}

TEST(DataTree, EveryTextFileIsWindows1250) {
  std::vector<fs::path> texts = {kRoot / "Options.ini"};
  for (const char* language : kLanguages)
    for (const fs::path& f : FilesIn(kRoot / language, ".txt")) texts.push_back(f);
  for (const char* language : kLanguages) texts.push_back(kRoot / language / "Country.spe");
  for (const fs::path& f : AllMissions()) texts.push_back(f);
  for (const fs::path& f : FilesIn(kData, ".shi")) texts.push_back(f);
  for (const fs::path& path : texts) {
    const std::string bytes = Text(path);
    ASSERT_FALSE(bytes.empty()) << path;
    const std::string utf8 = Cp1250ToUtf8(bytes);
    EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << path << " has bytes outside 1250";
    EXPECT_EQ(Utf8ToCp1250(utf8), bytes) << path;
    // UTF-8 written by mistake would show as two characters per letter.
    EXPECT_EQ(utf8.find("\xC3\x84"), std::string::npos) << path;
  }
}

TEST(DataTree, OptionsChooseEnglishAndNameEveryKey) {
  const fs::path path = kRoot / "Options.ini";
  const TIniFile options(path.string());
  EXPECT_EQ(options.ReadString("OSTATNI", "country", ""), "english");
  EXPECT_EQ(options.ReadInteger("GRAFIKA", "snimkova_frekvence", -1), 25);
  EXPECT_EQ(options.ReadInteger("GRAFIKA", "hloubka", -1), 24);
  EXPECT_EQ(options.ReadInteger("ZVUK", "zvuk", -1), 1);
  EXPECT_EQ(options.ReadInteger("OSTATNI", "fullscreen", -1), 0);
  EXPECT_NE(Text(path).find(';'), std::string::npos) << "the keys are explained";
}

// RIFF WAVE, PCM, mono or stereo 16-bit at 22050 or 44100 Hz, short, loud
// enough to hear and never at full scale.
TEST(DataTree, SoundsAreShortClean16BitPcm) {
  for (const fs::path& path : FilesIn(kData / "Sounds", ".wav")) {
    SCOPED_TRACE(path.filename().string());
    const std::vector<uint8_t> b = Bytes(path);
    ASSERT_GE(b.size(), 44u);
    auto u16 = [&](size_t at) { return b[at] | (b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | (static_cast<uint32_t>(u16(at + 2)) << 16); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(34), 16) << "bits per sample";
    const uint32_t rate = u32(24);
    EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const uint32_t bytes = u32(40);
    ASSERT_EQ(bytes + 44, b.size());
    EXPECT_LT(bytes / (2.0 * u16(22)) / rate, 2.0) << "seconds";
    int peak = 0;
    for (size_t i = 44; i + 1 < b.size(); i += 2)
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(u16(i)))));
    EXPECT_LT(peak, 32000);
    EXPECT_GT(peak, 8000);
  }
  EXPECT_EQ(FilesIn(kData / "Sounds", ".wav").size(), 5u);
}

}  // namespace
}  // namespace zerant
