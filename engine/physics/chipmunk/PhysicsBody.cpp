/*
 * Keeps one Chipmunk body in step with a node and owns the shapes hung on it. The node's hooks
 * drive it: a transform change becomes a Placement, which sets the body's position, reshapes the
 * shapes when scale, rotation or anchor differ, and then refreshes the mass and the spatial index.
 * Entering or leaving a scene moves the body between worlds, and the world's reference may be the
 * last one, so those paths hold one of their own. The asked-for velocity and mass live in Impl,
 * because a static Chipmunk body holds neither.
 */
#include "engine/physics/PhysicsBody.h"

#include <deque>
#include <utility>
#include <vector>

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/chipmunk/ChipmunkParts.h"

namespace eng {

namespace {

// Bodies that ignore gravity (the balls) integrate with none.
void integrateVelocity(cpBody* cp, cpVect gravity, cpFloat damping, cpFloat dt) {
    // The constructor stores the wrapper as user data, which is how this callback gets from
    // Chipmunk's body back to the gravity flag.
    auto* owner = static_cast<PhysicsBody*>(cpBodyGetUserData(cp));
    bool ignoresGravity = owner && !owner->isGravityEnabled();
    // Only gravity is swapped for zero; damping and applied forces still act on the body.
    cpBodyUpdateVelocity(cp, ignoresGravity ? cpvzero : gravity, damping, dt);
}

// Chipmunk aborts the process on an infinite or NaN position or velocity; such a value is
// refused with a warning and the body stays as it was.
bool isUsable(const Vec2& v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    logWarning("physics: ignored a %s that is not a finite number", what);
    return false;
}

// The translation is left out: the body's own position carries it, so a node that only moves
// yields an equal Placement and its shapes need no reshaping.
Placement placementOf(const Node* node) {
    AffineTransform t = node->getNodeToWorldTransform();
    Placement p;
    p.a = t.a;
    p.b = t.b;
    p.c = t.c;
    p.d = t.d;
    p.anchor = node->getAnchorPointInPoints();
    return p;
}

} // namespace

// --- Impl ---------------------------------------------------------------------------------

void PhysicsBody::Impl::updateMass() {
    // Chipmunk refuses a mass on a static body. Nothing is lost by returning, since setDynamic
    // calls this again when the body becomes dynamic.
    if (!dynamic) return;
    double mass = setMass;
    if (!(mass > 0)) {
        mass = 0;
        for (PhysicsShape* shape : shapes) mass += shape->getMass();
    }
    // Chipmunk cannot move a dynamic body without mass; edges alone have none.
    if (!(mass > 0) || !std::isfinite(mass)) mass = 1;
    cpBodySetMass(cp, mass);
    // An infinite moment keeps contacts from turning the body; the node's rotation is already in
    // the shapes' geometry. It is set here each time because switching the type to dynamic resets
    // it.
    cpBodySetMoment(cp, INFINITY);
}

void PhysicsBody::Impl::reindexIfStatic() {
    // Outside a space there is no index to refresh, and the shapes of dynamic bodies are
    // re-indexed by every step.
    if (cpSpace* space = cpBodyGetSpace(cp); space && !dynamic) cpSpaceReindexShapesForBody(space, cp);
}

double PhysicsBody::Impl::smallestRadius() const {
    double smallest = 0;
    for (PhysicsShape* shape : shapes) {
        if (shape->getType() != PhysicsShape::Type::CIRCLE) continue;
        double r = static_cast<PhysicsShapeCircle*>(shape)->getScaledRadius();
        // Zero doubles as "none found yet", so circles shrunk to nothing are skipped. Radii 10 and
        // 4 at scale 0.5 give 2.
        if (r > 0 && (smallest == 0 || r < smallest)) smallest = r;
    }
    return smallest;
}

namespace {

// Chipmunk's tree of shapes grows by inserting one box at a time next to the box it costs least
// beside. The edges of a board come in order around it, each next to the last, and inserted in
// that order the tree degenerates into a list: the walls of a 512-corner board cost a
// millisecond and grew as the square of the corners. Inserted middle first, then the middles
// of each half (breadth first), neighbours arrive far apart and the tree stays balanced.
std::vector<std::size_t> middleFirstOrder(std::size_t n) {
    std::vector<std::size_t> order;
    order.reserve(n);
    // Spans are half-open, and the queue makes the walk breadth first. For n = 5 the span 0-5
    // gives 2, then 0-2 gives 1 and 3-5 gives 4, then 0 and 3 follow: 2, 1, 4, 0, 3. Empty spans
    // are dropped, so n = 0 gives an empty order.
    std::deque<std::pair<std::size_t, std::size_t>> spans{{0, n}};
    while (!spans.empty()) {
        auto [lo, hi] = spans.front();
        spans.pop_front();
        if (lo >= hi) continue;
        const std::size_t mid = lo + (hi - lo) / 2;
        order.push_back(mid);
        spans.push_back({lo, mid});
        spans.push_back({mid + 1, hi});
    }
    return order;
}

void addPieces(cpSpace* space, const std::vector<cpShape*>& pieces) {
    // Only the insertion order is shuffled. The pieces vector stays in edge order, because reshape
    // pairs piece i with edge i.
    for (std::size_t i : middleFirstOrder(pieces.size())) cpSpaceAddShape(space, pieces[i]);
}

} // namespace

void PhysicsBody::Impl::joinSpace(cpSpace* space) {
    cpSpaceAddBody(space, cp);
    for (PhysicsShape* shape : shapes) addPieces(space, shape->impl().pieces);
}

void PhysicsBody::Impl::leaveSpace(cpSpace* space) {
    // Chipmunk aborts when asked to remove something its space does not hold, hence the check
    // before each removal.
    for (PhysicsShape* shape : shapes)
        for (cpShape* piece : shape->impl().pieces)
            if (cpShapeGetSpace(piece)) cpSpaceRemoveShape(space, piece);
    if (cpBodyGetSpace(cp)) cpSpaceRemoveBody(space, cp);
}

// --- creation -----------------------------------------------------------------------------

PhysicsBody::PhysicsBody(bool dynamic) : _impl(std::make_unique<Impl>()) {
    _impl->self = this;
    _impl->dynamic = dynamic;
    // The mass of 1 is a placeholder until updateMass runs with the first shape.
    _impl->cp = dynamic ? cpBodyNew(1, INFINITY) : cpBodyNewStatic();
    cpBodySetUserData(_impl->cp, this);
    cpBodySetVelocityUpdateFunc(_impl->cp, integrateVelocity);
}

PhysicsBody::~PhysicsBody() {
    // No world is left here: a world keeps a reference to each of its bodies.
    for (PhysicsShape* shape : _impl->shapes) {
        // The pieces point at the Chipmunk body, so they go before it is freed. A shape someone
        // else still holds survives without body or pieces, and can be built again on another body
        // from its stored geometry.
        shape->impl().destroyPieces();
        shape->impl().body = nullptr;
        shape->release();
    }
    cpBodyFree(_impl->cp);
}

PhysicsBody* PhysicsBody::create() {
    auto* body = new PhysicsBody(true);
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                            float border) {
    auto* body = new PhysicsBody(false);
    // The shape is first built with the default placement (scale 1, anchor at the origin);
    // onAttached reshapes it to the node.
    body->addShape(PhysicsShapeEdgePolygon::create(points, count, material, border));
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                            float border) {
    auto* body = new PhysicsBody(false);
    body->addShape(PhysicsShapeEdgeSegment::create(a, b, material, border));
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    auto* body = new PhysicsBody(true);
    body->addShape(PhysicsShapeCircle::create(radius, material, offset));
    body->autorelease();
    return body;
}

// --- shapes -------------------------------------------------------------------------------

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape) {
    if (!shape) return nullptr;
    if (shape->getBody() == this) return shape;
    // Retained before it leaves its previous body, whose removeShape releases it and might
    // otherwise drop the last reference.
    shape->retain();
    if (PhysicsBody* previous = shape->getBody()) previous->removeShape(shape);
    shape->impl().body = this;
    // Removal from the previous body emptied the piece list, so build starts clean, and it uses
    // this body's current placement.
    shape->impl().build(_impl->cp, _impl->placement);
    _impl->shapes.push_back(shape);
    // A body already in a space must add the new pieces itself, since joinSpace has run.
    if (cpSpace* space = cpBodyGetSpace(_impl->cp)) addPieces(space, shape->impl().pieces);
    _impl->updateMass();
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape) {
    auto it = std::find(_impl->shapes.begin(), _impl->shapes.end(), shape);
    if (it == _impl->shapes.end()) return;
    // Taken off the list before updateMass so that the sum no longer counts it. The release comes
    // last because it may delete the shape.
    _impl->shapes.erase(it);
    shape->impl().destroyPieces();
    shape->impl().body = nullptr;
    _impl->updateMass();
    shape->release();
}

void PhysicsBody::removeAllShapes() {
    while (!_impl->shapes.empty()) removeShape(_impl->shapes.back());
}

const std::vector<PhysicsShape*>& PhysicsBody::getShapes() const { return _impl->shapes; }

PhysicsShape* PhysicsBody::getShape(int index) const {
    if (index < 0 || index >= static_cast<int>(_impl->shapes.size())) return nullptr;
    return _impl->shapes[static_cast<size_t>(index)];
}

// --- motion -------------------------------------------------------------------------------

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == _impl->dynamic) return;
    // Must be read before the type changes: Chipmunk zeroes the velocity of a body that turns
    // static.
    if (!dynamic) _impl->velocity = cpBodyGetVelocity(_impl->cp);
    // The flag has to be set before updateMass, which does nothing while it says static.
    _impl->dynamic = dynamic;
    cpBodySetType(_impl->cp, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    if (dynamic) {
        // Turning dynamic leaves Chipmunk's mass at zero, as the pieces carry none of their own,
        // so it is worked out again before the body can be stepped.
        _impl->updateMass();
        cpBodySetVelocity(_impl->cp, _impl->velocity);
    }
}

bool PhysicsBody::isDynamic() const { return _impl->dynamic; }

void PhysicsBody::setGravityEnable(bool enable) { _impl->gravity = enable; }
bool PhysicsBody::isGravityEnabled() const { return _impl->gravity; }

void PhysicsBody::setVelocity(const Vec2& velocity) {
    if (!isUsable(velocity, "velocity")) return;
    _impl->velocity = toCp(velocity);
    // A static body's Chipmunk velocity stays zero; otherwise contacts would treat the wall as
    // moving.
    if (_impl->dynamic) cpBodySetVelocity(_impl->cp, _impl->velocity);
}

Vec2 PhysicsBody::getVelocity() const {
    return fromCp(_impl->dynamic ? cpBodyGetVelocity(_impl->cp) : _impl->velocity);
}

void PhysicsBody::setMass(float mass) {
    // The negated test also turns away NaN. A set mass can be replaced but not cleared, so from
    // then on shapes no longer change the total.
    if (!(mass > 0)) return;
    _impl->setMass = mass;
    _impl->updateMass();
}

float PhysicsBody::getMass() const {
    // Reports what was asked for, not what Chipmunk uses: a dynamic body with only massless edges
    // returns 0 here but moves with the 1 from updateMass.
    if (_impl->setMass > 0) return _impl->setMass;
    float mass = 0;
    for (PhysicsShape* shape : _impl->shapes) mass += shape->getMass();
    return mass;
}

Vec2 PhysicsBody::getPosition() const { return fromCp(cpBodyGetPosition(_impl->cp)); }

void PhysicsBody::setPosition(const Vec2& position) {
    if (!isUsable(position, "position")) return;
    cpBodySetPosition(_impl->cp, toCp(position));
    _impl->reindexIfStatic();
}

PhysicsWorld* PhysicsBody::getWorld() const { return _impl->world; }

// --- the node's hooks ---------------------------------------------------------------------

void PhysicsBody::onAttached(Node* node) {
    // Set first, because onNodeTransformChanged returns at once without a node. A node that is
    // already running joins its scene's world here.
    _node = node;
    onNodeTransformChanged();
    if (node && node->isRunning()) onNodeEnteredScene(node->getScene());
}

void PhysicsBody::onDetached() {
    RefPtr<PhysicsBody> keepAlive(this);  // leaving the world drops the world's reference
    onNodeExitedScene();
    _node = nullptr;
}

void PhysicsBody::onNodeEnteredScene(Scene* scene) {
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    // Also covers a scene without a world when the body has none.
    if (world == _impl->world) return;
    RefPtr<PhysicsBody> keepAlive(this);
    if (_impl->world) _impl->world->removeBody(this);
    // Placed before it joins, so that the world receives the shapes where the node is now.
    onNodeTransformChanged();
    if (world) world->addBody(this);
}

void PhysicsBody::onNodeExitedScene() {
    if (!_impl->world) return;
    RefPtr<PhysicsBody> keepAlive(this);
    _impl->world->removeBody(this);
}

void PhysicsBody::onNodeTransformChanged() {
    if (!_node) return;
    Placement placement = placementOf(_node);
    const AffineTransform t = _node->getNodeToWorldTransform();
    // The anchor's scene position is the body's origin. With a transform that doubles and then
    // moves by (100, 50), an anchor of (10, 10) puts the body at (120, 70); the node's corner (0,
    // 0) is then (-20, -20) from the body, which is (100, 50) in the scene.
    const Vec2 position = t.apply(placement.anchor);
    // A refused position leaves the placement and shapes untouched too, so body and geometry still
    // match.
    if (!isUsable(position, "node position")) return;
    cpBodySetPosition(_impl->cp, toCp(position));
    if (!placement.sameShapeAs(_impl->placement)) {
        _impl->placement = placement;
        // Reshaping comes before the mass, because a circle's area depends on the scale reshape
        // stores.
        for (PhysicsShape* shape : _impl->shapes) shape->impl().reshape(placement);
        _impl->updateMass();
    }
    _impl->reindexIfStatic();
}

} // namespace eng
