/*
 * Turns what the game asks of its host into lines of text in one list, in call order, so a test
 * can compare whole sequences. Construction puts the recorder in the host's place and destruction
 * puts the former host back, so nested recorders must end in reverse order of creation.
 */
#include "tests/support/RecordingHost.h"

#include "game/bridge/NativeBridge.h"

namespace testsupport {

namespace {
std::string flag(bool b) { return b ? "true" : "false"; }
} // namespace

// The old host is read in the initializer, before the body replaces it.
RecordingHost::RecordingHost() : _previous(NativeBridge::getHostActivity()) { NativeBridge::setHostActivity(this); }
RecordingHost::~RecordingHost() { NativeBridge::setHostActivity(_previous); }

std::vector<std::string> RecordingHost::take() {
    std::vector<std::string> out;
    // Swapping with an empty vector hands over the list and clears it in one step.
    out.swap(calls);
    return out;
}

void RecordingHost::showRewardedVideo(bool forLife) { calls.push_back("showRewardedVideo(" + flag(forLife) + ")"); }
void RecordingHost::showAdMobBanner(bool show) { calls.push_back("showAdMobBanner(" + flag(show) + ")"); }
void RecordingHost::showAdMobMRect(bool show) { calls.push_back("showAdMobMRect(" + flag(show) + ")"); }
void RecordingHost::showAdMobInterstitial() { calls.push_back("showAdmobInterstitial()"); }
void RecordingHost::rateApp() { calls.push_back("rateApp()"); }
void RecordingHost::submitScore(int leaderboard, int score) {
    calls.push_back("submitScore(" + std::to_string(leaderboard) + "," + std::to_string(score) + ")");
}
void RecordingHost::showLeaderboard(int leaderboard) { calls.push_back("showLeaderboard(" + std::to_string(leaderboard) + ")"); }
int RecordingHost::getAdMobBannerHeight() {
    // Even this query is recorded, so it appears among the calls a test compares.
    calls.push_back("getAdMobBannerHeight()");
    return bannerHeightPixels;
}
void RecordingHost::setAdMobBannerPosition(bool top) { calls.push_back("setAdMobBannerPosition(" + flag(top) + ")"); }
void RecordingHost::showChartboostInterstitial() { calls.push_back("showChartboostInterstitial()"); }
void RecordingHost::onMoreClicked() { calls.push_back("onMoreClicked()"); }

} // namespace testsupport
