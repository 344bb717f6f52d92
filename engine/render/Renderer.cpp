/*
 * Submissions are turned into a list of clear, clip and batch commands while a running hash takes
 * in the same data, so by endFrame the hash stands for what was recorded. Triangles gather in one
 * open batch, and whatever changes the drawing state closes that batch first, which keeps commands
 * in submission order. endFrame then either replays the list through the backend hooks or drops
 * it. beginFrame must come before a frame's submissions, since it resets the list, the clip stack
 * and the hash.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/resources/Texture2D.h"

namespace eng {

void Renderer::beginFrame(const Color4B& clear) {
    _batchVertices.clear();
    _batchIndices.clear();
    _batchTexture = nullptr;
    _stats = DrawStats{};
    _clips.clear();
    _commandCount = _executed = 0;
    _flushedThisFrame = false;
    _hash = 14695981039346656037ull;  // FNV-1a's offset basis
    const int size[2] = {_pixelW, _pixelH};
    hashBytes(size, sizeof size);
    hashBytes(&_origin, sizeof _origin);
    hashBytes(&_scale, sizeof _scale);
    record(Command::Kind::Clear).clear = clear;
    hashBytes(&clear, sizeof clear);
}

void Renderer::addTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, std::size_t vertexCount,
                            const uint16_t* indices, std::size_t indexCount) {
    if (!vertices || vertexCount == 0) return;
    // Without indices, leftover vertices form no triangle: 7 vertices give 6 indices.
    if (!indices) indexCount = vertexCount - vertexCount % 3;
    if (indexCount < 3) return;
    indexCount -= indexCount % 3;

    // Closing comes before base is taken, so a new batch numbers its vertices from 0.
    if (!_batchVertices.empty() && (texture != _batchTexture || blend != _batchBlend)) closeBatch();
    _batchTexture = texture;
    _batchBlend = blend;

    // Indices are rebased onto the shared vertex list: with 4 vertices already queued, index 2
    // becomes 6.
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

    // Vertices are appended only after every index has passed, so a dropped submission has only
    // indices to roll back.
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
    closeBatch();
    _clips.clear();
    // The hash compared is that of the last drawn frame, not the last finished one, so it still
    // describes the target after a run of skipped frames.
    const bool unchanged = _hasDrawn && _hash == _lastDrawnHash;
    // After a flush the backend already has part of this frame, so it must be completed and
    // presented.
    if (_skipUnchanged && unchanged && !_flushedThisFrame && !_invalidated) {
        ++_framesSkipped;
        _lastPresented = false;
    } else {
        execute();
        applyClip(nullptr);
        present();
        ++_framesPresented;
        _lastPresented = true;
        _hasDrawn = true;
        _lastDrawnHash = _hash;
        _invalidated = false;
    }
    _lastStats = _stats;
    _commandCount = _executed = 0;
}

void Renderer::flush() {
    closeBatch();
    execute();
    _flushedThisFrame = true;
}

Renderer::Command& Renderer::record(Command::Kind kind) {
    // Slots keep the fields of their previous use, so the caller must set every field its kind
    // reads. The returned reference holds only until the next record, which may grow the vector.
    if (_commandCount == _commands.size()) _commands.emplace_back();
    Command& c = _commands[_commandCount++];
    c.kind = kind;
    return c;
}

void Renderer::closeBatch() {
    if (_batchIndices.empty()) {
        _batchVertices.clear();
        return;
    }
    Command& c = record(Command::Kind::Batch);
    c.texture = _batchTexture;
    c.blend = _batchBlend;
    // Swapped, not copied: the command's old vectors come back empty, with their capacity.
    c.vertices.swap(_batchVertices);
    c.indices.swap(_batchIndices);
    _batchVertices.clear();
    _batchIndices.clear();
    // The serial stands for the texture because an address can be reused by a later one; 0 means
    // no texture.
    const uint64_t serial = _batchTexture ? _batchTexture->serial() : 0;
    hashBytes(&serial, sizeof serial);
    hashBytes(&c.blend, sizeof c.blend);
    hashBytes(c.vertices.data(), c.vertices.size() * sizeof(Vertex));
    hashBytes(c.indices.data(), c.indices.size() * sizeof(int));
    // Counted on recording, not on drawing, so a skipped frame reports the same figures.
    ++_stats.drawCalls;
}

void Renderer::hashBytes(const void* data, std::size_t size) {
    // FNV-1a over 64-bit words, the tail byte by byte: a few microseconds for a game's frame.
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = _hash;
    std::size_t i = 0;
    // A 20-byte clip record takes two words here and four single bytes below. memcpy avoids
    // misaligned reads.
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    _hash = h;
}

void Renderer::execute() {
    // _executed outlives the call, so after a flush endFrame resumes at the first command not yet
    // handed over.
    for (; _executed < _commandCount; ++_executed) {
        const Command& c = _commands[_executed];
        switch (c.kind) {
        case Command::Kind::Clear:
            applyClip(nullptr);
            clearTarget(c.clear);
            break;
        case Command::Kind::Clip: applyClip(c.clipped ? &c.clip : nullptr); break;
        case Command::Kind::Batch: drawBatch(c.texture, c.blend, c.vertices, c.indices); break;
        }
    }
}

void Renderer::setViewport(const Vec2& visibleOrigin, float scale, int pixelWidth, int pixelHeight) {
    // Vertices already queued were mapped with the old viewport; they end their batch.
    closeBatch();
    _origin = visibleOrigin;
    _scale = scale;
    _pixelW = pixelWidth;
    _pixelH = pixelHeight;
}

void Renderer::pushClip(const Rect& designRect) {
    closeBatch();
    Vec2 a = toPixels(Vec2(designRect.getMinX(), designRect.getMaxY()));
    Vec2 b = toPixels(Vec2(designRect.getMaxX(), designRect.getMinY()));
    // Rounding outward keeps partly covered pixels: 10.2 to 20.5 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    // The top entry is already cut by those beneath it, so intersecting with it alone is enough.
    if (!_clips.empty()) {
        const PixelRect& outer = _clips.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    // Disjoint clips give a zero size, never a negative one.
    _clips.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    recordTopClip();
}

void Renderer::popClip() {
    if (_clips.empty()) {
        logWarning("renderer: popClip without a matching pushClip");
        return;
    }
    // The queued triangles belong to the clip being removed, so they are recorded before it
    // changes.
    closeBatch();
    _clips.pop_back();
    recordTopClip();
}

void Renderer::recordTopClip() {
    Command& c = record(Command::Kind::Clip);
    c.clipped = !_clips.empty();
    c.clip = c.clipped ? _clips.back() : PixelRect{};
    // The leading flag tells no clip from an empty clip at the origin.
    const int rect[5] = {c.clipped ? 1 : 0, c.clip.x, c.clip.y, c.clip.w, c.clip.h};
    hashBytes(rect, sizeof rect);
}

} // namespace eng
