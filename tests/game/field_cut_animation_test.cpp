// A growing cut on screen: the two bars, their timings and directions, the end markers riding
// the arms, the origin dot, the quick cut; the cut of an earlier drop cleared away; the level
// colours, the cut sounds in turn and the record crown once per scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Director.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"
#include "game/field/LevelPalette.h"
#include "tests/support/PlayFieldFixture.h"

using eng::Vec2;
using testing_support::BarePlayField;

namespace {

// Each test gets a fresh field with one slicer at the middle of the board. startCut hands a cut to
// setProgressTimer, after which the tests move time on by frames and find the bars and the origin
// dot by tag. The end markers _cutDot1 and _cutDot2 belong to the field and are used again by each
// cut.
class CutAnimation : public testing_support::PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        field = startScene<BarePlayField>();
        ASSERT_NE(field, nullptr);
        slicer = CuttingSprite::create(CUT_STRAIGHT);
        ASSERT_NE(slicer, nullptr);
        field->addChild(slicer);
        drop = (field->_boardCorners[0] + field->_boardCorners[2]) * 0.5f;
        slicer->setPosition(drop);
    }
    // Starts the animation of a cut of `kind` whose cut points are A and B.
    void startCut(int kind, const Vec2& a, const Vec2& b, bool quick = false) {
        // The kind travels on the slicer and the end points on the field, so all three are written
        // before setProgressTimer starts the animation.
        slicer->_cutKind = kind;
        field->_cutPointA = a;
        field->_cutPointB = b;
        field->setProgressTimer(slicer, quick);
    }
    // Counting the tag shows a leftover of an earlier cut as 2, which a lookup by tag would not
    // reveal.
    int childrenTagged(int tag) const {
        int n = 0;
        for (eng::Node* c : field->getChildren()) n += c->getTag() == tag ? 1 : 0;
        return n;
    }
    eng::Node* bar(int tag) const { return field->getChildByTag(tag); }
    // Frames until the node tagged `tag` is gone, at most `limit`.
    int framesUntilGone(int tag, int limit) {
        // The count starts at the call, so frames run earlier have to be added by the caller. A
        // node still there after limit frames gives -1.
        for (int f = 1; f <= limit; ++f) {
            runFrames(1);
            if (!field->getChildByTag(tag)) return f;
        }
        return -1;
    }
    // The frame in which a time is reached.
    static int frameOf(float seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-4)); }

    BarePlayField* field = nullptr;
    CuttingSprite* slicer = nullptr;
    Vec2 drop;
};

TEST_F(CutAnimation, AHorizontalCutsBarsGrowAtTheirSpeedAndVanishTogether) {
    // Arms of 130 and 200 points: 0.4031 s and 0.6202 s of growth.
    startCut(KIND_HORIZONTAL, drop - Vec2(130, 0), drop + Vec2(200, 0));
    EXPECT_NEAR(GameScene::armGrowTime(130, false), 0.4031f, 1e-4);
    EXPECT_NEAR(GameScene::armGrowTime(200, false), 0.6202f, 1e-4);
    ASSERT_EQ(childrenTagged(TAG_CUT_BAR_1), 1);
    ASSERT_EQ(childrenTagged(TAG_CUT_BAR_2), 1);
    ASSERT_EQ(childrenTagged(TAG_CUT_ORIGIN), 1);
    EXPECT_EQ(bar(TAG_CUT_BAR_1)->getLocalZOrder(), 1001);
    EXPECT_EQ(bar(TAG_CUT_BAR_2)->getLocalZOrder(), 1002);
    EXPECT_EQ(bar(TAG_CUT_BAR_1)->getPosition(), drop);
    EXPECT_FLOAT_EQ(bar(TAG_CUT_BAR_1)->getRotation(), 180);
    EXPECT_FLOAT_EQ(bar(TAG_CUT_BAR_2)->getRotation(), 0);
    // The bar picture is thick enough to read on every level colour: 8 points across the cut's
    // line, 4 on each side, which is also how near a ball may come before it is hit.
    const eng::Rect across = bar(TAG_CUT_BAR_1)->getBoundingBox();
    EXPECT_NEAR(across.size.height, 8, 1e-3);
    EXPECT_NEAR(across.getMidY(), drop.y, 1e-3);

    runFrames(frameOf(0.4031f));
    eng::Node* bar1 = bar(TAG_CUT_BAR_1);
    ASSERT_NE(bar1, nullptr);
    EXPECT_NEAR(bar1->getContentSize().width * bar1->getScaleX(), 130, 1e-3);
    EXPECT_FALSE(field->_cutDot1->isVisible());
    EXPECT_TRUE(field->_cutDot2->isVisible());
    EXPECT_NEAR(field->_cutDot1->getPositionX(), drop.x - 130, 1e-3);

    // The origin dot goes when the slower arm is done, the bars 0.15 s later.
    const int atOrigin = framesUntilGone(TAG_CUT_ORIGIN, 120) + frameOf(0.4031f);
    EXPECT_NEAR(atOrigin, frameOf(0.6202f), 1);
    EXPECT_FALSE(field->_cutDot2->isVisible());
    EXPECT_NEAR(field->_cutDot2->getPositionX(), drop.x + 200, 1e-3);
    const int atBars = framesUntilGone(TAG_CUT_BAR_1, 120) + atOrigin;
    EXPECT_NEAR(atBars, frameOf(0.6202f + 0.15f), 1);
    EXPECT_EQ(bar(TAG_CUT_BAR_2), nullptr);
}

TEST_F(CutAnimation, EachKindSendsItsArmsTheirWay) {
    struct Case {
        int kind;
        Vec2 a, b;          // cut points relative to the drop
        float rotation1, rotation2;
    };
    // Bar 1 runs to A and bar 2 to B. An angle of 90 points down and -90 up, so the lower left
    // cut, with A to the left and B below, has 180 and 90.
    const Case cases[] = {
        {KIND_LOWER_LEFT, {-100, 0}, {0, -60}, 180, 90},
        {KIND_LOWER_RIGHT, {0, -60}, {100, 0}, 90, 0},
        {KIND_UPPER_RIGHT, {100, 0}, {0, 60}, 0, -90},
        {KIND_UPPER_LEFT, {0, 60}, {-100, 0}, -90, 180},
        {KIND_HORIZONTAL, {-100, 0}, {80, 0}, 180, 0},
        {KIND_VERTICAL, {0, -60}, {0, 90}, 90, -90},
    };
    for (const Case& c : cases) {
        startCut(c.kind, drop + c.a, drop + c.b);
        EXPECT_FLOAT_EQ(bar(TAG_CUT_BAR_1)->getRotation(), c.rotation1) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(bar(TAG_CUT_BAR_2)->getRotation(), c.rotation2) << "kind " << c.kind;
        // The longest arm here is 100 points, about 0.31 s of growth and 0.15 s more until the
        // bars go, so a second finishes each case before the next begins.
        runSeconds(1.0f);
        // The end markers stop on the cut points.
        EXPECT_NEAR(field->_cutDot1->getPosition().distance(drop + c.a), 0, 1e-3) << "kind " << c.kind;
        EXPECT_NEAR(field->_cutDot2->getPosition().distance(drop + c.b), 0, 1e-3) << "kind " << c.kind;
        EXPECT_EQ(bar(TAG_CUT_BAR_1), nullptr);
    }
}

TEST_F(CutAnimation, AQuickCutIsGreenAndTakesSixTenthsOfTheTime) {
    startCut(KIND_HORIZONTAL, drop - Vec2(200, 0), drop + Vec2(200, 0), true);
    const eng::Color3B green(100, 200, 50);
    EXPECT_EQ(bar(TAG_CUT_BAR_1)->getColor(), green);
    EXPECT_EQ(bar(TAG_CUT_BAR_2)->getColor(), green);
    EXPECT_EQ(field->getChildByTag(TAG_CUT_ORIGIN)->getColor(), green);
    EXPECT_EQ(field->_cutDot1->getColor(), green);
    const int gone = framesUntilGone(TAG_CUT_ORIGIN, 120);
    // 0.6202 * 0.6 is 0.372 s, which is reached in frame 23 instead of frame 38.
    EXPECT_NEAR(gone, frameOf(0.6202f * 0.6f), 1);

    // The next plain cut is white again.
    startCut(KIND_HORIZONTAL, drop - Vec2(100, 0), drop + Vec2(100, 0));
    EXPECT_EQ(field->_cutDot1->getColor(), eng::Color3B::WHITE);
}

TEST_F(CutAnimation, ADropRightAfterACutClearsThatCutsBarsAndDot) {
    startCut(KIND_HORIZONTAL, drop - Vec2(300, 0), drop + Vec2(300, 0));
    // An arm of 300 points needs about 0.93 s, so the first cut is still growing when the second
    // starts.
    runSeconds(0.3f);
    startCut(KIND_VERTICAL, drop - Vec2(0, 50), drop + Vec2(0, 50));
    EXPECT_EQ(childrenTagged(TAG_CUT_BAR_1), 1);
    EXPECT_EQ(childrenTagged(TAG_CUT_BAR_2), 1);
    EXPECT_EQ(childrenTagged(TAG_CUT_ORIGIN), 1);
    // 90 is the downward arm of the vertical cut. A bar left from the horizontal cut would have
    // 180.
    EXPECT_FLOAT_EQ(bar(TAG_CUT_BAR_1)->getRotation(), 90);
    // The markers ride only the new cut.
    runSeconds(1.2f);
    EXPECT_NEAR(field->_cutDot1->getPosition().distance(drop - Vec2(0, 50)), 0, 1e-3);
    EXPECT_EQ(childrenTagged(TAG_CUT_BAR_1), 0);
}

// ---- colours and sounds ---------------------------------------------------------------------

TEST_F(CutAnimation, TheLevelColourIsThePaletteEntryOfTheLevelModEight) {
    // The level wraps at eight entries, so 8 gives entry 0 again, 9 gives 1 and 15 gives 7.
    const std::pair<int, int> cases[] = {{0, 0}, {8, 0}, {9, 1}, {3, 3}, {15, 7}};
    for (const auto& [level, entry] : cases) {
        field->setfillColor_fillColorBg(level);
        EXPECT_EQ(field->_levelColor3, levelPaletteEntry(entry).bytes) << "level " << level;
        EXPECT_EQ(field->_levelColor, levelPaletteEntry(entry).floats) << "level " << level;
    }
}

TEST_F(CutAnimation, TheCutSoundsRiseAndTheEighthCutStartsAgain) {
    // Sounds played before this point are dropped, so the list holds just the eight cuts.
    clearSounds();
    for (int i = 0; i < 8; ++i) field->paly_sound();
    const std::vector<std::string> played = playedSounds();
    ASSERT_EQ(played.size(), 8u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(played[static_cast<std::size_t>(i)], "sounds/Sound_" + std::to_string(i) + ".wav");
    EXPECT_EQ(played[7], "sounds/Sound_0.wav");
}

TEST_F(CutAnimation, TheSilencedSettingPlaysNoCutSound) {
    GameDateManager::getInstance()->setButtonSound(false);
    clearSounds();
    field->paly_sound();
    EXPECT_TRUE(playedSounds().empty());
    // The index moves on even when nothing is played, so the sequence keeps step with the cuts
    // while sound is off.
    EXPECT_EQ(field->_soundIndex, 1);
}

// ---- the record crown -----------------------------------------------------------------------

TEST_F(CutAnimation, TheCrownComesOncePerSceneWhenTheLevelPassesTheBest) {
    GameDateManager* store = GameDateManager::getInstance();
    store->setClassicLevel(2);
    clearSounds();
    // The best is 2, and a level has to exceed it: 2 brings no crown, 3 does.
    store->_level = 2;
    field->addCorwn(MODE_CLASSIC);  // only equal to the best
    EXPECT_EQ(field->getChildByTag(TAG_RECORD_CROWN), nullptr);

    store->_level = 3;
    field->addCorwn(MODE_CLASSIC);
    eng::Node* crown = field->getChildByTag(TAG_RECORD_CROWN);
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(timesPlayed("sounds/win.wav"), 1);
    EXPECT_FLOAT_EQ(crown->getScale(), 0.35f);
    EXPECT_FLOAT_EQ(crown->getPositionX(), field->_levelLabel->getPositionX());
    EXPECT_GT(crown->getPositionY(), field->_levelLabel->getPositionY());

    // Level 4 also beats the stored best, so it is the crown already shown in this scene that
    // holds back a second crown and a second sound.
    store->_level = 4;
    field->addCorwn(MODE_CLASSIC);
    EXPECT_EQ(timesPlayed("sounds/win.wav"), 1);
    int crowns = 0;
    for (eng::Node* c : field->getChildren()) crowns += c->getTag() == TAG_RECORD_CROWN ? 1 : 0;
    EXPECT_EQ(crowns, 1);

    // It pulses between 0.35 and 0.45.
    runSeconds(0.5f);
    EXPECT_NEAR(crown->getScale(), 0.45f, 0.01f);
}

TEST_F(CutAnimation, TheCrownReadsTheBestOfItsModeAndIgnoresOtherScreens) {
    GameDateManager* store = GameDateManager::getInstance();
    store->setClassicLevel(0);
    store->setTrioLevel(9);
    // Level 5 is below the trio best of 9 and above the classic best of 0, so the answer shows
    // which best was read. The two refusals are checked first, because a crown already shown would
    // block later ones.
    store->_level = 5;
    field->addCorwn(MODE_TRIO);
    EXPECT_EQ(field->getChildByTag(TAG_RECORD_CROWN), nullptr);
    field->addCorwn(MODE_SHOP);
    EXPECT_EQ(field->getChildByTag(TAG_RECORD_CROWN), nullptr);
    field->addCorwn(MODE_CLASSIC);
    EXPECT_NE(field->getChildByTag(TAG_RECORD_CROWN), nullptr);
}

} // namespace
