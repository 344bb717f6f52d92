#include "game/bridge/NativeBridge.h"

#include "engine/base/Log.h"
#include "game/bridge/BannerHeight.h"
#include "game/bridge/HostActivity.h"
#include "game/data/GameDateManager.h"

namespace NativeBridge {

namespace {
HostActivity* g_host = nullptr;

// The host to call, or null after logging that the call goes nowhere.
HostActivity* host(const char* method) {
    if (!g_host) eng::log("host: no host activity; %s ignored", method);
    return g_host;
}
} // namespace

void setHostActivity(HostActivity* h) {
    g_host = h;
    // The store's scores come here from now on (it cannot include the bridge, which sits above
    // it); with no host the call is logged as every other one is.
    GameDateManager::setScoreSender(submitScore);
}
HostActivity* getHostActivity() { return g_host; }

void showRewardedVideo(bool forLife) {
    // Only one video may be awaited at a time, so a late answer can never land on a screen
    // that did not ask for it.
    if (!GameDateManager::getInstance()->requestRewardedVideo(forLife)) return;
    if (HostActivity* h = host("showRewardedVideo")) h->showRewardedVideo(forLife);
}

void showAdMobBanner(bool show) {
    if (HostActivity* h = host("showAdMobBanner")) h->showAdMobBanner(show);
}

void showAdMobMRect(bool show) {
    if (HostActivity* h = host("showAdMobMRect")) h->showAdMobMRect(show);
}

void showAdMobInterstitial() {
    if (HostActivity* h = host("showAdmobInterstitial")) h->showAdMobInterstitial();
}

void rateApp() {
    if (HostActivity* h = host("rateApp")) h->rateApp();
}

void submitScore(int leaderboard, int score) {
    if (HostActivity* h = host("submitScore")) h->submitScore(leaderboard, score);
}

void showLeaderboard(int leaderboard) {
    if (HostActivity* h = host("showLeaderboard")) h->showLeaderboard(leaderboard);
}

int getAdMobBannerHeight() {
    HostActivity* h = host("getAdMobBannerHeight");
    return h ? bannerPixelsToPoints(h->getAdMobBannerHeight()) : 0;
}

void setAdMobBannerPosition(bool top) {
    if (HostActivity* h = host("setAdMobBannerPosition")) h->setAdMobBannerPosition(top);
}

void showChartboostInterstitial() {
    if (HostActivity* h = host("showChartboostInterstitial")) h->showChartboostInterstitial();
}

void onMoreClicked() {
    if (HostActivity* h = host("onMoreClicked")) h->onMoreClicked();
}

} // namespace NativeBridge
