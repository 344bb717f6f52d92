/*
 * Supplies throwaway folders, painted images and a log recorder for tests that run without a frame
 * loop. Folders and log capture are tied to object lifetime, while the autorelease pool is drained
 * once for the whole test program through a global environment registered during static
 * initialization.
 */
#include "tests/support/RenderFixtures.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace testing_support {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    // The counter separates folders with the same tag within one process, and the process id
    // separates processes.
    fs::path p = fs::temp_directory_path() /
                 ("slicefield-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    _path = p.string();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    fs::remove_all(_path, ec);
}

std::string ScratchDir::file(const std::string& name) const { return _path + "/" + name; }

eng::Image makeImage(int width, int height, const std::function<eng::Color4B(int x, int y)>& paint) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const eng::Color4B c = paint(x, y);
            // Rows are packed without padding, four bytes a pixel: in an image 4 wide, pixel (1,
            // 2) starts at byte (2 * 4 + 1) * 4 = 36.
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    eng::Image image;
    image.initWithRGBA(width, height, std::move(pixels));
    return image;
}

bool writePng(const std::string& path, const eng::Image& image) {
    fs::create_directories(fs::path(path).parent_path());
    return image.savePNG(path);
}

bool writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

namespace {
std::mutex g_captureMutex;

// Tests run no Director, so nothing drains the autorelease pool at the end of a frame; this
// does it once after the last test, so that a leak check at exit sees only real leaks.
class DrainAutoreleasePool : public ::testing::Environment {
public:
    void TearDown() override { eng::AutoreleasePool::instance().drain(); }
};
// The framework takes ownership of the environment, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const g_drain = ::testing::AddGlobalTestEnvironment(new DrainAutoreleasePool);
} // namespace

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must unset it before the lines go
    // away.
    eng::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(g_captureMutex);
        _lines.push_back(line);
    });
}

LogCapture::~LogCapture() { eng::setLogSink(nullptr); }

bool LogCapture::contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(g_captureMutex);
    // The fragment must lie within a single line; text spread over two lines is not found.
    for (const std::string& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace testing_support
