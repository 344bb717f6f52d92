#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include <cstddef>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Log.h"

namespace eng {

// A batch goes to SDL as it is: the engine's vertex and SDL's share one layout.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, pos) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}
// NaN-safe clamp to 0..1.
float clampedTexCoord(float t) { return t >= 0 ? (t <= 1 ? t : 1.0f) : 0.0f; }

} // namespace

// SDL's software renderer spreads texture coordinates 0..1 over size - 1 texels (u = 1 is
// the start of the last texel), which shifts atlas frames by up to a texel and shows only the
// first texel of a two-texel texture. Given one extra texel in each direction it spreads 0..1
// over exactly the texture's own texels, as a GPU does; the extra texel repeats the edge, for
// the odd sample taken exactly at u = 1.
std::vector<unsigned char> withRepeatedLastRowAndColumn(const unsigned char* pixels, int w, int h) {
    const std::size_t rowIn = static_cast<std::size_t>(w) * 4, rowOut = rowIn + 4;
    std::vector<unsigned char> out(rowOut * static_cast<std::size_t>(h + 1));
    for (int y = 0; y <= h; ++y) {
        const unsigned char* src = pixels + static_cast<std::size_t>(y < h ? y : h - 1) * rowIn;
        unsigned char* dst = out.data() + static_cast<std::size_t>(y) * rowOut;
        std::memcpy(dst, src, rowIn);
        std::memcpy(dst + rowIn, src + rowIn - 4, 4);
    }
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (_software) _copies = std::make_unique<OutputSizeCopies>(renderer);
}

SdlRenderer::~SdlRenderer() { destroyRenderer(); }

void SdlRenderer::dropTextures() {
    for (Texture2D* t : _uploaded) {
        if (void* h = t->nativeHandle(this)) SDL_DestroyTexture(static_cast<SDL_Texture*>(h));
        t->forgetBackend(this);
    }
    _uploaded.clear();
    if (_copies) _copies->clear();
    // Whatever the target showed was drawn from them: the next frame is drawn whole.
    invalidate();
}

void SdlRenderer::endOfFrame() {
    if (!_releasesPixels) return;
    bool released = false;
    for (Texture2D* t : _uploaded) released = t->releasePixels() || released;
#if defined(__GLIBC__)
    // Pictures are megabytes each; the allocator keeps freed blocks for reuse unless told.
    if (released) malloc_trim(0);
#endif
}

std::size_t SdlRenderer::deviceReset() {
    const std::size_t lost = _uploaded.size();
    dropTextures();
    log("renderer: the device was reset; %zu textures are made again from their pixels as they are drawn", lost);
    return lost;
}

void SdlRenderer::destroyRenderer() {
    dropTextures();
    _copies.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
}

std::string SdlRenderer::backendName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void* SdlRenderer::nativeTexture(Texture2D* texture) {
    if (void* h = texture->nativeHandle(this)) return h;
    // Textures that SDL refused are remembered with a null handle so they are not retried
    // (and warned about) every frame.
    if (_uploaded.count(texture)) return nullptr;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    std::vector<unsigned char> padded;
    const unsigned char* source = texture->pixels();
    if (!source) {  // decoded on demand, and undecodable after all: draw nothing, warn once
        texture->setNativeHandle(this, nullptr);
        _uploaded.insert(texture);
        return nullptr;
    }
    int uploadW = w, uploadH = h;
    if (_software) {
        padded = withRepeatedLastRowAndColumn(source, w, h);
        source = padded.data();
        uploadW = w + 1;
        uploadH = h + 1;
    }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(source), uploadW, uploadH, 32,
                                                             uploadW * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* native = pixels ? SDL_CreateTextureFromSurface(_renderer, pixels) : nullptr;
    if (pixels) SDL_FreeSurface(pixels);
    if (!native) {
        logWarning("renderer: cannot upload texture \"%s\" (%dx%d): %s", texture->getPath().c_str(),
                   texture->getPixelsWide(), texture->getPixelsHigh(), SDL_GetError());
    } else {
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    }
    texture->setNativeHandle(this, native);
    _uploaded.insert(texture);
    return native;
}

void SdlRenderer::releaseNativeTexture(Texture2D* texture, void* handle) {
    if (handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
    if (_copies) _copies->forget(texture);
    _uploaded.erase(texture);
}

void SdlRenderer::clearTarget(const Color4B& c) {
    _clearColour = c;
    _clearPending = true;
    // Held back only where a copy at output size can stand in for it (the clip is off here).
    if (!_software || !_useCopies) clearNow();
}

void SdlRenderer::clearNow() {
    if (!_clearPending) return;
    _clearPending = false;
    SDL_SetRenderDrawColor(_renderer, _clearColour.r, _clearColour.g, _clearColour.b, _clearColour.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::drawBatch(Texture2D* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
    if (_clipEmpty) return;
    // Only the first quad of a textured batch may stand in for the clear (see below).
    if (!texture || !_software || !_useCopies) clearNow();
    SDL_Texture* native = nullptr;
    const std::vector<Vertex>* submit = &vertices;
    if (texture) {
        native = static_cast<SDL_Texture*>(nativeTexture(texture));
        if (!native) {
            clearNow();
            return;
        }
        SDL_SetTextureBlendMode(native, sdlBlend(blend));
        submit = &texCoordsForSdl(vertices);
        if (_software) {
            drawSoftwareTextured(texture, native, blend, *submit, indices);
            return;
        }
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(blend));
        if (_software && _useFlatRects) {
            drawSoftwareFlat(blend, snappedToPixels(vertices), indices);
            return;
        }
        if (_software) submit = &snappedToPixels(vertices);
    }
    submitRaw(native, *submit, indices);
}

void SdlRenderer::drawSoftwareFlat(BlendMode blend, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    planFlatBatch(vertices, indices, blend, _flatPlan);
    std::vector<SDL_Rect> rects;
    for (const FlatPlan::Step& step : _flatPlan.steps) {
        if (!step.fill) {
            submitRaw(nullptr, _flatPlan.vertices, _flatPlan.indices.data() + step.index, step.count);
            continue;
        }
        const FlatPlan::Fill& fill = _flatPlan.fills[step.index];
        rects.clear();
        for (const PixelBox& b : fill.boxes) rects.push_back(SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, fill.colour.r, fill.colour.g, fill.colour.b, fill.colour.a);
        if (SDL_RenderFillRects(_renderer, rects.data(), static_cast<int>(rects.size())) != 0)
            logWarning("renderer: SDL_RenderFillRects failed: %s", SDL_GetError());
        SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(blend));
    }
}

void SdlRenderer::drawSoftwareTextured(Texture2D* texture, SDL_Texture* native, BlendMode blend,
                                       const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    // Larger than this either way, an upright quad is drawn from its copy at output size.
    constexpr float kCopiedFrom = 128;
    _pendingIndices.clear();
    const std::size_t n = indices.size();
    for (std::size_t i = 0; i + 2 < n;) {
        // addQuad's pattern: lower-left, lower-right, upper-right, then lower-left, upper-right, upper-left.
        UprightQuad quad;
        if (_useCopies && i + 5 < n && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2] &&
            uprightQuad(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], vertices[indices[i + 5]],
                        kCopiedFrom, quad)) {
            if (!_pendingIndices.empty()) clearNow();
            submitTriangles(native, vertices, _pendingIndices);
            _pendingIndices.clear();
            // A copy that replaces every pixel of the target leaves nothing of the clear.
            if (!_copies->draw(texture, blend, quad, pixelWidth(), pixelHeight(), &_clearPending, _clearColour)) {
                clearNow();
                submitTriangles(native, vertices, {indices.begin() + i, indices.begin() + i + 6});
            }
            i += 6;
            continue;
        }
        _pendingIndices.insert(_pendingIndices.end(), {indices[i], indices[i + 1], indices[i + 2]});
        i += 3;
    }
    if (!_pendingIndices.empty()) clearNow();
    submitTriangles(native, vertices, _pendingIndices);
}

void SdlRenderer::submitTriangles(SDL_Texture* native, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (indices.empty()) return;
    if (splitLargeTriangles(vertices, indices)) submitRaw(native, _split, _splitIndices);
    else submitRaw(native, vertices, indices);
}

void SdlRenderer::submitRaw(SDL_Texture* native, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    submitRaw(native, vertices, indices.data(), indices.size());
}

void SdlRenderer::submitRaw(SDL_Texture* native, const std::vector<Vertex>& vertices, const int* indices, std::size_t count) {
    if (vertices.empty() || count == 0) return;
    const Vertex& first = vertices.front();
    const int stride = static_cast<int>(sizeof(Vertex));
    if (SDL_RenderGeometryRaw(_renderer, native, &first.pos.x, stride, reinterpret_cast<const SDL_Color*>(&first.color),
                              stride, &first.u, stride, static_cast<int>(vertices.size()), indices,
                              static_cast<int>(count), static_cast<int>(sizeof(int))) != 0) {
        logWarning("renderer: SDL_RenderGeometry failed: %s", SDL_GetError());
    }
}

namespace {

// Texture mapping is affine, so a triangle cut at its edges' midpoints draws the same picture.
constexpr float kLargestSoftwareTriangle = 384;  // pixels along either axis

Vertex midpoint(const Vertex& a, const Vertex& b) {
    Vertex m;
    m.pos = (a.pos + b.pos) * 0.5f;
    m.color = Color4B(static_cast<uint8_t>((a.color.r + b.color.r) / 2), static_cast<uint8_t>((a.color.g + b.color.g) / 2),
                      static_cast<uint8_t>((a.color.b + b.color.b) / 2), static_cast<uint8_t>((a.color.a + b.color.a) / 2));
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    return m;
}

bool isLarge(const Vertex& a, const Vertex& b, const Vertex& c) {
    float w = std::max({a.pos.x, b.pos.x, c.pos.x}) - std::min({a.pos.x, b.pos.x, c.pos.x});
    float h = std::max({a.pos.y, b.pos.y, c.pos.y}) - std::min({a.pos.y, b.pos.y, c.pos.y});
    return w > kLargestSoftwareTriangle || h > kLargestSoftwareTriangle;
}

void appendSplit(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out, std::vector<int>& idx,
                 int depth) {
    if (depth == 0 || !isLarge(a, b, c)) {
        int base = static_cast<int>(out.size());
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        idx.insert(idx.end(), {base, base + 1, base + 2});
        return;
    }
    Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    appendSplit(a, ab, ca, out, idx, depth - 1);
    appendSplit(ab, b, bc, out, idx, depth - 1);
    appendSplit(ca, bc, c, out, idx, depth - 1);
    appendSplit(ab, bc, ca, out, idx, depth - 1);
}

// SDL's software renderer takes two triangles that share two corners and make an upright
// rectangle for a plain copy of a rectangle of the texture, which can mirror a picture but not
// turn it: a picture turned by a quarter turn came out lying flat. The texture is turned
// against the screen when its u changes along an upright edge or its v along a level one.
bool textureTurned(const Vertex& a, const Vertex& b, const Vertex& c) {
    auto across = [](const Vertex& p, const Vertex& q) {
        return (p.pos.x == q.pos.x && p.u != q.u) || (p.pos.y == q.pos.y && p.v != q.v);
    };
    return across(a, b) || across(b, c) || across(c, a);
}

} // namespace

bool SdlRenderer::splitLargeTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    // SDL's software rasteriser samples a very large textured triangle wrongly (a band of the
    // full-screen background came out lighter, with a diagonal edge, on a 750 x 1334 frame);
    // it is exact on smaller pieces.
    bool large = false, turned = false;
    for (std::size_t i = 0; i + 2 < indices.size() && !large; i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        large = isLarge(a, b, c);
        turned = turned || textureTurned(a, b, c);
    }
    if (!large && !turned) return false;
    _splitIndices.clear();
    if (large) {
        _split.clear();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            appendSplit(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], _split, _splitIndices, 6);
        return true;
    }
    // Every piece that appendSplit makes has corners of its own, so it never forms SDL's
    // rectangle of shared corners; the triangles of a turned picture get the same, the rest
    // of the batch is left as it came.
    _split = vertices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        if (textureTurned(a, b, c)) appendSplit(a, b, c, _split, _splitIndices, 0);
        else _splitIndices.insert(_splitIndices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    return true;
}

const std::vector<Vertex>& SdlRenderer::snappedToPixels(const std::vector<Vertex>& vertices) {
    // SDL's software rasteriser rounds each triangle on its own, so two flat shapes that share
    // an edge at a fraction of a pixel (the strips of the board's fill) can leave a one-pixel
    // crack between them. Flat colour loses nothing by landing on whole pixels.
    _scratch = vertices;
    for (Vertex& v : _scratch) {
        v.pos.x = std::round(v.pos.x);
        v.pos.y = std::round(v.pos.y);
    }
    return _scratch;
}

const std::vector<Vertex>& SdlRenderer::texCoordsForSdl(const std::vector<Vertex>& vertices) {
    // SDL refuses a whole call for one coordinate outside 0..1 (a hair over 1 from rounding
    // is enough), which would blank every sprite of the batch; clamp instead.
    bool inRange = true;
    for (const Vertex& v : vertices)
        if (!(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1)) {
            inRange = false;
            break;
        }
    if (inRange) return vertices;
    _scratch = vertices;
    for (Vertex& v : _scratch) {
        v.u = clampedTexCoord(v.u);
        v.v = clampedTexCoord(v.v);
    }
    return _scratch;
}

void SdlRenderer::applyClip(const PixelRect* clip) {
    clearNow();  // a held-back clear covers the whole target, as it would have unclipped
    _clipEmpty = clip && (clip->w <= 0 || clip->h <= 0);
    if (!clip || _clipEmpty) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(_renderer, &r);
}

Image SdlRenderer::readPixels() {
    flush();
    clearNow();
    Image image;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return image;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        logWarning("renderer: cannot read pixels: %s", SDL_GetError());
        return image;
    }
    image.initWithRGBA(w, h, std::move(pixels));
    return image;
}

bool SdlRenderer::savePNG(const std::string& path) {
    Image image = readPixels();
    return !image.empty() && image.savePNG(path);
}

// ---- window ---------------------------------------------------------------------------

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::create(SDL_Window* window, bool software, bool vsync) {
    if (!window) return nullptr;
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) software = true;
    SDL_Renderer* r = nullptr;
    if (!software) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!r) {
        // By default SDL shows a software renderer's window surface through a texture of a GPU
        // renderer, which under a software OpenGL costs a whole core at phone sizes and loads
        // LLVM; the window surface goes to the screen directly instead. A setting of the
        // user's own (the environment variable) still wins.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        logWarning("renderer: cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindowRenderer> out(new SdlWindowRenderer(r));
    out->setReleasesPixels(true);
    out->setSkipsUnchangedFrames(true);
    int w = 0, h = 0;
    out->outputSize(w, h);
    out->setViewport(Vec2::ZERO, 1.0f, w, h);
    return out;
}

void SdlWindowRenderer::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(sdlRenderer(), &width, &height) != 0) width = height = 0;
}

void SdlWindowRenderer::present() {
    SDL_RenderPresent(sdlRenderer());
    endOfFrame();
}

// ---- offscreen ------------------------------------------------------------------------

std::unique_ptr<SdlOffscreenRenderer> SdlOffscreenRenderer::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        logWarning("renderer: no offscreen target of %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        logWarning("renderer: cannot create an offscreen renderer: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlOffscreenRenderer> out(new SdlOffscreenRenderer(r, surface));
    out->setViewport(Vec2::ZERO, 1.0f, width, height);
    return out;
}

SdlOffscreenRenderer::SdlOffscreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRenderer(renderer), _surface(surface) {}

// The surface must outlive the software renderer that draws on it.
SdlOffscreenRenderer::~SdlOffscreenRenderer() {
    destroyRenderer();
    SDL_FreeSurface(_surface);
}

void SdlOffscreenRenderer::present() {
    SDL_RenderFlush(sdlRenderer());
    endOfFrame();
}

} // namespace eng
