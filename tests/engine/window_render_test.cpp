/*
 * Draws one textured quad through the SDL window renderer and reads the pixels back to check where
 * it landed. The fixture brackets the test with SDL's video subsystem and a hidden 60 by 40
 * window. The renderer lives in an inner block, so it is destroyed while both the texture and the
 * window still exist.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;

// The window backend on SDL's display-less video driver: the same drawing path as on a
// desktop, checked without a display server.
class WindowRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to precede the init call, which is where SDL picks its video driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("render test", 0, 0, 60, 40, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the window may still be
        // null here.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

TEST_F(WindowRenderTest, DrawsATexturedQuadIntoTheWindow) {
    RefPtr<Texture2D> tex(Texture2D::createWithImage(
        testing_support::makeImage(2, 2, [](int x, int) { return x == 0 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255); })));
    {
        auto r = SdlWindowRenderer::create(window, true, false);
        ASSERT_NE(r, nullptr);
        int w = 0, h = 0;
        r->outputSize(w, h);
        EXPECT_EQ(w, 60);
        EXPECT_EQ(h, 40);
        EXPECT_EQ(r->pixelWidth(), 60) << "the viewport starts on the whole window";
        r->beginFrame(Color4B(0, 0, 0, 255));
        Vertex q[4];
        // Positions count y upwards while the screenshot counts rows downwards: y 0 to 20 becomes
        // rows 20 to 39, so row 30 is inside the quad and row 10 outside.
        q[0].pos = {0, 0}; q[0].u = 0; q[0].v = 1;
        q[1].pos = {60, 0}; q[1].u = 1; q[1].v = 1;
        q[2].pos = {60, 20}; q[2].u = 1; q[2].v = 0;
        q[3].pos = {0, 20}; q[3].u = 0; q[3].v = 0;
        r->addQuad(tex.get(), BlendMode::Alpha, q);
        r->endFrame();
        EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
        Image shot = r->readPixels();
        ASSERT_EQ(shot.width(), 60);
        EXPECT_EQ(shot.pixelAt(10, 30)[0], 255) << "left half of the lower band is red";
        EXPECT_EQ(shot.pixelAt(50, 30)[2], 255) << "right half is blue";
        EXPECT_EQ(shot.pixelAt(10, 10)[0], 0) << "upper band keeps the clear colour";
    }
    // The renderer is gone; the texture must have forgotten its copy.
    AutoreleasePool::instance().drain();
    SUCCEED();
}
