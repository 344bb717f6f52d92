#pragma once
// The play field: the board (outline, cuts, area), the cut animation and sounds, the physics
// arena with its balls, the board drawing and dot effects, and the HUD with the pause button,
// the back key and the play clock. Every play mode derives from it and adds the touches, the
// per-frame loop, the level decision and the end of the game, calling these operations
// inside its action sequences.
//
// "The scene" of a play mode is this layer: balls, bars, dots and overlays are its children.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/data/PlayModes.h"
#include "game/data/RewardedVideoListener.h"
#include "game/field/Ball.h"
#include "game/field/BaseGameLayer.h"
#include "game/field/BoardOutline.h"
#include "game/field/CuttingSprite.h"
#include "game/field/ProgressStrip.h"

namespace eng {
class Action;
class PhysicsBody;
} // namespace eng

// Tags (and z orders) of the children the play field and the modes find again.
enum PLAY_FIELD_TAG {
    TAG_LIVES_ICON = 30,
    TAG_RECORD_CROWN = 250,
    TAG_CUT_BAR_1 = 1001,
    TAG_CUT_BAR_2 = 1002,
    TAG_CUT_ORIGIN = 1003,
    TAG_ROTATE_HINT = 1010,
    TAG_EXTRA_LIFE = 1215,
    TAG_PAUSE_OVERLAY = 1225,
    TAG_RATE_DIALOG = 1230,
};

class GameScene : public BaseGameLayer, public BoardOutline, public RewardedVideoListener {
public:
    GameScene();
    ~GameScene() override;

    // Registers with the data store (level 0, both flags cleared), builds the HUD and the
    // board, starts level 1 and the play clock.
    bool init() override;
    // Hides the banner and opens the back key.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) override;

    // --- the six hooks of the play modes -------------------------------------------------------
    // The back key: opens the pause overlay (stopping the balls and the engine, as the pause
    // button does), or resumes from it; does nothing over the extra-life offer.
    virtual void onKeyDown();
    // The pause button.
    virtual void pauseCall();
    // Whether the level is complete; the modes decide.
    virtual void isBeyongHalfArea() {}
    // Resumes the game after an extra life; the modes do it.
    void extraLife_Resume() override {}
    virtual void nextFlagCall(bool ready) { _nextFlag = ready; }
    virtual void endOver() {}

    // --- the pause overlay ----------------------------------------------------------------------
    // The overlay a pause shows (autoreleased): the play modes show the menus' pause overlay.
    // Without one the game still pauses, under a bare stand-in that the back key resumes from.
    virtual eng::Node* createPauseOverlay() { return nullptr; }
    // The row of the mode played on this board (its balls' size and look): a game's own mode;
    // a bare board takes the store's current screen's, if that is a mode.
    virtual const PlayMode* playModeRow() const { return runningPlayMode(); }
    // The back key over the overlay: resumes as the overlay's own resume would.
    virtual void resumeThroughOverlay(eng::Node* overlay) { resumeFromPause(); }
    // A game against time restarts its clock when it resumes, before its ball moves again.
    virtual void resumeClock() {}
    // Stops every ball, adds the overlay and holds the rest (holdRestForPause); once only while
    // paused.
    void pauseGame();
    // What a pause holds besides the balls: the whole engine here. A mode whose cuts must still
    // end under the overlay holds less.
    virtual void holdRestForPause();
    // The engine goes on, every ball starts again and the overlay goes.
    void resumeFromPause();

    // --- HUD --------------------------------------------------------------------------------
    void initLayer();
    // The board: progress strip and its track, backdrop, fill and outline, the level-1 square.
    void addBallRunArea();
    static void setVis(eng::Node* node, bool visible);
    // The label is visible exactly when the slicer may spin.
    static void setLabelVis(eng::Node* label, CuttingSprite* slicer);
    // The play clock: at its 50th tick the end screen may show an interstitial.
    void time_colock_call(float dt);
    // _areaColors[i]; i outside 0 to 6 answers a transparent colour (logged).
    eng::Color4B getAreaColor(int i) const;
    // Where the level label sits: above the board's top edge.
    eng::Vec2 levelLabelPosition() const;

    // --- cutting --------------------------------------------------------------------------------
    using BoardOutline::addWorldPoint;
    // The cut of the slicer's kind at the slicer's position.
    void addWorldPoint(CuttingSprite* slicer);
    // Every mode calls this on a dropped slicer before the side judge and the cut read its
    // position: the slicer is moved off every corner's row and column. Answers whether the
    // drop is still on the board (if not, the slicer goes home like any drop outside).
    bool settleSlicerDrop(CuttingSprite* slicer);

    // --- area, sounds, crown, cut animation -----------------------------------------------------
    // The level colour of palette entry level mod 8.
    void setfillColor_fillColorBg(int level);
    // The next cut sound, "sounds/Sound_0.wav" to "sounds/Sound_6.wav" in turn.
    void paly_sound();
    // The record crown, once per scene, when the level passes the mode's best.
    void addCorwn(GAME_MODE mode);
    // The cut animation: two bars grow from the slicer to the cut points, the end markers ride
    // their ends, an origin dot marks the drop. Bars and dot of an earlier cut still on screen
    // go first.
    void setProgressTimer(CuttingSprite* slicer, bool quick);
    // Arm growth speed in points per second; a quick cut takes 0.6 of the time.
    static constexpr float kArmSpeed = 645.0f / 2.0f;
    static constexpr float kQuickTimeFactor = 0.6f;
    // How long an arm of that length grows.
    static float armGrowTime(float length, bool quick);

    // --- physics arena and balls ----------------------------------------------------------------
    // Start of a level: the level counter rises, the walls follow the outline.
    void initPhySics();
    // A new edge body along the outline (any number of corners), every shape frictionless
    // and fully elastic.
    void reInitEdges();
    // The edge body drops every wall.
    void destoryPreEdge();
    // The walls of a completed cut at p, running to the sides of the level-1 square.
    void addSegment(const eng::Vec2& p, CuttingSprite* slicer);
    void acrossSegment(const eng::Vec2& p, CuttingSprite* slicer);
    void straightSegment(const eng::Vec2& p, CuttingSprite* slicer);
    void addBallToLayer(const eng::Vec2& p);
    // A ball off the board is replaced by one 20 points above the board's bottom point, with
    // the old ball's lives and size.
    void isAreaConatinBall();
    // Ball 0 follows the zoom of a level change.
    void ballRun(const eng::Vec2& d);

    // --- drawing and effects ------------------------------------------------------------------
    void segDrawBg(eng::DrawNode* node, const eng::Color4F& colour);
    // Adopts a pending cut result and draws the outline.
    void drawEdges(eng::DrawNode* node);
    void initClipLayer();
    void initDrawLayer();
    // Carries the outline out of the zoom layer into scene space (nothing without one).
    using BoardOutline::layerToWorldPoint;
    void layerToWorldPoint();
    // Takes the zoom layer off the scene.
    void removeZoomLayer();
    // A hidden 50-point dot grid over the board; the unused dots of an earlier drop go.
    void createDots();
    // The dots off the new board burst and fly into the progress strip.
    void dotActions();
    // The board dissolves into dots.
    void endDotActions();

    // --- state ------------------------------------------------------------------------------------
    std::vector<Ball*> _balls;   // ball 0 decides the side of every cut
    bool _nextFlag = true;       // the slicer may be picked up
    eng::Label* _livesLabel = nullptr;
    eng::Label* _coinLabel = nullptr;
    int _coins = 0;
    eng::Label* _levelLabel = nullptr;
    eng::MenuItemSprite* _pauseItem = nullptr;
    eng::Sprite* _pauseMark = nullptr;  // almost transparent copy over the pause button
    int _clock = 0;
    int _soundIndex = 0;
    bool _firstPhysics = true;
    bool _extraLifeOffered = false;

    std::array<eng::Color4B, 7> _areaColors;
    eng::Color3B _levelColor3{0, 0, 0};
    eng::Color4F _levelColor{0, 0, 0, 0};
    eng::Color4F _backdropColor{0, 0, 0, 0};

    eng::Sprite* _cutDot1 = nullptr;  // the end markers of the cut's arms
    eng::Sprite* _cutDot2 = nullptr;

    eng::Node* _edgeHolder = nullptr;
    eng::PhysicsBody* _edgeBody = nullptr;

    ProgressStrip* _progressStrip = nullptr;
    eng::DrawNode* _backdropNode = nullptr;
    eng::DrawNode* _fillNode = nullptr;
    eng::DrawNode* _outlineNode = nullptr;
    eng::RefPtr<eng::Layer> _zoomLayer;  // kept while referenced, so a removed one never dangles
    eng::DrawNode* _zoomFillNode = nullptr;
    eng::DrawNode* _zoomOutlineNode = nullptr;
    std::vector<eng::RefPtr<eng::Sprite>> _dots;
    std::vector<eng::RefPtr<eng::Action>> _dotSequences;
    VertexList _savedOutline;

    // Key of the play clock's timer.
    static constexpr const char* kClockKey = "time_colock_call";

    std::string describe() const override { return "GameScene"; }

private:
    eng::Sprite* makeCutMarker() const;
    void removeCutLeftovers();
    void addEdgeSegment(const eng::Vec2& a, const eng::Vec2& b);
    // A ball touching a wall as it is raised, and moving into it, bounces off it at once.
    void bounceBallsOffNewWall(const eng::Vec2& a, const eng::Vec2& b);
    void setLabelText(eng::Label* label, const std::string& text);
};
