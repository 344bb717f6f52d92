#pragma once
// Helpers for tests of images, textures, frame lists and fonts: a scratch folder per test,
// small PNG and text fixtures written into it, and a capture of the engine's log. A test
// program using them also drains the autorelease pool after its last test, as the Director
// does after every frame, so sanitizer runs report only real leaks.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/resources/Image.h"

namespace testing_support {

// A target's clear colour and the primaries the render tests paint with.
inline const eng::Color4B kClear(10, 20, 90, 255);
inline const eng::Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// A fresh, empty folder under the system's temporary folder; removed when the object dies.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return _path; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

private:
    std::string _path;
};

// An image whose pixel (x, y) (y from the top) is paint(x, y).
eng::Image makeImage(int width, int height, const std::function<eng::Color4B(int x, int y)>& paint);
bool writePng(const std::string& path, const eng::Image& image);
bool writeText(const std::string& path, const std::string& text);

// Collects the engine's log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& fragment) const;

private:
    std::vector<std::string> _lines;
};

} // namespace testing_support
