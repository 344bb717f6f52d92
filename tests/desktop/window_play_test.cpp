// The game in a real window on an X server of the test's own (Xvfb): a first launch clicked
// through help into Classic and a slicer dragged onto the board with the mouse, the events put
// into SDL's queue as the X server's would be, so they take the window's own path from window
// pixels to design points. Then the window's pixels are read back from the X server: the
// board's colour where the board is, the piece the cut removed gone.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <set>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/BoardInvariants.h"
#include "desktop/CommandLine.h"
#include "desktop/WindowLoop.h"
#include "engine/resources/Image.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RenderFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SyntheticPlayer.h"

namespace {

using testing_support::SyntheticPlayer;

constexpr int kWidth = 405, kHeight = 720;

// What the X server shows in its one top-level window of the given size, as RGBA; empty when
// it has no such window.
eng::Image windowOnScreen(const std::string& display, int width, int height) {
    eng::Image shot;
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return shot;
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count && shot.empty(); ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable || a.width != width ||
            a.height != height)
            continue;
        XImage* image = XGetImage(x, children[i], 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) continue;
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int px = 0; px < width; ++px) {
                const unsigned long pixel = XGetPixel(image, px, y);
                unsigned char* out = &rgba[(static_cast<std::size_t>(y) * width + px) * 4];
                out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
                out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
                out[2] = static_cast<unsigned char>((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
                out[3] = 255;
            }
        }
        XDestroyImage(image);
        shot.initWithRGBA(width, height, std::move(rgba));
    }
    if (children) XFree(children);
    XCloseDisplay(x);
    return shot;
}

double nearestEdge(const nlohmann::json& outline, double x, double y) {
    double best = 1e9;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const double xi = outline[i][0], xj = outline[j][0], yi = outline[i][1], yj = outline[j][1];
        const double x0 = std::min(xi, xj), x1 = std::max(xi, xj), y0 = std::min(yi, yj), y1 = std::max(yi, yj);
        double dx = std::max({x0 - x, x - x1, 0.0}), dy = std::max({y0 - y, y - y1, 0.0});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

class WindowPlay : public testing_support::ProgramRun {
protected:
    WindowPlay() : ProgramRun("window") {}

    void SetUp() override {
        ProgramRun::SetUp();
        _display = testing_support::PrivateDisplay::instance().name();
        setenv("DISPLAY", _display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        testing_support::PrivateDisplay::instance().stop();
        ProgramRun::TearDown();
    }

    std::string _display;
};

TEST_F(WindowPlay, AFirstLaunchClickedIntoClassicCutsTheBoardOnScreen) {
    ASSERT_FALSE(_display.empty()) << "no X server: Xvfb must be installed (scripts/setup installs it)";

    // Help opens on a first launch; a click closes it into the first Classic game. The slicer
    // is picked up at its home, carried to the board's lower left and let go there.
    SyntheticPlayer player(kWidth, kHeight);
    player.click(100, 375, 667);
    player.drag(220, 375, 167, 150, 345, 3);
    eng::Image shot;
    player.at(420, [&] { shot = windowOnScreen(_display, kWidth, kHeight); });
    player.close(420);
    const auto parsed = slicefield::parseCommandLine({"--quiet", "--seed", "3", "--size", "405x720", "--data-dir",
                                                      path("data"), "--record", path("game.txt"), "--dump",
                                                      path("window.json")});
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(slicefield::runWindow(parsed.options, &player), 0);

    // The mouse's pixels reached the game as the design points they show (to a pixel, 1.85
    // points in this window).
    const std::string game = readText("game.txt");
    auto near = [&](const std::string& line, double x, double y) {
        const std::size_t at = game.find("\n" + line + " ");
        if (at == std::string::npos) return false;
        double gx = 0, gy = 0;
        if (std::sscanf(game.c_str() + at + line.size() + 2, "%lf %lf", &gx, &gy) != 2) return false;
        return std::abs(gx - x) < 1.9 && std::abs(gy - y) < 1.9;
    };
    EXPECT_TRUE(near("220 touch-down", 375, 167)) << game;
    EXPECT_TRUE(near("236 touch-up", 150, 345)) << game;

    const nlohmann::json d = dump("window.json");
    ASSERT_EQ(d.value("scene", ""), "ClassicGame");
    ASSERT_EQ(shot.width(), kWidth) << "the X server shows no window of the game's size";
    const nlohmann::json& outline = d["board"]["outline"];
    ASSERT_GT(outline.size(), 4u) << "the drop made no cut: " << outline.dump();
    const double ox = d["visible"]["origin"][0], oy = d["visible"]["origin"][1];
    const double vw = d["visible"]["size"][0], vh = d["visible"]["size"][1];
    const double bx = d["balls"][0]["position"][0], by = d["balls"][0]["position"][1];
    auto pixel = [&](double x, double y) {
        const int px = static_cast<int>((x - ox) * shot.width() / vw);
        const int py = static_cast<int>(shot.height() - (y - oy) * shot.height() / vh);
        const unsigned char* p = shot.pixelAt(std::clamp(px, 0, shot.width() - 1), std::clamp(py, 0, shot.height() - 1));
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto distance = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };

    // The level-1 square, away from its edges, the ball and the tutorial's lines of text.
    std::vector<std::array<int, 3>> kept, removed;
    for (double x = 72.5; x < 690; x += 30) {
        for (double y = 364.5; y < 980; y += 30) {
            if (nearestEdge(outline, x, y) < 20 || std::hypot(x - bx, y - by) < 50 || (y > 600 && y < 760)) continue;
            (slicefield::insideOutline(outline, x, y, 0) ? kept : removed).push_back(pixel(x, y));
        }
    }
    ASSERT_GT(kept.size(), 50u);
    ASSERT_GT(removed.size(), 5u);
    const std::array<int, 3> board = kept[kept.size() / 2];
    for (const auto& c : kept) EXPECT_LT(distance(c, board), 40) << "the board is not one colour where it is";
    for (const auto& c : removed) EXPECT_GT(distance(c, board), 120) << "the removed piece still shows the board's colour";
    // The board is drawn in a colour, not left black or white.
    EXPECT_GT(std::max({board[0], board[1], board[2]}) - std::min({board[0], board[1], board[2]}), 60);
}

} // namespace

namespace {

TEST_F(WindowPlay, ALostGpuContextLeavesTheNextPictureAsTheOneBefore) {
    ASSERT_FALSE(_display.empty()) << "no X server: Xvfb must be installed (scripts/setup installs it)";
    // The help screen of a first launch stands still: the pictures before and after the reset
    // are of the same screen.
    SyntheticPlayer player(kWidth, kHeight);
    eng::Image before, after;
    player.at(200, [&] { before = windowOnScreen(_display, kWidth, kHeight); });
    player.at(204, [] {
        SDL_Event e{};
        e.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&e);
    });
    player.at(212, [&] { after = windowOnScreen(_display, kWidth, kHeight); });
    player.close(212);
    testing_support::LogCapture log;
    const auto parsed = slicefield::parseCommandLine({"--quiet", "--seed", "3", "--size", "405x720", "--data-dir", path("data")});
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(slicefield::runWindow(parsed.options, &player), 0);

    EXPECT_TRUE(log.contains("the device was reset")) << "the window did not hand the reset to its renderer";
    ASSERT_EQ(before.width(), kWidth) << "the X server shows no window of the game's size";
    ASSERT_EQ(after.width(), kWidth);
    std::size_t differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += std::memcmp(before.pixelAt(x, y), after.pixelAt(x, y), 3) != 0;
    EXPECT_EQ(differing, 0u) << "pixels differ after the reset";
}

} // namespace

// A still menu is drawn once and then not again, and the window goes on showing it: what the
// X server shows long after is what it showed when the menu had settled, and a tap on the
// card still reaches the screen at once.
TEST_F(WindowPlay, AStillMenuStaysOnScreenWhileItIsNotDrawnAgain) {
    ASSERT_FALSE(_display.empty()) << "no X server: Xvfb must be installed (scripts/setup installs it)";
    SyntheticPlayer player(kWidth, kHeight);
    eng::Image settled, later;
    player.at(300, [&] { settled = windowOnScreen(_display, kWidth, kHeight); });
    player.at(600, [&] { later = windowOnScreen(_display, kWidth, kHeight); });
    player.close(601);
    const auto parsed = slicefield::parseCommandLine({"--quiet", "--seed", "3", "--size", "405x720", "--start", "menu",
                                                      "--data-dir", path("data"), "--dump", path("menu.json")});
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(slicefield::runWindow(parsed.options, &player), 0);
    ASSERT_EQ(dump("menu.json").value("scene", ""), "MainGameScene");
    ASSERT_EQ(settled.width(), kWidth) << "the X server shows no window of the game's size";
    ASSERT_EQ(later.width(), kWidth);
    EXPECT_EQ(settled.data(), later.data()) << "the menu's picture stands on the screen";
    // And it is the menu, not an empty window: many colours, not one.
    std::set<std::array<unsigned char, 3>> colours;
    for (int y = 0; y < kHeight; y += 16)
        for (int x = 0; x < kWidth; x += 16) {
            const unsigned char* p = later.pixelAt(x, y);
            colours.insert({p[0], p[1], p[2]});
        }
    EXPECT_GT(colours.size(), 20u);
}
