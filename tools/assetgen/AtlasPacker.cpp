#include "tools/assetgen/AtlasPacker.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace assetgen {

namespace {

struct Segment {
    int x, y, width;
};

class Skyline {
public:
    Skyline(int width, int height) : _width(width), _height(height) { _segments.push_back({0, 0, width}); }

    // Finds the lowest place for w x h; false when there is none.
    bool insert(int w, int h, int* outX, int* outY) {
        int bestIndex = -1, bestTop = std::numeric_limits<int>::max(), bestX = 0, bestY = 0;
        for (size_t i = 0; i < _segments.size(); ++i) {
            int y = 0;
            if (!fits(i, w, h, &y)) continue;
            const int top = y + h;
            if (top < bestTop || (top == bestTop && _segments[i].x < bestX)) {
                bestTop = top;
                bestIndex = static_cast<int>(i);
                bestX = _segments[i].x;
                bestY = y;
            }
        }
        if (bestIndex < 0) return false;
        place(static_cast<size_t>(bestIndex), bestX, bestY, w, h);
        *outX = bestX;
        *outY = bestY;
        return true;
    }

private:
    bool fits(size_t index, int w, int h, int* y) const {
        const int x = _segments[index].x;
        if (x + w > _width) return false;
        int widthLeft = w;
        int top = 0;
        for (size_t i = index; widthLeft > 0; ++i) {
            if (i >= _segments.size()) return false;
            top = std::max(top, _segments[i].y);
            if (top + h > _height) return false;
            widthLeft -= _segments[i].width;
        }
        *y = top;
        return true;
    }

    void place(size_t index, int x, int y, int w, int h) {
        _segments.insert(_segments.begin() + static_cast<long>(index), Segment{x, y + h, w});
        // Trim or drop the segments now under the new one.
        for (size_t i = index + 1; i < _segments.size();) {
            Segment& s = _segments[i];
            const int end = x + w;
            if (s.x >= end) break;
            const int shrink = end - s.x;
            if (shrink >= s.width) {
                _segments.erase(_segments.begin() + static_cast<long>(i));
                continue;
            }
            s.x += shrink;
            s.width -= shrink;
            break;
        }
        // Merge neighbours of equal height.
        for (size_t i = 0; i + 1 < _segments.size();) {
            if (_segments[i].y == _segments[i + 1].y) {
                _segments[i].width += _segments[i + 1].width;
                _segments.erase(_segments.begin() + static_cast<long>(i) + 1);
            } else {
                ++i;
            }
        }
    }

    int _width, _height;
    std::vector<Segment> _segments;
};

std::optional<std::vector<PackedRect>> tryPage(const std::vector<PackInput>& inputs, const std::vector<size_t>& order,
                                               int padding, int pageW, int pageH) {
    // The padding is added to the right and bottom of each rectangle and the page is shrunk
    // by it on the left and top, so every frame has `padding` clear pixels on each side.
    Skyline sky(pageW - padding, pageH - padding);
    std::vector<PackedRect> out(inputs.size());
    for (size_t idx : order) {
        int x = 0, y = 0;
        if (!sky.insert(inputs[idx].width + padding, inputs[idx].height + padding, &x, &y)) return std::nullopt;
        out[idx] = {x + padding, y + padding, inputs[idx].width, inputs[idx].height};
    }
    return out;
}

} // namespace

std::optional<PackResult> packAtlas(const std::vector<PackInput>& inputs, int padding, int maxSide) {
    std::vector<size_t> order(inputs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tall frames first, then wide ones; ties keep the input order (stable), so the layout is
    // the same on every run.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (inputs[a].height != inputs[b].height) return inputs[a].height > inputs[b].height;
        return inputs[a].width > inputs[b].width;
    });
    long long area = 0;
    for (const auto& in : inputs) area += static_cast<long long>(in.width + padding) * (in.height + padding);
    for (int side = 64; side <= maxSide; side *= 2) {
        for (int pageH : {side / 2, side}) {
            if (pageH < 64 || static_cast<long long>(side) * pageH < area) continue;
            if (auto rects = tryPage(inputs, order, padding, side, pageH))
                return PackResult{side, pageH, std::move(*rects)};
        }
    }
    return std::nullopt;
}

} // namespace assetgen
