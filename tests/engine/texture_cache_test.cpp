/*
 * Checks the texture cache through real files: each test writes small PNGs to a scratch directory,
 * requests them by name and compares the pointers, sizes and log lines that come back. Direct
 * requests answer at once. Asynchronous ones pass through two steps, waiting for the decodes and
 * then delivering callbacks, which nextFrame joins and some tests take apart to look between them.
 * The cache and the file lookup are process-wide singletons, so whatever a test changes in them
 * has to be put back before the next one runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    // The scratch directory becomes the only search path, so a bare "green.png" can resolve only
    // to the file written here. The two good pictures differ in both width and height, which lets
    // a size check tell them apart.
    void SetUp() override {
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths({dir.path()});
        ASSERT_TRUE(writePng(dir.file("green.png"), makeImage(6, 4, [](int, int) { return Color4B(0, 255, 0, 255); })));
        ASSERT_TRUE(writePng(dir.file("sub/blue.png"), makeImage(3, 5, [](int, int) { return Color4B(0, 0, 255, 255); })));
        ASSERT_TRUE(writeText(dir.file("broken.png"), "this is not a png"));
    }
    // The order matters: loads still under way are finished and delivered before the cache is
    // emptied, so none of them can put a texture into the next test's cache.
    void TearDown() override {
        TextureCache::getInstance().waitForAsyncLoads();
        TextureCache::getInstance().processAsyncLoads();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths({});
    }
    // What one frame of the engine does with the cache, after the loader has caught up.
    void nextFrame() {
        TextureCache::getInstance().waitForAsyncLoads();
        TextureCache::getInstance().processAsyncLoads();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the directory object
    // outlives the draining of late loads.
    ScratchDir dir{"texcache"};
};

// The async paths hold whether the decodes run on the loader thread or, as in a build without
// threads, on the main thread between frames.
class AsyncTextureCacheTest : public TextureCacheTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base fixture empties the cache first, and the decode mode is set before the test body
    // makes any request.
    void SetUp() override {
        TextureCacheTest::SetUp();
        TextureCache::getInstance().setDecodeOnCallingThread(GetParam());
    }
    // Leftover loads are drained while the mode they were requested under still holds; only then
    // does the shared cache go back to its default for the tests that are not parameterised.
    void TearDown() override {
        TextureCacheTest::TearDown();
        TextureCache::getInstance().setDecodeOnCallingThread(false);
    }
};

INSTANTIATE_TEST_SUITE_P(LoaderThreadOrMainThread, AsyncTextureCacheTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DecodedBetweenFrames" : "LoaderThread"; });

} // namespace

TEST_F(TextureCacheTest, SyncLoadDecodesOnceAndKeysByFullPath) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* t = cache.addImage("green.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 6);
    EXPECT_EQ(t->getPixelsHigh(), 4);
    EXPECT_EQ(t->pixels()[1], 255);  // green channel of the first pixel
    // The full path must find the entry made under the relative name, so both spellings have to
    // resolve to one key.
    EXPECT_EQ(cache.addImage(dir.file("green.png")), t);
    EXPECT_EQ(cache.getTextureForKey("green.png"), t);
    EXPECT_EQ(cache.addImage("sub/blue.png")->getPixelsHigh(), 5);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNoTextureAndAWarning) {
    for (const char* name : {"nothere.png", "broken.png"}) {
        // A fresh capture for each name keeps the first file's warning from satisfying the check
        // for the second.
        LogCapture log;
        EXPECT_EQ(TextureCache::getInstance().addImage(name), nullptr) << name;
        EXPECT_TRUE(log.contains("warning")) << name;
    }
}

namespace {
// A tiny PNG (signature, header and end, no pixels) whose header claims width x height.
std::string pngClaiming(unsigned long width, unsigned long height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Appends the low 32 bits with the highest byte first, as PNG stores its integers: 30000 is
    // 0x7530 and becomes 00 00 75 30.
    auto be32 = [&](unsigned long v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    };
    // The length of the header's data: four bytes of width, four of height and the five
    // single-byte fields below.
    be32(13);
    png += "IHDR";
    be32(width);
    be32(height);
    // The explicit length is needed because the last three bytes are zero; built from the bare
    // literal, the string would end after two bytes.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // the checksum is never reached: the size alone refuses it
    be32(0);
    png += "IEND";
    be32(0xAE426082);
    return png;
}
} // namespace

// A damaged picture that claims a huge size is refused from its header, and a failed file is
// remembered: asking again (every label of a font, every sprite) decodes nothing and says
// nothing more, on both the direct and the loader-thread paths.
TEST_F(TextureCacheTest, AHugeClaimedSizeIsRefusedUndecodedAndAFailedFileIsNotDecodedAgain) {
    // At four bytes a pixel this claim would need 30000 x 30000 x 4 = 3,600,000,000 bytes, from a
    // file of a few dozen bytes.
    ASSERT_TRUE(writeText(dir.file("huge.png"), pngClaiming(30000, 30000)));
    for (bool onDemand : {false, true}) {
        SCOPED_TRACE(onDemand ? "decoded when first drawn" : "decoded at once");
        TextureCache& cache = TextureCache::getInstance();
        // The second pass again expects one warning for each file, so failures remembered by the
        // first pass must be forgotten by then.
        cache.removeAllTextures();
        cache.setDecodeOnDemand(onDemand);
        for (const char* name : {"huge.png", "broken.png"}) {
            LogCapture log;
            EXPECT_EQ(cache.addImage(name), nullptr) << name;
            EXPECT_EQ(cache.addImage(name), nullptr) << name;
            int delivered = 0;
            // Only a null answer adds to the count, so the check for 1 covers both that the
            // callback ran once and that it reported failure.
            cache.addImageAsync(name, [&](Texture2D* t) { delivered += t == nullptr; });
            nextFrame();
            EXPECT_EQ(delivered, 1) << name;
            // Counts the lines that begin with "warning:". Three requests for the file, two direct
            // and one asynchronous, may produce one such line between them.
            EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                    [](const std::string& l) { return l.rfind("warning:", 0) == 0; }),
                      1)
                << name;
        }
        cache.setDecodeOnDemand(false);
    }
}

TEST_P(AsyncTextureCacheTest, AsyncCallbackRunsOnALaterFrameNotDuringTheRequest) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<Texture2D*> got;
    cache.addImageAsync("green.png", [&](Texture2D* t) { got.push_back(t); });
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(cache.pendingAsyncLoads(), 1);
    cache.waitForAsyncLoads();
    EXPECT_TRUE(got.empty()) << "decoded, but the callback waits for the main thread's frame";
    cache.processAsyncLoads();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->getPixelsWide(), 6);
    EXPECT_EQ(cache.getTextureForKey("green.png"), got[0]);
    EXPECT_EQ(cache.pendingAsyncLoads(), 0);
    cache.processAsyncLoads();
    EXPECT_EQ(got.size(), 1u) << "a callback runs once";
}

TEST_P(AsyncTextureCacheTest, FailedAsyncLoadsStillCallBackWithNull) {
    LogCapture log;
    TextureCache& cache = TextureCache::getInstance();
    int calls = 0;
    std::vector<Texture2D*> got;
    for (const char* name : {"nothere.png", "broken.png", "green.png"})
        cache.addImageAsync(name, [&](Texture2D* t) { ++calls; got.push_back(t); });
    EXPECT_EQ(calls, 0);
    nextFrame();
    ASSERT_EQ(calls, 3);
    // Results are counted rather than compared by position, so the test does not depend on the
    // order in which the three loads are delivered.
    EXPECT_EQ(std::count(got.begin(), got.end(), nullptr), 2);
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](Texture2D* t) { return t && t->getPixelsWide() == 6; }), 1);
    EXPECT_TRUE(log.contains("nothere.png"));
    EXPECT_TRUE(log.contains("broken.png"));
}

TEST_P(AsyncTextureCacheTest, RequestsForOneFileShareOneTexture) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<Texture2D*> got;
    cache.addImageAsync("green.png", [&](Texture2D* t) { got.push_back(t); });
    // The second request is made before anything has been delivered, so it must join a load in
    // progress rather than find a finished texture, and still get its own callback.
    cache.addImageAsync(dir.file("green.png"), [&](Texture2D* t) { got.push_back(t); });
    nextFrame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(cache.textureCount(), 1u);
}

TEST_P(AsyncTextureCacheTest, AnAlreadyCachedTextureStillArrivesOnALaterFrame) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* sync = cache.addImage("green.png");
    Texture2D* got = nullptr;
    bool called = false;
    cache.addImageAsync("green.png", [&](Texture2D* t) { called = true; got = t; });
    EXPECT_FALSE(called);
    // No wait comes before this: the texture is already there, so the delivery step alone must be
    // enough.
    cache.processAsyncLoads();
    EXPECT_TRUE(called);
    EXPECT_EQ(got, sync);
}

TEST_P(AsyncTextureCacheTest, ALoadAskedForInsideACallbackIsDeliveredByALaterFrame) {
    // The loading screen starts its second load from the first one's callback in some flows;
    // that answer must not arrive inside the same delivery pass.
    TextureCache& cache = TextureCache::getInstance();
    std::vector<std::string> order;
    cache.addImageAsync("green.png", [&](Texture2D*) {
        order.push_back("green");
        // This picture is cached by now and could be answered at once, which makes it the stricter
        // of the two nested requests: it too must wait for the next pass.
        cache.addImageAsync("green.png", [&](Texture2D*) { order.push_back("green again"); });
        cache.addImageAsync("sub/blue.png", [&](Texture2D*) { order.push_back("blue"); });
    });
    nextFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"green"}));
    nextFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"green", "green again", "blue"}));
}

TEST_F(TextureCacheTest, OnDemandTexturesKnowTheirSizeFromTheHeaderAndDecodeWhenFirstAsked) {
    TextureCache& cache = TextureCache::getInstance();
    cache.setDecodeOnDemand(true);
    // A PNG whose header is whole but whose image data is cut off: only a decode finds out.
    std::ifstream in(dir.file("green.png"), std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so 40 bytes keep the
    // whole header plus 7 bytes of what follows.
    ASSERT_TRUE(writeText(dir.file("cut.png"), whole.str().substr(0, 40)));

    Texture2D* green = cache.addImage("green.png");
    Texture2D* cut = nullptr;
    cache.addImageAsync("cut.png", [&](Texture2D* t) { cut = t; });
    Texture2D* notPng = cache.addImage("broken.png");
    nextFrame();
    // Switched off before any pixels are read: textures created on demand must still decode later,
    // whatever the cache's mode is by then.
    cache.setDecodeOnDemand(false);

    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getPixelsWide(), 6);
    EXPECT_EQ(green->getPixelsHigh(), 4);
    ASSERT_NE(green->pixels(), nullptr);
    EXPECT_EQ(green->pixels()[1], 255);
    EXPECT_EQ(notPng, nullptr) << "a file without a PNG header is refused at once";
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getPixelsWide(), 6);
    // Capturing starts only here, so the warning found below must come from the late decode and
    // not from the refusal of broken.png.
    LogCapture log;
    EXPECT_EQ(cut->pixels(), nullptr);
    EXPECT_TRUE(cut->image().empty());
    EXPECT_TRUE(log.contains("warning"));
}
