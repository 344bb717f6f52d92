/*
 * Holds each shape's geometry and material as given, and turns them into Chipmunk pieces once the
 * shape is on a body. PhysicsBody::addShape calls build, later placement changes go through
 * reshape, and destroyPieces ends the pieces' life while the stored geometry stays. Mass is worked
 * out here from density and area and never given to the pieces, so setters that affect it ask the
 * body to run updateMass. Without a body, setters only store their values, and build applies them
 * later.
 */
#include "engine/physics/PhysicsShape.h"

#include <numbers>

#include "engine/physics/chipmunk/ChipmunkParts.h"

namespace eng {

// --- pieces -------------------------------------------------------------------------------

void PhysicsShape::Impl::build(cpBody* cpbody, const Placement& placement) {
    // Kept for getArea and getScaledRadius, so that mass and substep radius match the simulated
    // size.
    lengthScale = placement.lengthScale();
    // Chipmunk takes half the thickness: a border of 1 at scale 3 gives a radius of 1.5.
    const double edgeRadius = border * 0.5 * lengthScale;
    // Pieces are appended, so the list must be empty on entry.
    switch (type) {
    case Type::CIRCLE:
        // A circle stays a circle under uneven scaling: stretched 4 by 1, its radius doubles, as
        // the square root of 4 is 2. Its offset does follow the full transform.
        pieces.push_back(cpCircleShapeNew(cpbody, radius * lengthScale, placement.anchorOffset(offset)));
        break;
    case Type::EDGE_SEGMENT:
        pieces.push_back(
            cpSegmentShapeNew(cpbody, placement.nodePoint(points[0]), placement.nodePoint(points[1]), edgeRadius));
        break;
    case Type::EDGE_POLYGON:
        // Edge i runs from point i to the next, and the modulo joins the last point to the first.
        // Without points there are no pieces.
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2& a = points[i];
            const Vec2& b = points[(i + 1) % points.size()];
            pieces.push_back(cpSegmentShapeNew(cpbody, placement.nodePoint(a), placement.nodePoint(b), edgeRadius));
        }
        break;
    }
    // Needed even for new pieces: it sets the neighbours of polygon edges, which the constructor
    // call cannot take.
    reshape(placement);
    applyMaterial();
}

void PhysicsShape::Impl::reshape(const Placement& placement) {
    // Callers on a live body must run updateMass and reindexIfStatic afterwards, as the area and
    // the bounds may have changed. The pieces must already exist.
    lengthScale = placement.lengthScale();
    const double edgeRadius = border * 0.5 * lengthScale;
    switch (type) {
    case Type::CIRCLE:
        cpCircleShapeSetRadius(pieces[0], radius * lengthScale);
        cpCircleShapeSetOffset(pieces[0], placement.anchorOffset(offset));
        break;
    case Type::EDGE_SEGMENT:
        cpSegmentShapeSetEndpoints(pieces[0], placement.nodePoint(points[0]), placement.nodePoint(points[1]));
        cpSegmentShapeSetRadius(pieces[0], edgeRadius);
        break;
    case Type::EDGE_POLYGON: {
        // Each edge knows its neighbours, so a ball rolling over a joint does not catch on it.
        const size_t n = points.size();
        for (size_t i = 0; i < n; ++i) {
            // Adding n before subtracting keeps the unsigned index from wrapping at i = 0. With
            // four points, edge 0 runs 0-1 between neighbours 3 and 2, and edge 3 runs 3-0 between
            // neighbours 2 and 1.
            cpVect prev = placement.nodePoint(points[(i + n - 1) % n]);
            cpVect a = placement.nodePoint(points[i]);
            cpVect b = placement.nodePoint(points[(i + 1) % n]);
            cpVect next = placement.nodePoint(points[(i + 2) % n]);
            cpSegmentShapeSetEndpoints(pieces[i], a, b);
            cpSegmentShapeSetRadius(pieces[i], edgeRadius);
            // Must follow the new endpoints, because Chipmunk stores the neighbours relative to
            // them.
            cpSegmentShapeSetNeighbors(pieces[i], prev, next);
        }
        break;
    }
    }
}

void PhysicsShape::Impl::destroyPieces() {
    for (cpShape* piece : pieces) {
        // A space would keep a pointer to a freed piece, so the piece leaves it first.
        if (cpSpace* space = cpShapeGetSpace(piece)) cpSpaceRemoveShape(space, piece);
        cpShapeFree(piece);
    }
    // Makes a second call harmless, such as the destructor's after a removal, and lets build start
    // afresh.
    pieces.clear();
}

namespace {
// Chipmunk aborts on a negative (or NaN) restitution or friction; such a material means none.
double nonNegative(float v) { return v > 0 ? v : 0.0; }
} // namespace

void PhysicsShape::Impl::applyMaterial() {
    for (cpShape* piece : pieces) {
        // Only the value handed to Chipmunk is clamped; the getters still return what was set.
        cpShapeSetElasticity(piece, nonNegative(material.restitution));
        cpShapeSetFriction(piece, nonNegative(material.friction));
    }
}

// --- PhysicsShape -------------------------------------------------------------------------

PhysicsShape::PhysicsShape(Type type, const PhysicsMaterial& material) : _impl(std::make_unique<Impl>()) {
    _impl->type = type;
    _impl->material = material;
}

// A body holds a reference to its shapes and destroys the pieces before letting go, so there is
// normally nothing left to free here.
PhysicsShape::~PhysicsShape() { _impl->destroyPieces(); }

PhysicsShape::Type PhysicsShape::getType() const { return _impl->type; }
PhysicsBody* PhysicsShape::getBody() const { return _impl->body; }

void PhysicsShape::setMaterial(const PhysicsMaterial& material) {
    _impl->material = material;
    _impl->applyMaterial();
    // The new material may bring another density, and with it another mass.
    if (_impl->body) _impl->body->impl().updateMass();
}
PhysicsMaterial PhysicsShape::getMaterial() const { return _impl->material; }

void PhysicsShape::setRestitution(float restitution) {
    _impl->material.restitution = restitution;
    _impl->applyMaterial();
}
float PhysicsShape::getRestitution() const { return _impl->material.restitution; }

void PhysicsShape::setFriction(float friction) {
    _impl->material.friction = friction;
    _impl->applyMaterial();
}
float PhysicsShape::getFriction() const { return _impl->material.friction; }

void PhysicsShape::setDensity(float density) {
    // Chipmunk is never told the density, so there is no material to apply, only a mass to
    // refresh.
    _impl->material.density = density;
    if (_impl->body) _impl->body->impl().updateMass();
}
float PhysicsShape::getDensity() const { return _impl->material.density; }

void PhysicsShape::setMass(float mass) {
    // Also refuses NaN. Once set, the mass outranks the density and no longer follows the node's
    // scale.
    if (!(mass > 0)) return;
    _impl->setMass = mass;
    if (_impl->body) _impl->body->impl().updateMass();
}

float PhysicsShape::getMass() const {
    if (_impl->setMass > 0) return _impl->setMass;
    // A negative density counts as 0. Density 0.1 with radius 10 at scale 0.5 gives an area of
    // about 78.5 and a mass of about 7.85.
    return std::max(0.0f, _impl->material.density) * getArea();
}

float PhysicsShape::getArea() const {
    if (_impl->type != Type::CIRCLE) return 0;
    // The scale is 1 until the first build; a shape taken off its body keeps the last one.
    const double r = _impl->radius * _impl->lengthScale;
    return static_cast<float>(std::numbers::pi * r * r);
}

// --- kinds --------------------------------------------------------------------------------

PhysicsShapeCircle::PhysicsShapeCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
    : PhysicsShape(Type::CIRCLE, material) {
    // Negative values become 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    impl().radius = std::max(0.0f, radius);
    impl().offset = offset;
}

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    auto* shape = new PhysicsShapeCircle(radius, material, offset);
    shape->autorelease();
    return shape;
}

float PhysicsShapeCircle::getRadius() const { return impl().radius; }
float PhysicsShapeCircle::getScaledRadius() const { return static_cast<float>(impl().radius * impl().lengthScale); }
Vec2 PhysicsShapeCircle::getOffset() const { return impl().offset; }

PhysicsShapeEdgeSegment::PhysicsShapeEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                                 float border)
    : PhysicsShape(Type::EDGE_SEGMENT, material) {
    // Exactly two points, which build, reshape and both getters index without checking.
    impl().points = {a, b};
    impl().border = std::max(0.0f, border);
}

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                                         float border) {
    auto* shape = new PhysicsShapeEdgeSegment(a, b, material, border);
    shape->autorelease();
    return shape;
}

Vec2 PhysicsShapeEdgeSegment::getPointA() const { return impl().points[0]; }
Vec2 PhysicsShapeEdgeSegment::getPointB() const { return impl().points[1]; }

PhysicsShapeEdgePolygon::PhysicsShapeEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 float border)
    : PhysicsShape(Type::EDGE_POLYGON, material) {
    // The points are copied, so the caller's array need not outlive the call. Null or a count of 0
    // or less leaves a shape without edges, which collides with nothing.
    if (points && count > 0) impl().points.assign(points, points + count);
    impl().border = std::max(0.0f, border);
}

PhysicsShapeEdgePolygon* PhysicsShapeEdgePolygon::create(const Vec2* points, int count,
                                                         const PhysicsMaterial& material, float border) {
    auto* shape = new PhysicsShapeEdgePolygon(points, count, material, border);
    shape->autorelease();
    return shape;
}

// In the node's space as given, untouched by scale; the reference lasts only as long as the shape.
const std::vector<Vec2>& PhysicsShapeEdgePolygon::getPoints() const { return impl().points; }

} // namespace eng
