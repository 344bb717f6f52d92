// The play modes' short effects: how many pieces, where they fly, how large they are and when
// they are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/Random.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/modes/CommonEffects.h"
#include "tests/support/EngineFixture.h"

namespace {

// The effects run as actions on children of one parent node, so the tests count and measure that
// parent's children while stepping frames. The search paths are shared by the whole process and
// are therefore saved and restored around each test.
class CommonEffects : public testing_support::EngineFixture {
protected:
    // The search path must be set before the sprite sheet is loaded from it. The fixed seed makes
    // the random pieces the same on each run, and the parent hangs under the running scene so that
    // its children's actions advance.
    void SetUp() override {
        EngineFixture::SetUp();
        _savedPaths = eng::FileUtils::getInstance().getSearchPaths();
        eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_TEST_ASSET_DIR});
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("image1.plist"));
        eng::seedRandom(7);
        scene = runScene();
        parent = eng::Node::create();
        scene->addChild(parent);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        eng::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }
    // The list is returned by value, so a test can keep it while finished pieces leave the parent.
    // Pointers kept past that moment are only compared, not followed.
    std::vector<eng::Node*> pieces() const { return parent->getChildren(); }

    eng::Scene* scene = nullptr;
    eng::Node* parent = nullptr;
    std::vector<std::string> _savedPaths;
};

// The signs give the expected direction on each axis, +1 for right or up and -1 for left or down.
struct HitCase {
    eng::Vec2 velocity;
    int signX, signY;
};

TEST_F(CommonEffects, HitPiecesFlyTheWayTheBallWasMovingAndAreGoneAfterHalfASecond) {
    const HitCase cases[] = {
        {{-300, -120}, -1, -1},
        {{0, 0}, +1, +1},  // a ball at rest counts as moving right and up
        {{250, -1}, +1, -1},
        {{-0.5f, 400}, -1, +1},
    };
    const eng::Vec2 hit(300, 500);
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "velocity " << c.velocity.x << ", " << c.velocity.y);
        Common::ballCollsionAnimation(c.velocity, 0.55f, hit, parent);
        // Each round expects exactly ten, which also relies on the round before having cleared the
        // parent.
        ASSERT_EQ(pieces().size(), 10u);
        for (eng::Node* p : pieces()) {
            EXPECT_EQ(p->getPosition(), hit);
            EXPECT_EQ(p->getOpacity(), 150);
            EXPECT_LE(p->getScale(), 0.8f);
        }
        // Frames last 1/60 s: 29 of them are 0.483 s, and the two more below reach 0.517 s, just
        // past the half second.
        runFrames(29);  // a frame before the flight ends: every piece has left, none is gone
        for (eng::Node* p : pieces()) {
            const eng::Vec2 d = p->getPosition() - hit;
            // Multiplying by the expected sign folds both directions into one check: an offset of
            // -40 with sign -1 gives 40. Zero passes, since a piece may not move along one axis.
            EXPECT_GE(d.x * c.signX, 0);
            EXPECT_GE(d.y * c.signY, 0);
            EXPECT_LE(std::abs(d.x), 80.0f);
            EXPECT_LE(std::abs(d.y), 80.0f);
        }
        runFrames(2);
        EXPECT_TRUE(pieces().empty());
    }
}

TEST_F(CommonEffects, HitPiecesTakeTheFourEffectColours) {
    // Five bursts of ten give 50 pieces, enough for all four colours to turn up under the fixed
    // seed.
    for (int i = 0; i < 5; ++i) Common::ballCollsionAnimation({1, 1}, 0.4f, {100, 100}, parent);
    std::vector<bool> seen(4, false);
    for (eng::Node* p : pieces()) {
        bool known = false;
        for (int k = 0; k < 4; ++k)
            if (p->getColor() == Common::kEffectColours[k]) seen[k] = known = true;
        // The two checks cover both directions: no piece has a colour outside the table, and no
        // table colour is left unused.
        EXPECT_TRUE(known);
    }
    EXPECT_EQ(seen, std::vector<bool>(4, true));
}

TEST_F(CommonEffects, LostLifePiecesRiseShrinkAndFadeInSevenTenths) {
    const eng::Vec2 icon(120, 1100);
    Common::loseLifeAnimation(1.1f, icon, parent);
    ASSERT_EQ(pieces().size(), 15u);
    std::vector<float> startScales;
    for (eng::Node* p : pieces()) {
        EXPECT_GE(p->getScale(), 0.05f);
        EXPECT_LE(p->getScale(), 1.4f);
        EXPECT_EQ(p->getOpacity(), 220);
        // Pieces start at different sizes, so shrinking is judged against each one's own start.
        // Matching by index works because all 15 are still present, in the same order, at the
        // second look.
        startScales.push_back(p->getScale());
    }
    // 41 frames are 0.683 s, one frame short of 0.7 s; two more make 0.717 s, when all must be
    // gone.
    runFrames(41);
    ASSERT_EQ(pieces().size(), 15u);
    for (std::size_t i = 0; i < pieces().size(); ++i) {
        eng::Node* p = pieces()[i];
        const eng::Vec2 d = p->getPosition() - icon;
        EXPECT_LE(std::abs(d.x), 45.0f);
        EXPECT_GT(d.y, 0);
        EXPECT_LE(d.y, 60.0f);
        EXPECT_LT(p->getScale(), startScales[i] * 0.25f);
        EXPECT_LT(p->getOpacity(), 20);
    }
    runFrames(2);
    EXPECT_TRUE(pieces().empty());
}

// Square i starts (27 - i) × 0.02 s after the call and lasts 0.12 s. The head, square 27, ends at
// 0.12 s, square 26 at 0.14 s and square 0 at 0.66 s.
TEST_F(CommonEffects, TheStripBreaksFromItsHeadBackwards) {
    const eng::Vec2 left(104, 1080);
    const eng::Color3B colour(14, 228, 254);
    Common::progressAnimation(parent, left, colour);
    const std::vector<eng::Node*> squares = pieces();
    ASSERT_EQ(squares.size(), 28u);
    for (std::size_t i = 0; i < squares.size(); ++i) {
        eng::Node* s = squares[i];
        // Positions are centres, half a 23-point square in from the left: 104 + 11.5 = 115.5 for
        // the first and 104 + 621 + 11.5 = 736.5 for the last.
        EXPECT_FLOAT_EQ(s->getPositionX(), left.x + i * 23 + 11.5f);
        EXPECT_FLOAT_EQ(s->getPositionY(), left.y);
        EXPECT_NEAR(s->getBoundingBox().size.width, 23, 0.01);
        EXPECT_NEAR(s->getBoundingBox().size.height, 23, 0.01);
        EXPECT_EQ(s->getColor(), colour);
        EXPECT_EQ(s->getLocalZOrder(), 10000);
    }
    // After 0.1 s the head square is on its way while the left end one waits another 0.44 s.
    runSeconds(0.1f);
    EXPECT_NE(squares[27]->getPosition(), left + eng::Vec2(27 * 23 + 11.5f, 0));
    EXPECT_EQ(squares[0]->getPosition(), left + eng::Vec2(11.5f, 0));
    runFrames(2);  // 0.133 s: the head square is done, the one before it (0.14 s) is not
    const std::vector<eng::Node*> left27 = pieces();
    EXPECT_EQ(left27.size(), 27u);
    EXPECT_EQ(std::find(left27.begin(), left27.end(), squares[27]), left27.end());
    // Eight frames have already run, six for the 0.1 s and two after it, so this brings the total
    // to 39. Square 1 ended at 0.64 s, which leaves only square 0.
    runFrames(39 - 8);  // 0.65 s: the left end square still tumbles
    EXPECT_EQ(pieces().size(), 1u);
    runFrames(1);  // 0.667 s
    EXPECT_TRUE(pieces().empty());
}

// The amount is added to the present height, 60 - 30 = 30, and x stays at 40.
TEST_F(CommonEffects, MoveYShiftsOnlyVertically) {
    parent->setPosition(40, 60);
    Common::moveY(parent, -30);
    EXPECT_EQ(parent->getPosition(), eng::Vec2(40, 30));
}

} // namespace
