// A filled rectangle with no texture, for what the desktop draws over the game on its own
// (the host's ad and video placeholders, a replay's pause sign).
#pragma once

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace slicefield {

inline void fillRect(eng::Renderer& r, float x, float y, float w, float h, eng::Color4B c) {
    eng::Vertex q[4];
    q[0].pos = {x, y};
    q[1].pos = {x + w, y};
    q[2].pos = {x + w, y + h};
    q[3].pos = {x, y + h};
    for (auto& v : q) v.color = c;
    r.addQuad(nullptr, eng::BlendMode::Alpha, q);
}

} // namespace slicefield
