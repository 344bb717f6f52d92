#include "engine/nodes/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

double cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// p inside or on the edge of the anticlockwise triangle abc.
bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

// Ear clipping: cut off, one at a time, a convex corner whose triangle holds no other corner.
std::vector<uint16_t> triangulatePolygon(const Vec2* points, int count) {
    std::vector<uint16_t> out;
    if (!points || count < 3 || count > 65535) return out;
    std::vector<uint16_t> ring;
    for (int i = 0; i < count; ++i) {
        // Repeated points add nothing.
        if (!ring.empty() && points[ring.back()] == points[i]) continue;
        ring.push_back(static_cast<uint16_t>(i));
    }
    while (ring.size() > 1 && points[ring.front()] == points[ring.back()]) ring.pop_back();
    if (ring.size() < 3) return out;

    double area = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2& a = points[ring[i]];
        const Vec2& b = points[ring[(i + 1) % ring.size()]];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (area < 0) std::reverse(ring.begin(), ring.end());

    std::size_t guard = ring.size() * ring.size() + 16;
    std::size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const std::size_t n = ring.size();
        const std::size_t ip = (i + n - 1) % n, in = (i + 1) % n;
        const Vec2& a = points[ring[ip]];
        const Vec2& b = points[ring[i]];
        const Vec2& c = points[ring[in]];
        const double turn = cross(a, b, c);
        if (turn == 0) {
            // A corner on a straight edge: drop it, no triangle needed.
            ring.erase(ring.begin() + static_cast<long>(i));
            i %= ring.size();
            continue;
        }
        bool ear = turn > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            if (k == ip || k == i || k == in) continue;
            const Vec2& p = points[ring[k]];
            if (p == a || p == b || p == c) continue;
            if (inTriangle(p, a, b, c)) ear = false;
        }
        if (ear) {
            out.push_back(ring[ip]);
            out.push_back(ring[i]);
            out.push_back(ring[in]);
            ring.erase(ring.begin() + static_cast<long>(i));
            i = (i + n - 2) % ring.size();  // look again at the corner before
        } else {
            i = (i + 1) % n;
        }
    }
    if (ring.size() > 3) {
        // Not simple (or numerically hopeless): finish as a fan rather than loop for ever.
        for (std::size_t k = 1; k + 1 < ring.size(); ++k) {
            out.push_back(ring[0]);
            out.push_back(ring[k]);
            out.push_back(ring[k + 1]);
        }
    } else if (ring.size() == 3 && cross(points[ring[0]], points[ring[1]], points[ring[2]]) != 0) {
        out.push_back(ring[0]);
        out.push_back(ring[1]);
        out.push_back(ring[2]);
    }
    return out;
}

} // namespace eng
