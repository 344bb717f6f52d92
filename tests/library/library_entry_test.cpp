// libslicefield.so as a phone's host starts it: loaded with dlopen, its SDL_main run on SDL's
// dummy video driver, fingers and the app's lifecycle put into SDL's queue as SDL's Android
// glue would put them, time from a virtual clock the library is handed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "android/sdl/LibraryEntry.h"

namespace {

namespace fs = std::filesystem;

using SdlMain = int (*)(int, char**);
using SetDriver = void (*)(const SlicefieldLoopDriver*);

struct Library {
    void* handle = dlopen(SLICEFIELD_GAME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    SdlMain sdlMain = handle ? reinterpret_cast<SdlMain>(dlsym(handle, "SDL_main")) : nullptr;
    SetDriver setDriver = handle ? reinterpret_cast<SetDriver>(dlsym(handle, "slicefield_set_loop_driver")) : nullptr;
};

Library& library() {
    static Library lib;  // loaded once, as a process loads its game library once
    return lib;
}

// A phone's screen: fingers in normalised coordinates of a width × height window, and the
// app's lifecycle, at given steps of game time. Every pass of the loop gets four steps (a
// 15 Hz display), so a step given here is a multiple of four.
class Phone {
public:
    static constexpr int kStepsPerPass = 4;

    Phone(int width, int height) : _width(width), _height(height) {}

    void finger(long step, Uint32 type, float x, float y, SDL_FingerID id = 0) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // Design points to the window, with the "no border" fit of 750 × 1334.
        const float scale = std::max(_width / 750.0f, _height / 1334.0f);
        const float originY = (1334 - _height / scale) / 2;
        e.tfinger.x = x * scale / _width;
        e.tfinger.y = (_height - (y - originY) * scale) / _height;
        _events.emplace(step, e);
    }
    void tap(long step, float x, float y) {
        finger(step, SDL_FINGERDOWN, x, y);
        finger(step, SDL_FINGERUP, x, y);
    }
    void drag(long step, float fromX, float fromY, float toX, float toY, int moves) {
        finger(step, SDL_FINGERDOWN, fromX, fromY);
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / moves;
            finger(step + i * kStepsPerPass, SDL_FINGERMOTION, fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        }
        finger(step + (moves + 1) * kStepsPerPass, SDL_FINGERUP, toX, toY);
    }
    void app(long step, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        _events.emplace(step, e);
    }
    // The phone's back button, as SDL reports it.
    void back(long step) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        _events.emplace(step, e);
    }
    // Runs before the events of every pass whose step count has reached `step`.
    void at(long step, std::function<void(long steps)> action) { _actions.emplace(step, std::move(action)); }
    // Runs before every pass.
    void everyPass(std::function<void(long steps)> watch) { _watch = std::move(watch); }

    SlicefieldLoopDriver driver() {
        SlicefieldLoopDriver d{};
        d.secondsNow = [](void* self) { return static_cast<Phone*>(self)->_now += kStepsPerPass / 60.0; };
        d.sleep = [](double, void*) {};
        d.beforeEvents = [](long steps, void* self) { static_cast<Phone*>(self)->beforeEvents(steps); };
        d.user = this;
        return d;
    }

private:
    void beforeEvents(long steps) {
        if (_watch) _watch(steps);
        while (!_actions.empty() && _actions.begin()->first <= steps) {
            auto action = std::move(_actions.begin()->second);
            _actions.erase(_actions.begin());
            action(steps);
        }
        while (!_events.empty() && _events.begin()->first <= steps) {
            SDL_PushEvent(&_events.begin()->second);
            _events.erase(_events.begin());
        }
    }

    int _width, _height;
    double _now = 0;
    std::multimap<long, SDL_Event> _events;
    std::multimap<long, std::function<void(long)>> _actions;
    std::function<void(long)> _watch;
};

// One value of the store's file, read with SQLite itself; empty when there is none.
std::string storedOnDisk(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// What the library's window shows: the dummy driver's window surface, which the software
// renderer presents into. Empty when there is no window yet.
std::vector<unsigned char> windowPixels() {
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface) continue;
        SDL_LockSurface(surface);
        const auto* p = static_cast<const unsigned char*>(surface->pixels);
        std::vector<unsigned char> copy(p, p + static_cast<std::size_t>(surface->pitch) * surface->h);
        SDL_UnlockSurface(surface);
        return copy;
    }
    return {};
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PlayedGame {
    int status = -1;
    std::string dump;
    std::string storedFirstGameInBackground;  // the store's file while the app was away
    long backgroundSteps = -1;                // steps run while in the background
    long stepsAtTheEnd = 0;
};

class LibraryEntry : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(library().handle, nullptr) << dlerror();
        ASSERT_NE(library().sdlMain, nullptr) << "libslicefield.so has no SDL_main";
        ASSERT_NE(library().setDriver, nullptr);
        char pattern[] = "/tmp/slicefield-library-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", (_dir / "xdg").c_str(), 1);  // where SDL's folder for the app's files is
    }
    void TearDown() override {
        library().setDriver(nullptr);
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    // SDL_main as the glue calls it: its own name first, then the host's arguments.
    int runMain(Phone& phone, std::vector<std::string> args) {
        args.insert(args.begin(), "app_process");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const SlicefieldLoopDriver driver = phone.driver();
        library().setDriver(&driver);
        return library().sdlMain(static_cast<int>(args.size()), argv.data());
    }

    // A first launch: help tapped away into Classic, the slicer dragged from its home onto the
    // board's lower left; the app sent to the background and brought back; the back button;
    // then ended.
    PlayedGame playFirstLaunch();

    fs::path _dir;
};


PlayedGame LibraryEntry::playFirstLaunch() {
    const fs::path& dir = _dir;
    PlayedGame played;
    Phone phone(405, 720);
    phone.tap(100, 375, 667);
    phone.drag(220, 375, 167, 150, 345, 3);
    phone.app(400, SDL_APP_WILLENTERBACKGROUND);
    long passesAway = 0, stepsWhenAway = -1;
    phone.everyPass([&](long steps) {
        if (stepsWhenAway < 0 || passesAway < 0) return;
        if (++passesAway == 30) {
            // Thirty passes of the loop in the background (two seconds on its clock).
            played.backgroundSteps = steps - stepsWhenAway;
            played.storedFirstGameInBackground = storedOnDisk(dir / "data" / "store.sqlite", "firstGame");
            SDL_Event e{};
            e.type = SDL_APP_DIDENTERFOREGROUND;
            SDL_PushEvent(&e);
            passesAway = -1;
        }
    });
    phone.at(400, [&](long steps) { stepsWhenAway = steps; });
    phone.back(460);  // in a game: the pause overlay
    phone.at(480, [&](long steps) {
        played.stepsAtTheEnd = steps;
        phone.app(0, SDL_APP_TERMINATING);
    });
    fs::remove_all(dir / "data");
    played.status = runMain(phone, {"--quiet", "--seed", "3", "--size", "405x720", "--data-dir",
                                   (dir / "data").string(), "--dump", (dir / "dump.json").string()});
    played.dump = readText(dir / "dump.json");
    return played;
}

TEST_F(LibraryEntry, FingersPlayAFirstLaunchIntoACutAndTheLifecycleKeepsTheStore) {
    const PlayedGame first = playFirstLaunch();
    ASSERT_EQ(first.status, 0);
    const nlohmann::json d = nlohmann::json::parse(first.dump);
    EXPECT_EQ(d.value("scene", ""), "ClassicGame");
    EXPECT_EQ(d.value("overlays", nlohmann::json::array()), nlohmann::json::array({"PausedLayer"}))
        << "the back button did not reach the game as its back key";
    EXPECT_GT(d["board"]["outline"].size(), 4u) << "the drop made no cut: " << d["board"]["outline"].dump();
    EXPECT_LT(d["board"]["area"].get<double>(), d["board"]["levelStartArea"].get<double>());
    // In the background the game stood still, and the store was on disk: the first game is no
    // longer pending once Classic was opened.
    EXPECT_EQ(first.backgroundSteps, 0);
    EXPECT_EQ(first.storedFirstGameInBackground, "0");
    // Back in the foreground the game went on to the end.
    EXPECT_GE(d.value("frame", 0L), 480);
    EXPECT_EQ(d["store"].value("firstGame", true), false);

    // SDL_main again in the same process, as an activity made anew runs it: the same game.
    const PlayedGame second = playFirstLaunch();
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.dump, first.dump);
}

TEST_F(LibraryEntry, StartsFullScreenInTheDisplaysSizeWithTheStoreInTheAppsFolder) {
    Phone phone(0, 0);
    phone.at(60, [&](long) { phone.app(0, SDL_APP_TERMINATING); });
    // An argument the game does not know is said and left out; the game starts anyway.
    ASSERT_EQ(runMain(phone, {"--no-such-flag", "--dump", (_dir / "full.json").string()}), 0)
        << "the unknown flag dropped --dump with it, or the game did not start";
    // The dump is not written: the bad arguments were ignored as a whole.
    EXPECT_FALSE(fs::exists(_dir / "full.json"));

    Phone again(0, 0);
    again.at(60, [&](long) { again.app(0, SDL_APP_TERMINATING); });
    ASSERT_EQ(runMain(again, {"--quiet", "--dump", (_dir / "full.json").string()}), 0);
    const nlohmann::json d = nlohmann::json::parse(readText(_dir / "full.json"));
    SDL_Init(SDL_INIT_VIDEO);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    SDL_Quit();
    EXPECT_EQ(d["frameSize"][0].get<double>(), mode.w);
    EXPECT_EQ(d["frameSize"][1].get<double>(), mode.h);
    // No --data-dir: the store lives in SDL's folder for the app's own files.
    EXPECT_TRUE(fs::exists(_dir / "xdg" / "slicefield" / "store.sqlite"));
}

TEST_F(LibraryEntry, LowMemoryAndALostGpuContextLeaveTheNextPictureAsTheOneBefore) {
    // The help screen of a first launch stands still.
    Phone phone(405, 720);
    std::vector<unsigned char> before, after;
    phone.at(200, [&](long) { before = windowPixels(); });
    // Short of memory, the decoded pictures go; then the GPU's copies are lost too, so the
    // next picture is drawn from pictures decoded again from the assets.
    phone.app(204, SDL_APP_LOWMEMORY);
    phone.app(204, SDL_RENDER_DEVICE_RESET);
    phone.at(212, [&](long) {
        after = windowPixels();
        phone.app(0, SDL_APP_TERMINATING);
    });
    ASSERT_EQ(runMain(phone, {"--quiet", "--seed", "3", "--size", "405x720", "--data-dir", (_dir / "data").string()}), 0);
    ASSERT_GT(before.size(), 405u * 720u) << "no window surface to read";
    std::size_t lit = 0;
    for (std::size_t i = 0; i < before.size(); ++i) lit += before[i] > 40;
    EXPECT_GT(lit, before.size() / 20) << "the picture before is nearly black: nothing to compare";
    EXPECT_TRUE(after == before) << "the picture after the reset differs from the one before";
}

} // namespace
