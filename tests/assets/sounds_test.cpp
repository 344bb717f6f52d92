// Every sound parses as a mono WAV of IMA ADPCM (what SDL's reader decodes), is short and never
// clipped, ends in silence, plays at one loudness with the others (on a phone's small speaker
// too), and the seven cut notes climb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/assets/AssetDir.h"
#include "tools/assetgen/AssetTable.h"

using namespace asset_tests;

namespace {

// Decodes the sound files in memory and measures their length, peak, pitch and short-term
// loudness. loadWav reads a file and hands the bytes to parseWav, which checks the headers and
// decodes the data block by block into one run of samples. The tests pass that result to pitchOf,
// or through asDoubles or phoneSpeaker to shortTermLevel, and compare the levels in dBFS. No state
// is shared between tests, so each loads what it measures. A file that does not load or parse is
// reported by loadWav and comes back as an empty Wav.
struct Wav {
    int channels = 0, sampleRate = 0, bitsPerSample = 0, format = 0;
    std::vector<int16_t> samples;   // interleaved
};

// Each byte goes through uint8_t first: where char is signed, a byte of 0x80 or more would
// otherwise sign-extend over the higher bytes. There is no bounds check, so the caller must know
// that four bytes exist at `at`.
uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

constexpr int kImaAdpcm = 0x11;

// The standard IMA ADPCM decoder, written from the format's description (not the generator's).
void decodeAdpcmBlock(const std::string& block, std::vector<int16_t>& out) {
    // Step sizes grow by about a tenth per entry, so `index` acts as a logarithmic volume setting.
    // Both places that set it clamp it to 0..88, the bounds of this table.
    static const int steps[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static const int indexChange[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
    // The four-byte block header holds the first sample and the step index, so each block decodes
    // without the one before it. That sample is output as it stands, and a block of N bytes gives
    // 1 + 2 * (N - 4) samples.
    int sample = static_cast<int16_t>(le16(block, 0));
    int index = std::min(88, int(uint8_t(block[2])));
    out.push_back(static_cast<int16_t>(sample));
    for (size_t i = 4; i < block.size(); ++i)
        for (int nibble : {uint8_t(block[i]) & 15, uint8_t(block[i]) >> 4}) {
            const int step = steps[index];
            // The three low bits add step, step/2 and step/4 to a base of step/8, and bit 3 is the
            // sign. With index 0 the step is 7: nibble 7 gives 0 + 7 + 3 + 1 = 11 and moves the
            // index to 8 (step 16), while nibble 15 gives -11 and the same index.
            int delta = step >> 3;
            if (nibble & 4) delta += step;
            if (nibble & 2) delta += step >> 1;
            if (nibble & 1) delta += step >> 2;
            sample = std::clamp(sample + (nibble & 8 ? -delta : delta), -32768, 32767);
            index = std::clamp(index + indexChange[nibble & 7], 0, 88);
            out.push_back(static_cast<int16_t>(sample));
        }
}

// A small RIFF reader: walks the chunks, takes "fmt " and "data", refuses anything inconsistent.
std::optional<Wav> parseWav(const std::string& b, std::string* why) {
    auto fail = [&](const char* reason) { *why = reason; return std::optional<Wav>{}; };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return fail("not RIFF/WAVE");
    // The RIFF size leaves out its own eight-byte header, so a truncated file or one with trailing
    // bytes is refused here.
    if (le32(b, 4) + 8 != b.size()) return fail("RIFF size does not match the file");
    Wav w;
    uint16_t blockAlign = 0;
    bool haveFmt = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = le32(b, at + 4);
        // Checked before any field is read, so the reads below stay inside the file once the
        // chunk's own size is known to be large enough.
        if (at + 8 + size > b.size()) return fail("chunk runs past the end");
        if (id == "fmt ") {
            if (size < 16) return fail("short fmt chunk");
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.sampleRate = static_cast<int>(le32(b, at + 12));
            const uint32_t byteRate = le32(b, at + 16);
            blockAlign = le16(b, at + 20);
            w.bitsPerSample = le16(b, at + 22);
            if (size < 20 || le16(b, at + 24) < 2) return fail("no samples-per-block field");
            const uint16_t perBlock = le16(b, at + 26);
            // For a block of 256 bytes this expects 252 * 2 + 1 = 505 samples, the same number
            // decodeAdpcmBlock produces. The minimum of 8 also keeps blockAlign from being zero in
            // the divisions that follow.
            if (blockAlign < 8 || perBlock != (blockAlign - 4) * 2 + 1) return fail("samples per block do not match the block");
            // The exact rate is rarely whole: 22050 Hz with 256-byte blocks of 505 samples is
            // about 11177.8 bytes a second, so 11177 and 11178 both pass.
            if (std::abs(double(byteRate) - double(w.sampleRate) * blockAlign / perBlock) > 1) return fail("byte rate does not match");
            haveFmt = true;
        } else if (id == "data") {
            // Decoding needs blockAlign, so the format has to come first in the file.
            if (!haveFmt) return fail("data before fmt");
            if (w.format != kImaAdpcm || w.channels != 1 || w.bitsPerSample != 4) return fail("not mono IMA ADPCM");
            if (size % blockAlign) return fail("the data is not whole blocks");
            for (uint32_t block = 0; block < size; block += blockAlign)
                decodeAdpcmBlock(b.substr(at + 8 + block, blockAlign), w.samples);
            haveData = true;
        }
        // RIFF chunks are padded to an even length and the size field does not count the pad: a
        // chunk of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData) return fail("missing fmt or data");
    return w;
}

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns a
// Wav. The calling test therefore runs on after a failure and must cope with no samples.
Wav loadWav(std::string_view name) {
    const auto bytes = readAsset(name);
    EXPECT_TRUE(bytes) << name << " is missing";
    std::string why;
    auto wav = bytes ? parseWav(*bytes, &why) : std::nullopt;
    EXPECT_TRUE(wav) << name << ": " << why;
    return wav.value_or(Wav{});
}

// The pitch of the first 80 ms, from upward zero crossings (the notes are nearly pure tones).
double pitchOf(const Wav& w) {
    const size_t n = std::min(w.samples.size(), static_cast<size_t>(w.sampleRate * 0.08));
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = 1; i < n; ++i)
        if (w.samples[i - 1] < 0 && w.samples[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    if (crossings < 2) return 0;
    // N crossings enclose N - 1 periods. Crossings at samples 100, 150 and 200 at 22050 Hz give 2
    // * 22050 / 100 = 441 Hz. Fewer than two enclose no period, hence the 0 above.
    return (crossings - 1) * static_cast<double>(w.sampleRate) / static_cast<double>(last - first);
}

// Takes an amplitude in 16-bit sample units: 32767 is 0 dBFS and half of it about -6. The floor
// keeps digital silence finite, at about -270 dBFS.
double dbfs(double linear) { return 20 * std::log10(std::max(linear, 1e-9) / 32767.0); }

// The RMS of the loudest 50 ms, in dBFS: how loud a short sound is heard.
double shortTermLevel(const std::vector<double>& s, int sampleRate) {
    const size_t window = std::min(s.size(), static_cast<size_t>(sampleRate * 0.05));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // A running sum of squares: each new sample enters and the one that falls out of the
        // window leaves, so the cost does not depend on the window's length. Partial windows at
        // the start are not compared; a sound shorter than 50 ms is measured as a whole.
        sum += s[i] * s[i];
        if (i >= window) sum -= s[i - window] * s[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return dbfs(std::sqrt(loudest / double(window)));
}

std::vector<double> asDoubles(const Wav& w) { return {w.samples.begin(), w.samples.end()}; }

// A second-order Butterworth high-pass at 300 Hz: what a phone's small speaker leaves of a sound.
std::vector<double> phoneSpeaker(const Wav& w) {
    const double w0 = 2 * M_PI * 300 / w.sampleRate, alpha = std::sin(w0) / (2 * M_SQRT1_2), c = std::cos(w0);
    // The coefficients are already divided by a0, and the third feed-forward one equals b0, which
    // is why b0 appears twice in the loop. b0 + b1 + b0 is zero, so a constant offset dies away.
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    std::vector<double> out(w.samples.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = w.samples[i];
        out[i] = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        // The order matters: the older value must be taken over before the newer one is
        // overwritten.
        x2 = x1, x1 = x, y2 = y1, y1 = out[i];
    }
    return out;
}

double levelOf(std::string_view name) {
    const Wav w = loadWav(name);
    return shortTermLevel(asDoubles(w), w.sampleRate);
}

} // namespace

TEST(AssetSounds, EveryFileIsShortUnclippedCompressedWav) {
    for (std::string_view name : assetgen::kSoundFiles) {
        const Wav w = loadWav(name);
        EXPECT_EQ(w.format, kImaAdpcm) << name;
        EXPECT_GE(w.sampleRate, 22050) << name;
        // An assertion, since front() and back() below need at least one sample. parseWav accepts
        // a data chunk of size zero, so this is where such a file fails.
        ASSERT_FALSE(w.samples.empty()) << name;
        const double seconds = double(w.samples.size()) / w.channels / w.sampleRate;
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_LT(seconds, 2.0) << name;
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        // The hundredth of a decibel leaves room for rounding: exactly -1 dBFS is a peak of about
        // 29203.6, and 29204 must still pass.
        EXPECT_LE(dbfs(peak), -0.99) << name << " peaks above -1 dBFS";
        // No click at either end: the sound starts and ends near silence.
        EXPECT_LT(std::abs(int(w.samples.front())), 3000) << name;
        EXPECT_LT(std::abs(int(w.samples.back())), 3000) << name;
    }
}

TEST(AssetSounds, TheSevenCutNotesRise) {
    double previous = 0;
    for (int i = 0; i < 7; ++i) {
        const std::string name = "sounds/Sound_" + std::to_string(i) + ".wav";
        const double pitch = pitchOf(loadWav(name));
        // A semitone is a ratio of about 1.059, so 4% accepts a step that small but rejects a
        // repeated note. After 440 Hz the next must exceed 457.6 Hz.
        EXPECT_GT(pitch, previous * 1.04) << name << " does not climb above the note before it";
        previous = pitch;
    }
    EXPECT_GT(previous, 0);
}

TEST(AssetSounds, EverySoundEndsInSilence) {
    for (std::string_view name : assetgen::kSoundFiles) {
        const Wav w = loadWav(name);
        const size_t tail = static_cast<size_t>(w.sampleRate * 0.005);
        // Guards the unsigned subtraction below, which would wrap for a sound shorter than the
        // tail. At 22050 Hz the tail is 110 samples, and -60 dBFS allows a peak of 32.
        ASSERT_GT(w.samples.size(), tail) << name;
        int peak = 0;
        for (size_t i = w.samples.size() - tail; i < w.samples.size(); ++i) peak = std::max(peak, std::abs(int(w.samples[i])));
        EXPECT_LT(dbfs(peak), -60) << name << " stops short of silence: a click at its end";
    }
}

TEST(AssetSounds, EverySoundPlaysAtOneLoudness) {
    const double button = levelOf("sounds/button.wav");
    double quietest = button, loudest = button;
    for (std::string_view name : assetgen::kSoundFiles) {
        // These two have limits of their own below, set relative to the button and to the spread
        // of the rest.
        if (name == "sounds/drop1.wav" || name == "sounds/win.wav") continue;
        quietest = std::min(quietest, levelOf(name));
        loudest = std::max(loudest, levelOf(name));
    }
    EXPECT_LE(loudest - quietest, 2.0) << "the sounds' short-term levels spread from " << quietest << " to " << loudest;
    // The tap to turn is heard often: a little under the button. The fanfare may stand above.
    EXPECT_NEAR(levelOf("sounds/drop1.wav"), button - 3, 1.0);
    const double win = levelOf("sounds/win.wav");
    EXPECT_GE(win, quietest);
    EXPECT_LE(win, loudest + 2.0);
}

TEST(AssetSounds, TheLandingCarriesOnAPhoneSpeaker) {
    const Wav button = loadWav("sounds/button.wav"), landing = loadWav("sounds/drop2.wav");
    // Both sounds go through the same filter, each at its own sample rate, so a landing made
    // mostly of low notes shows up as a drop against the button.
    const double buttonLevel = shortTermLevel(phoneSpeaker(button), button.sampleRate);
    const double landingLevel = shortTermLevel(phoneSpeaker(landing), landing.sampleRate);
    EXPECT_NEAR(landingLevel, buttonLevel, 3.0) << "the slicer's landing after a 300 Hz high-pass";
}

TEST(AssetSounds, TheTurnTickStaysBelowTheEarsSharpestBand) {
    const double pitch = pitchOf(loadWav("sounds/drop1.wav"));
    // The lower bound also catches a sound in which pitchOf finds no pitch and returns 0.
    EXPECT_GT(pitch, 300);
    EXPECT_LT(pitch, 2000);
}
