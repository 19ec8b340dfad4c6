/*
 * Mixes every linked voice into the frames the audio device asks for. Voices form a doubly linked
 * list headed by first_, and a voice counts as linked when it has a prev_ or is first_. Mix cuts
 * each request into blocks that fit sum_, sums the voices there, applies the master gain, and then
 * saturates to 16 bits.
 */
#include "media/sound/mixer.h"

#include <algorithm>

#include "media/sound/mix_kernel.h"

namespace zerant {

void TSoundMixer::Start(TVoice& voice) {
  if (voice.FrameCount <= 0 || voice.Samples == nullptr) {
    Stop(voice);
    return;
  }
  // Keeps Position inside the sound: a Position of 500 in a 300-frame voice becomes 299.
  voice.Position = std::clamp(voice.Position, 0, voice.FrameCount - 1);
  voice.Playing = true;
  if (voice.prev_ != nullptr || first_ == &voice) return;  // already linked
  voice.next_ = first_;
  if (first_ != nullptr) first_->prev_ = &voice;
  first_ = &voice;
}

void TSoundMixer::Stop(TVoice& voice) {
  voice.Playing = false;
  if (voice.prev_ != nullptr || first_ == &voice) Unlink(voice);
}

void TSoundMixer::SetMasterGain(int32_t gain) {
  masterGain_ = std::clamp(gain, 0, kUnityGain);
}

int TSoundMixer::PlayingCount() const {
  int count = 0;
  for (const TVoice* voice = first_; voice != nullptr; voice = voice->next_) ++count;
  return count;
}

void TSoundMixer::Unlink(TVoice& voice) {
  if (voice.prev_ != nullptr) {
    voice.prev_->next_ = voice.next_;
  } else {
    first_ = voice.next_;
  }
  if (voice.next_ != nullptr) voice.next_->prev_ = voice.prev_;
  voice.prev_ = nullptr;
  voice.next_ = nullptr;
}

void TSoundMixer::Mix(int16_t* frames, int frameCount) {
  while (frameCount > 0) {
    // sum_ holds only kBlockFrames frames, so a request for 2500 frames is mixed as 1024, 1024 and
    // 452.
    const int block = std::min(frameCount, kBlockFrames);
    MixBlock(frames, block);
    frames += 2 * block;
    frameCount -= block;
  }
}

void TSoundMixer::MixBlock(int16_t* frames, int frameCount) {
  int32_t* sum = sum_.data();
  std::fill_n(sum, 2 * frameCount, 0);
  TVoice* voice = first_;
  while (voice != nullptr) {
    // Taken before mixing, since Stop clears the voice's next_ when it unlinks it.
    TVoice* next = voice->next_;
    int done = 0;
    while (done < frameCount && voice->Playing) {
      // A looping voice can wrap several times in one block: a 300-frame voice in a 1024-frame
      // block adds 300, 300, 300 and 124.
      const int count = std::min(frameCount - done, voice->FrameCount - voice->Position);
      AddFrames(voice->Samples + 2 * static_cast<size_t>(voice->Position), voice->GainLeft,
                voice->GainRight, sum + 2 * done, count);
      done += count;
      voice->Position += count;
      if (voice->Position < voice->FrameCount) continue;
      if (voice->Looping) {
        voice->Position = 0;
      } else {
        // The last sample is mixed: from now on the voice no longer plays.
        voice->Position = 0;
        Stop(*voice);
      }
    }
    voice = next;
  }
  // Voices go on advancing while muted, so a sound ends on time either way.
  if (masterGain_ != kUnityGain) {
    for (int i = 0; i < 2 * frameCount; ++i) {
      // Widened to 64 bits because a sum times 65536 can exceed 32 bits; at half gain a sum of
      // 40000 becomes 20000.
      sum[i] = static_cast<int32_t>(static_cast<int64_t>(sum[i]) * masterGain_ / kUnityGain);
    }
  }
  StoreSaturated(sum, frames, frameCount);
}

}  // namespace zerant
