/*
 * Draws a level's progress by stretching one picture horizontally from its left end. init measures
 * the picture and starts the strip at zero width; setCurPerent then doubles the given fraction,
 * records it and animates the scale towards the matching length. setProWidth works out the same
 * length without drawing, and restart returns the shown value and the scale to zero.
 */
#include "game/field/ProgressStrip.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"

namespace {
constexpr const char* kStripFrame = "progress_strip.png";
constexpr float kStripHeight = 23.0f;
} // namespace

ProgressStrip* ProgressStrip::create() {
    auto* strip = new ProgressStrip();
    if (strip->init()) {
        strip->autorelease();
        return strip;
    }
    delete strip;
    return nullptr;
}

ProgressStrip::~ProgressStrip() = default;

bool ProgressStrip::init() {
    _ratio = pickByScreenRatio(GameDateManager::getInstance()->_screenRatio, 0.36f, 0.39f, 0.43f);

    // A separate sprite supplies the picture's size before the strip itself is initialised with
    // it.
    eng::Sprite* plain = eng::Sprite::createWithSpriteFrameName(kStripFrame);
    if (!plain) {
        eng::logWarning("ProgressStrip: no picture \"%s\", no strip", kStripFrame);
        return false;
    }
    const float h = plain->getContentSize().height;
    setScale(0.0f, h > 0 ? kStripHeight / h : 1.0f);
    if (!initWithSpriteFrameName(kStripFrame)) return false;

    const eng::Size& vs = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2& o = eng::Director::getInstance()->getVisibleOrigin();
    // The left end is half a board left of centre: a ratio of 0.36 puts it at 0.14 of the visible
    // width, and the full length is then 0.72 of it.
    setPosition(o.x + vs.width * (0.5f - _ratio), o.y + vs.height * 0.5f + vs.width * (_ratio + 0.07f));
    setAnchorPoint(eng::Vec2(0, 0.5f));

    _percent = 0;
    _headPercent = 0;
    _frameWidth = plain->getContentSize().width;
    _proWidth = 0;
    return true;
}

float ProgressStrip::fullLength() const {
    return 2 * (eng::Director::getInstance()->getVisibleSize().width * _ratio);
}

void ProgressStrip::setCurPerent(float f) {
    eng::log("setCurPerent---->percent %f", f);
    const float p = f + f;
    // Written as a negation so that NaN is turned away too.
    if (!(p > _percent)) return;
    _percent = _headPercent = p;
    // The length is capped but the recorded value is not: 0.6 records 1.2 and draws the full
    // length, while 0.2 draws 0.4 of it.
    const float length = p >= 1 ? fullLength() : fullLength() * p;
    const float width = getContentSize().width;
    if (width <= 0) return;
    eng::Action* grow = eng::ScaleTo::create(0.2f, length / width, getScaleY());
    grow->setTag(kGrowActionTag);
    runAction(grow);
}

void ProgressStrip::setProWidth(float f) {
    const float full = fullLength();
    const float width = full * (2 * f);
    _proWidth = width > full ? full : width;
}

eng::Vec2 ProgressStrip::getHeadPosition() const {
    return eng::Vec2(getPositionX() + _headPercent * _frameWidth, getPositionY());
}

void ProgressStrip::restart() {
    eng::log("---->  restart");
    _percent = _headPercent = 0;
    // A growth still under way would otherwise refill the strip after it was emptied.
    stopActionByTag(kGrowActionTag);
    setScaleX(0);
}
