/*
 * Each sound starts as a zero buffer of fixed length. It is filled sample by sample from t = i /
 * kSampleRate with oscillators, noise from its own fixed TRandom seed and an exponential envelope.
 * Fade and then Normalise are applied last, so every run yields the same samples.
 */
#include "tools/datagen/sounds.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/noise.h"

namespace zerant::datagen {

namespace {

constexpr float kTwoPi = 6.28318531f;

std::vector<float> Silence(float seconds) {
  // The length truncates: 0.06 s at 22050 Hz gives 1323 samples.
  return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

// Short fades at both ends so no sound starts or stops with a click.
void Fade(std::vector<float>& s, float inSeconds, float outSeconds) {
  const size_t in = static_cast<size_t>(inSeconds * kSampleRate);
  const size_t out = static_cast<size_t>(outSeconds * kSampleRate);
  for (size_t i = 0; i < s.size(); ++i) {
    float g = 1;
    if (i < in) g = i / float(in);
    // The last out samples ramp down linearly to 1/out at the final sample; where the fade-in and
    // fade-out overlap, their gains multiply.
    if (i + out > s.size()) g *= (s.size() - i) / float(out);
    s[i] *= g;
  }
}

}  // namespace

void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float v : samples) loudest = std::max(loudest, std::abs(v));
  // An all-silent buffer is left as it is instead of being divided by zero.
  if (loudest <= 0) return;
  for (float& v : samples) v *= peak / loudest;
}

std::vector<float> ClickSound() {
  std::vector<float> s = Silence(0.06f);
  TRandom rnd(1);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / float(kSampleRate);
    const float env = std::exp(-t * 90);
    s[i] = env * (std::sin(kTwoPi * 1800 * t) * 0.7f + std::sin(kTwoPi * 3600 * t) * 0.2f +
                  rnd.Range(-0.15f, 0.15f));
  }
  Fade(s, 0.0005f, 0.005f);
  Normalise(s, 0.6f);
  return s;
}

std::vector<float> ExitSound() {
  std::vector<float> s = Silence(0.7f);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / float(kSampleRate);
    const float freq = 660 * std::exp(-t * 2.4f);  // a falling tone
    // The phase accumulates the frequency step by step, so the sweep from 660 Hz down to about 123
    // Hz at 0.7 s stays continuous, which sin(2*pi*f*t) with a changing f would not.
    phase += kTwoPi * freq / kSampleRate;
    // Rises linearly over the first 25 ms, then decays.
    const float env = std::min(1.0f, t * 40) * std::exp(-t * 3.0f);
    s[i] = env * (std::sin(phase) * 0.7f + std::sin(phase * 2) * 0.2f + std::sin(phase * 3) * 0.1f);
  }
  Fade(s, 0.002f, 0.05f);
  Normalise(s, 0.7f);
  return s;
}

std::vector<float> GunSound() {
  std::vector<float> s = Silence(0.22f);
  float phase = 0;
  TRandom rnd(2);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / float(kSampleRate);
    const float freq = 1500 * std::exp(-t * 14) + 180;  // the classic zap sweep
    phase += kTwoPi * freq / kSampleRate;
    const float env = std::exp(-t * 16);
    // A square wave taken from the sign of the same phase.
    const float square = std::sin(phase) > 0 ? 1.0f : -1.0f;
    s[i] = env * (0.55f * std::sin(phase) + 0.25f * square + 0.08f * rnd.Range(-1, 1));
  }
  // A gentle low-pass takes the edge off the square wave.
  float y = 0;
  // One-pole filter applied in place: each output moves 35% of the way from the previous output
  // towards the input.
  for (float& v : s) y = v = y + 0.35f * (v - y);
  Fade(s, 0.001f, 0.02f);
  Normalise(s, 0.65f);
  return s;
}

std::vector<float> ExplosionSound() {
  std::vector<float> s = Silence(0.9f);
  TRandom rnd(3);
  float low = 0, lower = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / float(kSampleRate);
    // Noise through a low-pass that closes as the blast dies away.
    const float cutoff = 0.25f * std::exp(-t * 3) + 0.02f;
    low += cutoff * (rnd.Range(-1, 1) - low);
    // A second, slower pole after the first; the mix below weights this darker band most.
    lower += 0.5f * cutoff * (low - lower);
    const float env = std::min(1.0f, t * 300) * std::exp(-t * 4.5f);
    // A sine gliding down from 60 Hz, which decays faster than the noise.
    const float thump = std::sin(kTwoPi * (60 - 30 * t) * t) * std::exp(-t * 9);
    s[i] = env * (lower * 6 + low * 1.5f) + thump * 0.5f;
  }
  Fade(s, 0.001f, 0.1f);
  Normalise(s, 0.8f);
  return s;
}

std::vector<float> CoinSound() {
  std::vector<float> s = Silence(0.3f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = i / float(kSampleRate);
    // Two bell notes, a fourth apart, the second starting 70 ms later.
    auto bell = [](float f, float tt) {
      // A note before its start time is silent, which is how the second bell is delayed by 70 ms.
      if (tt < 0) return 0.0f;
      return std::exp(-tt * 12) *
             (std::sin(kTwoPi * f * tt) + 0.3f * std::sin(kTwoPi * f * 2.01f * tt));
    };
    s[i] = 0.5f * bell(988, t) + 0.6f * bell(1319, t - 0.07f);
  }
  Fade(s, 0.001f, 0.03f);
  Normalise(s, 0.6f);
  return s;
}

}  // namespace zerant::datagen
