#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/physics/chipmunk/ChipmunkParts.h"

namespace eng {

namespace {

// A step faster than this many internal steps would stall a frame; the world warns once and
// accepts larger moves instead.
constexpr int kMostSubsteps = 512;

// Chipmunk keeps a moving shape in its tree under a box stretched along the shape's motion and
// only re-sorts the shape when it leaves that box. It stretches by a tenth of a second of
// motion, which for a level-500 ball (25,000 points per second) reaches across the whole board
// and makes every wall a candidate in every internal step. Stretching by the next
// kLookAheadSteps internal steps instead keeps the candidates to the walls nearby and re-sorts
// rarely: about half the time per internal step.
constexpr double kLookAheadSteps = 32;
constexpr double kChipmunkStretchSeconds = 0.1;

cpVect lookAheadVelocity(void* obj) {
    auto* shape = static_cast<cpShape*>(obj);
    cpSpace* space = cpShapeGetSpace(shape);
    // While a shape is being added it has no space yet; a frame's worth of steps will do.
    double h = space ? static_cast<PhysicsWorld::Impl*>(cpSpaceGetUserData(space))->substepDt : 1.0 / 180;
    return cpvmult(cpBodyGetVelocity(cpShapeGetBody(shape)), kLookAheadSteps * h / kChipmunkStretchSeconds);
}

} // namespace

int PhysicsWorld::Impl::substepsFor(double dt) const {
    const double gravityGain = cpvlength(cpSpaceGetGravity(space)) * dt;
    double worst = 0;  // the largest move in one plain step, in allowed moves
    for (PhysicsBody* body : bodies) {
        const PhysicsBody::Impl& b = body->impl();
        if (!b.dynamic) continue;
        const double radius = b.smallestRadius();
        if (radius <= 0) continue;
        double speed = cpvlength(cpBodyGetVelocity(b.cp));
        if (b.gravity) speed += gravityGain;
        worst = std::max(worst, speed * dt / (substepFraction * radius));
    }
    if (!(worst > 1)) return 1;
    return worst >= kMostSubsteps ? kMostSubsteps : static_cast<int>(std::ceil(worst));
}

namespace {

// A debug build of Chipmunk prints a banner on standard output the first time a space is made.
// Standard output belongs to whoever runs the program (a command-line user, a pipe); the banner
// goes to standard error with the other diagnostics instead, whichever Chipmunk is linked.
cpSpace* newSpaceKeepingStdoutClean() {
#if defined(__unix__) || defined(__APPLE__)
    static bool first = true;
    if (first) {
        first = false;
        std::fflush(stdout);
        const int saved = ::dup(STDOUT_FILENO);
        if (saved >= 0 && ::dup2(STDERR_FILENO, STDOUT_FILENO) >= 0) {
            cpSpace* space = cpSpaceNew();
            std::fflush(stdout);
            ::dup2(saved, STDOUT_FILENO);
            ::close(saved);
            return space;
        }
        if (saved >= 0) ::close(saved);
    }
#endif
    return cpSpaceNew();
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : _impl(std::make_unique<Impl>()) {
    _impl->scene = scene;
    _impl->space = newSpaceKeepingStdoutClean();
    cpSpaceSetUserData(_impl->space, _impl.get());
    cpBBTreeSetVelocityFunc(_impl->space->dynamicShapes, lookAheadVelocity);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies may outlive the world (their nodes still hold them); they keep their shapes.
    std::vector<PhysicsBody*> bodies;
    bodies.swap(_impl->bodies);
    for (PhysicsBody* body : bodies) {
        body->impl().leaveSpace(_impl->space);
        body->impl().world = nullptr;
        body->release();
    }
    cpSpaceFree(_impl->space);
}

Scene* PhysicsWorld::getScene() const { return _impl->scene; }

void PhysicsWorld::setGravity(const Vec2& g) { cpSpaceSetGravity(_impl->space, toCp(g)); }
Vec2 PhysicsWorld::getGravity() const { return fromCp(cpSpaceGetGravity(_impl->space)); }

void PhysicsWorld::setAutoStep(bool autoStep) { _impl->autoStep = autoStep; }
bool PhysicsWorld::isAutoStep() const { return _impl->autoStep; }

void PhysicsWorld::setSubstepFraction(float fraction) {
    if (fraction > 0) _impl->substepFraction = fraction;
}
float PhysicsWorld::getSubstepFraction() const { return _impl->substepFraction; }
int PhysicsWorld::getLastSubstepCount() const { return _impl->lastSubsteps; }

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    const int substeps = _impl->substepsFor(dt);
    if (substeps == kMostSubsteps && !_impl->warnedAboutSubstepLimit) {
        logWarning("physics: a body moves too fast to follow; steps are capped at %d internal steps", kMostSubsteps);
        _impl->warnedAboutSubstepLimit = true;
    }
    const double h = static_cast<double>(dt) / substeps;
    _impl->substepDt = h;
    for (int i = 0; i < substeps; ++i) cpSpaceStep(_impl->space, h);
    _impl->lastSubsteps = substeps;

    // A node's update may take its body out of the world; walk a copy.
    std::vector<PhysicsBody*> bodies = _impl->bodies;
    for (PhysicsBody* body : bodies) body->retain();
    for (PhysicsBody* body : bodies) {
        if (body->isDynamic() && body->getNode() && body->getWorld() == this)
            body->getNode()->setPositionFromPhysics(body->getPosition());
        body->release();
    }
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->impl().world == this) return;
    body->retain();
    if (PhysicsWorld* other = body->impl().world) other->removeBody(body);
    body->impl().world = this;
    body->impl().joinSpace(_impl->space);
    _impl->bodies.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    auto it = std::find(_impl->bodies.begin(), _impl->bodies.end(), body);
    if (it == _impl->bodies.end()) return;
    _impl->bodies.erase(it);
    body->impl().leaveSpace(_impl->space);
    body->impl().world = nullptr;
    body->release();
}

const std::vector<PhysicsBody*>& PhysicsWorld::getBodies() const { return _impl->bodies; }

} // namespace eng
