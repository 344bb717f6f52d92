// A lost GPU context: after the renderer is told the device was reset, every texture is made
// again from its source as it is drawn, and the next picture is the one before.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/support/RenderFixtures.h"

namespace {

using namespace eng;
using namespace testing_support;

void drawTexture(Renderer& r, Texture2D* tex, const Rect& rect) {
    Vertex q[4];
    q[0].pos = {rect.getMinX(), rect.getMinY()};
    q[1].pos = {rect.getMaxX(), rect.getMinY()};
    q[2].pos = {rect.getMaxX(), rect.getMaxY()};
    q[3].pos = {rect.getMinX(), rect.getMaxY()};
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        q[i].color = Color4B::WHITE;
        q[i].u = u[i];
        q[i].v = v[i];
    }
    r.addQuad(tex, BlendMode::Alpha, q);
}

TEST(DeviceReset, EveryTextureIsMadeAgainFromItsFileAndThePictureIsUnchanged) {
    // Short of memory first: the pixels are let go, so the copies lost next must be decoded
    // again from the files.
    ScratchDir dir("device-reset");
    const std::string small = dir.file("small.png"), large = dir.file("large.png");
    ASSERT_TRUE(writePng(small, makeImage(8, 8, [](int x, int y) { return x < 4 ? (y < 4 ? kRed : kGreen) : kBlue; })));
    // Large and upright: the software renderer draws it from a copy at its size on the target.
    ASSERT_TRUE(writePng(large, makeImage(180, 120, [](int x, int y) { return Color4B(x, y, 200, 255); })));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* a = cache.addImage(small);
    Texture2D* b = cache.addImage(large);
    ASSERT_TRUE(a && b);

    auto r = SdlOffscreenRenderer::create(200, 200);
    ASSERT_NE(r, nullptr);
    auto frame = [&] {
        r->beginFrame(kClear);
        drawTexture(*r, b, Rect(10, 10, 180, 120));
        drawTexture(*r, a, Rect(20, 150, 40, 40));
        r->endFrame();
        return r->readPixels();
    };
    const Image before = frame();
    ASSERT_EQ(r->uploadedTextureCount(), 2u);

    EXPECT_EQ(cache.releaseDecodedPixels(), (8u * 8 + 180u * 120) * 4);
    EXPECT_FALSE(a->holdsPixels());
    EXPECT_FALSE(b->holdsPixels());
    EXPECT_EQ(r->deviceReset(), 2u);
    EXPECT_EQ(r->uploadedTextureCount(), 0u) << "a copy of the lost device is still used";
    const Image after = frame();
    EXPECT_EQ(r->uploadedTextureCount(), 2u);
    ASSERT_EQ(after.width(), before.width());
    ASSERT_EQ(after.height(), before.height());
    EXPECT_EQ(std::memcmp(after.pixelAt(0, 0), before.pixelAt(0, 0), static_cast<std::size_t>(before.width()) * before.height() * 4), 0)
        << "the picture after the reset differs from the one before";

    r.reset();
    cache.removeTextureForKey(small);
    cache.removeTextureForKey(large);
}

} // namespace
