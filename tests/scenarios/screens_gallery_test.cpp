// Every screen and state of the game drawn offscreen, in English and Chinese and on the four
// screen shapes the layouts are checked on (4:3, 16:10, 16:9 and a tall 19.5:9): loading, help,
// the main menu at each card, each mode at its start, the first game's tutorial, a cut growing,
// after a cut, the level zoom, pause, the offer, the end screen, the shop on both tabs and every dialog. Each shot must
// show the screen's key elements where the layout puts them (see ScreenCheck.h), so a screen
// that lost a button fails. With SLICEFIELD_SCREENSHOT_DIR set the pictures are kept there as
// <screen>-<lang>-<ratio>.png (scripts/screenshots does that); SLICEFIELD_SCREENSHOT_HEIGHT
// draws them taller than a 720-pixel phone, the shapes kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/nodes/Layer.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/nodes/Scene.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/app/LoadingScene.h"
#include "game/data/GameDateManager.h"
#include "game/data/OwnershipString.h"
#include "game/field/CuttingSprite.h"
#include "game/modes/ClassicGame.h"
#include "game/common/ScreenRoutes.h"
#include "game/modes/TenSecondScene.h"
#include "game/shop/ShopLayer.h"
#include "game/ui/EndLayer.h"
#include "game/ui/ExtraLifeLayer.h"
#include "game/ui/HelpLayer.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/NoEnoughLayer.h"
#include "game/ui/QuitScene.h"
#include "game/ui/RateLayer.h"
#include "tests/support/MenusFixture.h"
#include "tests/support/ScreenCheck.h"

namespace {

namespace fs = std::filesystem;
using testing_support::KeyElement;
using testing_support::byFile;
using testing_support::byFrame;
using testing_support::byTag;
using testing_support::largestSpriteUnder;

struct Shape {
    const char* name;
    int width, height;  // pixels on a phone 720 pixels tall
};
const Shape kShapes[] = {{"1.33", 541, 720}, {"1.6", 450, 720}, {"1.78", 405, 720}, {"2.17", 332, 720}};

struct Param {
    Shape shape;
    int language;
};

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    std::string ratio = info.param.shape.name;
    for (char& c : ratio)
        if (c == '.') c = '_';
    return std::string(info.param.language ? "en" : "zh") + "_" + ratio;
}

int shotHeight() {
    const char* h = std::getenv("SLICEFIELD_SCREENSHOT_HEIGHT");
    const int height = h ? std::atoi(h) : 0;
    return height >= 240 && height <= 4096 ? height : 720;
}

// The slicer's picture, however it is turned.
KeyElement slicer() {
    return {"the slicer", largestSpriteUnder([](eng::Node* n) { return dynamic_cast<CuttingSprite*>(n) != nullptr; })};
}

class Screens : public testing_support::MenusFixture, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        eng::seedRandom(16);   // the same balls, slicers and bursts in every run
        const int height = shotHeight();
        _width = GetParam().shape.width * height / 720;
        _height = height;
        useScreen(static_cast<float>(_width), static_cast<float>(_height));
        useLanguage(GetParam().language);
        GameDateManager* data = GameDateManager::getInstance();
        data->firstGame(false);
        data->setCoin(480);
        data->setClassicLevel(23);
        data->setTrioLevel(7);
        const char* keep = std::getenv("SLICEFIELD_SCREENSHOT_DIR");
        _keep = keep && *keep;
        if (_keep) {
            _dir = fs::path(keep);
            fs::create_directories(_dir);
        }
        _renderer = eng::SdlOffscreenRenderer::create(_width, _height);
        ASSERT_NE(_renderer, nullptr);
    }
    void TearDown() override {
        director()->setRenderer(nullptr);
        MenusFixture::TearDown();
        _renderer.reset();
    }

    bool chinese() const { return GetParam().language == 0; }
    // The frame name in the running language: (English name, Chinese name).
    std::string inLanguage(const std::string& en, const std::string& zh) const { return chinese() ? zh : en; }

    // Draws the running screen, keeps the picture when asked to, and checks that every key
    // element shows where the layout put it.
    void shoot(const std::string& screen, const std::vector<KeyElement>& keys) {
        shootWhen(screen, keys, [] { return true; });
    }
    // The same, drawn at the first frame (within two seconds) after which `ready` holds: for a
    // state that comes and goes, as a pulse.
    void shootWhen(const std::string& screen, const std::vector<KeyElement>& keys, const std::function<bool()>& ready) {
        // Only the shot's frames are drawn, as the headless driver does.
        director()->setRenderer(_renderer.get());
        for (int i = 0; i < 120; ++i) {
            runFrames(1);
            if (ready()) break;
        }
        director()->setRenderer(nullptr);
        if (_keep) {
            const std::string file =
                (_dir / (screen + "-" + (chinese() ? "zh" : "en") + "-" + GetParam().shape.name + ".png")).string();
            ASSERT_TRUE(_renderer->savePNG(file)) << file;
        }
        const eng::Image shot = _renderer->readPixels();
        eng::Node* scene = director()->getRunningScene();
        for (const KeyElement& key : keys) {
            const std::string why = testing_support::checkShown(shot, key.find(scene));
            EXPECT_EQ(why, "") << screen << ": " << key.what << " " << why;
        }
    }

    // A game of the mode, past its start.
    ClassicGame* startMode(GAME_MODE mode, float seconds = 1.0f) {
        show(createModeScene(mode));
        runSeconds(seconds);
        return running<ClassicGame>();
    }

    // Drops a horizontal cut across the Classic board at the given height (a share of the board
    // from its bottom), the ball held still at the given share too.
    void dropStraightCut(ClassicGame* game, float cutAt, float ballAt) {
        ASSERT_NE(game, nullptr);
        const eng::Rect board = boardBox(game);
        if (Ball* ball = game->_balls.empty() ? nullptr : game->_balls.front()) {
            ball->setPosition(board.getMidX(), board.getMinY() + board.size.height * ballAt);
            if (eng::PhysicsBody* body = ball->getPhysicsBody()) body->setVelocity(eng::Vec2::ZERO);
            ball->_velocity = eng::Vec2::ZERO;
        }
        CuttingSprite* slicer = game->_slicer;
        ASSERT_NE(slicer, nullptr);
        slicer->_cutKind = 4;   // a straight cut across, its picture upright
        slicer->openSpin(false);
        if (slicer->_slicerSprite)
            slicer->_slicerSprite->setTextureRect(
                eng::Rect(CuttingSprite::cellXFor(true, false), 0, CuttingSprite::kCellSide, CuttingSprite::kCellSide));
        slicer->setRotation(CuttingSprite::rotationForKind(4));
        const eng::Vec2 home = game->_slicerHome;
        const eng::Vec2 p(board.getMidX() + board.size.width * 0.1f, board.getMinY() + board.size.height * cutAt);
        touchDown(home);
        runFrames(1);
        touchMove(home + eng::Vec2(0, 40));
        runFrames(1);
        const eng::Vec2 finger = p - eng::Vec2(0, slicer->getBoundingBox().size.height * 0.7f);
        touchMove(finger);
        runFrames(1);
        slicer->setPosition(p);
        touchUp(finger);
        runFrames(1);
    }

    static eng::Rect boardBox(ClassicGame* game) {
        const VertexList& outline = game->_outline;
        float minX = outline.at(0)._point.x, maxX = minX, minY = outline[0]._point.y, maxY = minY;
        for (const VertexPoint& v : outline) {
            minX = std::min(minX, v._point.x), maxX = std::max(maxX, v._point.x);
            minY = std::min(minY, v._point.y), maxY = std::max(maxY, v._point.y);
        }
        return eng::Rect(minX, minY, maxX - minX, maxY - minY);
    }

    // A lost Classic game at level 3, its offer shown.
    ClassicGame* lostGame() {
        show(ClassicGame::CreateScene());
        ClassicGame* game = running<ClassicGame>();
        runSeconds(1.5f);
        GameDateManager::getInstance()->_level = 3;
        game->gameOver();
        runSeconds(2.2f);
        return game;
    }

    // The shop, where these dialogs are shown.
    eng::Node* shop() {
        show(createShopScene(MODE_NONE));
        eng::Node* layer = running<BaseLayer>();
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    std::unique_ptr<eng::SdlOffscreenRenderer> _renderer;
    fs::path _dir;
    bool _keep = false;
    int _width = 0, _height = 0;
};

TEST_P(Screens, Loading) {
    show(LoadingScene::scene());
    runSeconds(0.4f);   // the ring a good way round, before the screen hands over
    shoot("loading", {{"the ground", byFile("loading_bg.png")},
                      {"the caption", byFile(inLanguage("English_loading.png", "zh_loading.png"))}});
}

TEST_P(Screens, HelpAndTheMainMenuAtEachCard) {
    show(HelpLayer::scene());
    shoot("help", {{"the help sheet", byFile(inLanguage("English_bg_help.png", "zh_bg_help.png"))}});
    show(MainGameScene::createScene());
    runSeconds(0.5f);
    const char* cards[] = {"classic_game.png", "ten_second_game.png", "just_game.png", "trio_game.png"};
    const char* names[] = {"menu", "menu-tensec", "menu-justthree", "menu-trio"};
    MainGameScene* menu = running<MainGameScene>();
    ASSERT_NE(menu, nullptr);
    for (int card = 0; card < 4; ++card) {
        if (card > 0) {
            menu->rightCall();
            runSeconds(0.4f);
        }
        shoot(names[card], {{"the title", byFrame(inLanguage("main_classic_title.png", "zh_main_classic_title.png"))},
                            {std::string("the card ") + cards[card], byFile(cards[card])},
                            {"the help key", byFrame("help.png")},
                            {"the shop key", byFrame("main_store.png")},
                            {"the leaderboard key", byFrame("main_center.png")}});
    }
}

TEST_P(Screens, EachModeAtItsStart) {
    const std::vector<KeyElement> common = {{"the pause key", byFrame("game_paused.png")}, slicer()};
    struct Mode {
        GAME_MODE mode;
        const char* name;
        std::vector<KeyElement> more;
    };
    const Mode modes[] = {
        {MODE_CLASSIC, "classic", {{"the quick tool", byFrame("tool_quick.png")}, {"the garbage tool", byFrame("tool_garbage.png")}}},
        {MODE_TEN_SECOND, "tensec", {{"the stopwatch", byFrame("timeDevice.png")}}},
        {MODE_JUST_THREE, "justthree", {}},
        {MODE_TRIO, "trio", {}},
    };
    for (const Mode& m : modes) {
        startMode(m.mode, m.mode == MODE_TEN_SECOND ? 0.6f : 1.0f);
        std::vector<KeyElement> keys = common;
        keys.insert(keys.end(), m.more.begin(), m.more.end());
        shoot(m.name, keys);
    }
    // Ten-second's stopwatch once time runs short: tinted red, it pulses (grows and fades, then
    // comes back at once); shot as it comes back.
    ClassicGame* tensec = startMode(MODE_TEN_SECOND, 3.0f);
    eng::Node* device = tensec ? tensec->getChildByTag(TenSecondScene::kTimeDeviceTag) : nullptr;
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->getColor(), eng::Color3B::WHITE) << "the stopwatch turns red when time runs short";
    int previous = 255;
    shootWhen("tensec-alarm", {{"the red stopwatch", byFrame("timeDevice.png")}}, [&] {
        const int now = device->getDisplayedOpacity();
        const bool back = now >= 245 && previous < 100;
        previous = now;
        return back;
    });
}

// The first game's tutorial: the hand shows the drag and the two lines over the board breathe
// in and out; shot when they are fully in.
TEST_P(Screens, TheFirstGamesTutorial) {
    GameDateManager::getInstance()->firstGame(true);
    ClassicGame* game = startMode(MODE_CLASSIC);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->_tutorialLine1, nullptr);
    eng::Label* line = game->_tutorialLine1;
    shootWhen("tutorial", {{"the tutorial hand", byFrame("hand.png")}, slicer()},
              [line] { return line->getDisplayedOpacity() >= 250; });
    EXPECT_GE(line->getDisplayedOpacity(), 250);
}

TEST_P(Screens, ACutGrowingThenDoneThenTheLevelZoom) {
    ClassicGame* game = startMode(MODE_CLASSIC);
    dropStraightCut(game, 0.3f, 0.7f);
    runSeconds(0.35f);
    ASSERT_TRUE(game->_cutInProgress);
    shoot("cut-growing", {{"a bar of the cut", byTag(TAG_CUT_BAR_1)}, {"the pause key", byFrame("game_paused.png")}});
    runSeconds(2.5f);
    ASSERT_FALSE(game->_cutInProgress);
    shoot("cut-done", {{"the pause key", byFrame("game_paused.png")}, slicer()});

    // A second cut takes the board past half: the piece left zooms up.
    dropStraightCut(game, 0.35f, 0.8f);
    runSeconds(2.0f);
    shoot("level-zoom", {{"the pause key", byFrame("game_paused.png")}});
}

TEST_P(Screens, PauseOverlay) {
    startMode(MODE_CLASSIC, 1.5f)->pauseCall();
    runSeconds(0.3f);
    shoot("pause", {{"the resume key", byFrame("pause_paused.png")},
                    {"the restart key", byFrame("pause_restart.png")},
                    {"the home key", byFrame("main_game.png")}});
}

TEST_P(Screens, ExtraLifeOffer) {
    ClassicGame* game = lostGame();
    ASSERT_NE(game->getChildByTag(ExtraLifeLayer::kTag), nullptr);
    shoot("offer", {{"the coin key", byFrame("extra_coin.png")},
                    {"the video key", byFrame("extra_video.png")},
                    {"the close key", byFrame("extra_close.png")}});
}

// A game of seven levels, each begun on a smaller piece: squares and L shapes in turn.
TEST_P(Screens, EndScreen) {
    const eng::Size W = director()->getVisibleSize();
    const eng::Vec2 O = director()->getVisibleOrigin();
    const float half = W.width * 0.39f;
    const eng::Vec2 c = O + eng::Vec2(W.width / 2, W.height / 2);
    EndLayer::PieceList outlines, extremes;
    for (int level = 0; level < 7; ++level) {
        const float s = half * (1.0f - 0.1f * static_cast<float>(level));
        const float l = c.x - s, r = c.x + s, b = c.y - s, t = c.y + s;
        if (level % 2 == 0) {
            outlines.push_back({{l, b}, {r, b}, {r, t}, {l, t}});
        } else {
            const float mx = c.x + s * 0.2f, my = c.y + s * 0.1f;
            outlines.push_back({{l, b}, {r, b}, {r, my}, {mx, my}, {mx, t}, {l, t}});
        }
        extremes.push_back({{c.x, b}, {r, (b + c.y) / 2}, {(l + c.x) / 2, t}, {l, c.y}});
    }
    GameDateManager::getInstance()->_level = 7;
    GameDateManager::getInstance()->_lastScreen = MODE_CLASSIC;
    show(EndLayer::scene(outlines, extremes, MODE_CLASSIC));
    runSeconds(1.5f);
    shoot("end", {{"the replay key", byFrame(inLanguage("end_play.png", "zh_end_play.png"))},
                  {"the modes key", byFrame(inLanguage("end_modes.png", "zh_end_modes.png"))},
                  {"the reward badge", byFrame("end_circle.png")}});
}

// The shop with a few things bought: on the balls tab, then on the slicers tab.
TEST_P(Screens, ShopOnBothTabs) {
    GameDateManager* data = GameDateManager::getInstance();
    std::vector<int> balls(21, 0), slicers(15, 0);
    for (int k : {0, 2, 5, 9}) balls[static_cast<size_t>(k)] = 1;
    for (int k : {0, 3}) slicers[static_cast<size_t>(k)] = 1;
    data->setSkinData(buildOwnershipString(balls));
    data->setSlicerData(buildOwnershipString(slicers));
    data->setSelectedSkin(5);
    data->setSelectedSlicer(3);
    show(createShopScene(MODE_NONE));
    runSeconds(0.5f);
    ShopLayer* shopLayer = running<ShopLayer>();
    ASSERT_NE(shopLayer, nullptr);
    const std::vector<KeyElement> bar = {{"the back key", byFrame("shop_back.png")},
                                         {"the free-coins key", byFrame("shop_video.png")}};
    std::vector<KeyElement> keys = bar;
    keys.push_back({"the active balls tab", byFrame(inLanguage("shop_balls_selected.png", "zh_shop_balls_selected.png"))});
    keys.push_back({"a locked ball's padlock", byFrame("shop_locked_ball.png")});
    keys.push_back({"the chosen ball", byFrame("skin_5.png")});
    shoot("shop-balls", keys);
    shopLayer->_slicersTab->activate();
    runSeconds(0.5f);
    keys = bar;
    keys.push_back({"the active slicers tab", byFrame(inLanguage("shop_slicers_selected.png", "zh_shop_slicers_selected.png"))});
    keys.push_back({"a locked slicer's padlock", byFrame("shop_locked_slicer.png")});
    shoot("shop-slicers", keys);
}

TEST_P(Screens, QuitRateAndNotEnoughCoinsDialogs) {
    show(QuitScene::scene());
    shoot("quit", {{"the title", byFrame(inLanguage("English_quit_title.png", "zh_quit_title.png"))},
                   {"the yes key", byFrame(inLanguage("English_quit_yes.png", "zh_quit_yes.png"))},
                   {"the no key", byFrame(inLanguage("English_quit_no.png", "zh_quit_no.png"))}});
    shop()->addChild(RateLayer::create(), RateLayer::kTag, RateLayer::kTag);
    shoot("rate", {{"the rate panel", byFile(inLanguage("English_rateBg.png", "zh_rateBg.png"))},
                   {"the rate key", byFrame(inLanguage("English_rateBut.png", "zh_rateBut.png"))}});
    shop()->addChild(NoEnoughLayer::create(), 5, 5);
    shoot("noenough", {{"the free-coins key", byFrame(inLanguage("English_noenough_yes.png", "zh_noenough_yes.png"))},
                       {"the close key", byFrame("extra_close.png")}});
}

// The check itself sees a button that is not drawn: the pause overlay's restart key, covered
// by an opaque layer as a screen that lost it would look, is reported with its name.
TEST_P(Screens, TheCheckReportsAKeyThatIsNotDrawn) {
    startMode(MODE_CLASSIC, 1.5f)->pauseCall();
    runSeconds(0.3f);
    eng::Sprite* restart = byFrame("pause_restart.png")(director()->getRunningScene());
    ASSERT_NE(restart, nullptr);
    eng::LayerColor* cover = eng::LayerColor::create(eng::Color4B(18, 20, 42, 255));
    director()->getRunningScene()->addChild(cover, 100000);
    director()->setRenderer(_renderer.get());
    runFrames(1);
    director()->setRenderer(nullptr);
    EXPECT_NE(testing_support::checkShown(_renderer->readPixels(), restart), "");
    cover->removeFromParent();
    restart->setVisible(false);
    EXPECT_EQ(testing_support::checkShown(_renderer->readPixels(), restart), "is hidden");
}

std::vector<Param> allParams() {
    std::vector<Param> out;
    for (int language : {1, 0})
        for (const Shape& s : kShapes) out.push_back({s, language});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Screens, ::testing::ValuesIn(allParams()), paramName);

} // namespace
