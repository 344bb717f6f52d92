// A window's renderer keeps each picture once: the texture lets its decoded pixels go once the
// backend holds its copy, and decodes them again from the file whenever they are needed.
#include <gtest/gtest.h>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {

class TexturePixelsOnce : public ::testing::Test {
protected:
    void SetUp() override {
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths({dir.path()});
        ASSERT_TRUE(writePng(dir.file("halves.png"), makeImage(8, 8, [](int x, int) { return x < 4 ? kRed : kGreen; })));
        renderer = SdlOffscreenRenderer::create(16, 8);
        ASSERT_NE(renderer, nullptr);
        renderer->setReleasesPixels(true);
    }
    void TearDown() override {
        renderer.reset();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths({});
    }
    // One frame with the texture stretched over the whole 16 x 8 target.
    Image drawFrame(Texture2D* texture) {
        renderer->beginFrame(kClear);
        Vertex q[4];
        const Vec2 corners[4] = {{0, 0}, {16, 0}, {16, 8}, {0, 8}};
        const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) q[i] = Vertex{corners[i], Color4B::WHITE, u[i], v[i]};
        renderer->addQuad(texture, BlendMode::Alpha, q);
        renderer->endFrame();
        return renderer->readPixels();
    }
    static bool isColour(const Image& img, int x, int y, Color4B c) {
        const unsigned char* p = img.pixelAt(x, y);
        return std::abs(p[0] - c.r) <= 2 && std::abs(p[1] - c.g) <= 2 && std::abs(p[2] - c.b) <= 2;
    }
    ScratchDir dir{"pixelsonce"};
    std::unique_ptr<SdlOffscreenRenderer> renderer;
};

} // namespace

TEST_F(TexturePixelsOnce, AFileTextureLetsItsPixelsGoOnceUploadedAndStillDraws) {
    Texture2D* texture = TextureCache::getInstance().addImage("halves.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->holdsPixels());
    Image first = drawFrame(texture);
    EXPECT_FALSE(texture->holdsPixels());
    Image second = drawFrame(texture);
    EXPECT_FALSE(texture->holdsPixels()) << "drawing from the backend's copy needs no decode";
    EXPECT_EQ(first.data(), second.data());
    EXPECT_TRUE(isColour(second, 2, 4, kRed));
    EXPECT_TRUE(isColour(second, 13, 4, kGreen));
}

TEST_F(TexturePixelsOnce, ADeviceResetDecodesTheFileAgainToTheSamePicture) {
    Texture2D* texture = TextureCache::getInstance().addImage("halves.png");
    ASSERT_NE(texture, nullptr);
    Image before = drawFrame(texture);
    renderer->deviceReset();
    EXPECT_EQ(renderer->uploadedTextureCount(), 0u);
    Image after = drawFrame(texture);
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
    EXPECT_EQ(before.data(), after.data());
    // The pixels can be asked for directly too, after they were let go.
    ASSERT_NE(texture->pixels(), nullptr);
    EXPECT_EQ(texture->image().pixelAt(0, 0)[0], 255);
}

TEST_F(TexturePixelsOnce, ATextureMadeInMemoryKeepsItsPixels) {
    RefPtr<Texture2D> texture(Texture2D::createWithImage(makeImage(4, 4, [](int, int) { return kBlue; })));
    drawFrame(texture.get());
    EXPECT_TRUE(texture->holdsPixels()) << "there is no file to decode them from again";
    EXPECT_FALSE(texture->releasePixels());
}

TEST_F(TexturePixelsOnce, AFileGoneAfterTheUploadDrawsNothingAfterADeviceResetAndWarns) {
    Texture2D* texture = TextureCache::getInstance().addImage("halves.png");
    ASSERT_NE(texture, nullptr);
    drawFrame(texture);
    std::remove(dir.file("halves.png").c_str());
    renderer->deviceReset();
    LogCapture log;
    Image shot = drawFrame(texture);
    EXPECT_TRUE(isColour(shot, 2, 4, kClear));
    EXPECT_TRUE(log.contains("halves.png"));
}

TEST_F(TexturePixelsOnce, AnOffscreenRendererKeepsThePixelsByDefault) {
    auto offscreen = SdlOffscreenRenderer::create(8, 8);
    Texture2D* texture = TextureCache::getInstance().addImage("halves.png");
    ASSERT_NE(texture, nullptr);
    offscreen->beginFrame(kClear);
    Vertex q[4] = {{{0, 0}, Color4B::WHITE, 0, 1}, {{8, 0}, Color4B::WHITE, 1, 1}, {{8, 8}, Color4B::WHITE, 1, 0},
                   {{0, 8}, Color4B::WHITE, 0, 0}};
    offscreen->addQuad(texture, BlendMode::Alpha, q);
    offscreen->endFrame();
    EXPECT_EQ(offscreen->uploadedTextureCount(), 1u);
    EXPECT_TRUE(texture->holdsPixels());
}
