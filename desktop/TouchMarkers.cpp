/*
 * Draws touch markers and the pause sign as flat triangles. touched() keeps the finger's position
 * and stamps each lift with its step; draw() works out size and opacity from the step it is given
 * and changes no state, so a repeated draw of one step looks the same.
 */
#include "desktop/TouchMarkers.h"

#include <algorithm>
#include <cmath>

#include "desktop/FlatRect.h"
#include "engine/render/Renderer.h"

namespace slicefield {

namespace {

constexpr int kSegments = 24;

// A ring (inner > 0) or a disc (inner = 0) of flat colour around the centre.
void ring(eng::Renderer& r, const eng::Vec2& c, float outer, float inner, eng::Color4B colour) {
    eng::Vertex v[2 * kSegments];
    uint16_t idx[6 * kSegments];
    for (int i = 0; i < kSegments; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / kSegments;
        const float cx = std::cos(a), sy = std::sin(a);
        v[2 * i].pos = {c.x + cx * outer, c.y + sy * outer};
        v[2 * i + 1].pos = {c.x + cx * inner, c.y + sy * inner};
        v[2 * i].color = v[2 * i + 1].color = colour;
        // Vertices alternate outer and inner: o0 and i0 lie at this angle, o1 and i1 at the next.
        // The modulo closes the ring: for i = 23, o1 is 48 % 48 = 0 and i1 is 49 % 48 = 1. In a
        // disc the inner vertices all sit at the centre, so the second triangle has no area.
        const uint16_t o0 = static_cast<uint16_t>(2 * i), i0 = static_cast<uint16_t>(2 * i + 1);
        const uint16_t o1 = static_cast<uint16_t>((2 * i + 2) % (2 * kSegments));
        const uint16_t i1 = static_cast<uint16_t>((2 * i + 3) % (2 * kSegments));
        const uint16_t tri[6] = {o0, o1, i0, i0, o1, i1};
        std::copy(tri, tri + 6, idx + 6 * i);
    }
    r.addTriangles(nullptr, eng::BlendMode::Alpha, v, 2 * kSegments, idx, 6 * kSegments);
}

} // namespace

void TouchMarkers::drawPauseSign(eng::Renderer& r, const eng::Vec2& origin, const eng::Size& size) {
    const eng::Vec2 c(origin.x + size.width / 2, origin.y + size.height * 0.5f);
    ring(r, c, 70, 0, {10, 10, 20, 190});
    ring(r, c, 70, 64, {255, 255, 255, 230});
    fillRect(r, c.x - 26, c.y - 30, 18, 60, {255, 255, 255, 240});
    fillRect(r, c.x + 8, c.y - 30, 18, 60, {255, 255, 255, 240});
}

void TouchMarkers::touched(const ScriptCommand& c, long step) {
    const eng::Vec2 p(c.x, c.y);
    switch (c.kind) {
    case ScriptCommand::Kind::TouchDown:
    case ScriptCommand::Kind::TouchMove:
        _down = true;
        _finger = p;
        break;
    case ScriptCommand::Kind::TouchUp:
    // A tap is a whole touch in one line, so it leaves a lift without a finger ring before it.
    case ScriptCommand::Kind::Tap:
        _down = false;
        _lifts.push_back({p, step});
        break;
    default: break;
    }
}

void TouchMarkers::draw(eng::Renderer& r, long step) const {
    for (const Lift& lift : _lifts) {
        const long age = step - lift.step;
        if (age < 0 || age >= kFadeSteps) continue;
        // A ring that widens and fades where the finger left, dark-edged so that it shows on
        // every board colour.
        const float left = 1.0f - static_cast<float>(age) / kFadeSteps;
        // At age 0 the radius is 20 and the ring is at its strongest; at age 15 left is 0.5, which
        // gives radius 32 and a white alpha of 115.
        const float radius = 20 + 24 * (1 - left);
        ring(r, lift.at, radius + 4, radius - 8, {20, 20, 30, static_cast<uint8_t>(160 * left)});
        ring(r, lift.at, radius, radius - 5, {255, 255, 255, static_cast<uint8_t>(230 * left)});
    }
    if (_down) {
        // The dark ring goes first and reaches 4 points past the white one on both sides, which
        // leaves it an edge inside and out.
        ring(r, _finger, 38, 22, {20, 20, 30, 170});
        ring(r, _finger, 34, 26, {255, 255, 255, 240});
        ring(r, _finger, 9, 0, {255, 255, 255, 240});
    }
}

} // namespace slicefield
