// A Trio game's set-up, its three balls and its dump.
#include "game/modes/TrioScene.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/GameDateManager.h"
#include "game/modes/PlayFieldDump.h"

namespace {

// The same key adds the writer in init and removes it in the destructor, so both must use this
// constant.
constexpr const char* kDumpWriter = "trioScene";

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }
eng::Vec2 visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }

} // namespace

// ---- creation and the one instance -----------------------------------------------------------

eng::Scene* TrioScene::CreateScene() {
    // The scene first: the game is built into a world that already exists.
    eng::Scene* scene = BaseGameLayer::CreateScene();
    return holdInScene(scene, create());
}

TrioScene* TrioScene::create() { return eng::createRef<TrioScene>(); }

TrioScene::TrioScene() : ClassicGame(NotClassicInstance{}) { ModeInstance<TrioScene>::recordInstance(this); }

TrioScene::~TrioScene() {
    // The writer goes only when forgetInstance reports true, so a game that was not the recorded
    // one leaves the dump alone.
    if (ModeInstance<TrioScene>::forgetInstance(this)) eng::removeStateDumpWriter(kDumpWriter);
}

// ---- set-up ----------------------------------------------------------------------------------

bool TrioScene::init() {
    // The play field, then Classic's elements without its tutorial.
    if (!GameScene::init()) return false;

    // A starting side is needed because the vote hands back the previous side for a kind it does
    // not know.
    _cutSide = SIDE_OUTSIDE;
    _cutInProgress = false;
    _bonusCount = 0;
    _tutorialOn = false;
    _hitBall = 0;
    _lives = kStartLives;
    GameDateManager* store = GameDateManager::getInstance();
    // Before any ball is made: the balls take their Trio size and speed from the screen code.
    store->_curScreen = MODE_TRIO;
    store->setRewardedVideoListener(MODE_TRIO, this);

    layOutClassic();
    // Giving up here comes before the balls, the delayed start and the dump writer, so none of
    // them is set up for a failed game.
    if (!_slicer) {
        eng::logWarning("trio: no slicer could be made; there is no game to play");
        return false;
    }
    // The play field shows the five lives of a first Classic game; Trio always has its own.
    showLives(_lives);
    // Needs _lives already set, because addBallS ends by copying it to the balls.
    addBallS();
    addMenuTool();
    addCorwn(MODE_TRIO);
    scheduleOnce([this](float dt) { startUpdate(dt); }, 0.5f, kStartKey);

    // The lambda captures no game; it looks up the current one at each dump and writes nothing
    // when there is none or it is not running.
    eng::addStateDumpWriter(kDumpWriter, [](nlohmann::json& dump) {
        if (TrioScene* game = TrioScene::getInstance(); game && game->isRunning()) game->writeDump(dump);
    });
    return true;
}

// ---- the balls ---------------------------------------------------------------------------------

void TrioScene::addBallS() {
    const std::size_t n = _balls.size();
    // The place is fixed before the loop, so all new balls start at one point. On an empty board
    // with origin (0, 0) and a visible size of 640 by 960 that is (320, 480); with two balls left,
    // the third starts where the second is.
    const eng::Vec2 at = n == 0 ? visibleOrigin() + eng::Vec2(visibleSize().width / 2, visibleSize().height / 2)
                                : _balls.back()->getPosition();
    for (std::size_t i = n; i < static_cast<std::size_t>(playMode().balls); ++i) addBallToLayer(at);
    // Runs even when no ball was added, so older balls also get the current count.
    giveBallsLives();
}

void TrioScene::giveBallsLives() {
    for (Ball* ball : _balls) ball->setLife(_lives);
}

void TrioScene::moveBalls(const eng::Vec2& v) {
    for (Ball* ball : _balls) ball->runAction(eng::MoveBy::create(kZoomSeconds, v));
}

void TrioScene::runBalls() {
    // The level change calls this before addBallS, so it reaches only the balls that came through
    // the level.
    for (Ball* ball : _balls) ball->isTrioRun();
}

void TrioScene::removeBalls(int i) {
    if (i < 0 || i >= static_cast<int>(_balls.size())) {
        eng::logWarning("trio: no ball %d to remove (%zu on the board)", i, _balls.size());
        return;
    }
    // The pointer is taken before the erase, which moves later balls down: removing index 0 of
    // three turns 1 and 2 into 0 and 1. An index kept across a removal may therefore name another
    // ball.
    Ball* ball = _balls[static_cast<std::size_t>(i)];
    _balls.erase(_balls.begin() + i);
    ball->removeFromParent();
}

std::vector<eng::Vec2> TrioScene::ballPositions() const {
    // Copies in list order; an empty list gives an empty vector, for which the vote has a fixed
    // answer.
    std::vector<eng::Vec2> positions;
    positions.reserve(_balls.size());
    for (const Ball* ball : _balls) positions.push_back(ball->getPosition());
    return positions;
}

// ---- dumps -------------------------------------------------------------------------------------

void TrioScene::writeDump(nlohmann::json& dump) const {
    writePlayField(*this, dump);
    // Set before the slicer is checked, so the key is present, as an empty array, even without
    // one.
    dump["slicers"] = nlohmann::json::array();
    if (_slicer) dump["slicers"].push_back(slicerDump(*_slicer));
    dump["cutInProgress"] = _cutInProgress;
    dump[playMode().dumpSection] = {{"lives", _lives},
                    {"hitBall", _hitBall},
                    {"ballCount", _balls.size()},
                    {"bonusCount", _bonusCount},
                    {"quickPrice", _quickPrice},
                    {"garbagePrice", _garbagePrice},
                    {"ready", _nextFlag},
                    {"gameEnding", _gameEnding},
                    {"cutSide", _cutSide}};
}
