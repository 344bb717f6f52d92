#pragma once
// What the phone's host activity does, done on the desktop: every call is logged; a rewarded
// video "plays" for a short while and then reports its reward (or, with --video fail, that it
// was not completed); leaderboard scores are kept in the data directory; banners and
// interstitials appear as placeholders only with --show-ads.
//
// In headless runs and replays nothing answers on its own: a video waits until the script
// answers it with `host reward N` or `host video-failed` (injectReward / injectVideoFailed).
// In a window the host's own answers are told to a listener, which records them.
//
// The frame loop drives it with update(dt) and, in a window, draws overlay() on top.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/bridge/HostActivity.h"

namespace slicefield {

struct Options;

struct DesktopHostOptions {
    bool headless = false;
    bool scriptedAnswers = false; // videos wait for the script's answer (always so headless)
    bool videoFails = false;      // --video fail
    bool showAds = false;         // --show-ads
    std::string dataDir;          // the leaderboard file lives here; empty keeps it in memory
    float videoSeconds = 2.0f;    // how long a rewarded video "plays"
    int coinsPerVideo = 50;       // the reward of a coins video
    float leaderboardSeconds = 3.0f;
    float interstitialSeconds = 1.5f;
};

// The host options the command line asks for (data directory already resolved by the caller).
DesktopHostOptions desktopHostOptions(const Options& options, const std::string& dataDir);

// What the window should show over the game right now.
struct HostOverlay {
    bool videoPlaying = false;
    bool videoForLife = false;
    float videoSecondsLeft = 0;
    float videoSecondsTotal = 0;
    bool banner = false;          // placeholders: only ever true with --show-ads
    bool bannerAtTop = false;
    bool mediumRect = false;
    bool interstitial = false;
    std::vector<std::string> leaderboardLines;  // non-empty while the leaderboard is shown
    int language = 1;             // the stored language when the video or strip was asked for
};

// One line of the leaderboard strip: the mode's name as its card shows it and the best level
// (null: none yet), in the stored language (1 English, 0 Chinese). Every host's strip reads it.
std::string leaderboardLine(int leaderboard, const int* bestLevel, int language);

class DesktopHost : public HostActivity {
public:
    explicit DesktopHost(DesktopHostOptions options);

    // Advances the host's own clock: a playing video ends, shown pictures time out.
    void update(float dt);
    HostOverlay overlay() const;

    // Headless script answers: they reach the game like a real host's, on the next frame.
    void injectReward(int n);
    void injectVideoFailed();

    // Told every answer the host gives on its own: completed with the reward, or not.
    using AnswerListener = std::function<void(bool completed, int reward)>;
    void setAnswerListener(AnswerListener listener) { _answerListener = std::move(listener); }

    // Best score per leaderboard (0 to 3), as kept in the data directory.
    const std::map<int, int>& scores() const { return _scores; }
    bool isVideoPlaying() const { return _videoPlaying; }
    // The file the scores are kept in, or empty when kept in memory.
    std::string leaderboardFile() const;

    static constexpr int kBannerPixels = 100;

    // --- HostActivity ------------------------------------------------------------------
    void showRewardedVideo(bool forLife) override;
    void showAdMobBanner(bool show) override;
    void showAdMobMRect(bool show) override;
    void showAdMobInterstitial() override;
    void rateApp() override;
    void submitScore(int leaderboard, int score) override;
    void showLeaderboard(int leaderboard) override;
    int getAdMobBannerHeight() override;
    void setAdMobBannerPosition(bool top) override;
    void showChartboostInterstitial() override;
    void onMoreClicked() override;

private:
    bool answersFromScript() const { return _options.headless || _options.scriptedAnswers; }
    void loadScores();
    void saveScores() const;
    std::string scoreLine(int leaderboard) const;
    void showInterstitialPlaceholder(const char* kind);

    DesktopHostOptions _options;
    AnswerListener _answerListener;
    std::map<int, int> _scores;
    bool _scoresInMemoryOnly = false;  // its file could not be read nor moved aside

    bool _videoPlaying = false;
    bool _videoForLife = false;
    float _videoLeft = 0;

    bool _banner = false;
    bool _bannerTop = false;
    bool _mediumRect = false;
    float _interstitialLeft = 0;
    std::vector<std::string> _leaderboardLines;
    float _leaderboardLeft = 0;
    int _language = 1;
};

} // namespace slicefield
