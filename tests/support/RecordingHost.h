#pragma once
// A host activity for tests: records every call as text ("showAdMobBanner(true)",
// "submitScore(0,7)") and installs itself as the game's host while it lives.
#include <string>
#include <vector>

#include "game/bridge/HostActivity.h"

namespace testsupport {

class RecordingHost : public HostActivity {
public:
    RecordingHost();
    ~RecordingHost() override;

    std::vector<std::string> calls;
    int bannerHeightPixels = 0;

    // The calls so far, then forgets them.
    std::vector<std::string> take();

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
    HostActivity* _previous;
};

} // namespace testsupport
