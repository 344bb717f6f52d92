/*
 * Turns a best level into a partly filled strip with three numbered marks. Both create functions
 * end in initWithBestLevel and differ in how they choose the level; passingMarksFor does the
 * arithmetic without touching any node. The strip is drawn once from that level and does not
 * follow later changes.
 */
#include "game/ui/PassingProgressItem.h"

#include <algorithm>
#include <string>

#include "engine/nodes/Label.h"
#include "game/data/GameDateManager.h"
#include "game/ui/ScreenKit.h"

namespace {
constexpr const char* kStripFrame = "game_progressStrip";
constexpr int kBlockLevels = 15;
constexpr float kFillScaleLevels = 20.0f;
// On a scale of 20 the marks would fall at 0.25, 0.5 and 0.75; the outer two are set slightly
// further out.
constexpr float kMarkX[3] = {0.23f, 0.5f, 0.77f};
} // namespace

PassingMarks passingMarksFor(int bestLevel) {
    // Four digits is what fits between two marks; a best level beyond them (or below 0, from a
    // damaged store) draws the nearest block that can be drawn, and never adds past the int.
    const int shown = std::clamp(bestLevel, 0, kMostShownLevel);
    // Integer division drops the remainder: 37 / 15 * 15 = 30, so the marks are 35, 40 and 45 and
    // the fill is 7 / 20 = 0.35. A level of exactly 15 opens a new block with an empty fill.
    const int base = shown / kBlockLevels * kBlockLevels;
    return {{base + 5, base + 10, base + 15}, static_cast<float>(shown % kBlockLevels) / kFillScaleLevels};
}

PassingProgressItem* PassingProgressItem::create(GAME_MODE mode) { return eng::createRef<PassingProgressItem>(mode); }

PassingProgressItem* PassingProgressItem::createForMode(GAME_MODE mode) {
    auto* item = new PassingProgressItem();
    if (!item->initWithBestLevel(GameDateManager::getInstance()->bestLevel(static_cast<GAME_MODE>(mode)))) {
        // Until autorelease is called the item belongs to this function, so a failed one is
        // deleted by hand.
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool PassingProgressItem::init(GAME_MODE mode) {
    GameDateManager* data = GameDateManager::getInstance();
    return initWithBestLevel(data->_curScreen == MODE_MAIN_MENU ? GameDateManager::getInstance()->bestLevel(static_cast<GAME_MODE>(mode)) : GameDateManager::getInstance()->bestLevel(static_cast<GAME_MODE>(data->_lastScreen)));
}

bool PassingProgressItem::initWithBestLevel(int bestLevel) {
    if (!Sprite::init()) return false;
    _fraction = 0;

    if (eng::Sprite* back = ui::makeFrameSprite(kStripFrame)) {
        // The background gives the item its size. Without it w and h stay 0, and the fill and
        // marks would collapse onto the origin.
        setContentSize(back->getContentSize());
        back->setOpacity(150);
        back->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(back, 1);
    }
    const float w = getContentSize().width;
    const float h = getContentSize().height;

    // Stored before clamping, so shownBestLevel may exceed what is drawn: 12000 is kept, but the
    // strip shows 9989.
    _bestLevel = bestLevel;
    const PassingMarks shown = passingMarksFor(_bestLevel);
    _fraction = shown.fraction;

    if ((_fill = ui::makeFrameSprite(kStripFrame))) {
        // The fill is cut to length rather than squeezed, and the corner anchor makes it grow from
        // the left: a 200-wide strip at 0.35 shows 70.
        _fill->setTextureRect(eng::Rect(0, 0, w * _fraction, h));
        _fill->setAnchorPoint(eng::Vec2(0, 0));
        _fill->setPosition(0, 0);
        _fill->setColor(eng::Color3B(255, 255, 255));
        addChild(_fill, 2);
    }
    for (int i = 0; i < 3; ++i) {
        eng::Label* mark = ui::makeLabel(ui::kNumberFont, std::to_string(shown.marks[i]));
        // A mark that could not be made leaves its entry null, so getMark can return null.
        if (!mark) continue;
        mark->setColor(eng::Color3B(0, 0, 0));
        mark->setPosition(w * kMarkX[i], h * 0.5f);
        addChild(mark, 3);
        _marks[i] = mark;
    }
    setScale(kItemScale);
    return true;
}
