/*
 * Turns submitted triangles into as few backend draw calls as their order allows. addTriangles
 * appends pixel-space vertices and rebased indices to one pending batch, and flush hands that
 * batch to drawBatch. Whatever changes how queued triangles would land, such as another texture,
 * blend mode, viewport or clip, flushes first. Drawing belongs between beginFrame, which empties
 * the batch and the clip stack, and endFrame, which flushes before presenting.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

void Renderer::beginFrame(const Color4B& clear) {
    _batchVertices.clear();
    _batchIndices.clear();
    _batchTexture = nullptr;
    _stats = DrawStats{};
    _clips.clear();
    // The clip comes off before the clear, so a clip left over from the previous frame cannot
    // limit it.
    applyClip(nullptr);
    clearTarget(clear);
}

void Renderer::addTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, std::size_t vertexCount,
                            const uint16_t* indices, std::size_t indexCount) {
    if (!vertices || vertexCount == 0) return;
    // Leftover vertices form no triangle: 7 vertices without indices give 6 indices, so two
    // triangles.
    if (!indices) indexCount = vertexCount - vertexCount % 3;
    if (indexCount < 3) return;
    indexCount -= indexCount % 3;

    if (!_batchVertices.empty() && (texture != _batchTexture || blend != _batchBlend)) flush();
    _batchTexture = texture;
    _batchBlend = blend;

    // Indices count from the submission's own first vertex; adding the vertices already queued
    // makes them valid in the merged batch.
    const int base = static_cast<int>(_batchVertices.size());
    const std::size_t firstIndex = _batchIndices.size();
    if (indices) {
        for (std::size_t i = 0; i < indexCount; ++i) {
            if (indices[i] >= vertexCount) {
                // Keep what was batched before this submission; drop only this one.
                _batchIndices.resize(firstIndex);
                logWarning("renderer: index %u outside %zu vertices, triangles dropped", indices[i], vertexCount);
                return;
            }
            _batchIndices.push_back(base + indices[i]);
        }
    } else {
        for (std::size_t i = 0; i < indexCount; ++i) _batchIndices.push_back(base + static_cast<int>(i));
    }

    for (std::size_t i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        v.pos = toPixels(v.pos);
        _batchVertices.push_back(v);
    }
    _stats.triangles += static_cast<int>(indexCount / 3);
    _stats.vertices += static_cast<int>(vertexCount);
}

void Renderer::addQuad(Texture2D* texture, BlendMode blend, const Vertex quad[4]) {
    static const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    addTriangles(texture, blend, quad, 4, kQuadIndices, 6);
}

void Renderer::endFrame() {
    flush();
    _clips.clear();
    applyClip(nullptr);
    present();
    // Copied after flush, so the draw call of the last batch is counted.
    _lastStats = _stats;
}

void Renderer::flush() {
    if (_batchIndices.empty()) {
        _batchVertices.clear();
        return;
    }
    drawBatch(_batchTexture, _batchBlend, _batchVertices, _batchIndices);
    ++_stats.drawCalls;
    _batchVertices.clear();
    _batchIndices.clear();
}

void Renderer::setViewport(const Vec2& visibleOrigin, float scale, int pixelWidth, int pixelHeight) {
    // Vertices already queued were mapped with the old viewport; draw them first.
    flush();
    _origin = visibleOrigin;
    _scale = scale;
    _pixelW = pixelWidth;
    _pixelH = pixelHeight;
}

void Renderer::pushClip(const Rect& designRect) {
    flush();
    Vec2 a = toPixels(Vec2(designRect.getMinX(), designRect.getMaxY()));
    Vec2 b = toPixels(Vec2(designRect.getMaxX(), designRect.getMinY()));
    // Rounded outwards so that partly covered pixels stay visible: 10.3 to 20.6 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    if (!_clips.empty()) {
        const PixelRect& outer = _clips.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    // A clip outside its parent becomes empty, not negative: 150 to 200 inside 0 to 100 gives x0 =
    // 150, x1 = 100 and width 0.
    _clips.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyTopClip();
}

void Renderer::popClip() {
    if (_clips.empty()) {
        logWarning("renderer: popClip without a matching pushClip");
        return;
    }
    flush();
    _clips.pop_back();
    applyTopClip();
}

void Renderer::applyTopClip() { applyClip(_clips.empty() ? nullptr : &_clips.back()); }

} // namespace eng
