/*
 * Turns script text into a list of commands, and single commands back into lines. parseScript
 * reads the replay header first, then walks the text line by line, checks each command's frame,
 * arguments and ranges, and stops at the first bad line with an error and no commands.
 * formatScriptCommand writes a command in the same syntax, its coordinates rounded to at most two
 * decimals. designPointAsWritten sends one coordinate through that rounding and back, so that a
 * caller can act on the number a later parse will give.
 */
#include "desktop/Script.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "desktop/CommandLine.h"
#include "desktop/ParseNumber.h"
#include "desktop/TextLines.h"

namespace slicefield {

namespace {

// A window can be made smaller than --size allows, never larger than a sane bound.
bool parseResize(const std::string& s, int& w, int& h) {
    // "640x480" splits at the first 'x' into 640 and 480. Both are range-checked as long before
    // the casts to int, and w and h stay untouched when the answer is false.
    const auto x = s.find('x');
    long lw = 0, lh = 0;
    if (x == std::string::npos || !parseLong(s.substr(0, x), lw) || !parseLong(s.substr(x + 1), lh)) return false;
    if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// No script runs for half a year of game; a larger frame is a mistake (and the largest long
// would overflow the frame after it).
constexpr long kLastScriptFrame = 1000000000;
// Touches may fall off the screen, but not this far off it (a float still holds it exactly
// enough, where 1e39 would turn into infinity).
constexpr double kFarthestPoint = 1e7;
} // namespace

ScriptParse parseScript(const std::string& text) {
    ScriptParse result;
    ReplayHeaderParse header = parseReplayHeader(text);
    if (!header.error.empty()) {
        result.error = header.error;
        return result;
    }
    result.replay = std::move(header.header);
    // Reading starts again at the top of the text, header included, so that lineNo is the line's
    // number in the file; the header's comment lines come out empty below and are skipped.
    TextLines lines(text);
    std::string_view raw;
    int lineNo = 0;
    long lastFrame = 0;
    // Clearing the commands keeps a caller from running the good lines that stood above a bad one.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNo) + ": " + why;
        result.commands.clear();
        return result;
    };
    while (lines.next(raw)) {
        ++lineNo;
        raw = raw.substr(0, raw.find('#'));
        // No command takes more than two arguments: a fifth word is enough to refuse a line.
        const std::vector<std::string> w = firstWords(raw, 5);
        if (w.empty()) continue;

        ScriptCommand c;
        c.line = lineNo;
        if (!parseLong(w[0], c.frame) || c.frame < 0) return fail("bad frame number '" + w[0] + "'");
        if (c.frame > kLastScriptFrame)
            return fail("frame " + w[0] + " is beyond the last frame a script may name (" + std::to_string(kLastScriptFrame) + ")");
        // Equal frames are allowed and keep their order in the file: 10, 10, 12 passes, 10, 12, 11
        // fails at the 11. The window's replay takes lines from the front while their frame
        // matches the current step, and framesToRun takes the last command's frame as the end, so
        // both rely on this order.
        if (c.frame < lastFrame) return fail("frame " + w[0] + " comes before frame " + std::to_string(lastFrame));
        lastFrame = c.frame;
        if (w.size() < 2) return fail("missing command");
        const std::string& cmd = w[1];
        // At most 3, since firstWords stops at five: "5 tap 1 2 3 4" gives args == 3, which is
        // already too many for a tap.
        auto args = w.size() - 2;
        auto point = [&](ScriptCommand::Kind k) {
            c.kind = k;
            double x = 0, y = 0;
            if (args != 2 || !parseFloat(w[2], x) || !parseFloat(w[3], y)) return false;
            if (std::fabs(x) > kFarthestPoint || std::fabs(y) > kFarthestPoint) return false;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            return true;
        };
        bool ok = true;
        if (cmd == "touch-down") ok = point(ScriptCommand::Kind::TouchDown);
        else if (cmd == "touch-move") ok = point(ScriptCommand::Kind::TouchMove);
        else if (cmd == "touch-up") ok = point(ScriptCommand::Kind::TouchUp);
        else if (cmd == "tap") ok = point(ScriptCommand::Kind::Tap);
        else if (cmd == "key") {
            c.kind = ScriptCommand::Kind::KeyBack;
            ok = args == 1 && w[2] == "back";
        } else if (cmd == "host") {
            long n = 0;
            // The range is checked while n is still a long, so the cast to int below cannot change
            // the amount.
            if (args == 2 && w[2] == "reward" && parseLong(w[3], n) && n >= INT32_MIN && n <= INT32_MAX) {
                c.kind = ScriptCommand::Kind::HostReward;
                c.amount = static_cast<int>(n);
            } else if (args == 1 && w[2] == "video-failed") {
                c.kind = ScriptCommand::Kind::HostVideoFailed;
            } else {
                ok = false;
            }
        } else if (cmd == "resize") {
            c.kind = ScriptCommand::Kind::Resize;
            ok = args == 1 && parseResize(w[2], c.width, c.height);
        } else if (cmd == "screenshot" || cmd == "dump") {
            // A replay comes from someone else's game: it may not write files of its own.
            if (result.replay) return fail("a replay holds input only; '" + cmd + "' is refused (use --" +
                                           (cmd == "dump" ? std::string("dump") : std::string("screenshot-at")) + ")");
            c.kind = cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            ok = args == 1;
            if (ok) c.file = w[2];
        } else if (cmd == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            ok = args == 0;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        if (!ok) return fail("bad arguments for '" + cmd + "'");
        result.commands.push_back(c);
    }
    return result;
}

namespace {

std::string coordinateText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    // "375.00" is written "375", "167.40" "167.4".
    while (!s.empty() && s.back() == '0') s.pop_back();
    // "%.2f" writes a decimal point for a finite number, so the loop above stops there at the
    // latest: "100.00" becomes "100." and then "100", never "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.004 prints as "-0.00" and is stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

} // namespace

float designPointAsWritten(float coordinate) {
    double back = 0;
    // A coordinate that is not finite, or whose text does not parse, becomes 0; otherwise 12.346
    // is written "12.35" and comes back as the float nearest 12.35.
    if (!std::isfinite(coordinate) || !parseFloat(coordinateText(coordinate), back)) return 0;
    return static_cast<float>(back);
}

std::string formatScriptCommand(const ScriptCommand& c) {
    std::string out = std::to_string(c.frame) + " ";
    auto point = [&](const char* name) { return out + name + " " + coordinateText(c.x) + " " + coordinateText(c.y); };
    switch (c.kind) {
    case ScriptCommand::Kind::TouchDown: return point("touch-down");
    case ScriptCommand::Kind::TouchMove: return point("touch-move");
    case ScriptCommand::Kind::TouchUp: return point("touch-up");
    case ScriptCommand::Kind::Tap: return point("tap");
    case ScriptCommand::Kind::KeyBack: return out + "key back";
    case ScriptCommand::Kind::HostReward: return out + "host reward " + std::to_string(c.amount);
    case ScriptCommand::Kind::HostVideoFailed: return out + "host video-failed";
    case ScriptCommand::Kind::Resize: return out + "resize " + std::to_string(c.width) + "x" + std::to_string(c.height);
    case ScriptCommand::Kind::Screenshot: return out + "screenshot " + c.file;
    case ScriptCommand::Kind::Dump: return out + "dump " + c.file;
    case ScriptCommand::Kind::Quit: return out + "quit";
    }
    // Reached only if kind holds a value outside the enum, as every enumerator returns above.
    return out + "quit";
}

} // namespace slicefield
