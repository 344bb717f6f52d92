#pragma once
// The offer of one extra life when a game is lost: a white panel over the dimmed board with a
// five-second countdown ring, a button that pays 150 coins, a button that plays a rewarded
// video and a close button. Paying goes on at once; the video goes on when the host reports
// the reward; closing, or the countdown running out, ends the game on the end screen.
//
// After the video is asked for, the offer is gone and the game waits for the host's answer.
// If none comes within 30 seconds (no video to show, the host gone quiet), the game ends as
// if the video had not been completed.
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/GameMode.h"
#include "game/ui/BaseLayer.h"

namespace eng {
class Label;
class ProgressTimer;
class MenuItemSprite;
} // namespace eng

class ExtraLifeLayer : public BaseLayer {
public:
    using PieceList = std::vector<std::vector<eng::Vec2>>;

    static constexpr int kTag = 1215;
    static constexpr int kLifePrice = 150;
    static constexpr int kCountdownSeconds = 5;
    static constexpr float kRingSeconds = 5.1f;
    // How long the play scene waits for the host's answer to the video.
    static constexpr float kVideoAnswerSeconds = 30.0f;
    static constexpr const char* kVideoWaitKey = "extraLifeVideoWait";

    static ExtraLifeLayer* create(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode);
    using BaseLayer::init;
    bool init(const PieceList& outlines, const PieceList& extremes, GAME_MODE mode);

    void coinGetLife();
    void videoGetLife();
    void closeCall();
    void antiClock(float dt);

    std::string describe() const override { return "ExtraLifeLayer"; }

    eng::Label* _countLabel = nullptr;
    int _countdown = kCountdownSeconds;
    PieceList _outlineList;
    PieceList _extremesList;
    GAME_MODE _mode = MODE_CLASSIC;
    eng::ProgressTimer* _ring = nullptr;
    eng::MenuItemSprite* _closeItem = nullptr;
    eng::MenuItemSprite* _coinItem = nullptr;
    eng::MenuItemSprite* _videoItem = nullptr;

private:
    // Stops the countdown; answers false when the offer has already been answered.
    bool answer();
    bool _answered = false;
};

// Arms the play scene's wait for the answer to an extra-life video: after 30 s with the
// request still pending, the game ends as if the video had not been completed.
void waitForExtraLifeVideo(eng::Node* playScene);
