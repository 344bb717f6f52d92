package org.slicefield.app;

import java.util.ArrayList;
import java.util.List;

/**
 * The host activity as the game library sees it: the static methods the game calls and the
 * native methods the host calls back. This desktop stand-in records every call so the JVM test
 * can check what arrived, and lets the test answer from a thread of its own.
 */
public final class SlicefieldActivity {
    private static final List<String> calls = new ArrayList<>();
    private static int bannerHeightPixels = 0;

    private SlicefieldActivity() {}

    private static synchronized void record(String call) {
        calls.add(call);
    }

    // --- called by the game -----------------------------------------------------------
    public static void showRewardedVideo(boolean forLife) { record("showRewardedVideo(" + forLife + ")"); }
    public static void showAdMobBanner(boolean show) { record("showAdMobBanner(" + show + ")"); }
    public static void showAdMobMRect(boolean show) { record("showAdMobMRect(" + show + ")"); }
    public static void showAdmobInterstitial() { record("showAdmobInterstitial()"); }
    public static void rateApp() { record("rateApp()"); }
    public static void submitScore(int leaderboard, int score) { record("submitScore(" + leaderboard + "," + score + ")"); }
    public static void showLeaderboard(int leaderboard) { record("showLeaderboard(" + leaderboard + ")"); }
    public static int getAdMobBannerHeight() { record("getAdMobBannerHeight()"); return bannerHeightPixels; }
    public static void setAdMobBannerPosition(boolean top) { record("setAdMobBannerPosition(" + top + ")"); }
    public static void showChartboostInterstitial() { record("showChartboostInterstitial()"); }
    public static void onMoreClicked() { record("onMoreClicked()"); }

    // --- implemented by the game library -----------------------------------------------
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void onAdRewardFaid();
    public static native void nativeOnAdRewardDismissed(int n);

    // --- for the test --------------------------------------------------------------------
    public static void loadGame(String libraryPath) { System.load(libraryPath); }

    /** Every call recorded since the last take, oldest first, one per line. */
    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    public static void setBannerHeightPixels(int pixels) { bannerHeightPixels = pixels; }

    /** Answers as a real host does: from a thread that is not the game's. */
    public static void answerFromOtherThread(final boolean rewarded, final int n) throws InterruptedException {
        Thread answer = new Thread(() -> {
            if (rewarded) nativeOnAdRewardDismissed(n);
            else onAdRewardFaid();
        }, "host-answer");
        answer.start();
        answer.join();
    }

    /** The host's own pause and resume reports. */
    public static void pauseAndResume() {
        nativeOnPause();
        nativeOnResume();
    }
}
