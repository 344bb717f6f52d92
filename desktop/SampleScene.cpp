/*
 * Builds one scene that shows the engine's features side by side: sprites, actions, bitmap fonts,
 * progress timers, drawing, a menu and a scroll view. The layer's init loads the atlases and then
 * calls one helper for each group, and the helpers share nothing but the layer they add to.
 * Positions are fractions of the visible area added to its origin, so the layout follows the
 * window's shape. Most pictures and labels are tested before use, so a missing one leaves a gap
 * and the rest still appears.
 */
#include "desktop/SampleScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"

namespace slicefield {

using namespace eng;

Scene* SampleScene::createScene() {
    Scene* scene = Scene::create();
    // When the layer cannot be made, the caller still gets a scene, only an empty one.
    if (SampleScene* layer = create()) scene->addChild(layer);
    return scene;
}

SampleScene* SampleScene::create() { return createRef<SampleScene>(); }

bool SampleScene::init() {
    // The base layer must be set up before children are added, and a failure here makes the whole
    // creation fail.
    if (!Layer::init()) return false;
    // The sample reads the atlases itself: it runs without the loading screen.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("image1.plist");
    // Both atlases have to be loaded before the helpers run, as these ask for sprites by frame
    // name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("skins.plist");
    addBackdrop();
    addSprites();
    addLabels();
    addProgressRings();
    addDrawing();
    addMenu();
    addScrollView();
    return true;
}

void SampleScene::addBackdrop() {
    Director* d = Director::getInstance();
    Vec2 o = d->getVisibleOrigin();
    Size v = d->getVisibleSize();
    if (Sprite* bg = Sprite::create("bg_game.png")) {
        bg->setPosition(o + Vec2(v.width / 2, v.height / 2));
        // Width and height are scaled separately, so the picture fills the visible area exactly,
        // stretched if its proportions differ.
        bg->setScale(v.width / bg->getContentSize().width, v.height / bg->getContentSize().height);
        // The negative order keeps it behind the other children, whatever is added later.
        addChild(bg, -1);
    }
    LayerColor* band = LayerColor::create(Color4B(255, 255, 255, 40), v.width, 120);
    band->setPosition(o + Vec2(0, v.height * 0.86f));
    addChild(band);
}

void SampleScene::addSprites() {
    Director* d = Director::getInstance();
    Vec2 o = d->getVisibleOrigin();
    Size v = d->getVisibleSize();
    // A row of ball skins: scaling, turning and fading.
    for (int i = 0; i < 6; ++i) {
        // Takes each third skin: 0, 3, 6, 9, 12 and 15.
        Sprite* ball = Sprite::createWithSpriteFrameName("skin_" + std::to_string(i * 3) + ".png");
        if (!ball) continue;
        // The centres run from 0.12 to 0.12 + 5 * 0.152 = 0.88 of the width, which leaves equal
        // margins. The place comes from the index, so a missing skin does not shift the others.
        ball->setPosition(o + Vec2(v.width * (0.12f + 0.152f * i), v.height * 0.75f));
        addChild(ball);
        // Balls 0 and 3 pulse, 1 and 4 turn, 2 and 5 fade.
        switch (i % 3) {
        case 0:
            ball->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.6f, 1.3f), ScaleTo::create(0.6f, 0.8f))));
            break;
        case 1: ball->runAction(RepeatForever::create(RotateBy::create(2.0f, 360))); break;
        default:
            ball->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.8f), FadeIn::create(0.8f))));
        }
    }
    // A slicer cell cut from a single image by its texture rectangle, moving to and fro.
    if (Sprite* slicer = Sprite::create("slicer_3.png", Rect(540, 0, 180, 180))) {
        slicer->setPosition(o + Vec2(v.width * 0.25f, v.height * 0.58f));
        slicer->setScale(0.6f);
        addChild(slicer);
        // The two moves are relative and cancel out, so the slicer returns to its start and does
        // not drift over many rounds.
        slicer->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1.0f, Vec2(v.width * 0.5f, 0)),
                                                                 MoveBy::create(1.0f, Vec2(-v.width * 0.5f, 0)))));
    }
    // A skewed, tinted crown.
    if (Sprite* crown = Sprite::createWithSpriteFrameName("crown.png")) {
        crown->setPosition(o + Vec2(v.width * 0.8f, v.height * 0.92f));
        crown->setSkewX(20);
        crown->setColor(Color3B(120, 220, 255));
        crown->setScale(0.6f);
        addChild(crown);
    }
}

void SampleScene::addLabels() {
    Director* d = Director::getInstance();
    Vec2 o = d->getVisibleOrigin();
    Size v = d->getVisibleSize();
    if (Label* title = Label::createWithBMFont("fonts/FONT_SansGB65.fnt", "Slicefield 切片 sample")) {
        title->setPosition(o + Vec2(v.width / 2, v.height * 0.92f));
        addChild(title);
    }
    if (Label* numbers = Label::createWithBMFont("fonts/ARI_NUMBLE.fnt", "12 / 3")) {
        numbers->setPosition(o + Vec2(v.width / 2, v.height * 0.66f));
        numbers->setColor(Color3B(238, 203, 79));
        addChild(numbers);
    }
    if (Label* dark = Label::createWithBMFont("fonts/ARI_NUMBLE.fnt", "5 10 15")) {
        dark->setPosition(o + Vec2(v.width / 2, v.height * 0.62f));
        dark->setColor(Color3B::BLACK);
        // Black digits would be hard to see on a dark background, so they get a pale plate, 10
        // points wider than the text on either side.
        LayerColor* back = LayerColor::create(Color4B(255, 255, 255, 200), dark->getContentSize().width + 20,
                                              dark->getContentSize().height);
        // The label is placed by its centre and the plate by its lower left corner, hence the half
        // size taken off.
        back->setPosition(dark->getPosition() - Vec2(back->getContentSize().width / 2, back->getContentSize().height / 2));
        // Added before the text, because with equal order the later child is drawn on top.
        addChild(back);
        addChild(dark);
    }
}

void SampleScene::addProgressRings() {
    Director* d = Director::getInstance();
    Vec2 o = d->getVisibleOrigin();
    Size v = d->getVisibleSize();
    Sprite* ringPicture = Sprite::create("across.png");
    if (ringPicture) {
        ProgressTimer* ring = ProgressTimer::create(ringPicture);
        ring->setType(ProgressTimer::Type::RADIAL);
        ring->setMidpoint(Vec2(0.5f, 0.5f));
        ring->setBarChangeRate(Vec2(1, 1));
        ring->setPosition(o + Vec2(v.width * 0.25f, v.height * 0.42f));
        ring->setScale(0.8f);
        addChild(ring);
        // The second step takes no time, so the ring jumps back to empty and fills again every 1.5
        // seconds.
        ring->runAction(RepeatForever::create(Sequence::create(ProgressTo::create(1.5f, 100), ProgressTo::create(0.0f, 0))));
    }
    Sprite* stripPicture = Sprite::create("game_progressStrip.png");
    if (stripPicture) {
        ProgressTimer* bar = ProgressTimer::create(stripPicture);
        bar->setType(ProgressTimer::Type::BAR);
        // The midpoint on the left edge and a change rate in x alone make the bar grow from left
        // to right at full height.
        bar->setMidpoint(Vec2(0, 0.5f));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPosition(o + Vec2(v.width * 0.7f, v.height * 0.42f));
        bar->setScale(0.6f);
        addChild(bar);
        // Unlike the ring, the bar is seen draining, for half a second after each fill.
        bar->runAction(RepeatForever::create(Sequence::create(ProgressTo::create(1.5f, 100), ProgressTo::create(0.5f, 0))));
    }
}

void SampleScene::addDrawing() {
    Director* d = Director::getInstance();
    Vec2 o = d->getVisibleOrigin();
    Size v = d->getVisibleSize();
    DrawNode* draw = DrawNode::create(2);
    // An L-shaped board: a concave axis-parallel polygon, filled, with a white border.
    Vec2 base = o + Vec2(v.width * 0.08f, v.height * 0.12f);
    // A 260 by 200 rectangle with an 80 by 90 notch at its lower left; the inward corner is (80,
    // 90). The corners go round the outline in order, and the last joins the first.
    const Vec2 board[] = {base + Vec2(80, 0),   base + Vec2(260, 0),  base + Vec2(260, 200),
                          base + Vec2(0, 200),  base + Vec2(0, 90),   base + Vec2(80, 90)};
    // The count passed must equal the number of corners in the array.
    draw->drawPolygon(board, 6, Color4F(Color3B(14, 228, 254), 1), 2, Color4F::WHITE);
    draw->drawSegment(base + Vec2(300, 20), base + Vec2(300, 180), 3, Color4F(Color3B(238, 79, 221), 1));
    draw->drawDot(base + Vec2(340, 100), 12, Color4F(Color3B(238, 203, 79), 1));
    addChild(draw);
}

void SampleScene::addMenu() {
    Director* d = Director::getInstance();
    Vec2 o = d->getVisibleOrigin();
    Size v = d->getVisibleSize();
    // The opening text has to match the toggle's first item, which is the selected one at the
    // start.
    Label* status = Label::createWithBMFont("fonts/FONT_SansGB65.fnt", "sound on");
    if (status) {
        status->setPosition(o + Vec2(v.width * 0.75f, v.height * 0.06f));
        status->setScale(0.7f);
        addChild(status);
    }
    auto frameSprite = [](const char* name) { return Sprite::createWithSpriteFrameName(name); };
    // Each state needs two sprites, one normal and one pressed, since a node can have only one
    // parent.
    Sprite* onA = frameSprite("buttonSound_open.png");
    Sprite* onB = frameSprite("buttonSound_open.png");
    Sprite* offA = frameSprite("buttonSound_close.png");
    Sprite* offB = frameSprite("buttonSound_close.png");
    // Without the four pictures there is no menu, but the status label has already been added and
    // stays.
    if (!onA || !onB || !offA || !offB) return;
    // A toggle flips its index before its callback, so the callback reads the new state.
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [status](Ref* sender) {
            // The label may be null when its font did not load, so the callback tests it each
            // time.
            auto* t = static_cast<MenuItemToggle*>(sender);
            if (status) status->setString(t->getSelectedIndex() == 0 ? "sound on" : "sound off");
        },
        {MenuItemSprite::create(onA, onB), MenuItemSprite::create(offA, offB)});
    toggle->setScale(0.5f);
    // Relative to the menu, which is itself placed at the visible origin; adding the origin here
    // would count it twice.
    toggle->setPosition(Vec2(v.width * 0.75f, v.height * 0.14f));
    // The null ends the variable list of items.
    Menu* menu = Menu::create(toggle, nullptr);
    menu->setPosition(o);
    addChild(menu, 5);
}

void SampleScene::addScrollView() {
    Director* d = Director::getInstance();
    Vec2 o = d->getVisibleOrigin();
    Size v = d->getVisibleSize();
    // A strip of slicer icons that slides by itself and can be dragged.
    Size view(v.width * 0.9f, 120);
    ScrollView* scroll = ScrollView::create(view);
    scroll->setDirection(ScrollView::Direction::HORIZONTAL);
    scroll->setPosition(o + Vec2(v.width * 0.05f, v.height * 0.27f));
    Node* container = scroll->getContainer();
    float x = 60;
    // x moves on even when an icon is missing, so its slot stays empty. After 15 icons it stands
    // at 60 + 15 * 110 = 1710, which becomes the content width.
    for (int i = 0; i < 15; ++i, x += 110) {
        if (Sprite* icon = Sprite::createWithSpriteFrameName("slicers" + std::to_string(i) + ".png")) {
            icon->setScale(0.55f);
            icon->setPosition(Vec2(x, 60));
            container->addChild(icon);
        }
    }
    scroll->setContentSize(Size(x, 120));
    // A faint panel of the view's size and position, added before the scroll view so that it lies
    // behind the icons.
    LayerColor* frame = LayerColor::create(Color4B(255, 255, 255, 30), view.width, view.height);
    frame->setPosition(scroll->getPosition());
    addChild(frame);
    addChild(scroll);
    // How far the content must slide left for its right end to meet the view's: at a visible width
    // of 750 the view is 675 wide and the travel 1035.
    float travel = x - view.width;
    // The calls only start a slide of 3 seconds and return at once. The 3.5 second delays let it
    // finish and rest for half a second; shorter ones would turn it round midway.
    scroll->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([scroll, travel] { scroll->setContentOffsetInDuration(Vec2(-travel, 0), 3.0f); }),
        DelayTime::create(3.5f),
        CallFunc::create([scroll] { scroll->setContentOffsetInDuration(Vec2(0, 0), 3.0f); }),
        DelayTime::create(3.5f))));
}

} // namespace slicefield
