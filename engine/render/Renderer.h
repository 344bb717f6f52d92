#pragma once
// Nodes emit textured triangles in design points, in draw order. The renderer merges
// consecutive submissions that share a texture and blend mode into one backend draw call, so
// a screen of sprites from one atlas costs one call however many sprites it has.
//
// Texture coordinates: u, v in 0..1 of the whole texture, v = 0 at the top row of the image.
// A sprite frame stored rotated in its atlas is drawn by giving the quad's corners the rotated
// texture coordinates (see quadTexCoords in engine/resources/SpriteFrame.h); the quad itself
// stays upright, so the renderer never needs to know a frame was rotated.
//
// A frame is recorded first and handed to the backend at its end. A renderer told to skip
// unchanged frames (a window's, a page's) compares the whole frame (clear colour, viewport,
// clips, every triangle with its texture and blend) with the last one it drew, by a 64-bit
// hash; when they are the same the backend draws and presents nothing, and the picture on the
// screen stands. So a static screen costs its scene visit and no drawing, and no change that
// reaches the screen can be missed, whatever made it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class Texture2D;

// The layout matches the SDL backend's vertex (two floats, four bytes, two floats), which
// lets a whole batch go to the backend without a copy.
struct Vertex {
    Vec2 pos;        // design points, y up (target pixels, y down, once given to a backend)
    Color4B color;   // multiplied with the texel (or the colour itself with no texture)
    float u = 0, v = 0;  // texture coordinates, 0..1, v = 0 at the top of the image
};

// Alpha: straight (non-premultiplied) alpha over the target. Additive: colour times alpha
// added to the target. None: the source replaces the target.
enum class BlendMode : uint8_t { Alpha, Additive, None };

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    int vertices = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame: clears the target to the colour and resets the statistics.
    void beginFrame(const Color4B& clear = Color4B::BLACK);
    // Queues triangles; texture may be null for flat colour. indices may be null, in which
    // case the vertices are taken three at a time. A submission with an index outside its
    // vertices is dropped with a warning instead of reaching the backend.
    void addTriangles(Texture2D* texture, BlendMode blend, const Vertex* vertices, std::size_t vertexCount,
                      const uint16_t* indices, std::size_t indexCount);
    // A quad given as lower-left, lower-right, upper-right, upper-left (design points).
    void addQuad(Texture2D* texture, BlendMode blend, const Vertex quad[4]);
    // Flushes the last batch and presents.
    void endFrame();

    // Statistics of the last finished frame (endFrame), and of the frame being drawn; the same
    // whether the frame was drawn or skipped as unchanged.
    const DrawStats& lastFrameStats() const { return _lastStats; }
    const DrawStats& currentFrameStats() const { return _stats; }

    // Off by default (every frame is drawn, as screenshots need). On: a frame equal to the last
    // one drawn is neither drawn nor presented.
    void setSkipsUnchangedFrames(bool on) { _skipUnchanged = on; }
    bool skipsUnchangedFrames() const { return _skipUnchanged; }
    // The next frame is drawn even when it is unchanged: the target lost its picture (a window
    // uncovered, a GPU context lost, the textures uploaded again).
    void invalidate() { _invalidated = true; }
    // Frames handed to the backend and presented, and frames skipped as unchanged, since the
    // renderer was made.
    long framesPresented() const { return _framesPresented; }
    long framesSkipped() const { return _framesSkipped; }
    // Whether the last finished frame was presented.
    bool lastFramePresented() const { return _lastPresented; }

    // Maps design points to target pixels: pixel = (p - visibleOrigin) * scale, with y flipped
    // so that design y = visibleOrigin.y lands on the bottom pixel row.
    void setViewport(const Vec2& visibleOrigin, float scale, int pixelWidth, int pixelHeight);
    int pixelWidth() const { return _pixelW; }
    int pixelHeight() const { return _pixelH; }
    const Vec2& viewportOrigin() const { return _origin; }
    float viewportScale() const { return _scale; }
    // Design point to target pixel under the current viewport.
    Vec2 toPixels(const Vec2& design) const {
        return {(design.x - _origin.x) * _scale, static_cast<float>(_pixelH) - (design.y - _origin.y) * _scale};
    }

    // Clipping for views that scroll their content: only what falls inside the rectangle
    // (design points, in world space) is drawn until the matching popClip. Nested clips
    // intersect.
    void pushClip(const Rect& designRect);
    void popClip();

protected:
    // Hands what the frame has recorded so far to the backend now (endFrame does too): a
    // backend that reads its target's pixels before the frame ends calls it first, or misses
    // what is still recorded. A frame flushed so is drawn and presented in any case.
    void flush();
    // Backend hooks. Vertices given to drawBatch are already in target pixels (y down).
    virtual void clearTarget(const Color4B& colour) = 0;
    virtual void drawBatch(Texture2D* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) = 0;
    virtual void present() = 0;
    // Pixel rectangle (x, y down, w, h) that drawing is limited to, or null for the whole target.
    struct PixelRect { int x = 0, y = 0, w = 0, h = 0; };
    virtual void applyClip(const PixelRect* clip) {}

private:
    // What a frame is made of, in order: the clear (first), clips, and batches of triangles.
    struct Command {
        enum class Kind : uint8_t { Clear, Clip, Batch } kind = Kind::Batch;
        Color4B clear;
        bool clipped = false;
        PixelRect clip;
        Texture2D* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        std::vector<Vertex> vertices;  // target pixels
        std::vector<int> indices;
    };
    Command& record(Command::Kind kind);
    // Ends the batch being built: recorded as a command, and counted in the frame's hash.
    void closeBatch();
    void recordTopClip();
    void hashBytes(const void* data, std::size_t size);
    // Hands the backend every recorded command it has not had yet.
    void execute();

    std::vector<Command> _commands;  // reused from frame to frame, so their vectors keep their capacity
    std::size_t _commandCount = 0, _executed = 0;
    uint64_t _hash = 0, _lastDrawnHash = 0;
    bool _hasDrawn = false, _flushedThisFrame = false, _invalidated = false, _skipUnchanged = false,
         _lastPresented = false;
    long _framesPresented = 0, _framesSkipped = 0;

    Texture2D* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    std::vector<Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    DrawStats _stats, _lastStats;
    Vec2 _origin;
    float _scale = 1;
    int _pixelW = 0, _pixelH = 0;
    std::vector<PixelRect> _clips;
};

} // namespace eng
