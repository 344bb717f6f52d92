/*
 * Keeps a copy of each flushed batch while recording; the list empties when beginFrame calls
 * clearTarget, so it stays readable after endFrame until the next frame.
 */
#include "engine/render/null/NullRenderer.h"

namespace eng {

NullRenderer::NullRenderer(int pixelWidth, int pixelHeight) {
    setViewport(Vec2::ZERO, 1.0f, pixelWidth, pixelHeight);
}

void NullRenderer::clearTarget(const Color4B&) { _batches.clear(); }

void NullRenderer::drawBatch(Texture2D* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
    if (_recording) _batches.push_back(Batch{texture, blend, vertices, indices});
}

} // namespace eng
