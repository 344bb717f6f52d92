#include "game/modes/PlayFieldDump.h"

#include "engine/physics/PhysicsBody.h"
#include "game/field/GameScene.h"

namespace {

nlohmann::json point(const eng::Vec2& p) { return nlohmann::json::array({p.x, p.y}); }

std::string labelText(const eng::Label* label) { return label ? label->getString() : std::string(); }

// Where a node is drawn on the screen: its box in world points, [x, y, width, height].
nlohmann::json worldBox(const eng::Node* node) {
    if (!node || !node->getParent()) return nullptr;
    const eng::Rect box = node->getBoundingBox();
    const eng::Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
    const eng::Vec2 b = node->getParent()->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height));
    return nlohmann::json::array({a.x, a.y, b.x - a.x, b.y - a.y});
}

} // namespace

void writePlayField(const GameScene& scene, nlohmann::json& dump) {
    dump["hud"] = {{"lives", labelText(scene._livesLabel)},
                   {"level", labelText(scene._levelLabel)},
                   {"coins", labelText(scene._coinLabel)}};
    dump["hudBoxes"] = {{"pause", worldBox(scene._pauseItem)}, {"coins", worldBox(scene._coinLabel)}};

    nlohmann::json outline = nlohmann::json::array();
    for (const VertexPoint& v : scene._outline) outline.push_back(point(v._point));
    // The area is measured on a copy: measuring leaves scratch values in the scene.
    BoardOutline copy = scene;
    dump["board"] = {{"outline", std::move(outline)},
                     {"area", copy.getArea()},
                     {"levelStartArea", scene._levelStartArea}};

    nlohmann::json balls = nlohmann::json::array();
    for (const Ball* ball : scene._balls) {
        const eng::PhysicsBody* body = ball->getPhysicsBody();
        balls.push_back({{"position", point(ball->getPosition())},
                         {"velocity", point(body ? body->getVelocity() : eng::Vec2::ZERO)},
                         {"scale", ball->getScale()},
                         {"radius", ball->getBoundingBox().size.width / 2},
                         {"life", ball->getLife()},
                         {"visible", ball->isVisible()}});
    }
    dump["balls"] = std::move(balls);
}

nlohmann::json slicerDump(const CuttingSprite& slicer) {
    return {{"position", point(slicer.getPosition())},
            {"kind", slicer._cutKind},
            {"canSpin", slicer._canSpin},
            {"height", slicer.getBoundingBox().size.height},
            {"scale", slicer.getScale()},
            {"quick", slicer._quickCut},
            {"visible", slicer.isVisible()}};
}
