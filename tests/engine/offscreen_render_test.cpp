#include <gtest/gtest.h>

#include "engine/nodes/DrawNode.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {


// The quad (x, y, w, h) in design points, with the given texture coordinates and colour.
void quad(Renderer& r, Texture2D* tex, const Rect& rect, const QuadTexCoords& tc = {}, Color4B colour = Color4B::WHITE,
          BlendMode blend = BlendMode::Alpha) {
    Vertex q[4];
    q[0].pos = {rect.getMinX(), rect.getMinY()};
    q[1].pos = {rect.getMaxX(), rect.getMinY()};
    q[2].pos = {rect.getMaxX(), rect.getMaxY()};
    q[3].pos = {rect.getMinX(), rect.getMaxY()};
    for (int i = 0; i < 4; ++i) {
        q[i].color = colour;
        q[i].u = tc.u[i];
        q[i].v = tc.v[i];
    }
    r.addQuad(tex, blend, q);
}

::testing::AssertionResult pixelIs(const Image& img, int x, int y, Color4B want, int tolerance = 2) {
    const unsigned char* p = img.pixelAt(x, y);
    const int got[3] = {p[0], p[1], p[2]}, w[3] = {want.r, want.g, want.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - w[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got[0] << "," << got[1] << ","
                                                 << got[2] << " not " << w[0] << "," << w[1] << "," << w[2];
    return ::testing::AssertionSuccess();
}

// Four solid quadrants: red upper-left, green upper-right, blue lower-left, white lower-right.
Color4B quadrantColour(int x, int y, int w, int h) {
    const bool top = y < h / 2, left = x < w / 2;
    if (top) return left ? kRed : kGreen;
    return left ? kBlue : Color4B::WHITE;
}

} // namespace

TEST(OffscreenRender, AFlatQuadLandsWhereTheViewportPutsIt) {
    auto r = SdlOffscreenRenderer::create(100, 100);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->backendName(), "software");
    r->beginFrame(kClear);
    quad(*r, nullptr, Rect(20, 20, 40, 20), {}, kRed);
    r->endFrame();
    Image shot = r->readPixels();
    ASSERT_EQ(shot.width(), 100);
    ASSERT_EQ(shot.height(), 100);
    // Design y is up, pixel rows go down: y 20..40 is rows 60..80.
    EXPECT_TRUE(pixelIs(shot, 40, 70, kRed));
    EXPECT_TRUE(pixelIs(shot, 21, 61, kRed));
    EXPECT_TRUE(pixelIs(shot, 58, 78, kRed));
    EXPECT_TRUE(pixelIs(shot, 40, 30, kClear)) << "mirrored in y";
    EXPECT_TRUE(pixelIs(shot, 10, 70, kClear));
    EXPECT_TRUE(pixelIs(shot, 65, 70, kClear));
    EXPECT_TRUE(pixelIs(shot, 40, 85, kClear));
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
}

TEST(OffscreenRender, ScaledViewportShowsTheVisibleDesignArea) {
    auto r = SdlOffscreenRenderer::create(50, 100);
    ASSERT_NE(r, nullptr);
    // The design area 100 x 200 from (0, 10) drawn at half scale.
    r->setViewport(Vec2(0, 10), 0.5f, 50, 100);
    r->beginFrame(kClear);
    quad(*r, nullptr, Rect(0, 10, 50, 50), {}, kGreen);  // the lower-left quarter of the visible area
    r->endFrame();
    Image shot = r->readPixels();
    EXPECT_TRUE(pixelIs(shot, 12, 88, kGreen));
    EXPECT_TRUE(pixelIs(shot, 37, 88, kClear));
    EXPECT_TRUE(pixelIs(shot, 12, 60, kClear));
}

TEST(OffscreenRender, ATexturedQuadSamplesItsTexture) {
    // Made before any render target exists: the backend copy is made on first draw.
    RefPtr<Texture2D> tex(Texture2D::createWithImage(makeImage(8, 8, [](int x, int y) { return quadrantColour(x, y, 8, 8); })));
    auto r = SdlOffscreenRenderer::create(100, 100);
    ASSERT_NE(r, nullptr);
    r->beginFrame(kClear);
    quad(*r, tex.get(), Rect(0, 0, 40, 40));
    r->endFrame();
    EXPECT_EQ(r->uploadedTextureCount(), 1u);
    Image shot = r->readPixels();
    // The quad covers rows 60..100; v = 0 (the image's top row) is at its top.
    EXPECT_TRUE(pixelIs(shot, 10, 70, kRed));
    EXPECT_TRUE(pixelIs(shot, 30, 70, kGreen));
    EXPECT_TRUE(pixelIs(shot, 10, 90, kBlue));
    EXPECT_TRUE(pixelIs(shot, 30, 90, Color4B::WHITE));
    EXPECT_TRUE(pixelIs(shot, 50, 90, kClear));
}

TEST(OffscreenRender, ARotatedAtlasFrameDrawsUpright) {
    // An upright 8 x 4 picture stored turned 90° clockwise at (3, 2) of a 16 x 16 atlas: a
    // picture pixel (ux, uy) sits at atlas (3 + (4 - 1 - uy), 2 + ux).
    const int W = 8, H = 4, rx = 3, ry = 2;
    Image atlas = makeImage(16, 16, [&](int ax, int ay) {
        const int dx = ax - rx, dy = ay - ry;
        if (dx < 0 || dx >= H || dy < 0 || dy >= W) return Color4B(0, 0, 0, 255);
        const int ux = dy, uy = H - 1 - dx;
        return quadrantColour(ux, uy, W, H);
    });
    RefPtr<Texture2D> tex(Texture2D::createWithImage(atlas));
    RefPtr<SpriteFrame> frame(SpriteFrame::create(tex.get(), Rect(rx, ry, W, H), true));
    auto r = SdlOffscreenRenderer::create(100, 100);
    ASSERT_NE(r, nullptr);
    r->beginFrame(kClear);
    quad(*r, tex.get(), Rect(0, 0, 80, 40), frame->texCoords());
    r->endFrame();
    Image shot = r->readPixels();
    // The quad covers rows 60..100 and columns 0..80.
    EXPECT_TRUE(pixelIs(shot, 20, 70, kRed));
    EXPECT_TRUE(pixelIs(shot, 60, 70, kGreen));
    EXPECT_TRUE(pixelIs(shot, 20, 90, kBlue));
    EXPECT_TRUE(pixelIs(shot, 60, 90, Color4B::WHITE));
}

TEST(OffscreenRender, EveryTexelOfASmallTextureShows) {
    const Color4B stripes[4] = {kRed, kGreen, kBlue, Color4B::WHITE};
    RefPtr<Texture2D> tex(Texture2D::createWithImage(makeImage(4, 1, [&](int x, int) { return stripes[x]; })));
    auto r = SdlOffscreenRenderer::create(40, 10);
    ASSERT_NE(r, nullptr);
    r->beginFrame(kClear);
    quad(*r, tex.get(), Rect(0, 0, 40, 10));
    r->endFrame();
    Image shot = r->readPixels();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pixelIs(shot, 10 * i + 5, 5, stripes[i])) << "stripe " << i;
}

TEST(OffscreenRender, ATexCoordJustPastTheEdgeDoesNotBlankTheBatch) {
    RefPtr<Texture2D> tex(Texture2D::createWithImage(makeImage(4, 4, [](int, int) { return kGreen; })));
    auto r = SdlOffscreenRenderer::create(40, 10);
    ASSERT_NE(r, nullptr);
    r->beginFrame(kClear);
    quad(*r, tex.get(), Rect(0, 0, 20, 10));
    QuadTexCoords rounded;
    rounded.u[1] = rounded.u[2] = 1.0001f;  // as a division may leave it
    quad(*r, tex.get(), Rect(20, 0, 20, 10), rounded);
    r->endFrame();
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    Image shot = r->readPixels();
    EXPECT_TRUE(pixelIs(shot, 10, 5, kGreen));
    EXPECT_TRUE(pixelIs(shot, 30, 5, kGreen));
}

TEST(OffscreenRender, BlendModesAndVertexColours) {
    RefPtr<Texture2D> halfWhite(Texture2D::createWithImage(makeImage(4, 4, [](int, int) { return Color4B(255, 255, 255, 128); })));
    RefPtr<Texture2D> white(Texture2D::createWithImage(makeImage(4, 4, [](int, int) { return Color4B::WHITE; })));
    struct Case { const char* what; Texture2D* tex; Color4B colour; BlendMode blend; Color4B over; Color4B want; };
    const Color4B grey(100, 100, 100, 255);
    const std::vector<Case> cases = {
        {"alpha over black", halfWhite.get(), Color4B::WHITE, BlendMode::Alpha, Color4B::BLACK, Color4B(128, 128, 128, 255)},
        {"vertex colour tints", white.get(), Color4B(255, 0, 0, 255), BlendMode::Alpha, Color4B::BLACK, kRed},
        {"vertex alpha fades", white.get(), Color4B(255, 255, 255, 0), BlendMode::Alpha, grey, grey},
        {"additive adds", halfWhite.get(), Color4B::WHITE, BlendMode::Additive, grey, Color4B(228, 228, 228, 255)},
        {"none replaces", white.get(), Color4B(0, 255, 0, 255), BlendMode::None, grey, kGreen},
        {"flat alpha", nullptr, Color4B(255, 0, 0, 128), BlendMode::Alpha, Color4B::BLACK, Color4B(128, 0, 0, 255)},
    };
    auto r = SdlOffscreenRenderer::create(20, 20);
    ASSERT_NE(r, nullptr);
    for (const Case& c : cases) {
        r->beginFrame(c.over);
        quad(*r, c.tex, Rect(0, 0, 20, 20), {}, c.colour, c.blend);
        r->endFrame();
        EXPECT_TRUE(pixelIs(r->readPixels(), 10, 10, c.want, 3)) << c.what;
    }
}

TEST(OffscreenRender, ClippingKeepsDrawingInsideTheRectangle) {
    auto r = SdlOffscreenRenderer::create(100, 100);
    ASSERT_NE(r, nullptr);
    r->beginFrame(kClear);
    r->pushClip(Rect(0, 0, 50, 50));
    quad(*r, nullptr, Rect(0, 0, 100, 100), {}, kRed);
    r->pushClip(Rect(200, 200, 10, 10));  // nested and disjoint: nothing at all
    quad(*r, nullptr, Rect(0, 0, 100, 100), {}, kGreen);
    r->popClip();
    r->popClip();
    quad(*r, nullptr, Rect(90, 90, 10, 10), {}, kBlue);
    r->endFrame();
    Image shot = r->readPixels();
    EXPECT_TRUE(pixelIs(shot, 25, 75, kRed));
    EXPECT_TRUE(pixelIs(shot, 75, 75, kClear));
    EXPECT_TRUE(pixelIs(shot, 25, 25, kClear));
    EXPECT_TRUE(pixelIs(shot, 95, 5, kBlue)) << "clipping ends at popClip";
}

TEST(OffscreenRender, TexturesAndRenderersMayDieInEitherOrder) {
    RefPtr<Texture2D> tex(Texture2D::createWithImage(makeImage(4, 4, [](int, int) { return kGreen; })));
    auto first = SdlOffscreenRenderer::create(10, 10);
    auto second = SdlOffscreenRenderer::create(10, 10);
    ASSERT_TRUE(first && second);
    for (auto* r : {first.get(), second.get()}) {
        r->beginFrame(kClear);
        quad(*r, tex.get(), Rect(0, 0, 10, 10));
        r->endFrame();
        EXPECT_TRUE(pixelIs(r->readPixels(), 5, 5, kGreen));
    }
    EXPECT_NE(tex->nativeHandle(first.get()), tex->nativeHandle(second.get())) << "one copy per renderer";
    const TextureBackend* gone = first.get();
    first.reset();
    EXPECT_EQ(tex->nativeHandle(gone), nullptr);
    tex.reset();  // the texture dies while the second renderer still holds a copy
    AutoreleasePool::instance().drain();
    EXPECT_EQ(second->uploadedTextureCount(), 0u);
}

TEST(OffscreenRender, ScreenshotIsWrittenAsPng) {
    ScratchDir dir("shot");
    auto r = SdlOffscreenRenderer::create(30, 20);
    ASSERT_NE(r, nullptr);
    r->beginFrame(kClear);
    quad(*r, nullptr, Rect(0, 0, 15, 20), {}, kRed);
    r->endFrame();
    ASSERT_TRUE(r->savePNG(dir.file("shot.png")));
    Image back;
    ASSERT_TRUE(back.initWithFile(dir.file("shot.png")));
    EXPECT_EQ(back.width(), 30);
    EXPECT_EQ(back.height(), 20);
    EXPECT_TRUE(pixelIs(back, 5, 10, kRed));
    EXPECT_TRUE(pixelIs(back, 25, 10, kClear));
}

TEST(OffscreenRender, FlatShapesThatShareAnEdgeBetweenPixelsLeaveNoCrack) {
    // The board's fill is drawn as strips, one above the other, meeting wherever a cut was
    // made: at any fraction of a pixel once scaled to the frame. These are the strips of an
    // L-shaped board on a 405 x 720 frame.
    auto r = SdlOffscreenRenderer::create(405, 720);
    ASSERT_NE(r, nullptr);
    r->setViewport(Vec2(0, 1.0f / 3), 405.0f / 750, 405, 720);
    for (float edge = 600.0f; edge < 610.0f; edge += 0.25f) {
        DrawNode* fill = DrawNode::create(2);
        const Vec2 upper[] = {{52.5f, edge}, {697.5f, edge}, {697.5f, 989.5f}, {52.5f, 989.5f}};
        const Vec2 lower[] = {{52.5f, 344.5f}, {200, 344.5f}, {200, edge}, {52.5f, edge}};
        fill->drawPolygon(upper, 4, Color4F(kRed), 0, Color4F(0, 0, 0, 0));
        fill->drawPolygon(lower, 4, Color4F(kRed), 0, Color4F(0, 0, 0, 0));
        r->beginFrame(kClear);
        fill->draw(*r, AffineTransform::IDENTITY, 255);
        r->endFrame();
        Image shot = r->readPixels();
        for (int row = 250; row < 500; ++row)
            ASSERT_TRUE(pixelIs(shot, 60, row, kRed)) << "edge at " << edge << " points, row " << row;
    }
}

TEST(OffscreenRender, AFullScreenPictureIsSampledEvenlyAcrossAWholeLargeFrame) {
    // The game's background is a 1242 x 2208 picture stretched over the frame; on a large frame
    // the software rasteriser sampled one of its triangles wrongly.
    const int tw = 1242, th = 2208;
    RefPtr<Texture2D> tex(Texture2D::createWithImage(makeImage(tw, th, [&](int x, int y) {
        return Color4B(static_cast<uint8_t>(x * 255 / (tw - 1)), static_cast<uint8_t>(y * 255 / (th - 1)), 128, 255);
    })));
    ASSERT_TRUE(tex);
    auto r = SdlOffscreenRenderer::create(750, 1334);
    ASSERT_NE(r, nullptr);
    r->beginFrame(kClear);
    quad(*r, tex.get(), Rect(0, 0, 750, 1334));
    r->endFrame();
    Image shot = r->readPixels();
    for (int x = 5; x < 750; x += 37) {
        for (int row = 5; row < 1334; row += 61) {
            const int wantR = static_cast<int>(std::lround((x + 0.5) / 750.0 * tw - 0.5)) * 255 / (tw - 1);
            const int wantG = static_cast<int>(std::lround((row + 0.5) / 1334.0 * th - 0.5)) * 255 / (th - 1);
            ASSERT_TRUE(pixelIs(shot, x, row, Color4B(static_cast<uint8_t>(wantR), static_cast<uint8_t>(wantG), 128, 255), 3))
                << "at " << x << ", " << row;
        }
    }
}

// A large picture, drawn shrunk, 1:1 and grown past the target's edges, lands the same whether it
// comes from its copy at output size or through SDL's triangles: each quadrant where it should,
// and (away from the edges between quadrants) in its own colour.
TEST(OffscreenRender, ALargeUprightPictureFromItsCopyLandsAsThroughTriangles) {
    const int kSide = 400;
    Texture2D* tex = Texture2D::createWithImage(makeImage(kSide, kSide, [&](int x, int y) { return quadrantColour(x, y, kSide, kSide); }));
    ASSERT_NE(tex, nullptr);
    tex->retain();
    struct Case {
        const char* name;
        Rect rect;  // design points on a 300 x 300 target
    };
    const Case cases[] = {{"shrunk", Rect(50, 50, 200, 200)}, {"one to one", Rect(-50, -50, 400, 400)},
                          {"grown past the edges", Rect(-150, -150, 600, 600)}};
    for (const Case& c : cases) {
        Image shots[2];
        for (int copies = 0; copies < 2; ++copies) {
            auto r = SdlOffscreenRenderer::create(300, 300);
            ASSERT_NE(r, nullptr);
            r->setOutputSizeCopies(copies == 1);
            r->beginFrame(kClear);
            quad(*r, tex, c.rect);
            r->endFrame();
            shots[copies] = r->readPixels();
        }
        const float midX = c.rect.getMidX(), midRow = 300 - c.rect.getMidY();
        const int dx = std::min(100, static_cast<int>(c.rect.size.width / 4)), dy = dx;
        for (const Image& shot : shots) {
            EXPECT_TRUE(pixelIs(shot, static_cast<int>(midX) - dx, static_cast<int>(midRow) - dy, kRed)) << c.name;
            EXPECT_TRUE(pixelIs(shot, static_cast<int>(midX) + dx, static_cast<int>(midRow) - dy, kGreen)) << c.name;
            EXPECT_TRUE(pixelIs(shot, static_cast<int>(midX) - dx, static_cast<int>(midRow) + dy, kBlue)) << c.name;
            EXPECT_TRUE(pixelIs(shot, static_cast<int>(midX) + dx, static_cast<int>(midRow) + dy, Color4B::WHITE)) << c.name;
        }
        if (c.rect.size.width < 300) {
            EXPECT_TRUE(pixelIs(shots[1], 10, 10, kClear)) << c.name << ": drawn outside its quad";
        }
        // Where the two pictures differ, they differ only along the edges between quadrants
        // (the two resample differently there), never by a shift of the whole picture.
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (!pixelIs(shots[0], x, y, [&] {
                        const unsigned char* p = shots[1].pixelAt(x, y);
                        return Color4B(p[0], p[1], p[2], 255);
                    }(), 8))
                    ++differing;
        EXPECT_LT(differing, 300 * 6) << c.name;
    }
    tex->release();
}

// A large picture from its copy at output size may stand in for the frame's clear only where
// it replaces every pixel of the target. Each case follows a frame that left the target grey,
// so a clear left out shows as grey where the frame's clear colour should be.
TEST(OffscreenRender, TheClearIsLeftOutOnlyUnderAPictureThatReplacesTheWholeTarget) {
    const Color4B grey(100, 100, 100, 255);
    auto uniform = [](uint8_t alpha) {
        Texture2D* t = Texture2D::createWithImage(makeImage(400, 400, [=](int, int) { return Color4B(100, 100, 100, alpha); }));
        t->retain();
        return t;
    };
    Texture2D* opaque = uniform(255);
    Texture2D* translucent = uniform(128);
    const uint8_t mixed = static_cast<uint8_t>((100 + 255) / 2);
    struct Case {
        const char* name;
        Texture2D* texture;
        Rect rect;
        uint8_t alpha;
        int probeX, probeY;
        Color4B want;
    };
    const Case cases[] = {
        {"opaque over the whole target", opaque, Rect(0, 0, 300, 300), 255, 150, 150, grey},
        {"opaque past every edge", opaque, Rect(-20, -20, 340, 340), 255, 2, 2, grey},
        {"opaque over the left half", opaque, Rect(0, 0, 150, 300), 255, 250, 150, kRed},
        {"a translucent picture over the whole target", translucent, Rect(0, 0, 300, 300), 255, 150, 150, Color4B(mixed, 50, 50, 255)},
        {"an opaque picture faded to half", opaque, Rect(0, 0, 300, 300), 128, 150, 150, Color4B(mixed, 50, 50, 255)},
        {"nothing but a small picture", opaque, Rect(100, 100, 140, 140), 255, 10, 10, kRed},
    };
    for (const Case& c : cases) {
        auto r = SdlOffscreenRenderer::create(300, 300);
        ASSERT_NE(r, nullptr);
        r->beginFrame(kClear);
        quad(*r, opaque, Rect(0, 0, 300, 300));
        r->endFrame();
        r->beginFrame(kRed);
        quad(*r, c.texture, c.rect, {}, Color4B(255, 255, 255, c.alpha));
        r->endFrame();
        EXPECT_TRUE(pixelIs(r->readPixels(), c.probeX, c.probeY, c.want, 3)) << c.name;
    }
    opaque->release();
    translucent->release();
}
