/*
 * Builds one carousel card as a sprite with no picture of its own: init gives it a size taken from
 * the visible area, and the children are placed as shares of that size. The same size is what the
 * main menu tests taps against. Texts and the best level are read once, so a card shows the values
 * from the time it was built.
 */
#include "game/ui/ModeItem.h"

#include <string>

#include "engine/nodes/Label.h"
#include "game/common/GameLanguage.h"
#include "game/data/GameTexts.h"
#include "game/data/GameDateManager.h"
#include "game/data/ScreenRatio.h"
#include "game/ui/PassingProgressItem.h"
#include "game/ui/ScreenKit.h"

ModeItem* ModeItem::create(GAME_MODE mode) { return eng::createRef<ModeItem>(mode); }

bool ModeItem::init(GAME_MODE mode) {
    if (!Sprite::init()) return false;
    const PlayMode* row = findPlayMode(mode);
    // A mode without a row in the table has no picture, name or page, so the card fails before
    // anything is added.
    if (!row) return false;
    _mode = mode;
    const ui::VisibleArea visible = ui::visibleArea();
    // A card is 0.65 of the visible width and a page 0.69, which leaves a gap of 0.04 between
    // neighbours.
    setContentSize(eng::Size(visible.size.width * 0.65f, visible.size.height * 0.65f));
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // With a visible width of 1000, page 1 stands at 500 + 690 = 1190; a scroll offset of -690
    // brings it to the centre at 500.
    setPosition(visible.size.width * (0.5f + kPageWidth * static_cast<float>(carouselPage(*row))), visible.size.height * 0.483f);

    const Language& language = gameLanguage();
    if (eng::Sprite* picture = eng::Sprite::create(row->cardPicture)) {
        picture->setAnchorPoint(eng::Vec2(0.5f, 0));
        picture->setPosition(w * 0.5f, h * 0.13f);
        const eng::Size size = picture->getContentSize();
        // Anchored at its bottom edge, 13% up, and stretched to the other 87%, the picture ends
        // exactly at the card's top.
        if (size.width > 0 && size.height > 0) picture->setScale(w / size.width, h * 0.87f / size.height);
        addChild(picture, 0);
    }
    if (eng::Label* name = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(row->cardName, language)))) {
        name->setPosition(w * 0.5f, h * 0.88f);
        name->setScale(0.8f);
        addChild(name, 0);
    }
    if (eng::Label* caption = ui::makeLabel(ui::textFont(), std::string(slicefield::gameText(slicefield::TextId::CardBestScore, language)))) {
        caption->setPosition(w * 0.5f, h * 0.5f);
        caption->setScale(0.8f);
        addChild(caption, 0);
    }
    if (eng::Label* best = ui::makeLabel(ui::kNumberFont, std::to_string(GameDateManager::getInstance()->bestLevel(static_cast<GAME_MODE>(mode))))) {
        best->setPosition(w * 0.5f, h * 0.42f);
        addChild(best, 0);
    }
    if ((_progress = PassingProgressItem::create(mode))) {
        _progress->setPosition(w * 0.5f, h * 0.28f);
        addChild(_progress, 0);
    }
    // Short screens have less room under the cards.
    if (screenRatioVariant(GameDateManager::getInstance()->_screenRatio) == RATIO_SHORT)
        setPositionY(getPositionY() - h * 0.04f);
    return true;
}
