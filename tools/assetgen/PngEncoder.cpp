#include "tools/assetgen/PngEncoder.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include "tools/assetgen/PlistWriter.h"

namespace assetgen {

namespace {

// Cairo keeps premultiplied 0xAARRGGBB words; PNG wants straight RGBA bytes.
std::vector<uint8_t> straightRgba(const Picture& picture) {
    cairo_surface_t* s = picture.surface();
    const int w = picture.width(), h = picture.height(), stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (p >> (16 - 8 * c)) & 0xFF;
                o[c] = static_cast<uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
            }
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

bool isOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// Premultiplied, as the picture is drawn over whatever lies below it.
double psnr(const std::vector<uint8_t>& drawn, const std::vector<uint8_t>& approx) {
    double squares = 0;
    size_t count = 0;
    for (size_t i = 0; i < drawn.size(); i += 4) {
        if (drawn[i + 3] == 0 && approx[i + 3] == 0) continue;
        for (int c = 0; c < 4; ++c) {
            const double a = c == 3 ? drawn[i + 3] : drawn[i + c] * drawn[i + 3] / 255.0;
            const double b = c == 3 ? approx[i + 3] : approx[i + c] * approx[i + 3] / 255.0;
            squares += (a - b) * (a - b);
        }
        count += 4;
    }
    if (count == 0 || squares == 0) return std::numeric_limits<double>::infinity();
    return 10 * std::log10(255.0 * 255.0 / (squares / static_cast<double>(count)));
}

std::vector<liq_color> extremeColours(const std::vector<uint8_t>& rgba) {
    int darkest = -1, lightest = -1, low = 256 * 10000, high = -1;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i + 3] != 255) continue;
        const int luma = 2126 * rgba[i] + 7152 * rgba[i + 1] + 722 * rgba[i + 2];
        if (luma < low) low = luma, darkest = static_cast<int>(i);
        if (luma > high) high = luma, lightest = static_cast<int>(i);
    }
    std::vector<liq_color> out;
    for (int i : {darkest, lightest})
        if (i >= 0) out.push_back({rgba[i], rgba[i + 1], rgba[i + 2], 255});
    return out;
}

struct Palette {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;   // only up to the last entry that is not opaque
    std::vector<uint8_t> indices;   // one per pixel
};

// The palette picture, or nothing when the library finds none.
std::unique_ptr<Palette> quantise(std::vector<uint8_t>& rgba, int w, int h, int colours) {
    using Attr = std::unique_ptr<liq_attr, void (*)(liq_attr*)>;
    using Image = std::unique_ptr<liq_image, void (*)(liq_image*)>;
    using Result = std::unique_ptr<liq_result, void (*)(liq_result*)>;
    Attr attr(liq_attr_create(), liq_attr_destroy);
    if (!attr) return nullptr;
    liq_set_max_colors(attr.get(), colours);
    liq_set_speed(attr.get(), 1);   // the slowest, best palette: still well under a second a picture
    Image image(liq_image_create_rgba(attr.get(), rgba.data(), w, h, 0), liq_image_destroy);
    if (!image) return nullptr;
    // The palette keeps the picture's darkest and lightest opaque colours exactly: its colours
    // are averages of what they stand for, which would pull a thin dark rim or outline towards
    // grey and a highlight towards the colour beside it.
    for (const liq_color& c : extremeColours(rgba)) liq_image_add_fixed_color(image.get(), c);
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return nullptr;
    Result result(raw, liq_result_destroy);
    // Flat shapes with soft edges: without dithering the flat areas stay flat (dither noise costs
    // bytes, looks grainy and, measured, even lowers the match with the drawing).
    liq_set_dithering_level(result.get(), 0.0f);
    auto out = std::make_unique<Palette>();
    out->indices.resize(static_cast<size_t>(w) * h);
    if (liq_write_remapped_image(result.get(), image.get(), out->indices.data(), out->indices.size()) != LIQ_OK)
        return nullptr;
    const liq_palette* pal = liq_get_palette(result.get());
    // Translucent entries first, so the transparency chunk stops at the last of them.
    std::vector<int> order(pal->count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return (pal->entries[a].a < 255) > (pal->entries[b].a < 255); });
    std::array<uint8_t, 256> newIndex{};
    for (size_t i = 0; i < order.size(); ++i) {
        const liq_color& c = pal->entries[order[i]];
        newIndex[static_cast<size_t>(order[i])] = static_cast<uint8_t>(i);
        out->colours.push_back({c.r, c.g, c.b});
        if (c.a < 255) out->alphas.resize(i + 1, 255);
        if (c.a < 255) out->alphas[i] = c.a;
    }
    for (uint8_t& i : out->indices) i = newIndex[i];
    return out;
}

std::vector<uint8_t> expand(const Palette& p) {
    std::vector<uint8_t> rgba(p.indices.size() * 4);
    for (size_t i = 0; i < p.indices.size(); ++i) {
        const uint8_t k = p.indices[i];
        rgba[i * 4] = p.colours[k].red;
        rgba[i * 4 + 1] = p.colours[k].green;
        rgba[i * 4 + 2] = p.colours[k].blue;
        rgba[i * 4 + 3] = k < p.alphas.size() ? p.alphas[k] : 255;
    }
    return rgba;
}

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// rows: one pointer per row of `channels` bytes a pixel (1 = palette indices).
std::string pngBytes(int w, int h, int colourType, const std::vector<png_bytep>& rows, const Palette* palette) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToString, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        png_set_PLTE(png, info, palette->colours.data(), static_cast<int>(palette->colours.size()));
        if (!palette->alphas.empty())
            png_set_tRNS(png, info, palette->alphas.data(), static_cast<int>(palette->alphas.size()), nullptr);
        // Index rows compress best unfiltered.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> roundedToLevels(const std::vector<uint8_t>& rgba, int bits) {
    const double steps = (1 << bits) - 1;
    std::array<uint8_t, 256> level{};
    for (int v = 0; v < 256; ++v) level[v] = static_cast<uint8_t>(std::lround(std::lround(v * steps / 255.0) * 255.0 / steps));
    std::vector<uint8_t> out(rgba.size());
    for (size_t i = 0; i < rgba.size(); ++i) out[i] = level[rgba[i]];
    return out;
}

std::string fullColourPng(std::vector<uint8_t>& rgba, int w, int h) {
    const bool opaque = isOpaque(rgba);
    if (opaque) {
        // Drop the alpha bytes in place: RGB rows are a quarter smaller before compression.
        for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3)
            for (int c = 0; c < 3; ++c) rgba[o + c] = rgba[i + c];
    }
    const size_t stride = static_cast<size_t>(w) * (opaque ? 3 : 4);
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) rows[y] = rgba.data() + stride * y;
    return pngBytes(w, h, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, rows, nullptr);
}

} // namespace

EncodedPng encodeCompactPng(const Picture& picture) {
    const int w = picture.width(), h = picture.height();
    EncodedPng out;
    if (picture.empty() || w <= 0 || h <= 0) return out;
    std::vector<uint8_t> rgba = straightRgba(picture);
    // The fewest colours that keep the look: a small palette is held to a stricter bound, as on
    // a smooth ground its steps show as bands before they show in the numbers.
    for (const int colours : {64, 128, 256}) {
        auto palette = quantise(rgba, w, h, colours);
        if (!palette) continue;
        out.psnr = psnr(rgba, expand(*palette));
        if (out.psnr >= (colours < 256 ? kMinSmallPalettePsnr : kMinPalettePsnr)) {
            std::vector<png_bytep> rows(static_cast<size_t>(h));
            for (int y = 0; y < h; ++y) rows[y] = palette->indices.data() + static_cast<size_t>(w) * y;
            out.bytes = pngBytes(w, h, PNG_COLOR_TYPE_PALETTE, rows, palette.get());
            out.palette = true;
            return out;
        }
    }
    // Full colour, each channel rounded to the fewest levels that still keep the picture within
    // the same bound: fewer distinct values compress better, and black, white, clear and opaque
    // stay exact (they are levels at every depth).
    for (int bits = 5; bits < 8; ++bits) {
        std::vector<uint8_t> rounded = roundedToLevels(rgba, bits);
        if (psnr(rgba, rounded) >= kMinPalettePsnr) {
            out.bytes = fullColourPng(rounded, w, h);
            return out;
        }
    }
    out.bytes = fullColourPng(rgba, w, h);
    return out;
}

bool writeCompactPng(const Picture& picture, const std::string& path) {
    const EncodedPng png = encodeCompactPng(picture);
    if (png.bytes.empty()) {
        std::fprintf(stderr, "slicefield-assets: cannot encode %s\n", path.c_str());
        return false;
    }
    return writeTextFile(path, png.bytes);
}

} // namespace assetgen
