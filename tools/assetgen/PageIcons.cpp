#include "tools/assetgen/PageIcons.h"

#include "tools/assetgen/Illustrations.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

// A rounded tile of the ground with the emblem on it: the shape most home screens show.
Picture tileIcon(int size) {
    return Picture::render(size, size, [](cairo_t* cr, int w, int h) {
        auto tile = [&](cairo_t* c) { roundedRectPath(c, 0, 0, w, h, w * 0.22); };
        cairo_save(cr);
        tile(cr);
        cairo_clip(cr);
        paintGround(cr, w, h);
        cairo_restore(cr);
        drawEmblem(cr, w * 0.52, h * 0.48, w * 0.6);
    });
}

// Ground to every edge, the emblem inside the middle circle (four tenths of the side in
// radius) that a launcher's mask, round or squircle, always leaves whole.
Picture maskableIcon(int size) {
    return Picture::render(size, size, [](cairo_t* cr, int w, int h) {
        paintGround(cr, w, h);
        drawEmblem(cr, w * 0.52, h * 0.48, w * 0.46);
    });
}

} // namespace

std::vector<std::pair<std::string, Picture>> pageIcons() {
    std::vector<std::pair<std::string, Picture>> out;
    out.emplace_back("favicon-32.png", tileIcon(32));
    out.emplace_back("icon-180.png", tileIcon(180));
    out.emplace_back("icon-192.png", tileIcon(192));
    out.emplace_back("icon-512.png", tileIcon(512));
    out.emplace_back("icon-maskable-512.png", maskableIcon(512));
    return out;
}

} // namespace assetgen
