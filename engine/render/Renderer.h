#pragma once
// Nodes emit textured triangles in design points, in draw order. The renderer merges
// consecutive submissions that share a texture and blend mode into one backend draw call.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class Texture2D;

struct Vertex {
    Vec2 pos;        // design points, y up
    Color4B color;   // multiplied with the texel (or the colour itself with no texture)
    float u = 0, v = 0;  // texture coordinates, 0..1, v = 0 at the top of the image
};

enum class BlendMode : uint8_t { Alpha, Additive, None };

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame: clears the target to the colour and resets the statistics.
    void beginFrame(const Color4B& clear = Color4B::BLACK);
    // Queues triangles; texture may be null for flat colour.
    void addTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, std::size_t vertexCount,
                      const uint16_t* indices, std::size_t indexCount);
    // A quad given as lower-left, lower-right, upper-right, upper-left.
    void addQuad(Texture2D* texture, BlendMode blend, const Vertex quad[4]);
    // Flushes the last batch and presents.
    void endFrame();

    const DrawStats& lastFrameStats() const { return _lastStats; }

    // Maps design points to target pixels: pixel = (p - visibleOrigin) * scale, with y flipped.
    void setViewport(const Vec2& visibleOrigin, float scale, int pixelWidth, int pixelHeight);
    int pixelWidth() const { return _pixelW; }
    int pixelHeight() const { return _pixelH; }

protected:
    // Backend hooks. Vertices given to drawBatch are already in target pixels (y down).
    virtual void clearTarget(const Color4B& colour) = 0;
    virtual void drawBatch(Texture2D* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) = 0;
    virtual void present() = 0;

private:
    void flush();

    Texture2D* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    std::vector<Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    DrawStats _stats, _lastStats;
    Vec2 _origin;
    float _scale = 1;
    int _pixelW = 0, _pixelH = 0;
};

} // namespace eng
