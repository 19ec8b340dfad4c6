// The game's five sounds, synthesised: mono samples in -1..1 at kSampleRate.
#pragma once

#include <vector>

namespace zerant::datagen {

inline constexpr int kSampleRate = 22050;

std::vector<float> ClickSound();      // Click.wav: a menu click
std::vector<float> ExitSound();       // exit.wav: engines winding down
std::vector<float> GunSound();        // gun1.wav: a missile leaves
std::vector<float> ExplosionSound();  // Explo1.wav: a meteorite bursts
std::vector<float> CoinSound();       // point.wav: a pickup is collected

// Scales a sound so its loudest sample reaches `peak` (below 1: never clips).
void Normalise(std::vector<float>& samples, float peak);

}  // namespace zerant::datagen
