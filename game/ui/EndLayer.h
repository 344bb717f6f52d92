#pragma once
// The end of a game: the coins earned (10 per level reached) are credited at once and counted
// up on screen, a badge shows the amount, the mode's name, best level and progress strip are
// shown, and every level of the game is redrawn as a stack of slices. Replay starts the same
// mode, the modes button (or the back key) returns to the main menu, and the button bar
// gives the shop, this mode's leaderboard and the sound switch. One second after it opens an
// interstitial is shown when one is due.
//
// The shop can rebuild this screen on its way back; the rebuilt screen credits nothing and
// does not count, but its badge still shows what the game earned.
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/GameMode.h"
#include "game/ui/BaseLayer.h"

namespace eng {
class Label;
class Scene;
class Sprite;
} // namespace eng

class MoreLayers;

class EndLayer : public BaseLayer {
public:
    using PieceList = std::vector<std::vector<eng::Vec2>>;

    static constexpr int kCoinsPerLevel = 10;
    static constexpr int kCountStep = 5;
    static constexpr float kCountInterval = 0.04f;
    static constexpr float kCountDelay = 0.6f;
    static constexpr float kAdsDelay = 1.0f;

    static eng::Scene* scene(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode);
    static EndLayer* create(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode);
    using BaseLayer::init;
    bool init(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode);

    void onEnter() override;
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) override;

    void playGame();
    void modesCall();
    void addCoinSetting(float dt);
    void delayAdsShow(float dt);
    void onKeyDown();

    std::string describe() const override { return "EndLayer"; }

    eng::Label* _coinLabel = nullptr;
    int _shownCoins = 0;
    int _targetCoins = 0;
    PieceList _outlineList;
    PieceList _extremesList;
    GAME_MODE _mode = MODE_CLASSIC;
    eng::Sprite* _badge = nullptr;
    MoreLayers* _slices = nullptr;

private:
    void buildBadge(const eng::Size& W);
};
