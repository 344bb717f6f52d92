/*
 * Owns cairo image surfaces and turns drawing callbacks into PNG files. render() makes a
 * transparent surface, lends a temporary context to the callback and returns the finished picture
 * by move. writePng() creates the parent folders before it hands the surface to cairo, and both
 * writers report failure on stderr and return false.
 */
#include "tools/assetgen/Picture.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace assetgen {

Picture::Picture(int width, int height)
    : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), _width(width), _height(height) {}

Picture::~Picture() {
    if (_surface) cairo_surface_destroy(_surface);
}

// Takes the surface and leaves null behind, so it is destroyed once. The source keeps its old
// width and height; empty() tells that it was moved from.
Picture::Picture(Picture&& other) noexcept
    : _surface(std::exchange(other._surface, nullptr)), _width(other._width), _height(other._height) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this check a self-move would destroy the surface it is about to keep.
    if (this != &other) {
        if (_surface) cairo_surface_destroy(_surface);
        _surface = std::exchange(other._surface, nullptr);
        _width = other._width;
        _height = other._height;
    }
    return *this;
}

Picture Picture::render(int width, int height, const DrawFn& draw) {
    Picture p(width, height);
    cairo_t* cr = cairo_create(p._surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    draw(cr, width, height);
    cairo_destroy(cr);
    cairo_surface_flush(p._surface);
    return p;
}

bool ensureParentDir(const std::string& path) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and needs no folder, so ec stays clear.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
        std::fprintf(stderr, "slicefield-assets: cannot create %s: %s\n", parent.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool writePng(const Picture& picture, const std::string& path) {
    if (!ensureParentDir(path)) return false;
    const cairo_status_t status = cairo_surface_write_to_png(picture.surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "slicefield-assets: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace assetgen
