/*
 * Copies a running game's state into plain values that hold no node pointers, so a view stays
 * readable after the scene has changed. viewRunningPlayMode clears the result and tries the modes
 * in turn; viewClassic fills what they share through viewPlayField and viewSlicer. A mode that
 * differs then overwrites its own part, so its changes must come after viewClassic.
 */
#include "game/modes/PlayFieldView.h"

#include "engine/physics/PhysicsBody.h"
#include "game/field/GameScene.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/JustThreeScene.h"
#include "game/modes/TenSecondScene.h"
#include "game/modes/TrioScene.h"

namespace {

std::string labelText(const eng::Label* label) { return label ? label->getString() : std::string(); }

// The Classic part every mode shares.
void viewClassic(const ClassicGame& game, PlayModeView& out) {
    out.field = viewPlayField(game);
    out.slicers.clear();
    // In Just-three `_slicer` is null while none is held, so the list may stay empty here.
    if (game._slicer) out.slicers.push_back(viewSlicer(*game._slicer));
    out.cutInProgress = game._cutInProgress;
    out.ready = game._nextFlag;
    out.quickPrice = game._quickPrice;
    out.garbagePrice = game._garbagePrice;
}

// A recorded game that is not running on the stage counts as absent.
template <class Mode>
Mode* running() {
    Mode* game = Mode::getInstance();
    return game && game->isRunning() ? game : nullptr;
}

} // namespace

PlayFieldView viewPlayField(const GameScene& scene) {
    PlayFieldView v;
    v.livesText = labelText(scene._livesLabel);
    v.levelText = labelText(scene._levelLabel);
    v.coinsText = labelText(scene._coinLabel);
    v.outline.reserve(scene._outline.size());
    for (const VertexPoint& p : scene._outline) v.outline.push_back(p._point);
    // The area is measured on a copy: measuring leaves scratch values in the scene.
    BoardOutline copy = scene;
    // Only the BoardOutline part of the scene was copied, so the scratch values land in the copy
    // and the const scene stays as it was.
    v.area = copy.getArea();
    v.levelStartArea = scene._levelStartArea;
    for (const Ball* ball : scene._balls) {
        const eng::PhysicsBody* body = ball->getPhysicsBody();
        // The values follow BallView's field order. The radius is half the bounding box's width,
        // so it already includes the ball's scale: a box 40 wide gives 20.
        v.balls.push_back({ball->getPosition(), body ? body->getVelocity() : eng::Vec2::ZERO, ball->getScale(),
                           ball->getBoundingBox().size.width / 2, ball->getLife(), ball->isVisible()});
    }
    return v;
}

SlicerView viewSlicer(const CuttingSprite& slicer) {
    SlicerView v;
    v.position = slicer.getPosition();
    v.kind = slicer._cutKind;
    v.canSpin = slicer._canSpin;
    v.height = slicer.getBoundingBox().size.height;
    v.scale = slicer.getScale();
    v.quick = slicer._quickCut;
    v.visible = slicer.isVisible();
    return v;
}

bool viewRunningPlayMode(PlayModeView& out) {
    // Values from an earlier call must not survive: when no mode runs, the caller gets an empty
    // view with `ready` false.
    out = PlayModeView{};
    if (JustThreeScene* game = running<JustThreeScene>()) {
        viewClassic(*game, out);
        // The shared part lists the held slicer at most; this mode lists its whole row instead,
        // used-up slicers included.
        out.slicers.clear();
        for (const JustThreeScene::SlicerEntry& entry : game->_slicers) {
            SlicerView s = viewSlicer(*entry.slicer);
            // viewSlicer cannot know this, as the flag lives in the entry and not in the sprite.
            s.alive = entry.alive;
            out.slicers.push_back(s);
        }
        return true;
    }
    if (TenSecondScene* game = running<TenSecondScene>()) {
        viewClassic(*game, out);
        out.quickPrice = out.garbagePrice = 1 << 30;  // the clock mode sells no tools
        return true;
    }
    if (TrioScene* game = running<TrioScene>()) {
        viewClassic(*game, out);
        return true;
    }
    // Classic is asked last because the modes above are Classic games too and need their own
    // handling first.
    if (ClassicGame* game = running<ClassicGame>()) {
        viewClassic(*game, out);
        return true;
    }
    return false;
}
