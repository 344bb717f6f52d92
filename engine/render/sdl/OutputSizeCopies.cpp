#include "engine/render/sdl/OutputSizeCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/Texture2D.h"

namespace eng {

namespace {

// One texel's share in an output pixel. Clamping at the region's edge can put the same texel in a
// list twice; the shares then simply add up.
struct Tap {
    int texel;
    float weight;
};

// For each of `count` output pixels spread over [from, to) texels: the texels it reads and how
// much of each (weights summing to one), reading only texels first..last.
std::vector<std::vector<Tap>> taps(float from, float to, int count, int first, int last) {
    std::vector<std::vector<Tap>> out(count);
    const float step = (to - from) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        std::vector<Tap>& t = out[i];
        if (step >= 1) {  // shrinking: every texel the pixel covers, by how much it covers it
            const float a = from + step * static_cast<float>(i), b = a + step;
            // Five texels onto two pixels give a step of 2.5: the first pixel covers texels 0 and
            // 1 whole and half of texel 2, which normalises to 0.4, 0.4 and 0.2.
            for (int k = static_cast<int>(std::floor(a)); static_cast<float>(k) < b; ++k) {
                const float w = std::min(b, static_cast<float>(k + 1)) - std::max(a, static_cast<float>(k));
                if (w > 0) t.push_back({std::clamp(k, first, last), w});
            }
        } else {  // growing: the two texels around the pixel's centre
            // The half texel is taken off because texel k has its centre at k + 0.5. Two texels
            // onto four pixels: pixel 1 gives c = 0.25, so 0.75 of texel 0 and 0.25 of texel 1.
            // Pixel 0 gives c = -0.25, and both its taps clamp to texel 0.
            const float c = from + step * (static_cast<float>(i) + 0.5f) - 0.5f;
            const int k = static_cast<int>(std::floor(c));
            const float f = c - static_cast<float>(k);
            t.push_back({std::clamp(k, first, last), 1 - f});
            t.push_back({std::clamp(k + 1, first, last), f});
        }
        float total = 0;
        for (const Tap& p : t) total += p.weight;
        for (Tap& p : t) p.weight = total > 0 ? p.weight / total : 0;
    }
    return out;
}

void clearWith(SDL_Renderer* renderer, const Color4B& c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

} // namespace

std::vector<unsigned char> resampleRegion(const unsigned char* pixels, int width, int height, float x0, float y0, float x1,
                                          float y1, int outW, int outH) {
    // The end of the region is exclusive, hence ceil minus one: x1 = 10 ends at texel 9, x1 = 10.2
    // at texel 10. The picture must be at least one texel in each direction, or the clamp bounds
    // would cross.
    const int firstX = std::clamp(static_cast<int>(std::floor(x0)), 0, width - 1);
    const int lastX = std::clamp(static_cast<int>(std::ceil(x1)) - 1, firstX, width - 1);
    const int firstY = std::clamp(static_cast<int>(std::floor(y0)), 0, height - 1);
    const int lastY = std::clamp(static_cast<int>(std::ceil(y1)) - 1, firstY, height - 1);
    const auto columns = taps(x0, x1, outW, firstX, lastX);
    const auto rows = taps(y0, y1, outH, firstY, lastY);
    // Along x first, for the texel rows that are read; colours premultiplied, so that a
    // transparent texel's colour never bleeds into its neighbours.
    const int rowCount = lastY - firstY + 1;
    std::vector<float> across(static_cast<std::size_t>(rowCount) * outW * 4, 0.0f);
    std::vector<bool> needed(rowCount, false);
    for (const auto& row : rows)
        for (const Tap& r : row) needed[r.texel - firstY] = true;
    for (int y = 0; y < rowCount; ++y) {
        if (!needed[y]) continue;
        const unsigned char* src = pixels + static_cast<std::size_t>(firstY + y) * width * 4;
        float* dst = &across[static_cast<std::size_t>(y) * outW * 4];
        for (int j = 0; j < outW; ++j) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& c : columns[j]) {
                const unsigned char* p = src + static_cast<std::size_t>(c.texel) * 4;
                // Weighting colour by alpha: an opaque red texel and a transparent green one at
                // half each sum to alpha 127.5 and red 255 * 127.5. Dividing by alpha at the end
                // gives back red 255 and green 0.
                const float a = p[3] * c.weight;
                sum[0] += p[0] * a;
                sum[1] += p[1] * a;
                sum[2] += p[2] * a;
                sum[3] += a;
            }
            std::copy(sum, sum + 4, dst + j * 4);
        }
    }
    std::vector<unsigned char> out(static_cast<std::size_t>(outW) * outH * 4);
    for (int i = 0; i < outH; ++i)
        for (int j = 0; j < outW; ++j) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& r : rows[i]) {
                const float* p = &across[(static_cast<std::size_t>(r.texel - firstY) * outW + j) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * r.weight;
            }
            unsigned char* o = &out[(static_cast<std::size_t>(i) * outW + j) * 4];
            const float alpha = sum[3];
            // Every value is 0..255, so adding a half and truncating rounds it.
            auto byte = [](float v) { return static_cast<unsigned char>(std::min(255.0f, v) + 0.5f); };
            // Fully transparent pixels have no colour to recover and come out as zeros, which also
            // avoids dividing by zero.
            const float unmultiply = alpha > 0 ? 1.0f / alpha : 0.0f;
            for (int c = 0; c < 3; ++c) o[c] = byte(sum[c] * unmultiply);
            o[3] = byte(alpha);
        }
    return out;
}

bool uprightQuad(const Vertex& ll, const Vertex& lr, const Vertex& ur, const Vertex& ul, float largerThan, UprightQuad& out) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    // Upright on the target, and the texture upright in it: x and u change only along the
    // level edges, y and v only along the upright ones.
    if (!same(ll.pos.x, ul.pos.x) || !same(lr.pos.x, ur.pos.x) || !same(ll.pos.y, lr.pos.y) || !same(ul.pos.y, ur.pos.y))
        return false;
    if (!same(ll.u, ul.u) || !same(lr.u, ur.u) || !same(ll.v, lr.v) || !same(ul.v, ur.v)) return false;
    // Not mirrored: left to right on the target is left to right in the texture, and the
    // upper edge (the smaller y, the target being y down) shows the smaller v.
    if (!(lr.pos.x > ll.pos.x && lr.u > ll.u && ul.pos.y < ll.pos.y && ul.v < ll.v)) return false;
    const Color4B& c = ll.color;
    // SDL's colour and alpha modulation apply to a whole copy, so a quad shaded from corner to
    // corner cannot be drawn from one.
    for (const Vertex* v : {&lr, &ur, &ul})
        if (v->color.r != c.r || v->color.g != c.g || v->color.b != c.b || v->color.a != c.a) return false;
    // One long side is enough: with a limit of 256, a 1000 x 10 strip passes and a 200 x 200 quad
    // does not.
    if (lr.pos.x - ll.pos.x <= largerThan && ll.pos.y - ul.pos.y <= largerThan) return false;
    out = UprightQuad{ll.pos.x, ul.pos.y, lr.pos.x, ll.pos.y, ll.u, ul.v, lr.u, ll.v, c};
    return true;
}

// The pointer leads into _copies and holds only until a copy is added or removed. Regions compare
// exactly, so even a small shift of the quad misses.
OutputSizeCopies::Copy* OutputSizeCopies::find(const Texture2D* texture, const Region& region) {
    for (Copy& c : _copies)
        if (c.texture == texture && c.region == region) return &c;
    return nullptr;
}

// Called just before a copy would be made, with time counted in draw calls of all textures. New
// copies wanted at draws 1, 2, 3 and 4 bring the strikes to 0, 1, 2 and 3, so the fourth is
// refused. Strikes are never taken back by waiting; only forget or clear removes them. Different
// regions of one texture count together.
bool OutputSizeCopies::churning(const Texture2D* texture) {
    constexpr std::uint64_t kSoon = 30;  // draws
    constexpr int kStrikes = 3;
    auto it = std::find_if(_churn.begin(), _churn.end(), [&](const Churn& c) { return c.texture == texture; });
    if (it == _churn.end()) {
        _churn.push_back({texture, _uses, 0});
        return false;
    }
    if (it->strikes >= kStrikes) return true;
    if (_uses - it->lastMade < kSoon) ++it->strikes;
    it->lastMade = _uses;
    return it->strikes >= kStrikes;
}

std::uint32_t OutputSizeCopies::targetFormat() const {
    // A window's surface has the window's layout; an offscreen target is ARGB8888.
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    const std::uint32_t format = window ? SDL_GetWindowPixelFormat(window) : SDL_PIXELFORMAT_UNKNOWN;
    return format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4 ? format : SDL_PIXELFORMAT_ARGB8888;
}

OutputSizeCopies::Copy* OutputSizeCopies::make(Texture2D* texture, const Region& r) {
    if (churning(texture)) return nullptr;
    const unsigned char* pixels = texture->pixels();
    if (!pixels) return nullptr;
    std::vector<unsigned char> copy =
        resampleRegion(pixels, texture->getPixelsWide(), texture->getPixelsHigh(), r.tx0, r.ty0, r.tx1, r.ty1, r.w, r.h);
    bool opaque = true;
    for (std::size_t i = 3; i < copy.size() && opaque; i += 4) opaque = copy[i] == 255;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), r.w, r.h, 32, r.w * 4, SDL_PIXELFORMAT_RGBA32);
    // An opaque copy is mostly drawn without blending: held in the target's own layout it is
    // a plain copy of rows instead of a reordering of every pixel's bytes.
    if (surface && opaque) {
        if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, targetFormat(), 0)) {
            SDL_FreeSurface(surface);
            surface = same;
        }
    }
    SDL_Texture* native = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!native) {
        logWarning("renderer: cannot make a %dx%d copy of \"%s\": %s", r.w, r.h, texture->getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    if (_copies.size() >= kMostCopies) {
        auto oldest = std::min_element(_copies.begin(), _copies.end(),
                                       [](const Copy& a, const Copy& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->native);
        _copies.erase(oldest);
    }
    _copies.push_back(Copy{texture, r, opaque, native, 0});
    return &_copies.back();
}

bool OutputSizeCopies::draw(Texture2D* texture, BlendMode blend, const UprightQuad& q, int targetW, int targetH,
                            bool* clearPending, const Color4B& clear) {
    ++_uses;
    // The part of the quad on the target, in whole pixels, and the texels that land there.
    const int x0 = std::max(0, static_cast<int>(std::lround(q.x0))), x1 = std::min(targetW, static_cast<int>(std::lround(q.x1)));
    const int y0 = std::max(0, static_cast<int>(std::lround(q.y0))), y1 = std::min(targetH, static_cast<int>(std::lround(q.y1)));
    if (x1 <= x0 || y1 <= y0) return true;  // nothing of it is on the target
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    auto texelX = [&](float x) { return (q.u0 + (x - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0)) * tw; };
    auto texelY = [&](float y) { return (q.v0 + (y - q.y0) / (q.y1 - q.y0) * (q.v1 - q.v0)) * th; };
    const Region region{x0,
                        y0,
                        x1 - x0,
                        y1 - y0,
                        texelX(static_cast<float>(x0)),
                        texelY(static_cast<float>(y0)),
                        texelX(static_cast<float>(x1)),
                        texelY(static_cast<float>(y1))};
    Copy* copy = find(texture, region);
    if (!copy) copy = make(texture, region);
    if (!copy) return false;
    copy->lastUsed = _uses;
    // An opaque picture drawn fully opaque over the target replaces it: nothing to blend.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (blend == BlendMode::Additive) mode = SDL_BLENDMODE_ADD;
    if (blend == BlendMode::None || (blend == BlendMode::Alpha && copy->opaque && q.color.a == 255)) mode = SDL_BLENDMODE_NONE;
    bool clearSkipped = false;
    if (clearPending && *clearPending) {
        *clearPending = false;
        const bool replacesAll = mode == SDL_BLENDMODE_NONE && region.x == 0 && region.y == 0 && region.w == targetW &&
                                 region.h == targetH;
        if (replacesAll) clearSkipped = true;
        else clearWith(_renderer, clear);
    }
    SDL_SetTextureBlendMode(copy->native, mode);
    SDL_SetTextureColorMod(copy->native, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(copy->native, q.color.a);
    const SDL_Rect target{region.x, region.y, region.w, region.h};
    if (SDL_RenderCopy(_renderer, copy->native, nullptr, &target) != 0) {
        logWarning("renderer: SDL_RenderCopy failed: %s", SDL_GetError());
        if (clearSkipped) clearWith(_renderer, clear);  // the triangles drawn instead start from it
        return false;
    }
    return true;
}

void OutputSizeCopies::forget(const Texture2D* texture) {
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (it->texture == texture) {
            SDL_DestroyTexture(it->native);
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
    // The strikes go too, so a later texture at the same address starts afresh.
    _churn.erase(std::remove_if(_churn.begin(), _churn.end(), [&](const Churn& c) { return c.texture == texture; }), _churn.end());
}

// Has to run while the SDL renderer still exists, since destroying a renderer also frees its
// textures.
void OutputSizeCopies::clear() {
    for (Copy& c : _copies) SDL_DestroyTexture(c.native);
    _copies.clear();
    _churn.clear();
}

} // namespace eng
