// The profile-file parser on any file: every key the game reads, then two
// writes. A write must read back as written and must leave every other key
// reading as it did before: a save that changes an option, or loses itself,
// is lost data.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/save_contents.h"
#include "content/profile_file.h"
#include "content/profile_syntax.h"
#include "content/profile_text.h"
#include "media/errors.h"
#include "support/fuzz_input.h"

namespace {

struct TKey {
  std::string Section;
  std::string Key;
};

// The keys of the options, save, mission, ship and language files.
std::vector<TKey> GameKeys() {
  std::vector<TKey> keys = {
      {"GRAFIKA", "snimkova_frekvence"},
      {"GRAFIKA", "hloubka"},
      {"GRAFIKA", "scale"},
      {"ZVUK", "zvuk"},
      {"ZVUK", "mute"},
      {"ZVUK", "volume"},
      {"OSTATNI", "country"},
      {"OSTATNI", "fullscreen"},
      {"ULOZENI", "mise"},
      {"UKAZKA", "obrazek"},
      {"KRATKY_POPIS", "popis"},
      {"OBJEKTY", "jmeno_objektu_v_pozadi"},
      {"OBJEKTY", "max_pocet_meteoritu"},
      {"OBJEKTY", "pozice_x_pozadi"},
      {"OBJEKTY", "pozice_y_pozadi"},
      {"HVEZDY", "max_pocet_hvezd"},
      {"OBJEKTY", "max_pocet_minci"},
      {"CIL", "skore"},
      {"LOD", "pozice_x_lodi"},
      {"LOD", "pozice_y_lodi"},
      {"LOD", "poskozeni"},
      {"LOD", "energie"},
      {"LOD", "jmeno_lodi"},
      {"LOD", "skore"},
      {"INFORMACE_O_LODI", "jmeno_lodi"},
      {"INFORMACE_O_LODI", "jmeno_letici_lodi"},
      {"INFORMACE_O_LODI", "akcelerace"},
      {"INFORMACE_O_LODI", "spotreba_energie"},
      {"INFORMACE_O_LODI", "poskozeni_pri_narazu"},
      {"INFORMACE_O_LODI", "ovladatelnost"},
  };
  for (int n = 1; n <= 24; ++n) keys.push_back({"ALLTEXTS", std::to_string(n)});
  return keys;
}

struct TReading {
  std::string Text;
  int Number;
  bool Flag;
  bool operator==(const TReading&) const = default;
};

TReading Read(const zerant::TIniFile& file, const TKey& key) {
  return {file.ReadString(key.Section, key.Key, "\x01missing"),
          file.ReadInteger(key.Section, key.Key, -7), file.ReadBool(key.Section, key.Key, true)};
}

void Fail(const char* what, const TKey& key) {
  std::fprintf(stderr, "profile file: %s [%s] %s\n", what, key.Section.c_str(), key.Key.c_str());
  std::abort();
}

// Writes one key and checks the file afterwards.
void WriteAndCheck(zerant::TIniFile& file, const std::vector<TKey>& keys, const TKey& written,
                   const std::string& value) {
  std::vector<TReading> before;
  for (const TKey& key : keys) before.push_back(Read(file, key));
  try {
    file.WriteString(written.Section, written.Key, value);
  } catch (const zerant::Exception&) {
    return;  // refused with a message (a file past the size limit): nothing was changed
  }
  if (file.ReadString(written.Section, written.Key, "") != value)
    Fail("written value lost", written);
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool same = keys[i].Section == written.Section && keys[i].Key == written.Key;
    if (!same && !(Read(file, keys[i]) == before[i])) Fail("write changed another key", keys[i]);
  }
}

// The save reader on the same bytes: the file as the repair read it must give
// the same progress when read again (what the save keeps is what was read),
// and the progress a save writes into a damaged or unreadable file must be
// what the next start reads.
void CheckSaveReading(std::string_view bytes) {
  const zerant::TSaveContents read = zerant::ReadSaveContents(bytes);
  if (read.Shape == zerant::TSaveShape::Repaired) {
    const zerant::TSaveContents again = zerant::ReadSaveContents(read.Bytes);
    if (!again.HasProgress() || again.Progress != read.Progress) {
      std::fprintf(stderr, "save file: the repaired file reads %d, the repair found %d\n",
                   again.Progress, read.Progress);
      std::abort();
    }
  }
  if (read.Shape != zerant::TSaveShape::Repaired && read.Shape != zerant::TSaveShape::Unreadable)
    return;
  constexpr int kWritten = 7;
  zerant::TProfileText text = zerant::DecodeProfile(read.Bytes);
  zerant::SetProfileValue(text, zerant::kSaveSection, zerant::kSaveKey, std::to_string(kWritten));
  const zerant::TSaveContents saved = zerant::ReadSaveContents(zerant::EncodeProfile(text));
  if (saved.Shape != zerant::TSaveShape::Readable || saved.Progress != kWritten) {
    std::fprintf(stderr, "save file: the saved file reads %d (shape %d), the save wrote %d\n",
                 saved.Progress, static_cast<int>(saved.Shape), kWritten);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<TKey> keys = GameKeys();
  const std::string path = zerant::fuzz::FreshScratchPath(".ini");
  zerant::fuzz::WriteWholeFile(path, zerant::fuzz::AsText(data, size));
  CheckSaveReading(zerant::fuzz::AsText(data, size));
  zerant::TIniFile file(path);
  WriteAndCheck(file, keys, {"ULOZENI", "mise"}, "7");
  WriteAndCheck(file, keys, {"ZKOUSKA", "klic"}, "hodnota");
  ::unlink(path.c_str());
  return 0;
}
