#pragma once
// A Just-three game: one ball and three slicers per level, side by side under the board. Each
// slicer serves for one drop: a cut that leaves the level unfinished, or a hit of the growing
// cut, uses it up. Half of the level's area must go with the three; when the third is used up
// short of that, the game is over. Every level starts with three new slicers of random kinds,
// and they never turn.
//
// The game is played with Classic's steps (the fixed-step loop, the side judge, the hit test,
// the end of a cut, the zoom to the next level, the once-only end), so it is built on them and
// replaces only the steps that differ: the set-up, the touches on three slicers, what a hit or
// an unfinished cut uses up, the level change, the game over and the tools. Classic's single
// slicer (`_slicer`) names the held slicer here: set at the pick-up, cleared when the slicer is
// used up or new slicers are made, so every inherited step reads the slicer being cut with.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/ModeInstance.h"

namespace eng {
class Scene;
}

class JustThreeScene : public ClassicGame, public ModeInstance<JustThreeScene> {
public:
    // A scene with a physics world holding a new Just-three game; null when it cannot be built.
    static eng::Scene* scene();
    static JustThreeScene* create();
    // This mode's one game (not Classic's, which it also is).
    using ModeInstance<JustThreeScene>::getInstance;
    using ModeInstance<JustThreeScene>::DestorySelf;

    JustThreeScene();
    ~JustThreeScene() override;

    // One slicer of the level and whether it may still be picked up in this level.
    struct SlicerEntry {
        CuttingSprite* slicer = nullptr;
        bool alive = true;
    };

    // --- set-up and the slicers ----------------------------------------------------------------
    bool init() override;
    // Three new slicers of random kinds, left, middle and right, three drops for the ball.
    void reInitCuttingSpr();
    // The held slicer is used up: home, hidden, out of this level.
    void dieCuttingSpr();
    // The held slicer, or null.
    CuttingSprite* heldSlicer() const;
    int aliveSlicers() const;

    // --- touches -------------------------------------------------------------------------------
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // A tap only sends the slicer home: these slicers never turn.
    void tapSlicer(const eng::Vec2& location) override;
    void dropSlicer() override;
    void noMovedOrOutside() override;

    // --- the loop, the cut and the level -------------------------------------------------------
    // There is no lives icon: a hit shows only the burst at the ball.
    void loseLife(float dt) override;
    void onBallHit() override;
    void isBeyongHalfArea() override;
    void levelComplete(float removed) override;
    // Only the slicer in the hand leaves when the level is complete; the others stay at home.
    void hidePlayedSlicer() override;
    void levelGoesOn(float removed) override;
    // The level change: Classic's zoom and new board, then three new slicers.
    void reInitWorldVec();
    void reInitWorldVec(eng::Label* label, CuttingSprite* slicer, const eng::Vec2& home) override;
    // Three new slicers, held back until the ball runs again.
    void slicersForNewLevel(CuttingSprite* slicer, const eng::Vec2& home) override;
    // The wait, the crown, the ball launched, then the slicers made ready.
    void appendRelaunch(std::vector<eng::FiniteTimeAction*>& calls, eng::Label* label, CuttingSprite* slicer) override;

    // --- end of the game -----------------------------------------------------------------------
    void gameOver() override;
    void extraLife_Resume() override;
    GAME_MODE gameMode() const override { return MODE_JUST_THREE; }
    void hideSlicers() override;

    // --- tools ---------------------------------------------------------------------------------
    void addMenuTool() override;
    void quickCall() override;
    void resumeBeginQuick() override;
    void garbageCall() override;
    // The tools work only while the slicers are ready at home and the game goes on.
    bool justThreeToolsAvailable() const;
    // A quick tool was bought and its cut has not been made yet.
    bool quickToolPending() const;
    // The three slicers stand between the two tool buttons: on a screen too narrow for their
    // usual spacing the row is scaled down until it fits (its scale is _slicerScale).
    void fitSlicerRow();

    // --- dumps ---------------------------------------------------------------------------------
    void writeDump(nlohmann::json& dump) const override;

    // --- constants -----------------------------------------------------------------------------
    static constexpr int kSlicersPerLevel = 3;
    static constexpr float kDragThresholdSquared = 20;  // more than about 4.5 points is a drag
    static constexpr float kSlicerSpacing = 1.4f;        // slicer widths between neighbours' centres
    static constexpr float kToolScale = 0.75f;
    static constexpr float kBeforeRelaunchSeconds = 1.26f;
    static constexpr float kSwapShrinkSeconds = 0.2f;
    static constexpr float kSwapGrowSeconds = 0.25f;
    static constexpr float kSwapSmallScale = 0.2f;
    static constexpr float kRowGap = 8;  // points kept free between the row and each tool button

    // --- state ---------------------------------------------------------------------------------
    std::vector<SlicerEntry> _slicers;
    std::vector<eng::Vec2> _slicerHomes;
    int _heldSlicer = -1;

    template <typename T, typename... Args>
    friend T* eng::createRef(Args&&... args);

private:
    void holdSlicer(int index);
    void releaseHeldSlicer();
    CuttingSprite* makeSlicer(int column);
    // Where the slicer of a column stands: its own home moved along the row.
    eng::Vec2 rowPosition(const CuttingSprite* slicer, int column) const;
    // The slicers come back after a garbage purchase: grown from small to their own size.
    void growNewSlicers();
};
