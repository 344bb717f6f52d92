// slicefield in the browser: the page hands its options over as command-line flags (built from
// the address's query), and the browser's frame callback runs the game.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/ParseNumber.h"
#include "desktop/ScriptFile.h"
#include "engine/core/StateDump.h"
#include "engine/storage/KeyValueStore.h"
#include "web/WebGame.h"
#include "web/WebHost.h"

using slicefield::WebGame;

namespace {

std::unique_ptr<WebGame> game;

void frameCallback() { game->displayFrame(emscripten_get_now()); }

// The page's own flags, which the desktop program has only for headless runs: --clock manual,
// --frames N (the game stands still after N steps), --script FILE (played from start-up).
struct PageFlags {
    bool manualClock = false;
    long frames = -1;
    std::string scriptFile;
    std::string error;
};

PageFlags takePageFlags(std::vector<std::string>& args) {
    PageFlags flags;
    for (std::size_t i = 0; i < args.size();) {
        const std::string& a = args[i];
        if ((a != "--clock" && a != "--frames" && a != "--script") || i + 1 >= args.size()) {
            ++i;
            continue;
        }
        const std::string& v = args[i + 1];
        if (a == "--clock") flags.manualClock = v == "manual";
        else if (a == "--script") flags.scriptFile = v;
        else if (!slicefield::parseLong(v, flags.frames) || flags.frames < 0) {
            flags.error = "bad frames value '" + v + "'";
            flags.frames = -1;
        }
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    }
    return flags;
}

// Says something on the page where the game would be (the loading text's place).
void showPageMessage(const std::string& message) {
    EM_ASM({ if (Module.slicefieldMessage) Module.slicefieldMessage(UTF8ToString($0)); }, message.c_str());
}

} // namespace

extern "C" {

// What JavaScript on the page may call (Module._slicefield_*; web/page/pre.js wraps them).

// The state dump a headless run writes, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* slicefield_dump() {
    static std::string text;
    text = eng::stateDumpText();
    return text.c_str();
}

// Runs n steps of 1/60 s now (the manual clock's only way forward); returns the step count.
EMSCRIPTEN_KEEPALIVE long slicefield_step(int n) { return game ? game->step(n) : 0; }

// Plays a script whose frame 0 is the next step; returns "" or the first bad line's message.
EMSCRIPTEN_KEEPALIVE const char* slicefield_play_script(const char* text) {
    static std::string error;
    error = game ? game->playScript(text ? text : "") : "the game has not started";
    return error.c_str();
}

// {"steps", "displayFrames", "presentedFrames", "finished"} as JSON text.
EMSCRIPTEN_KEEPALIVE const char* slicefield_stats() {
    static std::string text;
    text = "{\"steps\":" + std::to_string(game ? game->steps() : 0) +
           ",\"displayFrames\":" + std::to_string(game ? game->displayFrames() : 0) +
           ",\"presentedFrames\":" + std::to_string(game ? game->presentedFrames() : 0) +
           ",\"finished\":" + (game && game->finished() ? "true" : "false") + "}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void slicefield_resize(int cssWidth, int cssHeight) {
    if (game) game->resize(cssWidth, cssHeight);
}

EMSCRIPTEN_KEEPALIVE void slicefield_visibility(int visible) {
    if (game) game->setVisible(visible != 0);
}

// The back gesture or button (the page's own history entry was left): the phone's back key.
EMSCRIPTEN_KEEPALIVE void slicefield_back() {
    if (game) game->pressBack();
}

// The game recorded so far in the replay format, ended at the current step.
EMSCRIPTEN_KEEPALIVE const char* slicefield_replay() {
    static std::string text;
    text = game ? game->replayText() : std::string();
    return text.c_str();
}

// The words the host's overlay shows now, as a JSON array of strings.
EMSCRIPTEN_KEEPALIVE const char* slicefield_overlay_texts() {
    static std::string text;
    text = nlohmann::json(game ? game->overlayTexts() : std::vector<std::string>{}).dump();
    return text.c_str();
}

// Draws the current step again, so the page can take the canvas's picture in the same task.
EMSCRIPTEN_KEEPALIVE void slicefield_draw() {
    if (game) game->drawNow();
}

} // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const PageFlags page = takePageFlags(args);
    if (!page.error.empty()) std::fprintf(stderr, "slicefield: %s; ignored\n", page.error.c_str());
    slicefield::ParseResult parsed = slicefield::parseCommandLine(args);
    if (!parsed.error.empty()) {
        // A bad address must not leave the player with a blank page: say so and play anyway.
        std::fprintf(stderr, "slicefield: %s; the page's options are ignored\n", parsed.error.c_str());
        parsed = slicefield::parseCommandLine({});
    }
    slicefield::Options options = parsed.options;
    options.frames = page.frames;
    options.scriptFile = page.scriptFile;
    if (options.dataDir.empty()) options.dataDir = "/data";

    // ?replay=FILE: read whole before the game starts, so a bad file never gives half a replay;
    // its header's language and frame win over the page's.
    std::optional<slicefield::ScriptParse> replay;
    if (!options.replayFile.empty()) {
        slicefield::ScriptParse script;
        std::string error;
        if (!slicefield::loadScriptFile(options.replayFile, script, error)) {
            std::fprintf(stderr, "slicefield: the replay cannot be played: %s\n", error.c_str());
            // The file's name in the page's own file system says nothing to the player.
            const std::string prefix = options.replayFile + ": ";
            if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
            showPageMessage("This replay cannot be played: " + error);
            return 1;
        }
        if (script.replay) {
            if (!script.replay->lang.empty()) options.lang.clear();
            options = slicefield::withReplayHeader(options, *script.replay);
        }
        replay = std::move(script);
    }

    // Every flush of the store is copied out to the browser's storage at once.
    eng::KeyValueStore::setFlushListener([] { slicefield::requestStorageSync(); });

    double cssWidth = options.width, cssHeight = options.height;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    game = std::make_unique<WebGame>(options, page.manualClock, std::move(replay));
    if (!game->start(static_cast<int>(cssWidth), static_cast<int>(cssHeight))) {
        EM_ASM({ if (Module.slicefieldFailed) Module.slicefieldFailed(); });
        return 1;
    }
    EM_ASM({ if (Module.slicefieldStarted) Module.slicefieldStarted(); });
    // Never returns: the browser calls frameCallback once per displayed frame from now on.
    emscripten_set_main_loop(frameCallback, 0, 1);
    return 0;
}
