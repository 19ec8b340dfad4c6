// Progress files: what is written reads back the same; a damaged, cut,
// foreign, oversized or newer file is refused with words that say which;
// what the player's files hold is gathered whole; and the best times merge
// as two copies of the game saving would.
#include "campaign/progress_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zerant {

// These PrintTo overloads sit in namespace zerant beside the types, so gtest finds them through
// argument-dependent lookup and prints settings and bests readably in failure messages.
void PrintTo(const TSettingValue& v, std::ostream* out) {
  *out << "[" << v.Section << "] " << v.Key << "=" << v.Value;
}
void PrintTo(const TStoredBest& b, std::ostream* out) {
  *out << b.Mission << " " << b.Fingerprint << " " << b.Flight.Ticks << "/" << b.Flight.Money << "/"
       << b.Flight.Date;
}

namespace {

using zerant::testing::TempFolder;

// A sample that exercises the encoder: values with spaces at both ends, an empty value and quotes,
// a fingerprint using all 64 bits, negative money and a zero date.
TProgressContents Sample() {
  TProgressContents c;
  c.Progress = 4;
  c.Settings = {{"ZVUK", "volume", "70"},    {"ZVUK", "mute", "1"},
                {"OVLADANI", "thrust", "W"}, {"OVLADANI", "gamepad", " Pad with spaces "},
                {"OVLADANI", "fire", ""},    {"OSTATNI", "country", "\"quoted\""}};
  c.Bests = {{"Campaign/1mission.mis", 0x0123456789ABCDEFull, {900, 150, 1765000000}},
             {"single1.mis", 0xFEDCBA9876543210ull, {1200, -5, 0}}};
  return c;
}

TEST(ProgressFile, WhatIsWrittenReadsBackTheSame) {
  const TProgressContents written = Sample();
  const std::string bytes = EncodeProgressFile(written);
  // The file opens with a mark line, a format line and then the body's length, the same header
  // WithHeader builds.
  EXPECT_TRUE(bytes.starts_with("Zerant progress\nformat 1\nlength ")) << bytes;
  TProgressContents read;
  std::string reason;
  ASSERT_TRUE(DecodeProgressFile(bytes, read, reason)) << reason;
  EXPECT_EQ(read.Progress, 4);
  EXPECT_EQ(read.Settings, written.Settings);
  EXPECT_EQ(read.Bests, written.Bests);

  // Nothing but the progress: a new player's file.
  TProgressContents bare;
  // With only Progress set, settings and bests must read back as empty lists rather than fail.
  bare.Progress = 1;
  ASSERT_TRUE(DecodeProgressFile(EncodeProgressFile(bare), read, reason)) << reason;
  EXPECT_EQ(read.Progress, 1);
  EXPECT_TRUE(read.Settings.empty());
  EXPECT_TRUE(read.Bests.empty());
}

// A body with its header made to fit it: the length and check right, so
// only what the body says is judged.
std::string WithHeader(const std::string& body, const std::string& format = "1") {
  // CRC-32 as zlib and every archive tool give it.
  uint32_t crc = 0xFFFFFFFFu;
  // Bitwise CRC-32: each byte is XORed into the low bits, then each of eight shifts XORs in the
  // reflected polynomial when the bit shifted out is 1; the final XOR with all ones gives the
  // check value.
  for (const char byte : body) {
    crc ^= static_cast<unsigned char>(byte);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  // Eight hex digits plus the terminating NUL; %08x pads with zeros, so 0x1234 is written
  // 00001234.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", crc ^ 0xFFFFFFFFu);
  // Header: mark, format, body length in bytes, crc32 in lower-case hex, a blank line, then the
  // body that the length and check cover.
  return "Zerant progress\nformat " + format + "\nlength " + std::to_string(body.size()) +
         "\ncrc32 " + hex + "\n\n" + body;
}

TEST(ProgressFile, ADamagedForeignOrNewerFileIsRefusedInWords) {
  const std::string good = EncodeProgressFile(Sample());
  std::string flipped = good;
  // Flipping the low bit of a byte near the end of the body keeps the length right, so only the
  // check can catch it.
  flipped[flipped.size() - 10] ^= 0x01;
  std::string crlf;
  // Every \n, header lines included, becomes \r\n; the reason must name the changed line ends, not
  // just a length or check mismatch.
  for (const char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Each row pairs a file with a phrase its refusal reason must contain; rows built with
  // WithHeader pass the length and check, so only their body or format line is judged.
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "it is empty"},
      {"a settings file", "[ZVUK]\r\nvolume=70\r\n", "no Zerant progress file"},
      {"a recording", std::string("ZREC\x01\x00\x00\x00", 8), "no Zerant progress file"},
      {"the mark alone, no line end", "Zerant progress", "cut short"},
      {"cut in the header", good.substr(0, 30), "damaged"},
      {"cut in the body", good.substr(0, good.size() - 7), "cut short"},
      {"bytes after the end", good + "x", "something follows its end"},
      {"a flipped bit", flipped, "do not match its check"},
      {"line ends changed", crlf, "line ends were changed"},
      {"a newer format", WithHeader("[progress]\nmission=3\n", "2"),
       "newer version of the game (progress file format 2; this game reads format 1)"},
      {"no format number", WithHeader("[progress]\nmission=3\n", "one"), "format line"},
      {"oversized", std::string(kProgressFileLimit + 1, 'Z'), "too large"},
      {"no progress in it", WithHeader("[settings ZVUK]\nvolume=70\n"), "no campaign progress"},
      {"progress that is no number", WithHeader("[progress]\nmission=far\n"),
       "no campaign progress"},
      {"progress below the first mission", WithHeader("[progress]\nmission=0\n"),
       "no campaign progress"},
      {"a best without its time",
       WithHeader("[progress]\nmission=2\n[best a.mis]\nfingerprint=0000000000001234\n"),
       "a best time in it cannot be read"},
      {"a best with a short fingerprint",
       WithHeader("[progress]\nmission=2\n[best a.mis]\nfingerprint=1234\nticks=90\n"),
       "a best time in it cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TProgressContents contents;
    // Progress is preset to 99, so an unchanged 99 afterwards shows that a refused file wrote
    // nothing into contents.
    contents.Progress = 99;
    std::string reason;
    EXPECT_FALSE(DecodeProgressFile(c.bytes, contents, reason));
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    EXPECT_EQ(contents.Progress, 99) << "a refused file changes nothing";
  }
}

// Unknown sections such as a recording are skipped, and of keys named twice, even in another
// letter case, only the first counts: mission stays 3 and volume 40.
TEST(ProgressFile, LaterAdditionsAreLeftOutAndTheFirstOfATwiceNamedKeyCounts) {
  TProgressContents read;
  std::string reason;
  ASSERT_TRUE(DecodeProgressFile(WithHeader("[progress]\nmission=3\nmission=5\n"
                                            "[recording a.zrec]\nbytes=AAAA\n"
                                            "[settings ZVUK]\nvolume=40\nVOLUME=90\n"),
                                 read, reason))
      << reason;
  EXPECT_EQ(read.Progress, 3);
  ASSERT_EQ(read.Settings.size(), 1u);
  EXPECT_EQ(read.Settings[0], (TSettingValue{"ZVUK", "volume", "40"}));
}

TEST(ProgressFile, ASectionNamedAgainInOtherCasesIsOneSectionAndWrittenAgainReadsTheSame) {
  TProgressContents read;
  std::string reason;
  // Section names compare without regard to case: both ZVUK spellings form one section under the
  // first spelling, and Volume=90 is dropped as a second volume.
  ASSERT_TRUE(DecodeProgressFile(WithHeader("[progress]\nmission=2\n"
                                            "[settings zvuk]\nvolume=40\n"
                                            "[settings OVLADANI]\nfire=F\n"
                                            "[settings ZVUK]\nmute=1\nVolume=90\n"),
                                 read, reason))
      << reason;
  const std::vector<TSettingValue> expected = {
      {"zvuk", "volume", "40"}, {"OVLADANI", "fire", "F"}, {"zvuk", "mute", "1"}};
  EXPECT_EQ(read.Settings, expected);
  TProgressContents again;
  // Encoding groups settings by section in the order sections first appear, so reading back puts
  // both zvuk values before OVLADANI.
  ASSERT_TRUE(DecodeProgressFile(EncodeProgressFile(read), again, reason)) << reason;
  EXPECT_EQ(again.Settings,
            (std::vector<TSettingValue>{
                {"zvuk", "volume", "40"}, {"zvuk", "mute", "1"}, {"OVLADANI", "fire", "F"}}));
}

// ReadProgressFile gives its own reason for a missing path, a folder and an oversized file.
// NamesAProgressFile accepts the .zsave extension in any letter case, but not a name that is only
// the extension.
TEST(ProgressFile, ReadFromDiskSaysWhatIsThere) {
  const TempFolder folder;
  TProgressContents read;
  std::string reason;
  EXPECT_FALSE(ReadProgressFile(folder.Path() + "gone.zsave", read, reason));
  EXPECT_EQ(reason, "there is no such file");
  EXPECT_FALSE(ReadProgressFile(folder.MakeFolder("a.zsave"), read, reason));
  EXPECT_EQ(reason, "it is a folder");
  EXPECT_FALSE(ReadProgressFile(
      folder.Write("big.zsave", std::string(kProgressFileLimit + 10, 'x')), read, reason));
  EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
  ASSERT_TRUE(ReadProgressFile(folder.Write("p.zsave", EncodeProgressFile(Sample())), read, reason))
      << reason;
  EXPECT_EQ(read.Progress, 4);

  EXPECT_TRUE(NamesAProgressFile("x/Zerant progress.ZSAVE"));
  EXPECT_FALSE(NamesAProgressFile(".zsave"));
  EXPECT_FALSE(NamesAProgressFile("a.zrec"));
  EXPECT_TRUE(ProgressFileName(0).ends_with(".zsave"));
}

// GatherProgress reads the player's save, settings and best-times files. Progress is the greater
// of the game's value and mise (2 against 3 gives 3, 5 against 3 gives 5), a repeated key keeps
// its first value, and a best lacking a fingerprint is dropped.
TEST(ProgressFile, GathersWhatThePlayersFilesHold) {
  const TempFolder folder;
  const std::string save = folder.Write("Save.ini", "[ULOZENI]\r\nmise=3\r\n");
  const std::string settings = folder.Write(
      "Player.ini", "[ZVUK]\r\nvolume=60\r\nvolume=10\r\n[GRAFIKA]\r\nscale=smooth\r\n");
  const std::string bests =
      folder.Write("Bests.ini",
                   "[a.mis]\r\nfingerprint=00000000000000ab\r\nticks=500\r\nmoney=20\r\ndate=7\r\n"
                   "[torn.mis]\r\nticks=400\r\n");
  // The game's own progress counts when it is the higher; the file's when it is.
  EXPECT_EQ(GatherProgress(2, save, settings, bests).Progress, 3);
  const TProgressContents c = GatherProgress(5, save, settings, bests);
  EXPECT_EQ(c.Progress, 5);
  EXPECT_EQ(c.Settings,
            (std::vector<TSettingValue>{{"ZVUK", "volume", "60"}, {"GRAFIKA", "scale", "smooth"}}));
  ASSERT_EQ(c.Bests.size(), 1u) << "a best without its fingerprint is no best";
  // The fingerprint 00000000000000ab reads as hexadecimal, giving 0xab.
  EXPECT_EQ(c.Bests[0], (TStoredBest{"a.mis", 0xab, {500, 20, 7}}));
  // No files at all: a new player.
  const TProgressContents none =
      GatherProgress(0, folder.Path() + "no1", folder.Path() + "no2", folder.Path() + "no3");
  // With no files and a game progress of 0, progress is raised to 1.
  EXPECT_EQ(none.Progress, 1);
  EXPECT_TRUE(none.Settings.empty());
  EXPECT_TRUE(none.Bests.empty());
}

// Each case seeds Bests.ini with onDisk, then merges one offered best. Fewer ticks win, and equal
// ticks with more money win. An identical flight is not taken, and a best under another
// fingerprint leaves the one stored for kFile as it was.
TEST(BestTimesMerge, KeepsTheBetterOfEachAndAnotherFilesBest) {
  constexpr uint64_t kFile = 0xAB;
  constexpr uint64_t kOther = 0xCD;
  const struct {
    const char* what;
    std::vector<TStoredBest> onDisk;
    TStoredBest offered;
    int taken;
    TBestFlight after;
    uint64_t fingerprintAfter;
  } cases[] = {
      {"none yet", {}, {"m", kFile, {900, 10, 1}}, 1, {900, 10, 1}, kFile},
      {"faster", {{"m", kFile, {900, 10, 1}}}, {"m", kFile, {800, 0, 2}}, 1, {800, 0, 2}, kFile},
      {"slower", {{"m", kFile, {900, 10, 1}}}, {"m", kFile, {950, 99, 2}}, 0, {900, 10, 1}, kFile},
      {"as fast, more money",
       {{"m", kFile, {900, 10, 1}}},
       {"m", kFile, {900, 11, 2}},
       1,
       {900, 11, 2},
       kFile},
      {"the same",
       {{"m", kFile, {900, 10, 1}}},
       {"m", kFile, {900, 10, 1}},
       0,
       {900, 10, 1},
       kFile},
      {"won with another mission file",
       {{"m", kFile, {900, 10, 1}}},
       {"m", kOther, {100, 10, 2}},
       0,
       {900, 10, 1},
       kFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    // A fresh folder per case keeps each case's Bests.ini apart.
    TBestTimes bests(folder.Path() + "Bests.ini");
    int taken = -1;
    std::string reason;
    ASSERT_TRUE(bests.Merge(c.onDisk, taken, reason)) << reason;
    // taken ends as the count from this second Merge alone, so Merge sets it rather than adding to
    // it.
    ASSERT_TRUE(bests.Merge({c.offered}, taken, reason)) << reason;
    EXPECT_EQ(taken, c.taken);
    const std::optional<TBestFlight> best = bests.Best("m", c.fingerprintAfter);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Ticks, c.after.Ticks);
    EXPECT_EQ(best->Money, c.after.Money);
    EXPECT_EQ(best->Date, c.after.Date);
  }
}

TEST(BestTimesMerge, OtherMissionsStayAndAnUnwritableFileIsSaid) {
  const TempFolder folder;
  TBestTimes bests(folder.Path() + "Bests.ini");
  int taken = 0;
  std::string reason;
  ASSERT_TRUE(bests.Merge({{"a", 1, {500, 1, 1}}}, taken, reason)) << reason;
  // b is new and taken; a at 700 ticks is slower than the stored 500, so taken is 1.
  ASSERT_TRUE(bests.Merge({{"b", 2, {600, 2, 2}}, {"a", 1, {700, 0, 3}}}, taken, reason)) << reason;
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(bests.Best("a", 1)->Ticks, 500);
  EXPECT_EQ(bests.Best("b", 2)->Ticks, 600);

  // A folder where the file should be: nothing is taken, and why is said.
  folder.MakeFolder("blocked/Bests.ini");
  TBestTimes blocked(folder.Path() + "blocked/Bests.ini");
  // taken was 1 from the merges above, so the 0 shows Merge sets it even when it fails.
  EXPECT_FALSE(blocked.Merge({{"a", 1, {500, 1, 1}}}, taken, reason));
  EXPECT_EQ(taken, 0);
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace zerant
