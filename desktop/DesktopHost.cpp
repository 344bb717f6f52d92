/*
 * Keeps the host's whole state in a few fields that three kinds of caller share. The game's calls
 * set flags, countdowns and scores; update() runs the countdowns and sends a finished video's
 * outcome back through NativeBridge; overlay() copies the fields out for drawing. Scores take a
 * separate path: the constructor loads them once, and submitScore() rewrites the file after each
 * improvement. Without a data directory, or with a bad file that cannot be moved away, they live
 * only in the map.
 */
#include "desktop/DesktopHost.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <fstream>

#include <nlohmann/json.hpp>

#include "desktop/CommandLine.h"
#include "engine/base/Log.h"
#include "game/bridge/NativeCallbacks.h"
#include "game/data/GameDateManager.h"
#include "game/data/GameTexts.h"
#include "game/data/PlayModes.h"

namespace slicefield {

namespace {

const char* const kLeaderboardFile = "leaderboard.json";

const char* boolText(bool b) { return b ? "true" : "false"; }

} // namespace

// Only the options copied here come from the command line. Durations and the coin reward keep the
// struct's defaults, so a video runs 2 seconds and a coins video pays 50.
DesktopHostOptions desktopHostOptions(const Options& options, const std::string& dataDir) {
    DesktopHostOptions host;
    host.headless = options.headless;
    host.scriptedAnswers = !options.replayFile.empty();
    host.videoFails = options.video == "fail";
    host.showAds = options.showAds;
    host.dataDir = dataDir;
    return host;
}

// The options are in place before the body runs, which loadScores() needs to find the data
// directory.
DesktopHost::DesktopHost(DesktopHostOptions options) : _options(std::move(options)) { loadScores(); }

// --- the host's clock --------------------------------------------------------------------

void DesktopHost::update(float dt) {
    if (_videoPlaying) {
        // Stops at zero: with 0.3 s left and a dt of 0.5 the video ends in this update. When
        // answers come from a script it stays at zero, still playing, until an inject call ends
        // it.
        _videoLeft = _videoLeft > dt ? _videoLeft - dt : 0;
        if (_videoLeft <= 0 && !answersFromScript()) {
            // Cleared before the listener and the bridge are called, so a video requested from
            // inside either call is not switched off afterwards.
            _videoPlaying = false;
            if (_options.videoFails) {
                eng::log("host: rewarded video stopped before the end");
                if (_answerListener) _answerListener(false, 0);
                NativeBridge::onAdRewardFaid();
            } else {
                const int reward = _videoForLife ? 1 : _options.coinsPerVideo;
                eng::log("host: rewarded video finished, reward %d", reward);
                if (_answerListener) _answerListener(true, reward);
                NativeBridge::nativeOnAdRewardDismissed(reward);
            }
        }
    }
    // May end slightly below zero; overlay() only asks whether it is positive.
    if (_interstitialLeft > 0) _interstitialLeft -= dt;
    if (_leaderboardLeft > 0) {
        _leaderboardLeft -= dt;
        // The overlay has no flag for the strip: non-empty lines mean it is shown, so expiry has
        // to empty them.
        if (_leaderboardLeft <= 0) _leaderboardLines.clear();
    }
}

HostOverlay DesktopHost::overlay() const {
    HostOverlay o;
    // A headless run gets the default overlay, with nothing to draw, while the fields behind it go
    // on changing.
    if (_options.headless) return o;
    o.videoPlaying = _videoPlaying;
    o.videoForLife = _videoForLife;
    o.videoSecondsLeft = _videoPlaying ? _videoLeft : 0;
    o.videoSecondsTotal = _options.videoSeconds;
    // Banner and interstitial state is tracked whether or not ads are shown; this is the one place
    // that hides it.
    if (_options.showAds) {
        o.banner = _banner;
        o.bannerAtTop = _bannerTop;
        o.mediumRect = _mediumRect;
        o.interstitial = _interstitialLeft > 0;
    }
    o.leaderboardLines = _leaderboardLines;
    o.language = _language;
    return o;
}

// The script's number goes to the game unchanged, in place of the 1 or the coin amount update()
// would pick. The answer listener is not told, since it hears only what the host decides itself.
void DesktopHost::injectReward(int n) {
    eng::log("host: script answers: reward %d", n);
    _videoPlaying = false;
    NativeBridge::nativeOnAdRewardDismissed(n);
}

void DesktopHost::injectVideoFailed() {
    eng::log("host: script answers: video not completed");
    _videoPlaying = false;
    NativeBridge::onAdRewardFaid();
}

// --- HostActivity ------------------------------------------------------------------------

void DesktopHost::showRewardedVideo(bool forLife) {
    eng::log("host: showRewardedVideo(%s)", boolText(forLife));
    // Taken at the moment of the request and kept, so the overlay's language does not follow a
    // later change until the next video or leaderboard request.
    _language = GameDateManager::getInstance()->getCurLanguage();
    _videoPlaying = true;
    _videoForLife = forLife;
    _videoLeft = _options.videoSeconds;
    if (answersFromScript()) eng::log("host: the video waits for the script's answer");
}

void DesktopHost::showAdMobBanner(bool show) {
    eng::log("host: showAdMobBanner(%s)", boolText(show));
    _banner = show;
}

void DesktopHost::showAdMobMRect(bool show) {
    eng::log("host: showAdMobMRect(%s)", boolText(show));
    _mediumRect = show;
}

// Both interstitial kinds share one countdown, so a second request restarts it; kind only reaches
// the log.
void DesktopHost::showInterstitialPlaceholder(const char* kind) {
    eng::log("host: %s()", kind);
    _interstitialLeft = _options.interstitialSeconds;
}

void DesktopHost::showAdMobInterstitial() { showInterstitialPlaceholder("showAdmobInterstitial"); }
void DesktopHost::showChartboostInterstitial() { showInterstitialPlaceholder("showChartboostInterstitial"); }

void DesktopHost::rateApp() { eng::log("host: rateApp() (the desktop has no store page to open)"); }

void DesktopHost::onMoreClicked() { eng::log("host: onMoreClicked()"); }

int DesktopHost::getAdMobBannerHeight() {
    // Zero without ads, matching the overlay, which then draws no banner. The answer does not
    // depend on whether the banner is currently switched on.
    const int pixels = _options.showAds ? kBannerPixels : 0;
    eng::log("host: getAdMobBannerHeight() = %d", pixels);
    return pixels;
}

void DesktopHost::setAdMobBannerPosition(bool top) {
    eng::log("host: setAdMobBannerPosition(%s)", boolText(top));
    _bannerTop = top;
}

void DesktopHost::submitScore(int leaderboard, int score) {
    eng::log("host: submitScore(%d, %d)", leaderboard, score);
    if (!playModeOfLeaderboard(leaderboard)) {
        eng::logWarning("host: there is no leaderboard %d; score not kept", leaderboard);
        return;
    }
    auto it = _scores.find(leaderboard);
    // An equal score also returns here, which spares a file write: with 7 stored, 5 and 7 change
    // nothing and 8 is saved.
    if (it != _scores.end() && it->second >= score) return;  // a leaderboard keeps the best
    _scores[leaderboard] = score;
    saveScores();
}

std::string leaderboardLine(int leaderboard, const int* bestLevel, int language) {
    const PlayMode* mode = playModeOfLeaderboard(leaderboard);
    std::string line = mode ? std::string(gameText(mode->cardName, language)) : "?";
    line += ": ";
    if (!bestLevel) return line + std::string(gameText(TextId::BoardNoScore, language));
    char level[64];
    // The translated text is itself the format string, so each language's version must take
    // exactly one int. The temporary string lives until snprintf returns, and output beyond 63
    // characters is cut.
    std::snprintf(level, sizeof level, std::string(gameText(TextId::BoardLevel, language)).c_str(), *bestLevel);
    return line + level;
}

std::string DesktopHost::scoreLine(int leaderboard) const {
    auto it = _scores.find(leaderboard);
    return leaderboardLine(leaderboard, it == _scores.end() ? nullptr : &it->second, _language);
}

void DesktopHost::showLeaderboard(int leaderboard) {
    eng::log("host: showLeaderboard(%d)", leaderboard);
    _language = GameDateManager::getInstance()->getCurLanguage();
    std::vector<std::string> lines;
    // -1 asks for all modes, listed in the order of kPlayModes.
    if (leaderboard == -1) {
        for (const PlayMode& mode : kPlayModes) lines.push_back(scoreLine(mode.leaderboard()));
    } else if (playModeOfLeaderboard(leaderboard)) {
        lines.push_back(scoreLine(leaderboard));
    } else {
        eng::logWarning("host: there is no leaderboard %d", leaderboard);
        // Returns before the lines and their countdown are touched, so a strip already on screen
        // stays.
        return;
    }
    for (const std::string& line : lines) eng::log("host: %s", line.c_str());
    _leaderboardLines = std::move(lines);
    _leaderboardLeft = _options.leaderboardSeconds;
}

// --- the scores file ---------------------------------------------------------------------

std::string DesktopHost::leaderboardFile() const {
    // An empty result is the signal for memory only; loadScores() and saveScores() both return on
    // it.
    if (_options.dataDir.empty()) return {};
    return (std::filesystem::path(_options.dataDir) / kLeaderboardFile).string();
}

namespace {

// The first of "<file>.corrupt", "<file>.corrupt-2", ... that is free.
std::string asideNameFor(const std::string& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string candidate = file + ".corrupt" + (n == 1 ? "" : "-" + std::to_string(n));
        // symlink_status looks at the link itself, so a dangling link counts as a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
    }
}

// The file's scores object, or nothing with the reason. Never throws: a folder, a loop of
// links or a file that cannot be read are reasons like any other.
std::optional<nlohmann::json> readScoresFile(const std::string& file, std::string& why) {
    std::error_code ec;
    // This call follows links, so a loop of them comes back as an error code instead of an endless
    // walk.
    const auto status = std::filesystem::status(file, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return std::nullopt;
    }
    try {
        // With exceptions turned off, bad syntax gives a discarded value, which falls through to
        // the last reason below. contains() must come before doc["scores"], because indexing a
        // missing key would insert it.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_discarded() && doc.is_object() && doc.contains("scores") && doc["scores"].is_object()) return doc;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
    why = "not a scores file";
    return std::nullopt;
}

} // namespace

void DesktopHost::loadScores() {
    const std::string file = leaderboardFile();
    std::error_code ec;
    // No file is the normal first start and passes silently. A dangling link does exist by this
    // test, so it goes on to be reported and moved aside.
    if (file.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
    std::string why;
    std::optional<nlohmann::json> doc = readScoresFile(file, why);
    if (!doc) {
        // Kept for whoever wants to look at it; the leaderboard starts again.
        const std::string aside = asideNameFor(file);
        std::filesystem::rename(file, aside, ec);
        if (ec)
            eng::logWarning("host: leaderboard file \"%s\" is unreadable (%s) and cannot be moved aside (%s); scores are kept in memory only",
                            file.c_str(), why.c_str(), ec.message().c_str());
        else
            eng::logWarning("host: leaderboard file \"%s\" is unreadable (%s); moved to \"%s\", starting empty", file.c_str(),
                            why.c_str(), aside.c_str());
        // Makes saveScores() return early, so the file that could not be moved is not overwritten.
        if (ec) _scoresInMemoryOnly = true;
        return;
    }
    for (auto& [key, value] : (*doc)["scores"].items()) {
        // A key that is not a number leaves -1, outside the boards 0 to 3, so that entry is
        // skipped and the others still load.
        int board = -1;
        try { board = std::stoi(key); } catch (...) {}
        if (playModeOfLeaderboard(board) && value.is_number_integer()) _scores[board] = value.get<int>();
    }
}

void DesktopHost::saveScores() const {
    const std::string file = leaderboardFile();
    if (file.empty() || _scoresInMemoryOnly) return;
    nlohmann::json doc;
    doc["scores"] = nlohmann::json::object();
    // JSON keys are strings: board 2 is stored as "2", and loadScores() turns it back with stoi.
    for (const auto& [board, score] : _scores) doc["scores"][std::to_string(board)] = score;
    // Written beside and renamed over, so a crash never leaves half a file.
    std::error_code ec;
    // The error is not checked here, because a missing directory makes the open below fail, and
    // that is reported.
    std::filesystem::create_directories(_options.dataDir, ec);
    const std::string temp = file + ".tmp";
    {
        // The enclosing block closes the stream before the rename. Returning early from it leaves
        // the previous scores file as it was.
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) {
            eng::logWarning("host: cannot write \"%s\"; scores kept in memory only", temp.c_str());
            return;
        }
    }
    // Replaces an existing file. If it fails, the map still holds the new score and the next
    // improvement tries the write again.
    std::filesystem::rename(temp, file, ec);
    if (ec) eng::logWarning("host: cannot replace \"%s\": %s", file.c_str(), ec.message().c_str());
}

} // namespace slicefield
