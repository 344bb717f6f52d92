/*
 * Builds the draggable slicer and keeps its cut kind, its angle and its picture cell in step. Two
 * paths choose a kind: init draws one within the requested family, while cuttingType draws from
 * both families for each re-arming. Either way openSpin has to run first, because the picture cell
 * depends on _canSpin. clickSpin then moves on from the current kind without a new draw. Either
 * sprite may be null when its picture is missing; the slicer still works, so each use is guarded.
 */
#include "game/field/CuttingSprite.h"

#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "game/data/GameDateManager.h"

namespace {
constexpr float kSlicerScale = 0.55f;
constexpr uint8_t kSpinOpacity = 150;
constexpr int kSlicerZ = 1000;
constexpr int kPartZ = 2;

// Four chances in eleven that a slicer may spin.
bool drawSpinChance() { return eng::random(0, 10) > 6; }
} // namespace

CuttingSprite* CuttingSprite::create(CUTTYPE type) {
    auto* s = new CuttingSprite();
    if (s->init(type)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool CuttingSprite::init(CUTTYPE type) {
    if (!eng::Layer::init()) return false;
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // Position then means the layer's centre, so the point passed to setPosition is the middle of
    // the tool and turns happen around it.
    setIgnoreAnchorPointForPosition(false);

    _spinSprite = eng::Sprite::createWithSpriteFrameName("game_spin.png");
    if (_spinSprite) {
        setContentSize(_spinSprite->getBoundingBox().size);
        _spinSprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        _spinSprite->setOpacity(kSpinOpacity);
        addChild(_spinSprite, kPartZ);
    } else {
        // Without the indicator the slicer is as large as its picture.
        setContentSize(eng::Size(kCellSide * kSlicerScale, kCellSide * kSlicerScale));
    }
    openSpin(drawSpinChance());

    const eng::Size& vs = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2& o = eng::Director::getInstance()->getVisibleOrigin();
    const eng::Vec2 home = eng::Vec2(0.5f * vs.width, 0.125f * vs.height) + o;

    settingSkin(type);

    setPosition(home);
    setLocalZOrder(kSlicerZ);
    if (_slicerSprite) {
        _slicerSprite->setScale(kSlicerScale);
        _slicerSprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        addChild(_slicerSprite, kPartZ);
    }

    _quickCut = false;
    _normalColor = eng::Color3B::WHITE;
    _quickColor = eng::Color3B(100, 200, 50);
    return true;
}

// Corner angles fall as the kind rises: kind 3 gives 90, kind 1 gives 270 and kind 0 a full 360.
// Straight kinds 4 and 5 give 0 and 90.
float CuttingSprite::rotationForKind(int kind) {
    if (isCornerKind(kind)) return static_cast<float>((4 - kind) * 90);
    return static_cast<float>((kind - 4) * 90);
}

float CuttingSprite::cellXFor(bool straightFamily, bool canSpin) {
    const PlayMode* mode = runningPlayMode();
    // With no running play mode, the slicer's own flag decides alone; a mode can only forbid the
    // spin cell.
    const bool spinCell = canSpin && (!mode || mode->slicerSpins);
    // From the left the cells are straight plain at 0, straight spinning at 180, corner plain at
    // 360 and corner spinning at 540.
    if (straightFamily) return spinCell ? kCellSide : 0.0f;
    return spinCell ? 3 * kCellSide : 2 * kCellSide;
}

int CuttingSprite::kindAfterQuarterTurn(int kind) {
    switch (kind) {
    case KIND_HORIZONTAL: return KIND_VERTICAL;
    case KIND_VERTICAL: return KIND_HORIZONTAL;
    case KIND_LOWER_LEFT: return KIND_UPPER_LEFT;
    case KIND_LOWER_RIGHT:
    case KIND_UPPER_RIGHT:
    // One kind lower is 90 degrees more in rotationForKind, for example kind 3 at 90 to kind 2 at
    // 180; lower left is the wrap-around.
    case KIND_UPPER_LEFT: return kind - 1;
    default: return kind;
    }
}

void CuttingSprite::showKind() {
    if (_slicerSprite)
        _slicerSprite->setTextureRect(eng::Rect(cellXFor(isStraightKind(_cutKind), _canSpin), 0, kCellSide, kCellSide));
    setRotation(rotationForKind(_cutKind));
}

void CuttingSprite::settingSkin(CUTTYPE type) {
    _slicerId = GameDateManager::getInstance()->getSelectedSlicer();
    char frame[32];
    std::snprintf(frame, sizeof frame, "slicer%d", _slicerId);
    _slicerSprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!_slicerSprite) eng::logWarning("CuttingSprite: no slicer picture \"%s\"", frame);
    _cutKind = type == CUT_ACROSS ? eng::random(0, 3) : eng::random(4, 5);
    if (_slicerSprite)
        _slicerSprite->setTextureRect(eng::Rect(cellXFor(type == CUT_STRAIGHT, _canSpin), 0, kCellSide, kCellSide));
    setRotation(rotationForKind(_cutKind));
}

void CuttingSprite::openSpin(bool on) {
    _canSpin = on;
    if (_spinSprite) {
        // Without this, a second call with on set would stack another endless turn and double the
        // indicator's speed.
        _spinSprite->stopAllActions();
        if (on) {
            _spinSprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90)));
            _spinSprite->setVisible(true);
        } else {
            _spinSprite->setVisible(false);
        }
    }
    eng::log(on ? "--->_canSpin = true" : "--->_canSpin = false");
}

void CuttingSprite::clickSpin() {
    // The indicator's endless turn runs on its own sprite, not on this layer, so it does not block
    // a tap.
    if (getNumberOfRunningActions() > 0) return;  // a turn is still under way
    if (_spinSprite) _spinSprite->setVisible(true);
    runAction(eng::RotateBy::create(0.2f, 90));
    // The kind changes at once, while the picture needs 0.2 s to catch up. A vertical slicer may
    // end at 180 where the table says 0, which is the same line.
    _cutKind = kindAfterQuarterTurn(_cutKind);
}

void CuttingSprite::cuttingType(const eng::Vec2& p) {
    setPosition(p);
    setVisible(true);
    if (_slicerSprite) _slicerSprite->setOpacity(255);
    if (_spinSprite) _spinSprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    openSpin(drawSpinChance());
    _cutKind = eng::random(0, 5);
    showKind();
}

// The angle and spin state stay too, so quarter turns already tapped are kept.
void CuttingSprite::justCuttingType(const eng::Vec2& p) {
    setPosition(p);
    setVisible(true);
    if (_slicerSprite) _slicerSprite->setOpacity(255);
}

void CuttingSprite::setSliceSkin(int) {
    if (_slicerSprite) _slicerSprite->setSpriteFrame(std::string("game_across.png"));
}
