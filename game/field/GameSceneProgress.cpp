// The level's colour, the cut sounds, the record crown and the cut animation.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "game/common/AudioManager.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"
#include "game/field/LevelPalette.h"

namespace {
// Sound files are numbered from 0, so the valid range of _soundIndex is 0 to 6.
constexpr int kCutSoundCount = 7;
constexpr float kBarsLinger = 0.15f;  // the bars stay this long after the slower arm is done
const eng::Color3B kQuickColour(100, 200, 50);

// One arm of a cut: its signed length, whether it runs horizontally, and its bar's rotation.
struct Arm {
    // Signed along the axis: negative means left or down. The end marker moves by this value,
    // while the bar uses its magnitude and gets its direction from rotation.
    float length = 0;
    bool horizontal = true;
    float rotation = 0;
};

// The two arms of a cut of `kind` from P to the cut points A and B. An unknown kind has none.
void armsOf(int kind, const eng::Vec2& P, const eng::Vec2& A, const eng::Vec2& B, Arm& arm1, Arm& arm2) {
    // A corner kind has one horizontal and one vertical arm, while the two straight kinds have
    // both arms on one axis. The bar is anchored at its left end, so it turns about P: 0 points
    // right, 180 left, 90 down and -90 up. A is paired with arm1 and B with arm2 in every case,
    // and which of them is the horizontal one depends on the kind.
    switch (kind) {
    case KIND_LOWER_LEFT:
        arm1 = {A.x - P.x, true, 180};
        arm2 = {B.y - P.y, false, 90};
        break;
    case KIND_LOWER_RIGHT:
        arm1 = {A.y - P.y, false, 90};
        arm2 = {B.x - P.x, true, 0};
        break;
    case KIND_UPPER_RIGHT:
        arm1 = {A.x - P.x, true, 0};
        arm2 = {B.y - P.y, false, -90};
        break;
    case KIND_UPPER_LEFT:
        arm1 = {A.y - P.y, false, -90};
        arm2 = {B.x - P.x, true, 180};
        break;
    case KIND_HORIZONTAL:
        arm1 = {A.x - P.x, true, 180};
        arm2 = {B.x - P.x, true, 0};
        break;
    case KIND_VERTICAL:
        arm1 = {A.y - P.y, false, 90};
        arm2 = {B.y - P.y, false, -90};
        break;
    default:
        arm1 = arm2 = Arm{};
        break;
    }
}
} // namespace

void GameScene::setfillColor_fillColorBg(int level) {
    // The level is used as the index without subtracting one, so 10 gives entry 2 and 8 gives
    // entry 0. A negative remainder is wrapped by levelPaletteEntry.
    const LevelColour& entry = levelPaletteEntry(level % kLevelPaletteSize);
    _levelColor3 = entry.bytes;
    _levelColor = entry.floats;
}

void GameScene::paly_sound() {
    // An index out of range is brought back to 0 before it becomes part of a file name.
    if (_soundIndex < 0 || _soundIndex >= kCutSoundCount) _soundIndex = 0;
    char file[32];
    std::snprintf(file, sizeof file, "sounds/Sound_%d.wav", _soundIndex);
    AudioManager::getInstance()->play_effect(file);
    _soundIndex += 1;
    // After sound 6 the index would be 7, so the next cut starts again at 0.
    if (_soundIndex > kCutSoundCount - 1) _soundIndex = 0;
}

void GameScene::addCorwn(GAME_MODE mode) {
    if (!isPlayMode(mode)) return;
    const int level = GameDateManager::getInstance()->_level;
    // A level equal to the stored best earns no crown, and the tag keeps a second call from adding
    // another while one is shown.
    if (level <= GameDateManager::getInstance()->bestLevel(mode) || getChildByTag(TAG_RECORD_CROWN)) return;

    AudioManager::getInstance()->play_effect("sounds/win.wav");
    eng::Sprite* crown = eng::Sprite::createWithSpriteFrameName("crown.png");
    if (!crown) return;
    // Measured before the scale is set, so this is the height at full size. With middle anchors
    // the crown reaches at most 0.225 of it below its centre (scale 0.45), and the 0.25 offset
    // keeps it just clear of the label while it pulses.
    const double crownHeight = crown->getBoundingBox().size.height;
    const eng::Vec2 at = _levelLabel ? _levelLabel->getPosition() : levelLabelPosition();
    const double labelHeight = _levelLabel ? _levelLabel->getBoundingBox().size.height : 0.0;
    crown->setPosition(at.x, static_cast<float>(at.y + 0.5 * labelHeight + 0.25 * crownHeight));
    crown->setTag(TAG_RECORD_CROWN);
    crown->setScale(0.35f);
    crown->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.45f), eng::ScaleTo::create(0.5f, 0.35f))));
    addChild(crown);
}

float GameScene::armGrowTime(float length, bool quick) {
    // An arm grows at 322.5 points a second whatever its direction: 645 points take 2 s and -322.5
    // take 1 s, each multiplied by kQuickTimeFactor for a quick cut.
    return (std::fabs(length) / 645.0f) * 2.0f * (quick ? kQuickTimeFactor : 1.0f);
}

void GameScene::removeCutLeftovers() {
    // The lookup by tag yields one child at a time, so the inner loop repeats until no child
    // carries the tag.
    for (int tag : {TAG_CUT_BAR_1, TAG_CUT_BAR_2, TAG_CUT_ORIGIN})
        while (eng::Node* leftover = getChildByTag(tag)) leftover->removeFromParent();
}

void GameScene::setProgressTimer(CuttingSprite* slicer, bool quick) {
    if (!slicer) return;
    // A drop right after a cut can meet that cut's bars and dot still on screen: they go, so
    // the hit test and the removal by tag only ever see this cut's.
    removeCutLeftovers();
    // The markers are reused from cut to cut. A ride still under way would drag them off the new
    // arm, and its last step would hide them too early.
    if (_cutDot1) _cutDot1->stopAllActions();
    if (_cutDot2) _cutDot2->stopAllActions();

    const eng::Vec2 P = slicer->getPosition();
    const float markerHeight = _cutDot1 ? _cutDot1->getContentSize().height : 0.0f;
    const float sY = markerHeight > 0 ? 2.0f / markerHeight : 1.0f;

    ProgressStrip* bar1 = ProgressStrip::create();
    ProgressStrip* bar2 = ProgressStrip::create();
    for (ProgressStrip* bar : {bar1, bar2}) {
        if (!bar) continue;
        // This replaces the height and position the strip's init chose for the level display. The
        // horizontal scale stays at the 0 set there, so the bar starts with no length.
        bar->setScaleY(sY);
        bar->setPosition(P);
    }
    if (bar1) addChild(bar1, TAG_CUT_BAR_1, TAG_CUT_BAR_1);
    if (bar2) addChild(bar2, TAG_CUT_BAR_2, TAG_CUT_BAR_2);

    for (eng::Sprite* marker : {_cutDot1, _cutDot2}) {
        if (!marker) continue;
        marker->setPosition(P);
        // White clears the tint a previous quick cut may have left on the reused markers.
        marker->setColor(eng::Color3B::WHITE);
        marker->setVisible(true);
    }

    eng::Sprite* origin = eng::Sprite::createWithSpriteFrameName("game_ball.png");
    if (origin) {
        const float width = origin->getBoundingBox().size.width;
        // The dot comes out 12 points wide whatever the picture's size: a 48 point picture gets
        // scale 0.25.
        if (width > 0) origin->setScale(12.0f / width);
        origin->setPosition(P);
        addChild(origin, TAG_CUT_ORIGIN, TAG_CUT_ORIGIN);
    }

    if (quick) {
        for (eng::Node* n : std::initializer_list<eng::Node*>{bar1, bar2, _cutDot1, _cutDot2, origin})
            if (n) n->setColor(kQuickColour);
    }

    Arm arm1, arm2;
    // The cut points must already belong to this drop, which is why dropSlicer runs addWorldPoint
    // in the step before this one.
    armsOf(slicer->_cutKind, P, _cutPointA, _cutPointB, arm1, arm2);
    const float t1 = armGrowTime(arm1.length, quick);
    const float t2 = armGrowTime(arm2.length, quick);
    const float longest = std::max(t1, t2);

    auto growBar = [&](ProgressStrip* bar, const Arm& arm, float t) {
        if (!bar) return;
        bar->setRotation(arm.rotation);
        const float width = bar->getContentSize().width;
        const float scaleX = width > 0 ? std::fabs(arm.length) / width : 0.0f;
        // Both bars vanish together, a moment after the slower arm is done.
        const float wait = longest - t + kBarsLinger;
        // With arms of 645 and 322.5 points at normal speed, the growth takes 2 s and 1 s and the
        // waits are 0.15 s and 1.15 s, so both bars go at 2.15 s.
        bar->runAction(eng::Sequence::create(eng::ScaleTo::create(t, scaleX, sY), eng::DelayTime::create(wait),
                                             eng::RemoveSelf::create()));
    };
    growBar(bar1, arm1, t1);
    growBar(bar2, arm2, t2);

    auto rideArm = [](eng::Sprite* marker, const Arm& arm, float t) {
        if (!marker) return;
        const eng::Vec2 along = arm.horizontal ? eng::Vec2(arm.length, 0) : eng::Vec2(0, arm.length);
        // The marker is hidden and not removed, because _cutDot1 and _cutDot2 keep pointing at it
        // for the next cut.
        marker->runAction(eng::Sequence::create(eng::MoveBy::create(t, along),
                                                eng::CallFunc::create([marker] { setVis(marker, false); })));
    };
    rideArm(_cutDot1, arm1, t1);
    rideArm(_cutDot2, arm2, t2);

    // The origin dot leaves when the slower arm arrives, 0.15 s ahead of the bars.
    if (origin) origin->runAction(eng::Sequence::create(eng::DelayTime::create(longest), eng::RemoveSelf::create()));
}
