#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RenderFixtures.h"

// A sprite turned by a quarter or a half turn must be drawn turned by every renderer the
// engine draws with: the software surface of headless screenshots, and a window's renderer,
// software or accelerated. The picture is not square and its four quadrants differ, so a
// picture that lies flat, is mirrored or is turned the wrong way shows in its corners.

using namespace eng;
using testing_support::kBlue;
using testing_support::kClear;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::makeImage;
using testing_support::PrivateDisplay;

namespace {

constexpr int kTarget = 96;               // the square target, pixels = design points
constexpr int kPicW = 48, kPicH = 24;     // the picture, wider than high
const Color4B kWhite(255, 255, 255, 255);

// Red upper-left, green upper-right, blue lower-left, white lower-right.
Color4B quadrant(bool upper, bool left) {
    if (upper) return left ? kRed : kGreen;
    return left ? kBlue : kWhite;
}

// SDL's video, started once for the program (started again after a quit, its X11 driver
// does not always come back): on our own X server when there is one, else on SDL's driver
// without a display, which gives a window only the software renderer.
class Video {
public:
    static Video& instance() {
        static Video v;
        return v;
    }
    bool ready() {
        if (!_tried) start();
        return _ready;
    }
    bool onX11() const { return _x11; }
    void stop() {
        if (_ready) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _ready = false;
    }

private:
    void start() {
        _tried = true;
        const std::string display = PrivateDisplay::instance().name();
        if (!display.empty()) {
            setenv("DISPLAY", display.c_str(), 1);
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
            _x11 = _ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (_ready) return;
            std::fprintf(stderr, "no window on our X server (%s); using SDL's display-less driver\n", SDL_GetError());
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        _ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    bool _tried = false, _ready = false, _x11 = false;
};

enum class Target { Offscreen, WindowSoftware, WindowAccelerated };

struct TurnCase {
    Target target;
    float degrees;
};

std::string targetName(Target t) {
    switch (t) {
    case Target::Offscreen: return "offscreen";
    case Target::WindowSoftware: return "windowSoftware";
    case Target::WindowAccelerated: return "windowAccelerated";
    }
    return "?";
}

void PrintTo(const TurnCase& c, std::ostream* os) { *os << targetName(c.target) << " at " << c.degrees << "°"; }

class TurnedSprite : public ::testing::TestWithParam<TurnCase> {
protected:
    static void TearDownTestSuite() {
        Video::instance().stop();
        PrivateDisplay::instance().stop();
    }

    void SetUp() override {
        if (GetParam().target == Target::Offscreen) return;
        ASSERT_TRUE(Video::instance().ready()) << SDL_GetError();
        if (GetParam().target == Target::WindowAccelerated && !Video::instance().onX11())
            GTEST_SKIP() << "no X server (Xvfb) to open a window on";
        _window = SDL_CreateWindow("turned sprite", 0, 0, kTarget, kTarget, SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        _renderer.reset();
        if (_window) SDL_DestroyWindow(_window);
    }

    // The renderer of this case; null (the test skipped) when it cannot be had here.
    SdlRenderer* renderer() {
        switch (GetParam().target) {
        case Target::Offscreen: _renderer = SdlOffscreenRenderer::create(kTarget, kTarget); break;
        case Target::WindowSoftware: _renderer = SdlWindowRenderer::create(_window, true, false); break;
        case Target::WindowAccelerated: {
            auto r = SdlWindowRenderer::create(_window, false, false);
            if (r && r->backendName() == "software") return nullptr;
            _renderer = std::move(r);
            break;
        }
        }
        return _renderer.get();
    }

    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
};

TEST_P(TurnedSprite, ItsCornersShowWhereTheTurnTakesThem) {
    const TurnCase& c = GetParam();
    SdlRenderer* r = renderer();
    if (!r) GTEST_SKIP() << "no accelerated renderer for a window here";
    SCOPED_TRACE(r->backendName());

    RefPtr<Texture2D> tex(Texture2D::createWithImage(
        makeImage(kPicW, kPicH, [](int x, int y) { return quadrant(y < kPicH / 2, x < kPicW / 2); })));
    RefPtr<Sprite> sprite(Sprite::createWithTexture(tex.get()));
    ASSERT_NE(sprite.get(), nullptr);
    sprite->setPosition(kTarget / 2.0f, kTarget / 2.0f);
    sprite->setRotation(c.degrees);

    r->beginFrame(kClear);
    sprite->visit(*r, AffineTransform::IDENTITY, 255);
    r->endFrame();
    Image shot = r->readPixels();
    ASSERT_EQ(shot.width(), kTarget);

    // A point of the picture, as an offset from its centre in design points (y up), turned
    // clockwise by the sprite's rotation and read in the shot (rows from the top).
    const double a = c.degrees * M_PI / 180;
    auto expectAt = [&](double dx, double dy, Color4B want, const char* what) {
        const double tx = dx * std::cos(a) + dy * std::sin(a), ty = -dx * std::sin(a) + dy * std::cos(a);
        const int px = static_cast<int>(std::floor(kTarget / 2.0 + tx));
        const int py = static_cast<int>(std::floor(kTarget / 2.0 - ty));
        const unsigned char* p = shot.pixelAt(px, py);
        EXPECT_TRUE(std::abs(p[0] - want.r) <= 8 && std::abs(p[1] - want.g) <= 8 && std::abs(p[2] - want.b) <= 8)
            << what << " at pixel (" << px << ", " << py << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    };
    const double ix = kPicW / 2.0 - 4, iy = kPicH / 2.0 - 4;  // a little inside each corner
    expectAt(-ix, iy, kRed, "the upper-left corner");
    expectAt(ix, iy, kGreen, "the upper-right corner");
    expectAt(-ix, -iy, kBlue, "the lower-left corner");
    expectAt(ix, -iy, kWhite, "the lower-right corner");
    // Beyond the picture's short side, along its long side turned: nothing is drawn there.
    expectAt(0, kPicH / 2.0 + 8, kClear, "above the picture");
    expectAt(0, -kPicH / 2.0 - 8, kClear, "below the picture");
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, TurnedSprite,
    ::testing::Values(TurnCase{Target::Offscreen, 0}, TurnCase{Target::Offscreen, 90}, TurnCase{Target::Offscreen, 180},
                      TurnCase{Target::Offscreen, 270}, TurnCase{Target::WindowSoftware, 0},
                      TurnCase{Target::WindowSoftware, 90}, TurnCase{Target::WindowSoftware, 180},
                      TurnCase{Target::WindowSoftware, 270}, TurnCase{Target::WindowAccelerated, 0},
                      TurnCase{Target::WindowAccelerated, 90}, TurnCase{Target::WindowAccelerated, 180},
                      TurnCase{Target::WindowAccelerated, 270}),
    [](const ::testing::TestParamInfo<TurnCase>& info) {
        return targetName(info.param.target) + "At" + std::to_string(static_cast<int>(info.param.degrees));
    });

} // namespace
