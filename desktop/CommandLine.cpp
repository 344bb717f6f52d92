/*
 * Reads the arguments from left to right into an Options, then refuses combinations of flags that
 * do not go together. A value is checked as soon as it is read, while clashes wait until the loop
 * is done, because flags may come in any order. The first failure returns with `error` set and the
 * options only partly filled, so a caller must look at `error` before using them. The lists and
 * the usage text are built from the game's own tables of screens, modes and languages.
 */
#include "desktop/CommandLine.h"

#include <algorithm>
#include <cmath>

#include "desktop/ParseNumber.h"
#include "game/app/StartScreens.h"
#include "game/data/Languages.h"
#include "game/data/PlayModes.h"

namespace slicefield {

bool parseFrameSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    long lw, lh;
    if (!parseLong(s.substr(0, x), lw) || !parseLong(s.substr(x + 1), lh)) return false;
    // The range is checked on the longs, before they are narrowed to int. w and h are written only
    // once both sides pass, so a failed parse leaves the caller's size alone.
    if (lw < 64 || lh < 64 || lw > 8192 || lh > 8192) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

const std::vector<std::string>& startScreens() { return startScreenNames(); }

std::string languageList() {
    std::string list;
    for (const Language& language : kLanguages) list += std::string(language.code) + "\n";
    return list;
}

std::string playModeList() {
    std::string list;
    for (const PlayMode& mode : kPlayModes) list += std::string(mode.name) + "\n";
    return list;
}

// Screens and language codes are filled in from their tables, but the flags are written out by
// hand and must be kept in step with parseCommandLine().
std::string usageText() {
    std::string screens;
    for (const std::string& name : startScreens()) screens += (screens.empty() ? "" : ", ") + name;
    return "usage: slicefield [--headless] [--sample] [--seed N] [--frames N] [--script FILE]\n"
           "                  [--screenshot-at F:FILE]... [--dump FILE] [--data-dir DIR] [--assets DIR]\n"
           "                  [--lang LANG | --locale L] [--size WxH | --ratio R] [--start SCREEN]\n"
           "                  [--video ok|fail] [--show-ads] [--quiet]\n"
           "                  [--record FILE | --replay FILE [--speed X]]\n"
           "                  [--autoplay [--games N]] [--monkey N [--save-script FILE]] [--check]\n"
           "                  [--list-modes] [--list-languages]\n"
           "  SCREEN is one of " + screens + "\n"
           "  LANG is one of " + languageCodeList() + "; L is a platform's language (\"zh-TW\"), English\n"
           "  when the game does not speak it\n"
           "  --list-modes and --list-languages print the play modes' names or the languages' codes,\n"
           "  one a line, and exit\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    bool ratioGiven = false;
    double ratio = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value and moves i past it, so that the loop does
        // not read it as a flag. Whatever follows is taken, even text with dashes: "--dump
        // --quiet" names a file "--quiet". `a` is still bound to the flag after i moves. On false
        // the error is already set and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--sample") o.sample = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--list-modes") o.listModes = true;
        else if (a == "--list-languages") o.listLanguages = true;
        else if (a == "--show-ads") o.showAds = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--check") o.check = true;
        else if (a == "--monkey") {
            if (!value(v)) return result;
            // 0 is refused because monkeyEvents == 0 is how the options say that no random input
            // was asked for.
            if (!parseLong(v, o.monkeyEvents) || o.monkeyEvents < 1) { result.error = "bad --monkey value '" + v + "'"; return result; }
        } else if (a == "--save-script") {
            if (!value(o.saveScriptFile)) return result;
        }
        else if (a == "--games") {
            if (!value(v)) return result;
            if (!parseLong(v, o.games) || o.games < 1) { result.error = "bad --games value '" + v + "'"; return result; }
        }
        else if (a == "--seed") {
            long n;
            if (!value(v)) return result;
            // The seed is read as a signed long, so its upper half is out of reach;
            // seedFromClock() in DesktopApp.cpp keeps to the same range. Being optional, a seed of
            // 0 differs from no seed.
            if (!parseLong(v, n) || n < 0) { result.error = "bad --seed value '" + v + "'"; return result; }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--frames") {
            if (!value(v)) return result;
            // 0 frames is a valid request; only the default of -1 means no limit.
            if (!parseLong(v, o.frames) || o.frames < 0) { result.error = "bad --frames value '" + v + "'"; return result; }
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return result;
            if (o.scriptFile.empty()) { result.error = "--script needs a file, not an empty value"; return result; }
        } else if (a == "--screenshot-at") {
            if (!value(v)) return result;
            auto colon = v.find(':');
            ScreenshotRequest r;
            // The test for a missing colon comes first, so the substr calls work on a real
            // position. Only the first colon splits: "120:out/a:b.png" is frame 120 and file
            // "out/a:b.png".
            if (colon == std::string::npos || !parseLong(v.substr(0, colon), r.frame) || r.frame < 0 ||
                colon + 1 >= v.size()) {
                result.error = "bad --screenshot-at value '" + v + "' (want FRAME:FILE)";
                return result;
            }
            r.file = v.substr(colon + 1);
            // The flag may be repeated; requests are kept in the order given, not sorted by frame.
            o.screenshots.push_back(r);
        } else if (a == "--record") {
            if (!value(o.recordFile)) return result;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return result;
        } else if (a == "--speed") {
            if (!value(v)) return result;
            if (!parseFloat(v, o.speed) || o.speed < 0.1 || o.speed > 4) { result.error = "bad --speed value '" + v + "' (want 0.1 to 4)"; return result; }
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return result;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return result;
            // Empty would quietly mean the player's own store.
            if (o.dataDir.empty()) { result.error = "--data-dir needs a folder, not an empty value"; return result; }
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return result;
            if (o.assetsDir.empty()) { result.error = "--assets needs a folder, not an empty value"; return result; }
        } else if (a == "--locale") {
            // Unlike --lang, this is not checked against the known codes: a platform may report a
            // language the game does not speak, and that is no error.
            if (!value(o.locale)) return result;
        } else if (a == "--lang") {
            if (!value(o.lang)) return result;
            if (!languageCoded(o.lang)) {
                result.error = "bad --lang value '" + o.lang + "' (want one of " + languageCodeList() + ")";
                return result;
            }
        } else if (a == "--size") {
            if (!value(v)) return result;
            if (!parseFrameSize(v, o.width, o.height)) { result.error = "bad --size value '" + v + "' (want WxH, 64 to 8192)"; return result; }
            // Noted apart from the numbers, since an explicit 405x720 looks just like the default.
            o.sizeGiven = true;
        } else if (a == "--ratio") {
            if (!value(v)) return result;
            // The ratio stays in a local until the loop is done, because a --size that clashes
            // with it may still follow.
            if (!parseFloat(v, ratio) || ratio < 0.5 || ratio > 4) { result.error = "bad --ratio value '" + v + "' (want 0.5 to 4)"; return result; }
            ratioGiven = true;
        } else if (a == "--start") {
            if (!value(o.start)) return result;
            const auto& names = startScreens();
            if (std::find(names.begin(), names.end(), o.start) == names.end()) {
                result.error = "unknown --start screen '" + o.start + "'";
                return result;
            }
        } else if (a == "--video") {
            if (!value(o.video)) return result;
            if (o.video != "ok" && o.video != "fail") { result.error = "bad --video value '" + o.video + "' (want ok or fail)"; return result; }
        } else {
            result.error = "unknown flag '" + a + "'";
            return result;
        }
    }
    // Only the headless case is caught here; in a window --script is refused further down, with or
    // without --autoplay.
    if (o.autoplay && o.headless && !o.scriptFile.empty()) {
        result.error = "--autoplay and --script exclude each other headless";
        return result;
    }
    // This name does not go through the check that a --start value gets, so it has to remain one
    // of startScreens().
    if (o.autoplay && o.start.empty()) o.start = "classic";
    // This must come before the block below, which sets sizeGiven itself; after it, --ratio alone
    // would look like a clash.
    if (ratioGiven && o.sizeGiven) {
        result.error = "--size and --ratio exclude each other";
        return result;
    }
    if (ratioGiven) {
        // Keep the default width and derive the height: ratio = height / width.
        o.width = 405;
        // Rounded to the nearest pixel: 1.78 gives 720.9, so 721. The limits 0.5 and 4 give 203
        // and 1620, both within what --size accepts.
        o.height = static_cast<int>(std::lround(405 * ratio));
        o.sizeGiven = true;
    }
    if (!o.headless && (!o.scriptFile.empty() || !o.screenshots.empty())) {
        result.error = "--script and --screenshot-at need --headless (a window plays a script with --replay)";
        return result;
    }
    // The default is -1, so an explicit --frames 0 is refused here as well.
    if (!o.headless && o.replayFile.empty() && o.frames >= 0) {
        result.error = "--frames needs --headless or --replay";
        return result;
    }
    // From here on a run with a record or replay file is known to be a window, and the next two
    // checks need not ask about headless.
    if (o.headless && (!o.recordFile.empty() || !o.replayFile.empty())) {
        result.error = "--record and --replay are for the window; headless runs take a replay with --script";
        return result;
    }
    if (!o.recordFile.empty() && !o.replayFile.empty()) {
        result.error = "--record and --replay exclude each other";
        return result;
    }
    if (o.sample && (!o.recordFile.empty() || !o.replayFile.empty())) {
        result.error = "--sample cannot be recorded or replayed";
        return result;
    }
    // Compared with the default, so "--speed 1" without a replay passes: it cannot be told from a
    // flag left out, and asks for nothing different.
    if (o.speed != 1 && o.replayFile.empty()) {
        result.error = "--speed needs --replay";
        return result;
    }
    // Each of the three is tested by its own "not asked for" value: 0 events, an empty file name,
    // false.
    if (!o.headless && (o.monkeyEvents > 0 || !o.saveScriptFile.empty() || o.check)) {
        result.error = "--monkey, --save-script and --check need --headless";
        return result;
    }
    return result;
}

} // namespace slicefield
