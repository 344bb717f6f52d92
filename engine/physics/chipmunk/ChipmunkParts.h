#pragma once
// What the physics classes keep of Chipmunk. Private to engine/physics/chipmunk.
#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// How a node's space maps onto its body: the linear part of the node-to-scene transform and
// the anchor, which is where the body sits.
struct Placement {
    double a = 1, b = 0, c = 0, d = 1;
    Vec2 anchor;

    // A point of the node's space, relative to the body.
    cpVect nodePoint(const Vec2& p) const { return linear(p.x - anchor.x, p.y - anchor.y); }
    // An offset from the anchor, relative to the body.
    cpVect anchorOffset(const Vec2& o) const { return linear(o.x, o.y); }
    // How much lengths grow: the square root of the area scale, so a uniform scale s gives s.
    double lengthScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    bool sameShapeAs(const Placement& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && anchor == o.anchor;
    }

private:
    cpVect linear(double x, double y) const { return cpv(a * x + c * y, b * x + d * y); }
};

inline cpVect toCp(const Vec2& v) { return cpv(v.x, v.y); }
inline Vec2 fromCp(cpVect v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }

struct PhysicsShape::Impl {
    Type type;
    PhysicsMaterial material;
    float setMass = 0;  // 0: the mass comes from the density
    // Geometry as given, in the node's space (circle: offset from the anchor).
    float radius = 0;
    Vec2 offset;
    std::vector<Vec2> points;
    float border = 1;

    PhysicsBody* body = nullptr;
    std::vector<cpShape*> pieces;  // a circle or segment is one piece, an edge polygon one per edge
    double lengthScale = 1;

    // Makes the Chipmunk pieces on the body, placed as the node is.
    void build(cpBody* cpbody, const Placement& placement);
    // Moves the pieces' geometry to a new placement.
    void reshape(const Placement& placement);
    // Frees the pieces (taking them out of the space first when they are in one).
    void destroyPieces();
    void applyMaterial();
};

struct PhysicsBody::Impl {
    PhysicsBody* self = nullptr;
    cpBody* cp = nullptr;
    bool dynamic = false;
    bool gravity = true;
    float setMass = 0;     // 0: the sum of the shapes' masses
    cpVect velocity{0, 0}; // the velocity asked for while static
    std::vector<PhysicsShape*> shapes;
    PhysicsWorld* world = nullptr;
    Placement placement;

    void updateMass();
    // Static shapes sit in a spatial index that Chipmunk only rebuilds when told to.
    void reindexIfStatic();
    // The smallest circle radius at the current scale, 0 without circles.
    double smallestRadius() const;
    void joinSpace(cpSpace* space);
    void leaveSpace(cpSpace* space);
};

struct PhysicsWorld::Impl {
    Scene* scene = nullptr;
    cpSpace* space = nullptr;
    bool autoStep = true;
    float substepFraction = 0.5f;
    int lastSubsteps = 0;
    double substepDt = 1.0 / 180;  // the length of the internal steps being taken
    bool warnedAboutSubstepLimit = false;
    std::vector<PhysicsBody*> bodies;  // in the order they were added, so steps are repeatable

    int substepsFor(double dt) const;
};

} // namespace eng
