// Pictures ("*.bmp", "*.jpg" in DATA) and sounds ("*.wav" in DATA/Sounds):
// start-up loads every one of them and stops at the first it cannot; the
// screens then ask for pictures and sounds by name.
#include "base/files/file_search.h"
#include "content/asked_files.h"
#include "media/decode/file_bytes.h"
#include "media/decode/picture.h"
#include "media/errors.h"
#include "media/sound/wave_convert.h"
#include "tools/check/check_common.h"
#include "tools/check/checks.h"
#include "tools/check/wave_fault.h"

namespace zerant::check {

namespace {

// The flame strip of the menus: cut into cells of 99 x 95 at start, of
// which the two flames run through 8.
constexpr const char* kFlames = "Ohen.jpg";
constexpr int kFlameCellWidth = 99;
constexpr int kFlameCellHeight = 95;
constexpr int kFlameCells = 8;
// The rate the sound device mixes at; any rate shows whether a wave converts.
constexpr int kDeviceRate = 44100;

void LoadPictures(TDataSet& data, TCheckReport& report, const std::string& mask) {
  TGameWindow& g = data.Game();
  for (const std::string& name : SearchFolder(g.DataFolder, mask)) {
    const std::string path = g.DataFolder + name;
    g.ImageList.Items.Add();
    TPictureCollectionItem& item = g.ImageList.Items[g.ImageCount];
    try {
      item.Picture().LoadFromFile(path);
      item.Picture().Pixels();  // a JPEG's data is decoded here, when start-up rebuilds it
    } catch (const std::exception& error) {
      report.Add(ShownName(data.Relative(path)), "picture",
                 "the game stops at start: \"" + data.Tidy(error.what()) + "\"");
    }
    item.SetName(name);
    ++g.ImageCount;
    ++report.Counts().Pictures;
  }
}

std::vector<uint8_t> ReadSoundBytes(const std::string& path) {
  try {
    return ReadFileBytes(path, TFileKind::Sound);
  } catch (const std::exception&) {
    return {};
  }
}

void LoadSounds(TDataSet& data, TCheckReport& report) {
  TGameWindow& g = data.Game();
  for (const std::string& name : SearchFolder(g.SoundsFolder, "*.wav")) {
    const std::string path = g.SoundsFolder + name;
    g.WaveList.Items.Add();
    TWaveCollectionItem& item = g.WaveList.Items[g.SoundCount];
    try {
      item.Wave().LoadFromFile(path);
      // The sound buffers are made when start-up rebuilds the list; an empty
      // wave makes none.
      if (item.Wave().DataSize() > 0)
        ConvertWave(item.Wave(), name, item.Wave().SamplesPerSec(), kDeviceRate);
    } catch (const EWaveStreamError& error) {
      report.Add(ShownName(data.Relative(path)), "sound",
                 "the game stops at start: \"" + data.Tidy(error.what()) + "\" (" +
                     WhyWaveIsInvalid(ReadSoundBytes(path)) + ")");
    } catch (const std::exception& error) {
      report.Add(ShownName(data.Relative(path)), "sound",
                 "the game stops at start: \"" + data.Tidy(error.what()) + "\"");
    }
    item.SetName(name);
    ++g.SoundCount;
    ++report.Counts().Sounds;
  }
}

void CheckFlameStrip(TDataSet& data, TCheckReport& report) {
  TGameWindow& g = data.Game();
  try {
    const TPicture& strip = g.ImageList.Items.Find(kFlames).Picture();
    const int cells = (strip.Width() / kFlameCellWidth) * (strip.Height() / kFlameCellHeight);
    if (!strip.Empty() && cells < kFlameCells) {
      report.Add(ShownName(data.Relative(g.DataFolder + g.ImageList.Items.Find(kFlames).Name())),
                 "picture",
                 "is " + std::to_string(strip.Width()) + " x " + std::to_string(strip.Height()) +
                     ", room for " + std::to_string(cells) + " of the " +
                     std::to_string(kFlameCells) + " flame cells of 99 x 95; those missing show " +
                     "nothing");
    }
  } catch (const std::exception&) {
    // Reported among the missing names.
  }
}

}  // namespace

void CheckPicturesAndSounds(TDataSet& data, TCheckReport& report) {
  TGameWindow& g = data.Game();
  if (!FolderExists(g.DataFolder)) {
    report.Add("DATA/", "folder", "missing; the game has no pictures, sounds, ships or missions");
  }
  LoadPictures(data, report, "*.bmp");
  LoadPictures(data, report, "*.jpg");
  LoadSounds(data, report);

  for (const char* name : kPicturesAsked) {
    try {
      g.ImageList.Items.Find(name);
    } catch (const std::exception& error) {
      // The flame strip is cut into cells during start-up itself.
      const char* when = std::string(name) == kFlames ? " at start" : " when it first shows it";
      report.Add(ShownName(data.Relative(g.DataFolder)) + name, "picture",
                 std::string("missing; the game stops with \"") + error.what() + "\"" + when);
    }
  }
  CheckFlameStrip(data, report);
  for (const char* name : kSoundsAsked) {
    try {
      g.WaveList.Items.Find(name);
    } catch (const std::exception& error) {
      report.Add(ShownName(data.Relative(g.SoundsFolder)) + name, "sound",
                 std::string("missing; with the sound on, the game stops with \"") + error.what() +
                     "\" when it first plays it");
    }
  }
}

}  // namespace zerant::check
