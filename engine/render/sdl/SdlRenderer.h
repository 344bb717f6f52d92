#pragma once
// The SDL backend: draws each batch with one SDL_RenderGeometry call on an SDL_Renderer and
// keeps one SDL texture per engine texture it has drawn. SdlWindowRenderer draws into a
// window; SdlOffscreenRenderer draws in software onto a surface for headless screenshots.
// Only desktop code and this folder see SDL; the types are declared, not included.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/FlatRects.h"
#include "engine/render/sdl/OutputSizeCopies.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// SDL's software renderer spreads texture coordinates 0..1 over size - 1 texels, so the SDL
// copy of a texture drawn by it gets one more texel in each direction, repeating the edge
// (see the .cpp). RGBA8 in, (w + 1) x (h + 1) RGBA8 out.
std::vector<unsigned char> withRepeatedLastRowAndColumn(const unsigned char* pixels, int w, int h);

class SdlRenderer : public Renderer, public TextureBackend {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdlRenderer() const { return _renderer; }
    // The backend's name as SDL reports it ("software", "opengl", ...).
    std::string backendName() const;
    // Reads the target back (RGBA8, top row first); an empty image when it cannot. Mid-frame
    // (an after-draw hook) it first draws what is still queued, so the picture is whole.
    Image readPixels();
    bool savePNG(const std::string& path);
    // Software only, on by default: large upright pictures come from copies at their size
    // on the target (see OutputSizeCopies.h). Off draws them through SDL's triangles every
    // frame, as a benchmark compares.
    void setOutputSizeCopies(bool on) { _useCopies = on; }
    // Software only, on by default: flat batches drawn as FlatRects.h plans them (opaque
    // rectangles filled, what they cover not drawn). Off sends them to SDL's triangles as they
    // are, as a benchmark and a test compare.
    void setFlatRectangles(bool on) { _useFlatRects = on; }
    // Engine textures this renderer holds an SDL copy of.
    std::size_t uploadedTextureCount() const { return _uploaded.size(); }
    // On (a window's default): at the end of every frame, the textures it holds an SDL copy
    // of let their decoded pixels go where they can be decoded again from their files, so a
    // picture is held once, by SDL. Off (offscreen screenshots, short-lived): they keep them.
    void setReleasesPixels(bool on) { _releasesPixels = on; }

    void releaseNativeTexture(Texture2D* texture, void* handle) override;

    // The GPU lost its context or its render targets (SDL_RENDER_DEVICE_RESET and
    // SDL_RENDER_TARGETS_RESET, normal on a phone back from the background): every SDL copy is
    // dropped, and each texture is made again from its pixels the next time it is drawn
    // (decoded from its file again where they were let go), so the next frame, drawn even if
    // unchanged, looks as the last one did. Answers how many copies were dropped.
    std::size_t deviceReset();

protected:
    explicit SdlRenderer(SDL_Renderer* renderer);
    void clearTarget(const Color4B& colour) override;
    void drawBatch(Texture2D* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices) override;
    void applyClip(const PixelRect* clip) override;
    // Drops every SDL texture and the SDL renderer (idempotent).
    void destroyRenderer();
    // Called after each present: lets the uploaded textures' pixels go when asked to.
    void endOfFrame();
    // Drops every SDL copy of an engine texture and every copy at output size; the next frame
    // is drawn even if unchanged.
    void dropTextures();

private:
    // The SDL copy of a texture, made on first use; null when SDL refuses it.
    void* nativeTexture(Texture2D* texture);
    // The batch's vertices, or a copy with texture coordinates clamped to what SDL accepts.
    const std::vector<Vertex>& texCoordsForSdl(const std::vector<Vertex>& vertices);
    const std::vector<Vertex>& snappedToPixels(const std::vector<Vertex>& vertices);
    // Software only: false when no triangle is too large or has its texture turned (both of
    // which SDL draws wrongly), else what to draw instead is in _split and _splitIndices.
    bool splitLargeTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    void submitRaw(SDL_Texture* native, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    void submitRaw(SDL_Texture* native, const std::vector<Vertex>& vertices, const int* indices, std::size_t count);
    // Software only: a flat batch (vertices on whole pixels) as FlatRects.h plans it.
    void drawSoftwareFlat(BlendMode blend, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    // Software only: the batch in draw order, its large upright quads from their copies
    // at output size, the rest through SDL's triangles.
    void drawSoftwareTextured(Texture2D* texture, SDL_Texture* native, BlendMode blend, const std::vector<Vertex>& vertices,
                              const std::vector<int>& indices);
    void submitTriangles(SDL_Texture* native, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    // The frame's clear, held back (software with copies only) until something is drawn or
    // read: a copy that replaces the whole target makes it needless.
    void clearNow();

    SDL_Renderer* _renderer = nullptr;
    std::unordered_set<Texture2D*> _uploaded;
    bool _clipEmpty = false;
    bool _software = false;
    std::vector<Vertex> _scratch;
    std::vector<Vertex> _split;
    std::vector<int> _splitIndices;
    std::vector<int> _pendingIndices;
    std::unique_ptr<OutputSizeCopies> _copies;  // software only
    FlatPlan _flatPlan;                         // software only, reused from batch to batch
    bool _useCopies = true;
    bool _useFlatRects = true;
    bool _releasesPixels = false;
    bool _clearPending = false;
    Color4B _clearColour;
};

class SdlWindowRenderer : public SdlRenderer {
public:
    // A renderer for the window: accelerated when available (or asked for software), falling
    // back to software. Null, with a logged warning, when SDL can make neither. It skips
    // frames equal to the last one drawn and lets the textures' pixels go once uploaded.
    static std::unique_ptr<SdlWindowRenderer> create(SDL_Window* window, bool software = false, bool vsync = true);
    // The drawable size in pixels (may exceed the window size on high-density screens).
    void outputSize(int& width, int& height) const;

protected:
    void present() override;

private:
    using SdlRenderer::SdlRenderer;
};

class SdlOffscreenRenderer : public SdlRenderer {
public:
    // A software renderer onto a width × height surface; the viewport starts as one pixel
    // per design point. Null, with a logged warning, when the surface cannot be made.
    static std::unique_ptr<SdlOffscreenRenderer> create(int width, int height);
    ~SdlOffscreenRenderer() override;

protected:
    void present() override;

private:
    SdlOffscreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Surface* _surface;
};

} // namespace eng
