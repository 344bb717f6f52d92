#pragma once
// The one random source of the engine and the game; --seed makes a run reproducible.
#include <cstdint>

namespace eng {

void seedRandom(uint64_t seed);
void seedRandomFromClock();
// Uniform integer in [a, b], both bounds included. The same seed gives the same sequence on
// every platform (no library distribution is involved).
int random(int a, int b);
// Uniform float in [0, 1).
float rand01();

} // namespace eng
