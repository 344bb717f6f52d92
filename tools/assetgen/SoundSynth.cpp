#include "tools/assetgen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/assetgen/WavWriter.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

// A short linear fade-in so no sound starts with a click.
double attack(double t, double seconds) { return t < seconds ? t / seconds : 1.0; }

// A fixed-seed noise source: the same noise on every run.
struct Noise {
    uint32_t state = 0x2545F491u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2.0 - 1.0;
    }
};

std::vector<float> buttonPop() {
    auto s = silence(0.09);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 600 + 700 * std::exp(-t / 0.012);   // a quick downward chirp
        phase += kTau * f / kSampleRate;
        const double env = attack(t, 0.002) * std::exp(-t / 0.02);
        s[i] = static_cast<float>(env * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
    }
    return s;
}

// A small wooden tick: a low knock with one inharmonic overtone, well below the band the ear
// is sharpest in, so tapping to turn again and again never grows shrill.
std::vector<float> turnTick() {
    auto s = silence(0.06);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double v = std::sin(kTau * 1150 * t) * std::exp(-t / 0.008) +
                         0.35 * std::sin(kTau * 1780 * t) * std::exp(-t / 0.004);
        s[i] = static_cast<float>(attack(t, 0.001) * v);
    }
    return s;
}

// A two-pole band-pass resonator, for the landing's knock.
struct Resonator {
    double a1, a2, gain, y1 = 0, y2 = 0;
    Resonator(double centre, double bandwidth) {
        const double r = std::exp(-kTau * bandwidth / 2 / kSampleRate);
        a1 = 2 * r * std::cos(kTau * centre / kSampleRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    double operator()(double x) {
        const double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The slicer landing on the board, the game's main action: a bright knock (1 to 3 kHz, where a
// phone's small speaker still plays) over a short low thud that gives it weight on headphones.
std::vector<float> landingThud() {
    auto s = silence(0.2);
    Noise noise;
    Resonator knock(1900, 900);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 70 + 120 * std::exp(-t / 0.03);
        phase += kTau * f / kSampleRate;
        const double body = std::sin(phase) * std::exp(-t / 0.035);
        const double click = knock(noise.next()) * 9.0 * std::exp(-t / 0.018);
        const double tone = 0.8 * std::sin(kTau * 1350 * t) * std::exp(-t / 0.02);
        s[i] = static_cast<float>(attack(t, 0.001) * (0.55 * body + click + tone));
    }
    return s;
}

// A marimba-like bar: the fundamental with its fourth partial, which dies away faster.
std::vector<float> marimba(double f, double seconds) {
    auto s = silence(seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double v = std::sin(kTau * f * t) * std::exp(-t / 0.16) +
                         0.35 * std::sin(kTau * f * 4 * t) * std::exp(-t / 0.03) +
                         0.1 * std::sin(kTau * f * 10 * t) * std::exp(-t / 0.008);
        s[i] = static_cast<float>(attack(t, 0.003) * v);
    }
    return s;
}

// A bright brass-like note: a few harmonics with a little vibrato.
void addBrass(std::vector<float>& s, double start, double f, double seconds, double gain) {
    const size_t from = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(seconds * kSampleRate);
    double phase = 0;
    for (size_t k = 0; k < count && from + k < s.size(); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        phase += kTau * f * (1 + 0.004 * std::sin(kTau * 5.5 * t)) / kSampleRate;
        double v = 0;
        for (int h = 1; h <= 5; ++h) v += std::sin(phase * h) / (h * 1.4);
        const double release = std::min(1.0, (seconds - t) / 0.06);
        s[from + k] += static_cast<float>(gain * attack(t, 0.012) * release * std::exp(-t / (seconds * 0.9)) * v);
    }
}

std::vector<float> fanfare() {
    auto s = silence(1.25);
    // G4 C5 E5 rising, then a held C major chord.
    const double g4 = 392.0, c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5;
    addBrass(s, 0.00, g4, 0.14, 0.8);
    addBrass(s, 0.12, c5, 0.14, 0.8);
    addBrass(s, 0.24, e5, 0.14, 0.8);
    for (double f : {c5, e5, g5, c6}) addBrass(s, 0.38, f, 0.85, 0.45);
    return s;
}

// The last `seconds` fade to nothing along a squared cosine, so every sound ends in silence
// however long its own decay would ring on.
void release(std::vector<float>& s, double seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(seconds * kSampleRate));
    for (size_t k = 0; k < n; ++k) {
        const double left = static_cast<double>(n - 1 - k) / static_cast<double>(n);   // 1 .. 0
        const double g = std::sin(left * kTau / 4);
        s[s.size() - n + k] *= static_cast<float>(g * g);
    }
}

// How loud a short sound is heard: the RMS of its loudest 50 ms.
double shortTermLevel(const std::vector<float>& s) {
    const size_t window = std::min(s.size(), static_cast<size_t>(0.05 * kSampleRate));
    if (window == 0) return 0;
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / static_cast<double>(window));
}

// Every sound is played at one loudness rather than one peak: a pure tone and a noisy knock
// normalised to the same peak differ by many decibels to the ear.
constexpr double kLevelDb = -13.0;

// The few spikes of a knock's noise would clip at that level: above a knee they bend smoothly
// towards -1 dBFS, leaving everything below the knee as it was.
void limitPeaks(std::vector<float>& s) {
    constexpr double knee = 0.7, ceiling = 0.89, room = ceiling - knee;
    for (float& v : s) {
        const double a = std::fabs(v);
        if (a > knee) v = static_cast<float>(std::copysign(knee + room * std::tanh((a - knee) / room), v));
    }
}

void levelTo(std::vector<float>& s, double db) {
    const double now = shortTermLevel(s);
    if (now <= 0) return;
    const double gain = std::pow(10.0, db / 20) / now;
    for (float& v : s) v = static_cast<float>(v * gain);
}

struct Finish {
    double releaseSeconds;
    double levelDb;   // relative to kLevelDb
};

std::vector<float> finished(std::vector<float> s, Finish f) {
    release(s, f.releaseSeconds);
    levelTo(s, kLevelDb + f.levelDb);
    limitPeaks(s);
    return s;
}

} // namespace

std::vector<float> synthesise(const std::string& soundFile) {
    if (soundFile == "sounds/button.wav") return finished(buttonPop(), {0.03, 0});
    // Turning is tapped often, so it sits a little under the rest.
    if (soundFile == "sounds/drop1.wav") return finished(turnTick(), {0.02, -3});
    if (soundFile == "sounds/drop2.wav") return finished(landingThud(), {0.06, 0});
    // The win stands a little above everything else.
    if (soundFile == "sounds/win.wav") return finished(fanfare(), {0.08, 1.5});
    // The cut notes climb a major pentatonic scale from C5, so seven cuts in a row rise
    // without a sour step: C D E G A C' D'.
    static const double notes[7] = {523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1174.66};
    for (int i = 0; i < 7; ++i)
        if (soundFile == "sounds/Sound_" + std::to_string(i) + ".wav") return finished(marimba(notes[i], 0.5), {0.15, 0});
    return {};
}

} // namespace assetgen
