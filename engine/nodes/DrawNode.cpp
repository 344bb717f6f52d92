/*
 * Stores shapes as coloured triangles and hands them to the renderer. The drawing calls reduce
 * each shape to quads, fans or a triangulated polygon, appended in call order to chunks of
 * vertices and 16-bit indices. They accumulate until clear, and draw transforms a copy of each
 * chunk, so the stored geometry stays in the node's own space.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Triangulate.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Enough segments that a circle looks round at its size.
unsigned segmentsFor(float radius) { return static_cast<unsigned>(std::clamp(radius * 3.0f, 16.0f, 96.0f)); }

// A quarter turn anticlockwise: (1, 0) becomes (0, 1).
Vec2 perpendicular(const Vec2& v) { return Vec2(-v.y, v.x); }
} // namespace

DrawNode* DrawNode::create(float lineWidth) { return createRef<DrawNode>(lineWidth); }

bool DrawNode::init(float lineWidth) {
    _lineWidth = lineWidth;
    return true;
}

void DrawNode::clear() { _chunks.clear(); }

// Indices are 16-bit and relative to their own chunk, so a shape has to sit in one chunk whole.
// With 65533 vertices stored, a quad would make 65537 and opens a new chunk. Only the last chunk
// is ever filled, which keeps later shapes on top. The reference holds until the next chunk is
// added.
DrawNode::Chunk& DrawNode::chunkFor(std::size_t vertexCount) {
    if (_chunks.empty() || _chunks.back().vertices.size() + vertexCount > 65535) _chunks.emplace_back();
    return _chunks.back();
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color) {
    Chunk& ch = chunkFor(4);
    const auto base = static_cast<uint16_t>(ch.vertices.size());
    for (const Vec2& p : {a, b, c, d}) {
        Vertex v;
        v.pos = p;
        v.color = color;
        ch.vertices.push_back(v);
    }
    // Triangles a-b-c and a-c-d share the diagonal, so the corners must be given in order around
    // the edge.
    for (int k : {0, 1, 2, 0, 2, 3}) ch.indices.push_back(static_cast<uint16_t>(base + k));
}

// A convex outline as a fan from its first point.
void DrawNode::addFan(const std::vector<Vec2>& points, const Color4B& color) {
    if (points.size() < 3) return;
    Chunk& ch = chunkFor(points.size());
    const auto base = static_cast<uint16_t>(ch.vertices.size());
    for (const Vec2& p : points) {
        Vertex v;
        v.pos = p;
        v.color = color;
        ch.vertices.push_back(v);
    }
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        ch.indices.push_back(base);
        ch.indices.push_back(static_cast<uint16_t>(base + k));
        ch.indices.push_back(static_cast<uint16_t>(base + k + 1));
    }
}

// Draws the fill first and the border over it. The border reaches borderWidth to each side of the
// outline, so its full thickness is twice that.
void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border) {
    if (!points || count < 2) return;
    if (fill.a > 0 && count >= 3) {
        const std::vector<uint16_t> tri = triangulatePolygon(points, count);
        // When triangulation returns nothing, the fill is left out and the border is still drawn.
        if (!tri.empty()) {
            Chunk& ch = chunkFor(static_cast<std::size_t>(count));
            const auto base = static_cast<uint16_t>(ch.vertices.size());
            const Color4B c = fill.toColor4B();
            for (int i = 0; i < count; ++i) {
                Vertex v;
                v.pos = points[i];
                v.color = c;
                ch.vertices.push_back(v);
            }
            for (uint16_t k : tri) ch.indices.push_back(static_cast<uint16_t>(base + k));
        }
    }
    if (borderWidth <= 0 || border.a <= 0) return;

    // The outline without repeated points, anticlockwise so that normals point outwards.
    std::vector<Vec2> ring;
    // A repeated point would make an edge of no length, which has no direction to take a normal
    // from.
    for (int i = 0; i < count; ++i)
        if (ring.empty() || ring.back() != points[i]) ring.push_back(points[i]);
    while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    const std::size_t n = ring.size();
    if (n < 2) return;
    // Twice the signed area by the shoelace sum, positive when anticlockwise: the unit square
    // (0,0), (1,0), (1,1), (0,1) gives 2.
    double area = 0;
    for (std::size_t i = 0; i < n; ++i)
        area += static_cast<double>(ring[i].x) * ring[(i + 1) % n].y - static_cast<double>(ring[(i + 1) % n].x) * ring[i].y;
    if (area < 0) std::reverse(ring.begin(), ring.end());

    // Relies on the anticlockwise order: a bottom edge running along (1, 0) gets the normal (0,
    // -1), pointing down and out.
    auto outward = [&](std::size_t i) {  // normal of the edge from ring[i] to the next point
        const Vec2 d = (ring[(i + 1) % n] - ring[i]).getNormalized();
        return Vec2(d.y, -d.x);
    };
    // Mitred corners: each corner moves along the bisector, far enough that both edges keep
    // their width; very sharp corners are limited so they do not spike.
    std::vector<Vec2> offset(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 n1 = outward((i + n - 1) % n), n2 = outward(i);
        // Dividing the sum of the normals by 1 plus their dot product keeps both edges at full
        // width. At a square corner, (0, -1) and (1, 0) give k = 1 and the offset (1, -1); on a
        // straight run k is 2 and the offset is the normal itself. Where the outline doubles back,
        // k nears 0 and one normal is used alone.
        const float k = 1 + n1.dot(n2);
        Vec2 o = k > 1e-3f ? (n1 + n2) * (1 / k) : n2;
        // The limit takes hold at corners narrower than about 29 degrees.
        if (o.length() > 4) o = o.getNormalized() * 4;
        offset[i] = o;
    }
    const Color4B c = border.toColor4B();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (n == 2 && i == 1) break;  // a single edge, not a closed loop
        addQuad(ring[i] - offset[i] * borderWidth, ring[j] - offset[j] * borderWidth,
                ring[j] + offset[j] * borderWidth, ring[i] + offset[i] * borderWidth, c);
    }
}

void DrawNode::drawPoly(const Vec2* points, int count, bool closed, const Color4F& color) {
    if (!points || count < 2) return;
    const float r = _lineWidth / 2;
    for (int i = 0; i + 1 < count; ++i) drawSegment(points[i], points[i + 1], r, color);
    // With two points the closing edge would only repeat the first segment.
    if (closed && count > 2) drawSegment(points[count - 1], points[0], r, color);
}

// A bar with a disc at each end. From (0,0) to (10,0) with radius 2, the bar spans y -2 to 2 and
// the discs carry it on to x -2 and 12.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0 || color.a <= 0) return;
    const Color4B c = color.toColor4B();
    const Vec2 d = to - from;
    // Equal ends have no direction to normalise, so only the discs are drawn.
    if (d.lengthSquared() > 0) {
        const Vec2 side = perpendicular(d.getNormalized()) * radius;
        addQuad(from - side, to - side, to + side, from + side, c);
    }
    // Round ends.
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, _lineWidth / 2, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    // Radius 10 gets 30 segments; the count stays at 16 for small dots and at 96 from radius 32
    // up.
    drawSolidCircle(position, radius, 0, segmentsFor(radius), color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    if (color.a <= 0) return;
    addQuad(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color.toColor4B());
}

// The line is centred on the rectangle's edges, so half of _lineWidth falls outside it.
void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(corners, 4, true, color);
}

void DrawNode::drawSolidCircle(const Vec2& centre, float radius, float angle, unsigned segments, const Color4F& color) {
    if (radius <= 0 || color.a <= 0) return;
    // Three is the fewest that enclose an area, and the upper bound keeps a circle well inside one
    // chunk.
    segments = std::clamp(segments, 3u, 4096u);
    std::vector<Vec2> points;
    for (unsigned i = 0; i < segments; ++i) {
        // Stops one segment short of the full turn, since that point would repeat the first: four
        // segments from angle 0 give 0, 90, 180 and 270 degrees.
        const float a = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    addFan(points, color.toColor4B());
}

void DrawNode::drawCircle(const Vec2& centre, float radius, float angle, unsigned segments, bool lineToCentre,
                          const Color4F& color) {
    segments = std::clamp(segments, 3u, 4096u);
    std::vector<Vec2> points;
    for (unsigned i = 0; i < segments; ++i) {
        const float a = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    drawPoly(points.data(), static_cast<int>(points.size()), true, color);
    // The first point lies at `angle`, so the spoke shows which way the circle is turned.
    if (lineToCentre) drawLine(points[0], centre, color);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& t, uint8_t displayedOpacity) {
    if (displayedOpacity == 0) return;
    for (const Chunk& ch : _chunks) {
        if (ch.indices.empty()) continue;
        // assign reuses the buffer's capacity from chunk to chunk. The vertex pointer passed on
        // below is therefore good only until the next chunk overwrites it.
        _scratch.assign(ch.vertices.begin(), ch.vertices.end());
        for (Vertex& v : _scratch) {
            v.pos = t.apply(v.pos);
            // Scales alpha and rounds down: 200 at opacity 128 becomes 100.
            v.color.a = static_cast<uint8_t>(static_cast<unsigned>(v.color.a) * displayedOpacity / 255);
        }
        renderer.addTriangles(nullptr, BlendMode::Alpha, _scratch.data(), _scratch.size(), ch.indices.data(),
                              ch.indices.size());
    }
}

} // namespace eng
