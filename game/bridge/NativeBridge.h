#pragma once
// The game's calls to the host activity, one function per host method. With no host installed
// a call logs and does nothing, and a query answers 0.
class HostActivity;

namespace NativeBridge {

// Installs the host the calls go to (the desktop host, or the JNI host when the library is
// loaded by a JVM); null removes it. The host is not owned.
void setHostActivity(HostActivity* host);
HostActivity* getHostActivity();

// Asks for a rewarded video (forLife: an extra life, else coins) on behalf of the current
// screen. Only one request may be pending: while one is, the call does nothing.
void showRewardedVideo(bool forLife);
void showAdMobBanner(bool show);
void showAdMobMRect(bool show);
void showAdMobInterstitial();
void rateApp();
void submitScore(int leaderboard, int score);
void showLeaderboard(int leaderboard);
// The banner's height in design points (the host answers in pixels).
int getAdMobBannerHeight();
void setAdMobBannerPosition(bool top);
void showChartboostInterstitial();
void onMoreClicked();

} // namespace NativeBridge
