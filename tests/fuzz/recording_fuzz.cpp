// The flight recordings' reader on any bytes: it reads a whole recording or
// refuses in words, never anything between. What it reads is written again
// to the very same recording, and the world flies its first ticks (every
// picture it asks for known, a pixel large).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "media/decode/picture.h"
#include "media/images/image_list.h"
#include "world/flight_playback.h"
#include "world/flight_recording.h"

namespace {

// An upper bound on Step calls, so a playback that never reports Finished still ends each input.
constexpr int kTicksFlown = 200;

// World services answering every picture name with a one-pixel picture made on its first request;
// sound and drawing do nothing.
class AnyPicture final : public zerant::TWorldServices {
 public:
  zerant::TPictureCollectionItem& GamePicture(zerant::TPictureRef&,
                                              const std::string& name) override {
    return Picture(name);
  }
  zerant::TPictureCollectionItem* DataPicture(zerant::TPictureRef&,
                                              const std::string& name) override {
    return &Picture(name);
  }
  void PlaySound(const std::string&) override {}
  int PlayfieldWidth() const override { return 805; }
  int PlayfieldHeight() const override { return 625; }
  void DrawMissile(zerant::TPictureCollectionItem&, int, int, int, int) override {}
  void DrawExplosion(zerant::TPictureCollectionItem&, const zerant::TRect&, int) override {}

 private:
  zerant::TPictureCollectionItem& Picture(const std::string& name) {
    // A repeated name returns the item made before, so both picture calls share one item per name.
    if (zerant::TPictureCollectionItem* item = items_.TryFind(name)) return *item;
    zerant::TPictureCollectionItem& item = items_.Add();
    // One pixel, zero-valued, so anything the world reads from it is in range.
    item.Picture().Assign(1, 1, std::vector<uint32_t>(1));
    item.SetName(name);
    return item;
  }
  zerant::TPictureCollection items_{nullptr};
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "recording: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zerant::TFlightRecording recording;
  // Only TRecordingError counts as a refusal; any other exception escapes and is reported as a
  // crash.
  try {
    recording = zerant::DecodeRecording(bytes);
  } catch (const zerant::TRecordingError&) {
    return 0;
  }
  const std::string written = zerant::EncodeRecording(recording);
  // Not guarded by try: the reader throwing on its own writer's output ends in a crash report.
  const zerant::TFlightRecording again = zerant::DecodeRecording(written);
  // Encoding must be a fixed point: decoding and re-encoding written gives written again.
  if (zerant::EncodeRecording(again) != written) Fail("written again, it reads otherwise");
  if (again.Keys != recording.Keys || again.Typed != recording.Typed ||
      !(again.Dependencies == recording.Dependencies)) {
    Fail("written again, its flight differs");
  }

  AnyPicture services;
  zerant::TWorld world;
  world.Services = &services;
  // Plays the decoded recording, not the re-read copy, on a world whose picture requests always
  // succeed.
  zerant::TFlightPlayback playback(world, recording);
  for (int tick = 0; tick < kTicksFlown && !playback.Finished(); ++tick) playback.Step();
  return 0;
}
