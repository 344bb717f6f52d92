/*
 * Produces integers and floats from one shared generator state, so every draw affects all later
 * ones. Nothing here locks that state.
 */
#include "engine/base/Random.h"
#include <chrono>

namespace eng {

namespace {
// splitmix64 seeding a xoshiro256** generator: small, fast and identical everywhere.
uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t next() {
    uint64_t* s = g_state;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}
} // namespace

void seedRandom(uint64_t seed) {
    // Each splitmix call also advances the local seed, so the four words differ even for seed 0.
    for (auto& s : g_state) s = splitmix(seed);
}

void seedRandomFromClock() {
    seedRandom(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int random(int a, int b) {
    if (b < a) { int t = a; a = b; b = t; }
    // Widened to 64 bits because the full int range holds 2^32 values, too many for an int.
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t v;
    // The limit is a multiple of the range, so each remainder occurs equally often below it.
    do { v = next(); } while (v >= limit);
    return static_cast<int>(a + static_cast<int64_t>(v % range));
}

// Keeps the top 24 bits, which a float holds exactly; the largest result is 1 - 2^-24.
float rand01() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

} // namespace eng
