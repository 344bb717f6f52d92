#pragma once
// A drawn picture: an ARGB image surface owned by value, plus the PNG writer.
#include <cairo.h>

#include <functional>
#include <string>

namespace assetgen {

using DrawFn = std::function<void(cairo_t* cr, int width, int height)>;

class Picture {
public:
    Picture() = default;
    Picture(int width, int height);
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Draws into a fresh transparent picture of the given size.
    static Picture render(int width, int height, const DrawFn& draw);

    cairo_surface_t* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _surface == nullptr; }

private:
    cairo_surface_t* _surface = nullptr;
    int _width = 0, _height = 0;
};

// Writes the picture as PNG, creating the parent folders. False (with a message on stderr)
// when the file cannot be written.
bool writePng(const Picture& picture, const std::string& path);
bool ensureParentDir(const std::string& path);

} // namespace assetgen
