/*
 * Builds the bonus picture for a count, centred just above the middle of the visible area, with
 * its count text as a child label that moves and scales with it.
 */
#include "game/modes/ExtraSprite.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"

ExtraSprite* ExtraSprite::create(int n) { return eng::createRef<ExtraSprite>(n); }

std::string ExtraSprite::countText(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%d / 3", n);
    return text;
}

bool ExtraSprite::init(int n) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "extralife_%d.png", n);
    // This comes first because the label's place below depends on the picture's content size.
    if (!initWithSpriteFrameName(frame)) return false;
    const eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    setScale(1.3f);
    setPosition(origin + eng::Vec2(0.5f * visible.width, 0.52f * visible.height));

    // The count sits under the picture; without its font the picture still shows.
    if (eng::Label* count = eng::Label::createWithBMFont("fonts/ARI_NUMBLE.fnt", countText(n))) {
        count->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Measured in the picture's own unscaled space from its bottom edge: a label 40 high is
        // centred at -35, so its top is at -15. The scale of 1.3 widens that gap to 19.5.
        count->setPosition(getContentSize().width * 0.5f, -count->getBoundingBox().size.height * 0.5f - 15);
        addChild(count, 0, kCountLabelTag);
    }
    return true;
}
