// The program in a real window on an X server (Xvfb): a first launch tapped through help into
// Classic and a drop, played in the window as a replay, then the window's own pixels read
// back: the board's colour where the board is, the piece the cut removed gone.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/resources/Image.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class WindowPlay : public testing_support::ProgramRun {
protected:
    WindowPlay() : ProgramRun("window") {}

    void TearDown() override {
        if (_server > 0) {
            ::kill(_server, SIGTERM);
            ::waitpid(_server, nullptr, 0);
        }
        ProgramRun::TearDown();
    }

    // Starts Xvfb on a free display; answers its name (":N"), empty when it cannot.
    std::string startServer() {
        for (int n = 140 + ::getpid() % 50; n < 240; ++n) {
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const fs::path lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (fs::exists(socket) || fs::exists(lock)) continue;
            const std::string display = ":" + std::to_string(n);
            _server = ::fork();
            if (_server == 0) {
                ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "600x800x24", "-nolisten", "tcp",
                         static_cast<char*>(nullptr));
                ::_exit(127);
            }
            // Up once its socket is there (a few hundred milliseconds; the server's own start).
            for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fs::exists(socket)) return display;
            ::kill(_server, SIGTERM);
            ::waitpid(_server, nullptr, 0);
            _server = -1;
        }
        return "";
    }

    int runWindow(const std::string& display, const std::string& script) {
        std::ofstream(path("script.txt")) << script;
        // A cross build's slicefield runs through the emulator (SLICEFIELD_EMULATOR is empty natively).
        const std::string cmd = "DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 120 " +
                                std::string(SLICEFIELD_EMULATOR) + " " + SLICEFIELD_BINARY_DIR + "/slicefield --quiet --size 405x720 --seed 3 " +
                                "--data-dir " + path("data") + " --replay " + path("script.txt") + " 2>" +
                                path("stderr.txt") + " >/dev/null";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t _server = -1;
};

bool inside(const nlohmann::json& outline, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        double xi = outline[i][0], yi = outline[i][1], xj = outline[j][0], yj = outline[j][1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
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

TEST_F(WindowPlay, AFirstLaunchClickedIntoClassicCutsTheBoardOnScreen) {
    const std::string display = startServer();
    ASSERT_FALSE(display.empty()) << "no X server: Xvfb must be installed (scripts/setup installs it)";

    // Help opens on a first launch; any tap closes it into the first Classic game. The slicer
    // is picked up at its home, carried to the board's lower left and let go there.
    const std::string script = "100 tap 375 667\n"
                               "220 touch-down 375 167\n"
                               "222 touch-move 300 200\n"
                               "224 touch-move 150 345\n"
                               "226 touch-up 150 345\n"
                               "420 screenshot " + path("shot.png") + "\n" +
                               "420 dump " + path("shot.json") + "\n"
                               "425 quit\n";
    ASSERT_EQ(runWindow(display, script), 0) << readText("stderr.txt");
    const nlohmann::json d = dump("shot.json");
    ASSERT_EQ(d.value("scene", ""), "ClassicGame");
    eng::Image shot;
    ASSERT_TRUE(shot.initWithFile(path("shot.png")));
    ASSERT_EQ(shot.width(), 405);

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
            (inside(outline, x, y) ? kept : removed).push_back(pixel(x, y));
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
