/*
 * Cuts the share of a sprite's picture given by a percentage out of its rectangle and hands it to
 * the renderer as triangles. The setters only store values; draw works the shape out afresh from
 * them and from the sprite's current picture, so their order does not matter. The sprite is held
 * but not added as a child: draw reads its texture, colour, opacity and quad and places them with
 * the timer's own transform. Shapes are built as convex polygons, cut by one straight line at a
 * time and then split into fans.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

// Positive when b lies anticlockwise of a, negative when clockwise; draw uses the sign to tell the
// two sides of a wedge's edge apart.
float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon where keep(p) >= 0 (keep is linear in p).
template <typename F>
std::vector<Vec2> clip(const std::vector<Vec2>& poly, F keep) {
    // Corners come out in their old order, so the result is convex again and can be cut once more.
    // An empty polygon stays empty.
    std::vector<Vec2> out;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[(i + 1) % n];
        const float fa = keep(a), fb = keep(b);
        if (fa >= 0) out.push_back(a);
        // The edge crosses the line. As keep is linear, the crossing lies at the ratio of the two
        // values: fa = 3 and fb = -1 put it 3/4 of the way from a to b. The signs differ here, so
        // fa - fb cannot be 0.
        if ((fa >= 0) != (fb >= 0)) out.push_back(a + (b - a) * (fa / (fa - fb)));
    }
    return out;
}
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (p->initWithSprite(sprite)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        logWarning("ProgressTimer: no sprite to show");
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() = default;

// Null is allowed: draw then shows nothing and the content size stays as it was.
void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percent) { _percentage = std::clamp(percent, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& m) {
    _midpoint = Vec2(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    _barChangeRate = Vec2(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

// draw takes its colour from the sprite, so the colour has to be passed on. A sprite set later
// keeps its own.
void ProgressTimer::setColor(const Color3B& c) {
    Node::setColor(c);
    if (_sprite) _sprite->setColor(c);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& t, uint8_t displayedOpacity) {
    if (!_sprite || !_sprite->getTexture() || _percentage <= 0) return;
    const Rect& r = _sprite->getQuadRect();
    if (r.size.width <= 0 || r.size.height <= 0) return;
    // Opacities multiply as fractions of 255 and round down: 128 and 200 give 25600 / 255 = 100.
    const unsigned alpha = static_cast<unsigned>(_sprite->getOpacity()) * displayedOpacity / 255;
    if (alpha == 0) return;
    const QuadTexCoords& tc = _sprite->getQuadTexCoords();
    const Color4B colour(_sprite->getColor(), static_cast<uint8_t>(alpha));
    const Size& size = _sprite->getContentSize();

    std::vector<std::vector<Vec2>> pieces;  // convex polygons in content space
    const std::vector<Vec2> rect = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()},
                                    {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}};
    if (_type == Type::BAR) {
        const float p = _percentage / 100.0f;
        // An axis shrinks only by its rate, and the midpoint shares out the gap. At 50 % with rate
        // (1, 0), a content width of 200 and midpoint x 0.5, w is 0.5 and the bar runs from 50 to
        // 150; with midpoint x 0 it runs from 0 to 100.
        const float w = _barChangeRate.x * p + (1 - _barChangeRate.x);
        const float h = _barChangeRate.y * p + (1 - _barChangeRate.y);
        const float x0 = _midpoint.x * (1 - w) * size.width, y0 = _midpoint.y * (1 - h) * size.height;
        const float x1 = x0 + w * size.width, y1 = y0 + h * size.height;
        auto piece = clip(rect, [&](const Vec2& q) { return q.x - x0; });
        piece = clip(piece, [&](const Vec2& q) { return x1 - q.x; });
        piece = clip(piece, [&](const Vec2& q) { return q.y - y0; });
        piece = clip(piece, [&](const Vec2& q) { return y1 - q.y; });
        pieces.push_back(std::move(piece));
    } else if (_percentage >= 100) {
        pieces.push_back(rect);
    } else {
        // The wedge in quarter turns, each a convex cone, each cut out of the picture.
        const Vec2 c(_midpoint.x * size.width, _midpoint.y * size.height);
        const float sweep = _percentage / 100.0f * kTwoPi;
        const float side = _reverse ? -1.0f : 1.0f;
        // Angle 0 points up and grows clockwise; side = -1 mirrors it.
        auto dir = [&](float a) { return Vec2(side * std::sin(a), std::cos(a)); };
        // Two half planes meet in the wanted wedge only below a half turn, hence the quarter
        // steps. 30 % is 108 degrees and gives pieces of 90 and 18.
        for (float a0 = 0; a0 < sweep; a0 += kTwoPi / 4) {
            const float a1 = std::min(sweep, a0 + kTwoPi / 4);
            const Vec2 d0 = dir(a0), d1 = dir(a1);
            // Clockwise of the first edge and anticlockwise of the second (mirrored in reverse).
            auto piece = clip(rect, [&](const Vec2& q) { return -side * cross(d0, q - c); });
            piece = clip(piece, [&](const Vec2& q) { return side * cross(d1, q - c); });
            pieces.push_back(std::move(piece));
        }
    }

    // Texture coordinates follow from the position inside the picture's rectangle.
    auto vertexAt = [&](const Vec2& q) {
        const float s = (q.x - r.getMinX()) / r.size.width, u = (q.y - r.getMinY()) / r.size.height;
        Vertex v;
        v.pos = t.apply(q);
        v.color = colour;
        // Corners 0, 1 and 3 are lower-left, lower-right and upper-left. Both directions count for
        // u and for v, so a picture stored rotated in its texture works too.
        v.u = tc.u[0] + (tc.u[1] - tc.u[0]) * s + (tc.u[3] - tc.u[0]) * u;
        v.v = tc.v[0] + (tc.v[1] - tc.v[0]) * s + (tc.v[3] - tc.v[0]) * u;
        return v;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    for (const auto& piece : pieces) {
        // A cut that misses the picture, as in the trimmed margin of a frame, leaves no area to
        // draw.
        if (piece.size() < 3) continue;
        // Indices count from the piece's first vertex: five corners give the triangles 0-1-2,
        // 0-2-3 and 0-3-4 above base.
        const auto base = static_cast<uint16_t>(vertices.size());
        for (const Vec2& q : piece) vertices.push_back(vertexAt(q));
        for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
            indices.push_back(base);
            indices.push_back(static_cast<uint16_t>(base + i));
            indices.push_back(static_cast<uint16_t>(base + i + 1));
        }
    }
    if (!indices.empty())
        renderer.addTriangles(_sprite->getTexture(), _sprite->getBlendMode(), vertices.data(), vertices.size(),
                              indices.data(), indices.size());
}

} // namespace eng
