#include "engine/render/sdl/FlatRects.h"

#include <algorithm>
#include <array>

namespace eng {

void subtractBox(const PixelBox& box, const PixelBox& cover, std::vector<PixelBox>& out) {
    const PixelBox overlap{std::max(box.x0, cover.x0), std::max(box.y0, cover.y0), std::min(box.x1, cover.x1),
                           std::min(box.y1, cover.y1)};
    if (overlap.empty()) {
        out.push_back(box);
        return;
    }
    // Above and below the overlap across the whole box, then left and right of it beside it.
    const PixelBox pieces[4] = {{box.x0, box.y0, box.x1, overlap.y0},
                                {box.x0, overlap.y1, box.x1, box.y1},
                                {box.x0, overlap.y0, overlap.x0, overlap.y1},
                                {overlap.x1, overlap.y0, box.x1, overlap.y1}};
    for (const PixelBox& p : pieces)
        if (!p.empty()) out.push_back(p);
}

namespace {

// At most this many pieces of one rectangle: past it the rectangle is drawn whole (which is
// never wrong, only slower).
constexpr std::size_t kMostPieces = 64;

bool sameColour(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

struct Rectangle {
    PixelBox box;
    std::array<int, 6> corner;  // each index's corner: 0 (x0, y0), 1 (x1, y0), 2 (x1, y1), 3 (x0, y1)
    Color4B colour;
};

// Whether the two triangles at indices[i..i+6) cover exactly an upright rectangle in one colour.
bool asRectangle(const std::vector<Vertex>& v, const std::vector<int>& indices, std::size_t i, Rectangle& out) {
    const Vertex& first = v[indices[i]];
    float xs[2] = {first.pos.x, first.pos.x}, ys[2] = {first.pos.y, first.pos.y};
    for (std::size_t k = i; k < i + 6; ++k) {
        const Vertex& p = v[indices[k]];
        if (!sameColour(p.color, first.color)) return false;
        xs[0] = std::min(xs[0], p.pos.x);
        xs[1] = std::max(xs[1], p.pos.x);
        ys[0] = std::min(ys[0], p.pos.y);
        ys[1] = std::max(ys[1], p.pos.y);
    }
    if (!(xs[0] < xs[1] && ys[0] < ys[1])) return false;
    for (std::size_t k = 0; k < 6; ++k) {
        const Vertex& p = v[indices[i + k]];
        const bool left = p.pos.x == xs[0], top = p.pos.y == ys[0];
        if (!left && p.pos.x != xs[1]) return false;
        if (!top && p.pos.y != ys[1]) return false;
        out.corner[k] = top ? (left ? 0 : 1) : (left ? 3 : 2);
    }
    // Each triangle has three different corners, and the two share the two ends of a diagonal:
    // then together they have all four, each pixel once.
    auto corners = [&](std::size_t t) {
        return std::array<int, 3>{out.corner[t], out.corner[t + 1], out.corner[t + 2]};
    };
    int seen = 0;
    for (std::size_t t : {0u, 3u}) {
        std::array<int, 3> c = corners(t);
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return false;
        for (int k : c) seen |= 1 << k;
    }
    if (seen != 0xF) return false;
    out.box = PixelBox{static_cast<int>(xs[0]), static_cast<int>(ys[0]), static_cast<int>(xs[1]), static_cast<int>(ys[1])};
    out.colour = first.color;
    return true;
}

struct Item {
    std::size_t first;  // into the batch's indices
    bool rectangle = false;
    Rectangle rect;
    bool replaces = false;  // an opaque rectangle: what it covers never shows
    std::vector<PixelBox> visible;
};

void visibleParts(Item& item, const std::vector<PixelBox>& laterCovers) {
    item.visible.assign(1, item.rect.box);
    std::vector<PixelBox> next;
    for (const PixelBox& cover : laterCovers) {
        next.clear();
        for (const PixelBox& b : item.visible) subtractBox(b, cover, next);
        item.visible.swap(next);
        if (item.visible.empty()) return;
        if (item.visible.size() > kMostPieces) {
            item.visible.assign(1, item.rect.box);
            return;
        }
    }
}

} // namespace

void planFlatBatch(const std::vector<Vertex>& vertices, const std::vector<int>& indices, BlendMode blend, FlatPlan& plan) {
    plan.vertices = vertices;
    plan.indices.clear();
    plan.fills.clear();
    plan.steps.clear();

    std::vector<Item> items;
    const std::size_t n = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < n;) {
        Item item{i};
        if (i + 6 <= n && asRectangle(vertices, indices, i, item.rect)) {
            item.rectangle = true;
            item.replaces = blend != BlendMode::Additive && item.rect.colour.a == 255;
            i += 6;
        } else {
            i += 3;
        }
        items.push_back(std::move(item));
    }
    // From the last to the first, each rectangle loses what the opaque ones after it cover.
    std::vector<PixelBox> covers;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->rectangle) continue;
        visibleParts(*it, covers);
        if (it->replaces) covers.push_back(it->rect.box);
    }

    auto triangles = [&](std::size_t count) {
        if (!plan.steps.empty() && !plan.steps.back().fill) plan.steps.back().count += count;
        else plan.steps.push_back({false, plan.indices.size() - count, count});
    };
    for (const Item& item : items) {
        if (!item.rectangle) {
            plan.indices.insert(plan.indices.end(), indices.begin() + item.first, indices.begin() + item.first + 3);
            triangles(3);
        } else if (item.visible.empty()) {
            continue;
        } else if (item.replaces) {
            plan.fills.push_back({item.rect.colour, item.visible});
            plan.steps.push_back({true, plan.fills.size() - 1, 0});
        } else if (item.visible.size() == 1 && item.visible[0].x0 == item.rect.box.x0 && item.visible[0].y0 == item.rect.box.y0 &&
                   item.visible[0].x1 == item.rect.box.x1 && item.visible[0].y1 == item.rect.box.y1) {
            plan.indices.insert(plan.indices.end(), indices.begin() + item.first, indices.begin() + item.first + 6);
            triangles(6);
        } else {
            for (const PixelBox& b : item.visible) {
                const int base = static_cast<int>(plan.vertices.size());
                const float x[4] = {float(b.x0), float(b.x1), float(b.x1), float(b.x0)};
                const float y[4] = {float(b.y0), float(b.y0), float(b.y1), float(b.y1)};
                for (int c = 0; c < 4; ++c) {
                    Vertex corner = vertices[indices[item.first]];
                    corner.pos = Vec2(x[c], y[c]);
                    plan.vertices.push_back(corner);
                }
                for (int k : item.rect.corner) plan.indices.push_back(base + k);
                triangles(6);
            }
        }
    }
}

} // namespace eng
