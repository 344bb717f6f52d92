#pragma once
// The one visual style every picture shares: a dark night-blue ground, the eight level colours
// as accents, white ink, soft shadows.
#include <array>
#include <cstdint>

namespace assetgen {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

constexpr Rgba rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// Mixes two colours: t = 0 gives a, t = 1 gives b.
constexpr Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
constexpr Rgba darker(Rgba c, double amount) { return mix(c, Rgba{0, 0, 0, c.a}, amount); }
constexpr Rgba lighter(Rgba c, double amount) { return mix(c, Rgba{1, 1, 1, c.a}, amount); }
constexpr Rgba withAlpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

namespace palette {
// The level colours, in level order: the board is filled in these and every accent comes from them.
inline constexpr std::array<Rgba, 8> level = {
    rgb(238, 203, 79),  rgb(14, 228, 254), rgb(238, 79, 221), rgb(86, 79, 238),
    rgb(238, 146, 79),  rgb(143, 79, 238), rgb(238, 79, 79),  rgb(79, 238, 84),
};
inline constexpr Rgba yellow = level[0];
inline constexpr Rgba cyan = level[1];
inline constexpr Rgba pink = level[2];
inline constexpr Rgba indigo = level[3];
inline constexpr Rgba orange = level[4];
inline constexpr Rgba violet = level[5];
inline constexpr Rgba red = level[6];
inline constexpr Rgba green = level[7];

inline constexpr Rgba night = rgb(18, 20, 42);       // the background's deepest tone
inline constexpr Rgba nightHigh = rgb(38, 42, 82);   // the background's lighter tone
inline constexpr Rgba panel = rgb(44, 48, 92);       // raised surfaces on the dark ground
inline constexpr Rgba ink = rgb(34, 36, 62);         // dark text on light surfaces
inline constexpr Rgba white = rgb(255, 255, 255);
inline constexpr Rgba paper = rgb(246, 247, 252);    // light surfaces
inline constexpr Rgba gold = rgb(255, 200, 60);
inline constexpr Rgba goldDeep = rgb(214, 140, 20);
} // namespace palette

// Font families: Latin from DejaVu, Chinese from WenQuanYi (fallback order matters for
// mixed strings).
inline constexpr const char* kTextFamily = "DejaVu Sans, WenQuanYi Zen Hei";
inline constexpr const char* kChineseFamily = "WenQuanYi Zen Hei, DejaVu Sans";

} // namespace assetgen
