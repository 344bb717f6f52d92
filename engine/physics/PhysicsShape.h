#pragma once
// The shapes of a physics body. Geometry is given in the node's space (for a circle, as an
// offset from the node's anchor) and follows the node's scale and rotation. Each shape has
// its own material; Chipmunk combines two shapes in contact by multiplying their
// restitutions (so 1 against 1 loses no speed) and their frictions.
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"

namespace eng {

class PhysicsShape : public Ref {
public:
    enum class Type { CIRCLE, EDGE_SEGMENT, EDGE_POLYGON };
    ~PhysicsShape() override;

    Type getType() const;
    // The body the shape belongs to, or null before it is added to one.
    PhysicsBody* getBody() const;

    void setMaterial(const PhysicsMaterial& material);
    PhysicsMaterial getMaterial() const;
    void setRestitution(float restitution);
    float getRestitution() const;
    void setFriction(float friction);
    float getFriction() const;
    // Density gives the mass (density × area, at the node's current scale) unless a mass has
    // been set. Edges have no area, so their mass comes only from setMass.
    void setDensity(float density);
    float getDensity() const;
    // A mass of 0 or less is ignored: the shape keeps the mass its density gives.
    void setMass(float mass);
    float getMass() const;
    // The area at the node's current scale (0 for edges).
    float getArea() const;

    struct Impl;
    Impl& impl() const { return *_impl; }

protected:
    PhysicsShape(Type type, const PhysicsMaterial& material);

private:
    std::unique_ptr<Impl> _impl;
};

class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    // The radius as given (scale 1) and at the node's current scale.
    float getRadius() const;
    float getScaledRadius() const;
    Vec2 getOffset() const;

private:
    PhysicsShapeCircle(float radius, const PhysicsMaterial& material, const Vec2& offset);
};

// A straight wall from a to b; border is the wall's full thickness.
class PhysicsShapeEdgeSegment : public PhysicsShape {
public:
    static PhysicsShapeEdgeSegment* create(const Vec2& a, const Vec2& b,
                                           const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                           float border = 1.0f);
    Vec2 getPointA() const;
    Vec2 getPointB() const;

private:
    PhysicsShapeEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border);
};

// A closed loop of walls through the points (the last joins the first): one shape with one
// material, however many edges it has.
class PhysicsShapeEdgePolygon : public PhysicsShape {
public:
    static PhysicsShapeEdgePolygon* create(const Vec2* points, int count,
                                           const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                           float border = 1.0f);
    const std::vector<Vec2>& getPoints() const;
    int getPointsCount() const { return static_cast<int>(getPoints().size()); }

private:
    PhysicsShapeEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material, float border);
};

} // namespace eng
