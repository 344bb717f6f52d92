/*
 * Turns a play field into JSON in two steps: a live scene or slicer is first read into a plain
 * view, and the view is then formatted. The state dump and a caller holding only a view therefore
 * share one layout. The scene overload also adds "hudBoxes", because screen boxes need live nodes,
 * so a dump written from a view lacks that key.
 */
#include "game/modes/PlayFieldDump.h"

#include "game/field/GameScene.h"
#include "game/modes/PlayFieldView.h"

namespace {

nlohmann::json point(const eng::Vec2& p) { return nlohmann::json::array({p.x, p.y}); }

// Where a node is drawn on the screen: its box in world points, [x, y, width, height].
nlohmann::json worldBox(const eng::Node* node) {
    // The null pointer becomes a JSON null, so a missing or detached node keeps its key in the
    // dump.
    if (!node || !node->getParent()) return nullptr;
    const eng::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's space, so the parent converts both corners. Their
    // difference carries the ancestors' scale: a box 100 wide under a parent scaled to 0.5 comes
    // out 50 wide.
    const eng::Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
    const eng::Vec2 b = node->getParent()->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height));
    return nlohmann::json::array({a.x, a.y, b.x - a.x, b.y - a.y});
}

} // namespace

void writePlayField(const PlayFieldView& view, nlohmann::json& dump) {
    dump["hud"] = {{"lives", view.livesText}, {"level", view.levelText}, {"coins", view.coinsText}};

    nlohmann::json outline = nlohmann::json::array();
    for (const eng::Vec2& p : view.outline) outline.push_back(point(p));
    dump["board"] = {{"outline", std::move(outline)}, {"area", view.area}, {"levelStartArea", view.levelStartArea}};

    nlohmann::json balls = nlohmann::json::array();
    for (const BallView& ball : view.balls) {
        balls.push_back({{"position", point(ball.position)},
                         {"velocity", point(ball.velocity)},
                         {"scale", ball.scale},
                         {"radius", ball.radius},
                         {"life", ball.life},
                         {"visible", ball.visible}});
    }
    dump["balls"] = std::move(balls);
}

void writePlayField(const GameScene& scene, nlohmann::json& dump) {
    writePlayField(viewPlayField(scene), dump);
    dump["hudBoxes"] = {{"pause", worldBox(scene._pauseItem)}, {"coins", worldBox(scene._coinLabel)}};
}

// `alive` is not written here; only the view carries it.
nlohmann::json slicerDump(const SlicerView& s) {
    return {{"position", point(s.position)}, {"kind", s.kind},   {"canSpin", s.canSpin}, {"height", s.height},
            {"scale", s.scale},              {"quick", s.quick}, {"visible", s.visible}};
}

nlohmann::json slicerDump(const CuttingSprite& slicer) { return slicerDump(viewSlicer(slicer)); }
