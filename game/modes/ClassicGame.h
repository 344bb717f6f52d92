#pragma once
// A Classic game: one ball, three lives (five in the very first game, with the tutorial), the
// slicer dragged onto the board and dropped, a cut growing from the drop point, a life lost
// when the ball touches the growing cut, a level won at half the level's area, two paid tools
// and a life for every third big cut. The other modes are written as differences from this
// one, so every step of a game is an operation of its own that they can reuse or override.
//
// The road of one cut: touch on the slicer (pick-up) → drag → drop on the board (the side
// judge starts, the cut grows) → every frame the ball is tested against the growing bars → the
// cut ends: the board is cut, walls are added, the area is measured → the slicer comes back,
// or the level is complete and the remaining piece is zoomed up to full size.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/data/PlayModes.h"
#include "game/field/GameScene.h"
#include "game/modes/ModeInstance.h"

namespace eng {
class FiniteTimeAction;
class PhysicsWorld;
class Scene;
} // namespace eng

class ClassicGame : public GameScene, public ModeInstance<ClassicGame> {
public:
    // A scene with a physics world (gravity (0, -500), which the ball ignores) holding a new
    // Classic game; null when the game cannot be built.
    static eng::Scene* CreateScene();
    static ClassicGame* create();

    ClassicGame();
    ~ClassicGame() override;

    // --- set-up ----------------------------------------------------------------------------
    bool init() override;
    // The menus' pause overlay, and its resume for the back key.
    eng::Node* createPauseOverlay() override;
    void resumeThroughOverlay(eng::Node* overlay) override;
    // Laid out by the screen's shape: lives icon, bonus counter, slicer, rotate hint.
    virtual void layOutClassic();
    // The slicer and its rotate hint, scaled and placed by the screen's shape; the slicer's home.
    void layOutSlicer();
    // The physics world steps only by hand from now on, and the per-frame loop starts.
    virtual void startUpdate(float dt);
    // The first game's tutorial: a hand showing the drag and two lines of text.
    virtual void addTutorial();
    virtual void firstGameAction();
    // Hides the tutorial while the player acts; restarted when the slicer is back or ready.
    void pauseTutorial();
    void restartTutorial();
    void endTutorial();

    // --- touches -----------------------------------------------------------------------------
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    // A tap on the slicer: it snaps home and, when it can rotate, turns a quarter.
    virtual void tapSlicer(const eng::Vec2& location);
    // The slicer was dropped on the board: the side judge starts and the cut grows.
    virtual void dropSlicer();
    // The slicer goes home and is ready again.
    virtual void noMovedOrOutside();
    // The pick-up rule: a touch on the slicer takes it only while it is ready at home.
    virtual bool mayPickUpSlicer() const { return _nextFlag && _slicer; }
    // How far (squared) the finger goes before the slicer follows it. Whether a touch ends as
    // a tap or a drop is kDragThresholdSquared in every mode.
    virtual float dragThresholdSquared() const { return kDragThresholdSquared; }
    // A slicer held back only goes home when it is moved or let go; nothing is cut.
    virtual bool slicerHeldBack() const { return false; }

    // --- the loop ----------------------------------------------------------------------------
    // Three physics steps of 1/180 s whatever the frame time, then the cut's tests.
    void update(float dt) override;
    // A growing cut is tested against the ball; once it has grown without a hit, it ends.
    void followCut();
    // Steps the world three times by 1/180 s.
    void stepPhysics();
    // On which side of the pending cut the ball lies, from the slicer's position and kind.
    virtual void judgeDirection(float dt);
    // The side the cut is computed with: the judge's, or, while the ball is exactly on the
    // cut's line, the last side it found.
    int decidedCutSide() const;
    // A cut is growing while an end marker still travels.
    bool isProgressing() const;
    // The ball touches a growing bar: the hit and the lost life are scheduled, true.
    virtual bool isCollsion();
    // The ball's box meets one of the growing bars.
    bool touchesGrowingCut(const Ball* ball) const;
    // The hit test alone: the ball's box against the growing bars; a hit keeps the ball's
    // velocity for the burst and schedules the hit. True on a hit.
    bool ballTouchesGrowingCut();
    // What the hit does in the frame it is found: one life less, the cut is lost.
    virtual void onBallHit();
    virtual void ballCollsion(float dt);
    virtual void loseLife(float dt);
    // Removes the growing cut: the bars, the origin dot and the end markers.
    virtual void continueGameOver();
    // The bars have grown without a hit: the board is cut, the walls are added, the area
    // measured.
    virtual void cutFinished();

    // --- levels --------------------------------------------------------------------------------
    void isBeyongHalfArea() override;
    // The share of the level's area cut away so far (0 before the board is measured).
    double removedShare();
    // The level decision of every mode: whether the share reaches the current level's goal,
    // which the mode's row holds.
    bool levelReached(double removed) const;
    // The share that completes the current level.
    double levelGoal() const;
    // The level goes on: the strip advances and the slicer comes back with a new kind.
    virtual void levelGoesOn(float removed);
    // The level is complete: the ball stops, the dots fly, the piece is zoomed up.
    virtual void levelComplete(float removed);
    // The slicer that made the last cut leaves the screen when the level is complete.
    virtual void hidePlayedSlicer() { _slicer->setVisible(false); }
    virtual void reInitWorldVec(eng::Label* label, CuttingSprite* slicer, const eng::Vec2& home);
    // The slicers of the new level, once its board is in place: the one slicer comes home with
    // a new kind.
    virtual void slicersForNewLevel(CuttingSprite* slicer, const eng::Vec2& home);
    // The end of a level change, after the new board and the new slicer kind: the wait, the
    // relaunch, the crown and the slicer made ready. A mode with other balls appends its own.
    virtual void appendRelaunch(std::vector<eng::FiniteTimeAction*>& calls, eng::Label* label, CuttingSprite* slicer);
    // Zooms the remaining piece up to the full board at the screen's centre in 0.6 s; the
    // level change goes on when the zoom is over (zoomFinished).
    virtual void drawLayerChange();
    // The balls travel with the zoomed piece by v in the zoom's time.
    virtual void followZoom(const eng::Vec2& v) { ballRun(v); }
    void zoomFinished();
    void nextFlagCall(bool ready) override;

    // --- end of the game -----------------------------------------------------------------------
    // The last life is lost: the extra-life offer once per game from level 2, else the end.
    virtual void gameOver();
    void endOver() override;
    void endCall() override;
    virtual void delayEndOver();
    // True from the last life lost until a continue (and for good once the game ends).
    bool isGameEnding() const { return _gameEnding; }
    // The mode whose offer and end screen this game shows and whose last screen it leaves.
    virtual GAME_MODE gameMode() const { return MODE_CLASSIC; }
    // The row of this mode in PlayModes.h: what the mode is (its balls, its goals, its names).
    const PlayMode& playMode() const { return *findPlayMode(gameMode()); }
    const PlayMode* playModeRow() const override { return &playMode(); }
    // The best level stored for this mode.
    int bestLevel() const;
    void setBestLevel(int level);
    // How long the end screen takes to fade in.
    virtual float endFadeSeconds() const { return 0.5f; }
    // The slicers leave the screen when the end sequence begins.
    virtual void hideSlicers() { _slicer->setVisible(false); }

    // --- tools, bonus and lives ------------------------------------------------------------------
    virtual void addMenuTool();
    virtual void quickCall();
    virtual void resumeBeginQuick();
    virtual void garbageCall();
    // The tools work only while the slicer is ready at home and the game goes on.
    bool toolsAvailable() const;
    virtual void setExtraSpr(float removed);
    // One more step towards a life: the counter icon, the big picture, and at the third a life.
    void addBonusStep();
    // The life the third step gives.
    virtual void bonusLife();
    void initExtraSpr(const eng::Vec2& p);
    void extraLife_Resume() override;

    // --- dumps ---------------------------------------------------------------------------------
    // The dump's "scene": the name the mode's row gives its scene.
    std::string describe() const override { return playMode().sceneName; }
    // The play scene's part of a state dump: HUD, board, balls, slicer, the cut and the tools.
    virtual void writeDump(nlohmann::json& dump) const;

    // --- constants -------------------------------------------------------------------------------
    static constexpr float kPhysicsSubstep = 1.0f / 180;
    static constexpr int kPhysicsSubsteps = 3;
    static constexpr float kDragThresholdSquared = 60;  // more than about 7.75 points is a drag
    static constexpr double kBigCutShare = 0.35;         // one cut above this is a big cut
    static constexpr int kBigCutsForLife = 3;
    static constexpr float kZoomSeconds = 0.6f;
    static constexpr float kDotsBeforeZoomSeconds = 0.7f;
    static constexpr float kBeforeRelaunchSeconds = 1.16f;
    // How long the game waits for the answer to a video for a life.
    static constexpr float kLifeVideoTimeout = 30.0f;
    static constexpr int kFirstQuickPrice = 50;
    static constexpr int kFirstGarbagePrice = 100;
    static constexpr const char* kJudgeKey = "judgeDirection";
    static constexpr const char* kStartKey = "startUpdate";
    static constexpr const char* kHitKey = "ballCollsion";
    static constexpr const char* kLoseLifeKey = "loseLife";
    static constexpr const char* kVideoWatchKey = "lifeVideoWatch";

    // --- state -----------------------------------------------------------------------------------
    bool _cutInProgress = false;
    eng::PhysicsWorld* _physicsWorld = nullptr;
    eng::Label* _rotateHint = nullptr;
    CuttingSprite* _slicer = nullptr;
    eng::Vec2 _slicerHome;
    float _slicerScale = 1;  // the slicer's scale on this screen's shape

    eng::MenuItemSprite* _quickItem = nullptr;
    eng::MenuItemSprite* _garbageItem = nullptr;
    eng::Label* _quickPriceLabel = nullptr;
    eng::Label* _garbagePriceLabel = nullptr;
    int _quickPrice = kFirstQuickPrice;
    int _garbagePrice = kFirstGarbagePrice;

    int _bonusCount = 0;
    eng::Sprite* _bonusIcon = nullptr;

    bool _tutorialOn = false;
    eng::Sprite* _tutorialHand = nullptr;
    eng::Label* _tutorialLine1 = nullptr;
    eng::Label* _tutorialLine2 = nullptr;

    // The last side the judge found off the cut's line, for a cut that ends with the ball on it.
    int _lastDecidedSide = SIDE_OUTSIDE;
    // The ball's velocity at the moment of a hit, for the hit's burst.
    eng::Vec2 _hitVelocity;
    // The game-over path: from the last life lost until a continue; once the end sequence has
    // begun, the end screen has been asked for.
    bool _gameEnding = false;
    bool _endOverStarted = false;
    bool _endCallDone = false;
    float _lifeVideoWait = 0;
    // The rest of a level change, run when the zoom is over.
    std::function<void()> _afterZoom;

protected:
    // For a mode built on these steps: the game is that mode's own instance, not Classic's.
    struct NotClassicInstance {};
    explicit ClassicGame(NotClassicInstance) {}
    // The game put into its play scene and given the scene's world; null without a game.
    static eng::Scene* holdInScene(eng::Scene* scene, ClassicGame* layer);

    // The slicer's layout: hint placed over its spin indicator, both moved by the shape's offsets.
    void placeRotateHint(float hintScale, float slicerDy, float hintDy);
    // The last life is lost and the balls are stopped: the offer once per game from level 2,
    // else the end. True when the offer is on the screen and the game waits for its answer.
    bool offerExtraLifeOrEnd();
    // A ball still moving at game over stops where it is.
    static void stopBallIfMoving(Ball* ball);
    // A continue is taken only while the game waits for one (else it is logged under the
    // mode's name and ignored): the game goes on, with the coins the offer may have spent.
    bool takeContinue(const char* modeName);
    // After a continue the slicer comes back ready and the loop starts again 0.3 s later.
    void slicerBackAfterContinue();
    // Watches a pending video for a life and gives up after kLifeVideoTimeout.
    void watchLifeVideo(float dt);
    // The lives label shows n.
    void showLives(int n);
    void showCoins();
    // The tool buttons placed by their scale on this screen.
    void placeToolButtons();
    // A tool bought: its price paid from the coins and doubled for the next time (the quick
    // tool's price hides until its cut is made).
    void payForQuick();
    void payForGarbage();
    static void tintItem(eng::MenuItemSprite* item, const eng::Color3B& colour);
    Ball* firstBall() const { return _balls.empty() ? nullptr : _balls.front(); }

    template <typename T, typename... Args>
    friend T* eng::createRef(Args&&... args);
};
