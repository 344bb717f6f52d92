#pragma once
// The host activity outside the game: ads, rating and leaderboards. On a phone it is the
// platform's activity reached through JNI; on the desktop, the desktop host. The game talks to
// it only through NativeBridge.

class HostActivity {
public:
    virtual ~HostActivity() = default;

    // forLife: the reward is an extra life; otherwise coins.
    virtual void showRewardedVideo(bool forLife) = 0;
    virtual void showAdMobBanner(bool show) = 0;
    virtual void showAdMobMRect(bool show) = 0;
    virtual void showAdMobInterstitial() = 0;
    virtual void rateApp() = 0;
    // leaderboard: a play mode 0 to 3; score: that mode's best level.
    virtual void submitScore(int leaderboard, int score) = 0;
    // -1 shows every leaderboard.
    virtual void showLeaderboard(int leaderboard) = 0;
    // In the host's pixels.
    virtual int getAdMobBannerHeight() = 0;
    virtual void setAdMobBannerPosition(bool top) = 0;
    virtual void showChartboostInterstitial() = 0;
    virtual void onMoreClicked() = 0;
};
