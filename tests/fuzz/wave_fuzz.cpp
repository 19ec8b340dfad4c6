// The WAVE reader on any bytes, and what a sound buffer does with what it
// accepts: the conversion to the mixer's stereo frames at two device rates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/errors.h"
#include "media/sound/wave.h"
#include "media/sound/wave_convert.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zerant::TWave wave;
  try {
    wave.LoadFromBytes(zerant::fuzz::AsBytes(data, size));
  } catch (const zerant::Exception&) {
    return 0;
  }
  if (wave.DataSize() < 0) std::abort();
  zerant::TPcmFormat format;
  std::string reason;
  zerant::ReadPcmFormat(wave.FormatBlock(), format, reason);
  for (const int deviceRate : {48000, 22050}) {
    try {
      const zerant::TSampleData samples =
          zerant::ConvertWave(wave, "fuzz.wav", wave.SamplesPerSec(), deviceRate);
      if (samples.Samples.size() % 2 != 0) std::abort();  // whole stereo frames only
    } catch (const zerant::Exception&) {
    }
  }
  return 0;
}
