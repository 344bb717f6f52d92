/*
 * Builds a repeatable picture and the tools to draw, check and time it. makeBenchScene writes the
 * assets to a folder of its own, loads them, then places sprites and labels, keeping each both as
 * a description and as finished quads, so that one picture can be drawn by two routes. makeTarget
 * gives an offscreen renderer the scene's viewport, surfaceChecksum condenses the pixels for
 * comparison, and SideBySideClock times two ways of drawing a frame. The placement depends on the
 * seed and on the order of the random draws.
 */
#pragma once
// The picture the render benchmark draws: 2,000 sprites of one 64-frame atlas and 200 short
// labels of one bitmap font, placed by a fixed seed over the 750 x 1334 design area seen
// through a 405 x 720 window (the desktop default). The atlas, its frame list, the font and
// its page are written to a scratch folder and loaded through the engine's usual paths.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/base/Random.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace renderbench {

using eng::Vertex;
using Quad = std::array<Vertex, 4>;

inline constexpr int kSprites = 2000;
inline constexpr int kLabels = 200;
inline constexpr int kPixelW = 405, kPixelH = 720;
inline constexpr float kDesignW = 750, kDesignH = 1334;
// The atlas is thus 512 pixels square.
inline constexpr int kFramesPerSide = 8, kFrameSize = 64;  // an 8 x 8 grid of 64-pixel frames
// Sixteen cells make the 512 pixel page width that fontText declares as scaleW.
inline constexpr int kGlyphCell = 32;
inline const eng::Color4B kClear(20, 24, 38, 255);
inline const eng::Color3B kLabelColour(255, 230, 120);
inline const char* const kFontFile = "bench_font.fnt";

struct SpritePlace {
    std::string frame;
    eng::Vec2 position;
    float scale = 1, rotation = 0;
};

struct LabelPlace {
    std::string text;
    eng::Vec2 position;
};

// The textures and the font are plain pointers that this struct does not release; the viewport it
// owns. That makes a scene movable but not copyable.
struct BenchScene {
    std::string dir;
    eng::Texture2D* atlas = nullptr;
    eng::Texture2D* fontPage = nullptr;
    eng::BitmapFont* font = nullptr;
    std::vector<SpritePlace> sprites;
    std::vector<LabelPlace> labels;
    // The same picture as quads in design points, as Sprite and Label would emit them.
    std::vector<Quad> spriteQuads, glyphQuads;
    // Carries the no-border viewport (design points to the 405 x 720 target).
    std::unique_ptr<eng::NullRenderer> viewport;
};

// Shared by the frame list and the sprites, so that lookups by name agree with the plist.
inline std::string frameName(int i) { return "bench_" + std::to_string(i) + ".png"; }

inline eng::Image paintAtlas() {
    const int side = kFramesPerSide * kFrameSize;
    std::vector<unsigned char> px(static_cast<std::size_t>(side) * side * 4, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Frames count along rows: pixel (70, 130) is in column 1, row 2, so frame 17, which
            // atlasPlist places at {64,128}.
            const int frame = (y / kFrameSize) * kFramesPerSide + x / kFrameSize;
            // Distance is taken from the pixel's centre to the middle of the frame, so column 0
            // gives -31.5 and column 63 gives 31.5.
            const float fx = (x % kFrameSize) + 0.5f - kFrameSize / 2.0f, fy = (y % kFrameSize) + 0.5f - kFrameSize / 2.0f;
            const float d = std::sqrt(fx * fx + fy * fy);
            const float edge = kFrameSize / 2.0f - 2;
            // A disc of radius 30 with a one-pixel ramp: d = 29.25 gives alpha 0.75. The margin
            // outside it stays transparent, so neighbouring frames do not bleed in.
            const float alpha = d < edge - 1 ? 1.0f : d > edge ? 0.0f : edge - d;
            unsigned char* p = &px[(static_cast<std::size_t>(y) * side + x) * 4];
            // The remainder is at most 195, so the sum stays within 60 to 255 and fits a byte.
            // Frame 17 gets red 60 + 629 % 196 = 101.
            p[0] = static_cast<unsigned char>(60 + (frame * 37) % 196);
            p[1] = static_cast<unsigned char>(60 + (frame * 91) % 196);
            p[2] = static_cast<unsigned char>(60 + (frame * 53) % 196);
            p[3] = static_cast<unsigned char>(alpha * 255);
        }
    eng::Image img;
    img.initWithRGBA(side, side, std::move(px));
    return img;
}

// Glyphs 32..127 on a 16 x 6 grid of cells, each a block with soft edges.
inline eng::Image paintFontPage() {
    // Eight rows give the 256 pixels declared as scaleH; the 96 glyphs fill the first six.
    const int w = 16 * kGlyphCell, h = 8 * kGlyphCell;
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = x % kGlyphCell, cy = y % kGlyphCell;
            // Ink lies in columns 3 to 25 and rows 2 to 28, within the 26 x 29 rectangle that
            // fontText gives each glyph.
            const bool ink = cx >= 3 && cx < kGlyphCell - 6 && cy >= 2 && cy < kGlyphCell - 3 && ((cx / 4 + cy / 5) % 2 == 0);
            unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // White, with the shape in alpha only, lets the vertex colour decide the label's
            // colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = ink ? 255 : 0;
        }
    eng::Image img;
    img.initWithRGBA(w, h, std::move(px));
    return img;
}

inline std::string atlasPlist() {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (int i = 0; i < kFramesPerSide * kFramesPerSide; ++i) {
        const int x = (i % kFramesPerSide) * kFrameSize, y = (i / kFramesPerSide) * kFrameSize;
        const std::string size = "{" + std::to_string(kFrameSize) + "," + std::to_string(kFrameSize) + "}";
        s += "<key>" + frameName(i) + "</key><dict><key>frame</key><string>{{" + std::to_string(x) + "," + std::to_string(y) +
             "}," + size + "}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
             "<key>sourceSize</key><string>" + size + "</string></dict>\n";
    }
    // This name must match the PNG that makeBenchScene saves and the key by which it fetches the
    // atlas.
    s += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
         "<key>textureFileName</key><string>bench_atlas.png</string></dict></dict></plist>\n";
    return s;
}

inline std::string fontText() {
    std::string s = "info face=\"Bench\" size=32\ncommon lineHeight=32 base=26 scaleW=512 scaleH=256 pages=1\n"
                    "page id=0 file=\"bench_font_0.png\"\nchars count=96\n";
    for (int c = 32; c < 128; ++c) {
        // Character 65 is cell 33, so x = 32 and y = 64. The advance of 24 is less than the width
        // of 26, so neighbouring glyph quads overlap by two pixels.
        const int cell = c - 32;
        s += "char id=" + std::to_string(c) + " x=" + std::to_string((cell % 16) * kGlyphCell) +
             " y=" + std::to_string((cell / 16) * kGlyphCell) + " width=26 height=29 xoffset=1 yoffset=2 xadvance=24 page=0\n";
    }
    return s;
}

inline void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(path, std::ios::binary) << text;
}

// A sprite's quad: the frame centred on its position (anchor in the middle), scaled, then
// turned clockwise by its rotation.
inline Quad spriteQuad(const eng::SpriteFrame& frame, const SpritePlace& s) {
    const eng::Size size = frame.getOriginalSize();
    const eng::QuadTexCoords tc = frame.texCoords();
    // Design points have y upwards, where a positive angle turns anticlockwise; hence the minus
    // sign. At 90 degrees the point (32, 0) goes to (0, -32) at scale 1.
    const float rad = -s.rotation * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad) * s.scale, sn = std::sin(rad) * s.scale;
    const float hx = size.width / 2, hy = size.height / 2;
    // Bottom left, bottom right, top right, top left. Texture coordinates are paired by index, so
    // both must keep the same order.
    const eng::Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    Quad q;
    for (int i = 0; i < 4; ++i) {
        q[i].pos = {s.position.x + cs * corners[i].x - sn * corners[i].y, s.position.y + sn * corners[i].x + cs * corners[i].y};
        q[i].color = eng::Color4B::WHITE;
        q[i].u = tc.u[i];
        q[i].v = tc.v[i];
    }
    return q;
}

// A one-line label centred on its position: the pen walks from the left, glyphs hang from the
// line's top.
inline void labelQuads(const eng::BitmapFont& font, const LabelPlace& l, std::vector<Quad>& out) {
    const std::u32string text = eng::utf8ToUtf32(l.text);
    // The line is as wide as its ink: up to the right edge of the last glyph's picture.
    float width = 0, pen0 = 0;
    for (char32_t c : text)
        if (const eng::Glyph* g = font.glyph(c)) {
            // For two glyphs the right edges are 0 + 1 + 26 = 27 and 24 + 1 + 26 = 51, so the
            // width is 51 and not the 48 of the summed advances. Empty text keeps width 0 and
            // emits no quads.
            width = std::max(width, pen0 + g->xOffset + g->rect.size.width);
            pen0 += g->xAdvance;
        }
    const float left = l.position.x - width / 2, top = l.position.y + font.lineHeight() / 2;
    const eng::Texture2D& page = *font.page(0);
    float pen = 0;
    for (char32_t c : text) {
        const eng::Glyph* g = font.glyph(c);
        // A character without a glyph is skipped without an advance, just as in the measuring
        // loop; otherwise the label would be off centre.
        if (!g) continue;
        // The glyph offset is measured downwards from the line's top, so it is subtracted in y-up
        // space.
        const float x0 = left + pen + g->xOffset, y1 = top - g->yOffset;
        const float x1 = x0 + g->rect.size.width, y0 = y1 - g->rect.size.height;
        const eng::QuadTexCoords tc = eng::quadTexCoords(page, g->rect, false);
        Quad q;
        const eng::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int i = 0; i < 4; ++i) {
            q[i].pos = corners[i];
            q[i].color = eng::Color4B(kLabelColour, 255);
            q[i].u = tc.u[i];
            q[i].v = tc.v[i];
        }
        out.push_back(q);
        pen += g->xAdvance;
    }
}

inline BenchScene makeBenchScene() {
    BenchScene s;
    namespace fs = std::filesystem;
    // The process id keeps benchmarks running at the same time out of each other's files.
    s.dir = (fs::temp_directory_path() / ("slicefield-render-bench-" + std::to_string(::getpid()))).string();
    fs::create_directories(s.dir);
    // All four files have to exist before the caches below load them by bare name through the
    // search path.
    paintAtlas().savePNG(s.dir + "/bench_atlas.png");
    paintFontPage().savePNG(s.dir + "/bench_font_0.png");
    writeFile(s.dir + "/bench_atlas.plist", atlasPlist());
    writeFile(s.dir + "/bench_font.fnt", fontText());
    eng::FileUtils::getInstance().addSearchPath(s.dir, true);
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bench_atlas.plist");
    s.atlas = eng::TextureCache::getInstance().getTextureForKey("bench_atlas.png");
    s.font = eng::BitmapFont::getOrLoad(kFontFile);
    s.fontPage = s.font ? s.font->page(0) : nullptr;

    // No-border fit of the design area into the target, as the Director computes it.
    const float scale = std::max(kPixelW / kDesignW, kPixelH / kDesignH);
    // The width ratio 0.54 just beats the height ratio of about 0.5397, so all 750 points of width
    // show and about 1333.3 of the 1334 in height. The origin is then about (0, 0.33).
    const eng::Vec2 visibleSize(kPixelW / scale, kPixelH / scale);
    const eng::Vec2 origin((kDesignW - visibleSize.x) / 2, (kDesignH - visibleSize.y) / 2);
    s.viewport = std::make_unique<eng::NullRenderer>(kPixelW, kPixelH);
    s.viewport->setViewport(origin, scale, kPixelW, kPixelH);

    // Every draw below comes from this one sequence; adding, removing or reordering one changes
    // all later placements and so the checksum.
    eng::seedRandom(20240601);
    for (int i = 0; i < kSprites; ++i) {
        SpritePlace p;
        // The 64 frames repeat in turn: sprite 64 uses frame 0 again.
        p.frame = frameName(i % (kFramesPerSide * kFramesPerSide));
        // Braces guarantee evaluation from left to right, so x is drawn before y with any
        // compiler.
        p.position = {static_cast<float>(eng::random(0, 750)), static_cast<float>(eng::random(0, 1334))};
        p.scale = 0.5f + eng::random(0, 50) / 100.0f;
        // Only each tenth sprite is turned, and only then is an angle drawn.
        p.rotation = i % 10 == 0 ? static_cast<float>(eng::random(0, 359)) : 0.0f;
        s.sprites.push_back(p);
        s.spriteQuads.push_back(spriteQuad(*eng::SpriteFrameCache::getInstance().getSpriteFrameByName(p.frame), p));
    }
    const char* words[] = {"Level ", "Coins ", "Best ", "x"};
    for (int i = 0; i < kLabels; ++i) {
        LabelPlace l;
        l.text = std::string(words[i % 4]) + std::to_string(eng::random(1, 999));
        l.position = {static_cast<float>(eng::random(100, 650)), static_cast<float>(eng::random(40, 1300))};
        s.labels.push_back(l);
        // Appends one quad per glyph, so glyphQuads runs across all labels without marking where
        // one ends.
        labelQuads(*s.font, l, s.glyphQuads);
    }
    return s;
}

// The viewport is copied from the scene, so that the engine maps design points just as the
// prepared quads expect.
inline std::unique_ptr<eng::SdlOffscreenRenderer> makeTarget(const BenchScene& scene) {
    auto r = eng::SdlOffscreenRenderer::create(kPixelW, kPixelH);
    r->setViewport(scene.viewport->viewportOrigin(), scene.viewport->viewportScale(), kPixelW, kPixelH);
    return r;
}

inline uint64_t surfaceChecksum(SDL_Renderer* renderer) {
    std::vector<unsigned char> px(static_cast<std::size_t>(kPixelW) * kPixelH * 4);
    // A null rectangle reads the whole target, which must therefore be 405 x 720 to fit the
    // buffer. RGBA32 fixes the byte order in memory whatever the machine's endianness.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kPixelW * 4);
    uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in before the multiplication, so position counts as well as value.
    // Unsigned overflow wraps, which is intended here.
    for (unsigned char b : px) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Times two frame functions alternately (which goes first swaps every frame, so neither gains
// from a warm cache the other left) and reports their per-frame times and ratio.
class SideBySideClock {
public:
    template <typename Base, typename Engine>
    void frame(Base&& base, Engine&& engine) {
        using clock = std::chrono::steady_clock;
        // Even frames run the base first, odd ones the engine; an even number of frames gives each
        // the same number of first turns.
        if (_frames++ % 2 == 0) {
            auto t0 = clock::now();
            base();
            auto t1 = clock::now();
            engine();
            auto t2 = clock::now();
            _base += t1 - t0;
            _engine += t2 - t1;
        } else {
            auto t0 = clock::now();
            engine();
            auto t1 = clock::now();
            base();
            auto t2 = clock::now();
            _engine += t1 - t0;
            _base += t2 - t1;
        }
    }
    void report(benchmark::State& state) const {
        // Without a frame there is nothing to divide by, and no counters are set.
        if (_frames == 0) return;
        const double base = std::chrono::duration<double, std::milli>(_base).count() / _frames;
        const double engine = std::chrono::duration<double, std::milli>(_engine).count() / _frames;
        state.counters["hand_ms"] = base;
        state.counters["engine_ms"] = engine;
        // Above 1 the engine is slower: 6 ms against 4 ms gives 1.5.
        state.counters["ratio"] = engine / base;
    }

private:
    long _frames = 0;
    // The braces matter: a duration left without an initialiser would start with an indeterminate
    // count.
    std::chrono::steady_clock::duration _base{}, _engine{};
};

} // namespace renderbench
