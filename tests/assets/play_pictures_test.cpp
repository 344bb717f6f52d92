// The play field's small pictures, measured from the atlas the game loads: the white dot is a
// bright disc in a thin dark rim that stands out on every board, a growing cut's bar stands out
// on every level colour, and the tool keys leave room for their prices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/base/Color.h"
#include "engine/resources/Image.h"
#include "engine/resources/Plist.h"
#include "game/field/LevelPalette.h"
#include "tests/assets/AssetDir.h"
#include "tools/assetgen/AssetTable.h"

using namespace asset_tests;

namespace {

struct Rgb {
    double r, g, b;
};

// One frame of image1, cut out of the atlas page.
class AtlasFrame {
public:
    explicit AtlasFrame(const std::string& name) {
        const std::string atlas(assetgen::kImage1Atlas);
        const auto xml = readAsset(atlas + ".plist");
        std::string error;
        const auto root = xml ? eng::parsePlist(*xml, &error) : std::nullopt;
        const eng::PlistValue* frames = root ? root->find("frames") : nullptr;
        const eng::PlistValue* frame = frames ? frames->find(name) : nullptr;
        const eng::PlistValue* rect = frame ? frame->find("frame") : nullptr;
        const auto r = rect ? eng::parsePlistRect(rect->text) : std::nullopt;
        if (!r || !_page.initWithFile(assetPath(atlas + ".png"))) {
            ADD_FAILURE() << name << " is not in " << atlas;
            return;
        }
        _x = static_cast<int>(r->origin.x);
        _y = static_cast<int>(r->origin.y);
        _w = static_cast<int>(r->size.width);
        _h = static_cast<int>(r->size.height);
    }
    int width() const { return _w; }
    int height() const { return _h; }
    const unsigned char* at(int x, int y) const { return _page.pixelAt(_x + x, _y + y); }
    Rgb rgbAt(int x, int y) const { return {at(x, y)[0] / 255.0, at(x, y)[1] / 255.0, at(x, y)[2] / 255.0}; }

private:
    eng::Image _page;
    int _x = 0, _y = 0, _w = 0, _h = 0;
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgb tinted(Rgb c, eng::Color3B tint) { return {c.r * tint.r / 255.0, c.g * tint.g / 255.0, c.b * tint.b / 255.0}; }
Rgb levelColour(int i) {
    const eng::Color3B c = levelPaletteEntry(i).bytes;
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

} // namespace

TEST(PlayPictures, TheDotIsABrightDiscInAThinDarkRim) {
    const AtlasFrame dot("game_ball.png");
    ASSERT_GT(dot.width(), 0);
    // Across the middle row: the transparent margin, the rim, then the face.
    const int y = dot.height() / 2;
    int x = 0;
    while (x < dot.width() && dot.at(x, y)[3] < 128) ++x;
    const int rimStart = x;
    Rgb darkest{1, 1, 1};
    while (x < dot.width() && luminance(dot.rgbAt(x, y)) < 0.5) {
        if (luminance(dot.rgbAt(x, y)) < luminance(darkest)) darkest = dot.rgbAt(x, y);
        ++x;
    }
    const int rim = x - rimStart;
    EXPECT_GE(rim, 1) << "the dot has no rim";
    EXPECT_LE(rim, 3) << "the rim is too wide for a 36-pixel dot: burst pieces turn to dark specks";
    // The face is bright across nearly the whole width.
    EXPECT_GT(luminance(dot.rgbAt(dot.width() / 2, y)), 0.8);
    // The rim keeps the dot apart from every board, whatever the dot's tint.
    for (int i = 0; i < kLevelPaletteSize; ++i)
        EXPECT_GE(contrast(darkest, levelColour(i)), 3.0) << "the rim on level colour " << i;
}

TEST(PlayPictures, ACutsBarStandsOutOnEveryLevelColour) {
    const AtlasFrame strip("progress_strip.png");
    ASSERT_GT(strip.height(), 0);
    const int x = strip.width() / 2;
    const Rgb edge = strip.rgbAt(x, 1), core = strip.rgbAt(x, strip.height() / 2);
    // Either the core or the edges must stand out on the board; the quick tool tints the bar.
    struct Case {
        const char* bar;
        eng::Color3B tint;
        double least;
    };
    // The quick bar's green is the game's fixed colour: on the indigo board neither its core nor
    // any edge light enough to leave the level strip a plain bar reaches 3:1 there.
    const Case cases[] = {{"plain", {255, 255, 255}, 3.0}, {"quick", {100, 200, 50}, 2.5}};
    for (const Case& c : cases)
        for (int i = 0; i < kLevelPaletteSize; ++i) {
            const Rgb board = levelColour(i);
            const double best = std::max(contrast(tinted(core, c.tint), board), contrast(tinted(edge, c.tint), board));
            EXPECT_GE(best, c.least) << c.bar << " bar on level colour " << i;
        }
    // The edges are shades, not black bands: tinted in the level colour the strip reads as one bar.
    EXPECT_GT(luminance(edge), 0.04);
    // Each edge is a quarter of the height at most, and wide enough that a bar 4 pixels high
    // (8 points on a 720-pixel screen) samples it at its top and bottom wherever it sits.
    int edgeRows = 0;
    while (edgeRows < strip.height() && luminance(strip.rgbAt(x, edgeRows)) < 0.5) ++edgeRows;
    const double barPixels = 8 * 720.0 / 1334;
    EXPECT_GE(edgeRows, strip.height() / barPixels - 1);
    EXPECT_LE(edgeRows, strip.height() / 4);
}

namespace {

// A number from a .fnt line: the value after `key=`.
int fntValue(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 2);
}

} // namespace

// The tool keys' prices double with each purchase: a four-digit price, written where the game
// writes it (centred at 0.31 of the key's width, 0.23 of its height tall), ends before the coin.
TEST(PlayPictures, AFourDigitPriceEndsBeforeTheToolKeysCoin) {
    const auto fnt = readAsset(assetgen::kNumberFont);
    ASSERT_TRUE(fnt);
    std::istringstream lines(*fnt);
    int lineHeight = -1, bakedScale = 1, digitAdvance = -1;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("common ", 0) == 0) {
            lineHeight = fntValue(line, "lineHeight");
            bakedScale = fntValue(line, "bakedScale");
        }
        if (line.rfind("char ", 0) == 0 && fntValue(line, "id") == '0') digitAdvance = fntValue(line, "xadvance");
    }
    ASSERT_GT(lineHeight, 0);
    ASSERT_GT(digitAdvance, 0);
    for (const char* name : {"tool_quick.png", "tool_garbage.png"}) {
        const AtlasFrame key(name);
        ASSERT_GT(key.width(), 0) << name;
        const double scale = key.height() * 0.23 / (double(lineHeight) / bakedScale);
        const double priceRight = key.width() * 0.31 + 2 * digitAdvance / double(bakedScale) * scale;
        // The coin is the gold on the price band's middle row (the band's top is at 0.72 of the
        // height in the picture, the label's centre at 0.84).
        const int y = static_cast<int>(key.height() * 0.83);
        int coinLeft = -1;
        for (int x = 0; x < key.width() && coinLeft < 0; ++x) {
            const Rgb c = key.rgbAt(x, y);
            if (c.r > 0.8 && c.g > 0.55 && c.b < 0.45) coinLeft = x;
        }
        ASSERT_GE(coinLeft, 0) << name << " has no coin on its price band";
        EXPECT_GT(coinLeft, priceRight + 4) << name << ": a price of four digits runs into the coin";
    }
}

namespace {

double saturation(Rgb c) {
    const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0 ? (hi - lo) / hi : 0;
}

// The game draws a dropped slicer at this opacity while its cut grows.
constexpr double kDroppedOpacity = 150 / 255.0;

Rgb over(Rgb top, double alpha, Rgb under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha), top.b * alpha + under.b * (1 - alpha)};
}

} // namespace

// Every slicer's play picture: fat arms that stay inside their 180 px cells, the hub on the cell's
// centre (where the cut starts), a default slicer in a saturated colour, and an outline or body
// that keeps the dropped, half see-through slicer apart from every board.
TEST(PlayPictures, TheSlicerIsBoldInsideItsCell) {
    constexpr int cell = assetgen::kSlicerCell;
    for (int skin = 0; skin < assetgen::kSlicerCount; ++skin) {
        const std::string name = "slicer_" + std::to_string(skin) + ".png";
        eng::Image sheet;
        ASSERT_TRUE(sheet.initWithFile(assetPath(name))) << name;
        ASSERT_EQ(sheet.width(), 4 * cell) << name;
        auto alpha = [&](int x, int y) { return sheet.pixelAt(x, y)[3]; };
        auto colour = [&](int x, int y) {
            const unsigned char* p = sheet.pixelAt(x, y);
            return Rgb{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
        };
        for (int c = 0; c < 4; ++c) {
            const int ox = c * cell;
            EXPECT_EQ(alpha(ox + cell / 2, cell / 2), 255) << name << " cell " << c << ": no hub on the drop point";
            for (int i = 0; i < cell; ++i) {
                const int edges[4] = {alpha(ox + i, 0), alpha(ox + i, cell - 1), alpha(ox, i), alpha(ox + cell - 1, i)};
                for (int a : edges) ASSERT_LT(a, 128) << name << " cell " << c << ": the blade runs into the cell's border";
            }
        }
        // Across the corner blade's left arm, clear of its downward arm.
        const int x = 2 * cell + cell / 5;
        int top = -1, bottom = -1;
        for (int y = 0; y < cell; ++y)
            if (alpha(x, y) >= 128) {
                if (top < 0) top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0) << name << " has no left arm";
        EXPECT_GE(bottom - top + 1, 0.35 * cell) << name << ": the arm is too thin to be the tray's boldest object";
        const Rgb edge = colour(x, top + 3), body = colour(x, cell / 2 + 10);
        if (skin == 0) EXPECT_GT(saturation(body), 0.6) << "the default slicer is not in a saturated colour";
        // At opacity 150 even a black edge reaches only about 2.5:1 on the indigo board, so the
        // bar is lower than the cut bar's 3:1; a light edge on a matching body falls well under it.
        for (int i = 0; i < kLevelPaletteSize; ++i) {
            const Rgb board = levelColour(i);
            const double best = std::max(contrast(over(edge, kDroppedOpacity, board), board),
                                         contrast(over(body, kDroppedOpacity, board), board));
            EXPECT_GE(best, 1.5) << name << " dropped on level colour " << i;
        }
    }
}

// The bonus heart's four states, down its middle column: inside the white outline every row is
// either the plain dark track or the red fill (no bright line across it), the fill rising with
// the count, so 0/3 reads as an empty heart and 3/3 as a full one.
TEST(PlayPictures, TheBonusHeartFillsOverOnePlainTrack) {
    int fillRows[4] = {};
    int trackRows[4] = {};
    for (int n = 0; n <= 3; ++n) {
        const std::string name = "extralife_" + std::to_string(n) + ".png";
        const AtlasFrame heart(name);
        ASSERT_GT(heart.height(), 0) << name;
        const int x = heart.width() / 2;
        auto white = [&](int y) {
            const Rgb c = heart.rgbAt(x, y);
            return heart.at(x, y)[3] > 128 && std::min({c.r, c.g, c.b}) > 0.75;
        };
        int y = 0;
        while (y < heart.height() && !white(y)) ++y;   // the outline at the lobes' cleft
        while (y < heart.height() && white(y)) ++y;
        int end = y;
        while (end < heart.height() && !white(end)) ++end;   // the outline at the point
        ASSERT_LT(end, heart.height()) << name << ": no outline below the middle";
        int other = 0;
        for (int row = y + 2; row < end - 2; ++row) {
            const Rgb c = heart.rgbAt(x, row);
            if (c.r > 0.6 && c.g < 0.55 && c.b < 0.55) ++fillRows[n];
            else if (saturation(c) < 0.4 && std::max({c.r, c.g, c.b}) < 0.4) ++trackRows[n];
            else ++other;
        }
        EXPECT_LE(other, n == 1 || n == 2 ? 1 : 0) << name << ": rows that are neither track nor fill";
    }
    EXPECT_EQ(fillRows[0], 0) << "the empty heart shows some fill";
    EXPECT_EQ(trackRows[3], 0) << "the full heart shows some track";
    EXPECT_GT(fillRows[1], 0);
    EXPECT_LT(fillRows[1], trackRows[1]) << "one third reads as less than half";
    EXPECT_GT(fillRows[2], trackRows[2]) << "two thirds read as more than half";
}
