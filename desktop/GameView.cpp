/*
 * Takes a snapshot of the running game and converts it into two other forms. readGameView()
 * gathers it from the director, the data manager and the overlay and play-mode helpers.
 * boardFrame() and toJson() then work from the view's own fields.
 */
#include "desktop/GameView.h"

#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "game/data/GameDateManager.h"
#include "game/modes/PlayFieldDump.h"
#include "game/ui/OverlayDump.h"

namespace slicefield {

GameView readGameView() {
    GameView v;
    v.frame = eng::Director::getInstance()->getTotalFrames();
    v.scene = eng::runningScreenName();
    v.level = GameDateManager::getInstance()->_level;
    v.overlays = shownOverlays();
    v.inPlay = viewRunningPlayMode(v.play);
    return v;
}

BoardFrame GameView::boardFrame() const {
    BoardFrame f;
    f.scene = scene;
    f.level = level;
    f.hasBoard = inPlay;
    // Outline, area and balls keep their defaults here, so readers must test hasBoard first.
    if (!inPlay) return f;
    const PlayFieldView& field = play.field;
    // The dump's numbers: floats widened to doubles, exactly.
    for (const eng::Vec2& p : field.outline) f.outline.push_back({p.x, p.y});
    f.area = field.area;
    for (const BallView& b : field.balls) f.balls.push_back({b.position.x, b.position.y, b.velocity.x, b.velocity.y, b.visible});
    return f;
}

nlohmann::json GameView::toJson() const {
    nlohmann::json out = {{"frame", frame}, {"scene", scene}, {"level", level}, {"overlays", overlays}};
    // Outside a play mode "slicers" and "cutInProgress" are absent, not empty.
    if (!inPlay) return out;
    writePlayField(play.field, out);
    out["slicers"] = nlohmann::json::array();
    for (const SlicerView& s : play.slicers) out["slicers"].push_back(slicerDump(s));
    out["cutInProgress"] = play.cutInProgress;
    return out;
}

} // namespace slicefield
