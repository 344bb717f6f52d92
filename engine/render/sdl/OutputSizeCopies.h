#pragma once
// The software renderer's copies of large pictures at the size they are drawn at. SDL's software
// rasteriser resamples a textured triangle texel by texel, every frame: the full-screen
// background (1242 x 2208 texels, drawn larger than the frame and cut by its edges) cost most of
// a frame, and had to be cut into small pieces besides, which SDL samples correctly. A large
// upright, unturned quad is drawn instead from a copy, made once, of the part of it that lands
// on the target, at its size there; SDL copies that to the target one pixel for one pixel, at
// the speed of a memory copy. A quad that moves would need a new copy every frame, so a texture
// whose copies keep changing goes back to SDL's triangles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture2D;

// The region [x0, x1) x [y0, y1) (texels, not necessarily whole ones) of a width x height RGBA8
// picture (straight alpha) resampled onto outW x outH pixels: averaged by area along an axis
// where it shrinks, interpolated linearly (as a GPU's linear filter) where it grows. Texels
// outside the region's own are never read, so an atlas frame takes nothing of its neighbours.
std::vector<unsigned char> resampleRegion(const unsigned char* pixels, int width, int height, float x0, float y0, float x1,
                                          float y1, int outW, int outH);

// An upright quad of a batch, in target pixels (y down).
struct UprightQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0 < x1, y0 < y1
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // what it shows of the texture, u0 < u1, v0 < v1
    Color4B color;
};

// The four corners of one addQuad (lower-left, lower-right, upper-right, upper-left) when they
// make an upright, unturned, unmirrored quad of one colour larger than `largerThan` pixels
// either way.
bool uprightQuad(const Vertex& ll, const Vertex& lr, const Vertex& ur, const Vertex& ul, float largerThan, UprightQuad& out);

class OutputSizeCopies {
public:
    explicit OutputSizeCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~OutputSizeCopies() { clear(); }
    OutputSizeCopies(const OutputSizeCopies&) = delete;
    OutputSizeCopies& operator=(const OutputSizeCopies&) = delete;

    // Draws the part of the quad on a targetW x targetH target from its copy (made now when
    // there is none); false when the quad should be drawn as triangles instead. Given
    // `clearPending`, the target's clear has not been made yet: it is made first unless the
    // copy replaces every pixel of the target, and *clearPending is then false either way.
    bool draw(Texture2D* texture, BlendMode blend, const UprightQuad& quad, int targetW, int targetH,
              bool* clearPending = nullptr, const Color4B& clear = Color4B());
    // The texture is going away: its copies go with it.
    void forget(const Texture2D* texture);
    void clear();
    std::size_t size() const { return _copies.size(); }

private:
    struct Region {
        int x, y, w, h;  // on the target
        float tx0, ty0, tx1, ty1;  // texels
        bool operator==(const Region&) const = default;
    };
    struct Copy {
        const Texture2D* texture;
        Region region;
        bool opaque;
        SDL_Texture* native;
        std::uint64_t lastUsed;
    };
    struct Churn {
        const Texture2D* texture;
        std::uint64_t lastMade;
        int strikes;
    };
    Copy* find(const Texture2D* texture, const Region& region);
    Copy* make(Texture2D* texture, const Region& region);
    std::uint32_t targetFormat() const;
    // Whether the texture's copies keep being replaced (it moves): then it is not copied again.
    bool churning(const Texture2D* texture);

    // A window resized again and again would otherwise keep a copy for every size it passed.
    static constexpr std::size_t kMostCopies = 8;
    SDL_Renderer* _renderer;
    std::vector<Copy> _copies;
    std::vector<Churn> _churn;
    std::uint64_t _uses = 0;
};

} // namespace eng
