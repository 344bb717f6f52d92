// Every menu screen drawn offscreen, in English and Chinese and on the four screen shapes the
// layouts are checked on (4:3, 16:10, 16:9 and a tall 19.5:9): each must show its pictures
// over the dimming, not a flat colour. With SLICEFIELD_SCREENSHOT_DIR set the pictures are
// kept there as <screen>-<lang>-<ratio>.png (scripts/screenshots does that).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/nodes/Scene.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/data/GameDateManager.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/ModeScenes.h"
#include "game/ui/EndLayer.h"
#include "game/ui/ExtraLifeLayer.h"
#include "game/ui/HelpLayer.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/NoEnoughLayer.h"
#include "game/ui/QuitScene.h"
#include "game/ui/RateLayer.h"
#include "tests/support/MenusFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs each menu screen once per pair of screen shape and language, and judges the picture by how
// many distinct colours it holds. SetUp fixes the screen size, language and saved data before a
// scene is built, then creates an offscreen renderer of the same pixel size. A test shows a
// screen, lets its animations run, and calls shoot, which attaches the renderer for a single
// frame, saves a PNG and samples the pixels. Frames between shots run without a renderer.
struct Shape {
    const char* name;
    int width, height;  // pixels; the height is a phone's 720
};
const Shape kShapes[] = {{"1.33", 541, 720}, {"1.6", 450, 720}, {"1.78", 405, 720}, {"2.17", 332, 720}};

// language is 1 for English and 0 for Chinese.
struct Param {
    Shape shape;
    int language;
};

// GoogleTest does not accept a dot in a parameter name, so "1.33" in English becomes "en_1_33".
// The picture files keep the dot.
std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    std::string ratio = info.param.shape.name;
    for (char& c : ratio)
        if (c == '.') c = '_';
    return std::string(info.param.language ? "en" : "zh") + "_" + ratio;
}

class MenuScreens : public testing_support::MenusFixture, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        useScreen(static_cast<float>(GetParam().shape.width), static_cast<float>(GetParam().shape.height));
        useLanguage(GetParam().language);
        GameDateManager::getInstance()->firstGame(false);
        GameDateManager::getInstance()->setCoin(480);
        GameDateManager::getInstance()->setClassicLevel(23);
        GameDateManager::getInstance()->setTrioLevel(7);
        const char* keep = std::getenv("SLICEFIELD_SCREENSHOT_DIR");
        // An unset or empty variable selects a temporary directory; the process id in its name
        // keeps test processes running side by side apart.
        _dir = keep && *keep ? fs::path(keep) : fs::temp_directory_path() / ("slicefield-screens-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        // Decides whether TearDown deletes the directory. It must be true whenever the directory
        // came from the environment, or the caller's folder would be removed with everything in
        // it.
        _keep = keep && *keep;
        _renderer = eng::SdlOffscreenRenderer::create(GetParam().shape.width, GetParam().shape.height);
        ASSERT_NE(_renderer, nullptr);
    }
    // The director holds a plain pointer to the renderer, so it is detached first. The renderer
    // itself is destroyed only after the fixture has taken its scenes down.
    void TearDown() override {
        director()->setRenderer(nullptr);
        MenusFixture::TearDown();
        _renderer.reset();
        if (!_keep) fs::remove_all(_dir);
    }

    // Draws the running screen and checks the picture is more than a flat fill.
    void shoot(const std::string& screen) {
        // Only the shot's frame is drawn, as the headless driver does.
        director()->setRenderer(_renderer.get());
        runFrames(1);
        director()->setRenderer(nullptr);
        const std::string file =
            (_dir / (screen + "-" + (GetParam().language ? "en" : "zh") + "-" + GetParam().shape.name + ".png")).string();
        // A failed save leaves shoot but not the calling test, which goes on to its next shot.
        ASSERT_TRUE(_renderer->savePNG(file)) << file;
        const eng::Image shot = _renderer->readPixels();
        std::set<unsigned> colours;
        // Sampling every 7th pixel both ways is enough to tell a picture from a fill: a 405 × 720
        // shot gives 58 × 103 = 5974 samples.
        for (int y = 0; y < shot.height(); y += 7)
            for (int x = 0; x < shot.width(); x += 7) {
                const unsigned char* p = shot.pixelAt(x, y);
                // Each channel is cut to 16 steps and the three are packed into 12 bits, so
                // near-equal shades count as one colour. For example (200, 100, 50) becomes 12, 6,
                // 3, which is 0xC63.
                colours.insert(static_cast<unsigned>(p[0] / 16) << 8 | static_cast<unsigned>(p[1] / 16) << 4 | p[2] / 16u);
            }
        EXPECT_GT(colours.size(), 12u) << screen << " looks like a flat fill";
    }

    // A lost Classic game at level 3, its offer shown.
    ClassicGame* lostGame() {
        show(ClassicGame::CreateScene());
        ClassicGame* game = running<ClassicGame>();
        runSeconds(1.5f);
        GameDateManager::getInstance()->_level = 3;
        game->gameOver();
        // Gives the offer time to appear fully before it is shot.
        runSeconds(2.2f);
        return game;
    }

    // The shop, where these dialogs are shown.
    eng::Node* shop() {
        // Each call builds a fresh shop and makes it the running scene, so a dialog added to an
        // earlier shop is not in the next picture.
        show(createShopScene(MODE_NONE));
        eng::Node* layer = running<BaseLayer>();
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function returning
        // void.
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    std::unique_ptr<eng::SdlOffscreenRenderer> _renderer;
    fs::path _dir;
    bool _keep = false;
};

TEST_P(MenuScreens, HelpAndTheMainMenu) {
    show(HelpLayer::scene());
    shoot("help");
    show(MainGameScene::createScene());
    runSeconds(0.5f);
    shoot("menu");
    MainGameScene* menu = running<MainGameScene>();
    // Three steps to the right lead from the Classic card past two others to the trio card; the
    // pause after each lets the carousel move.
    for (int i = 0; i < 3; ++i) {
        menu->rightCall();
        runSeconds(0.3f);
    }
    shoot("menu-trio");
}

TEST_P(MenuScreens, QuitDialog) {
    show(QuitScene::scene());
    shoot("quit");
}

TEST_P(MenuScreens, PauseOverlay) {
    show(ClassicGame::CreateScene());
    runSeconds(1.5f);
    running<ClassicGame>()->pauseCall();
    runSeconds(0.2f);
    shoot("pause");
}

TEST_P(MenuScreens, ExtraLifeOffer) {
    ClassicGame* game = lostGame();
    // Checked before the shot, since a game without its offer could have enough colours to pass.
    ASSERT_NE(game->getChildByTag(ExtraLifeLayer::kTag), nullptr);
    shoot("offer");
}

// A game of seven levels, each begun on a smaller piece: squares and L shapes in turn.
TEST_P(MenuScreens, EndScreen) {
    const eng::Size W = director()->getVisibleSize();
    const eng::Vec2 O = director()->getVisibleOrigin();
    // On an area 750 points wide this is 292.5, so the first square is 585 points across.
    const float half = W.width * 0.39f;
    const eng::Vec2 c = O + eng::Vec2(W.width / 2, W.height / 2);
    EndLayer::PieceList outlines, extremes;
    for (int level = 0; level < 7; ++level) {
        // Shrinks by a tenth of the first size per level, from the full half side at level 0 to
        // 0.4 of it at level 6.
        const float s = half * (1.0f - 0.1f * static_cast<float>(level));
        const float l = c.x - s, r = c.x + s, b = c.y - s, t = c.y + s;
        if (level % 2 == 0) {
            outlines.push_back({{l, b}, {r, b}, {r, t}, {l, t}});
        } else {
            // The inner corner of the L, whose upper right part is cut away. With s = 100 around a
            // centre of (0, 0) it lies at (20, 10).
            const float mx = c.x + s * 0.2f, my = c.y + s * 0.1f;
            outlines.push_back({{l, b}, {r, b}, {r, my}, {mx, my}, {mx, t}, {l, t}});
        }
        // One point on each of the bottom, right, top and left sides. With s = 100 they are (0,
        // -100), (100, -50), (-50, 100) and (-100, 0); the right one is below the L's notch and
        // the top one left of it, so they lie on both outlines.
        extremes.push_back({{c.x, b}, {r, (b + c.y) / 2}, {(l + c.x) / 2, t}, {l, c.y}});
    }
    // Matches the seven pieces built above, so the level and the lists agree.
    GameDateManager::getInstance()->_level = 7;
    GameDateManager::getInstance()->_lastScreen = MODE_CLASSIC;
    show(EndLayer::scene(outlines, extremes, MODE_CLASSIC));
    runSeconds(1.5f);
    shoot("end");
}

TEST_P(MenuScreens, RateAndNotEnoughCoinsDialogs) {
    shop()->addChild(RateLayer::create(), RateLayer::kTag, RateLayer::kTag);
    shoot("rate");
    shop()->addChild(NoEnoughLayer::create(), 5, 5);
    shoot("noenough");
}

std::vector<Param> allParams() {
    std::vector<Param> out;
    for (int language : {1, 0})
        for (const Shape& s : kShapes) out.push_back({s, language});
    return out;
}

// Each test runs eight times, two languages by four shapes, under names such as
// Shapes/MenuScreens.QuitDialog/zh_2_17.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuScreens, ::testing::ValuesIn(allParams()), paramName);

} // namespace
