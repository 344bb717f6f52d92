// The host bridge against a real JVM: the game's calls must reach the Java host class with the
// signatures it declares, and the host's answers, made from a Java thread, must reach the data
// store on the game's thread and be routed to the screen that asked.
#include <gtest/gtest.h>
#include <jni.h>

#include <sstream>
#include <string>
#include <vector>

#include "android/JavaHostActivity.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Transition.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "game/app/AppDelegate.h"
#include "engine/core/Director.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/data/RewardedVideoListener.h"

namespace {

// Starts one Java VM for the whole run and checks the traffic in both directions. Outward, a test
// calls the bridge or the store and reads back the text record the Java class kept. Inward, it has
// Java post an answer, runs one director frame and looks at what a recording listener received.
// The three globals are set once, before the first test; the JNI environment pointer is valid only
// on the thread that created the VM, so the helpers must run there. The banner height set in Java
// outlasts a test, so tests that change it put it back.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
jclass g_host = nullptr;

// A fatal failure in this set-up makes googletest skip the tests, so they can use the globals
// without checking them for null.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The options below hold bare pointers into this string, so it must live until the VM has
        // been created.
        std::string classPath = std::string("-Djava.class.path=") + SLICEFIELD_JAVA_CLASS_DIR;
        JavaVMOption options[3];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xcheck:jni");  // any misuse of JNI aborts
        options[2].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the VM does not know makes creation fail instead of being silently ignored.
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
        jclass local = g_env->FindClass(SLICEFIELD_HOST_CLASS_PATH);
        ASSERT_NE(local, nullptr) << "the Java host class was not built into " << SLICEFIELD_JAVA_CLASS_DIR;
        // FindClass gives a local reference, tied to this thread and its current frame. The global
        // one stays valid until it is deleted, which the later tests rely on.
        g_host = static_cast<jclass>(g_env->NewGlobalRef(local));
        g_env->DeleteLocalRef(local);

        // The JVM loads the game library as a phone's host does; its load hook installs the
        // Java host as the game's host activity.
        jmethodID load = g_env->GetStaticMethodID(g_host, "loadGame", "(Ljava/lang/String;)V");
        jstring path = g_env->NewStringUTF(SLICEFIELD_GAME_LIBRARY);
        g_env->CallStaticVoidMethod(g_host, load, path);
        ASSERT_FALSE(g_env->ExceptionCheck()) << "the game library did not load";
        g_env->DeleteLocalRef(path);
        ASSERT_NE(NativeBridge::getHostActivity(), nullptr);
    }
};

// The variable exists for its initialiser: the environment has to be registered before
// RUN_ALL_TESTS starts, and googletest then owns and deletes the object.
const auto* const g_jvmEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// The calls the Java host recorded since the last look.
std::vector<std::string> takeCalls() {
    jmethodID take = g_env->GetStaticMethodID(g_host, "takeCalls", "()Ljava/lang/String;");
    auto joined = static_cast<jstring>(g_env->CallStaticObjectMethod(g_host, take));
    if (g_env->ExceptionCheck() || !joined) {
        // Printing the exception also clears it, so later JNI calls do not run with one pending.
        g_env->ExceptionDescribe();
        ADD_FAILURE() << "takeCalls threw";
        return {};
    }
    const char* chars = g_env->GetStringUTFChars(joined, nullptr);
    std::vector<std::string> calls;
    std::istringstream lines(chars);
    // Java joins its calls with newlines. An empty record yields no lines and so an empty vector,
    // which is how tests check that nothing was called.
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    g_env->ReleaseStringUTFChars(joined, chars);
    g_env->DeleteLocalRef(joined);
    return calls;
}

// Tests run a frame straight after this, so they count on the answer being queued by the time the
// Java method returns. The signature (ZI)V must match the boolean and int passed here.
void answerFromJavaThread(bool rewarded, int n) {
    jmethodID answer = g_env->GetStaticMethodID(g_host, "answerFromOtherThread", "(ZI)V");
    g_env->CallStaticVoidMethod(g_host, answer, static_cast<jboolean>(rewarded), static_cast<jint>(n));
    ASSERT_FALSE(g_env->ExceptionCheck());
}

// Keeps all callbacks in one list, so a single comparison checks their order, their number and
// that no other callback came.
struct RecordingScreen : RewardedVideoListener {
    std::vector<std::string> got;
    void extraLife_Resume() override { got.push_back("extraLife_Resume"); }
    void endCall() override { got.push_back("endCall"); }
    void showVideo_call(int n) override { got.push_back("showVideo_call " + std::to_string(n)); }
};

class HostBridge : public ::testing::Test {
protected:
    // Some tests end with a video request unanswered, and a pending request blocks the next one,
    // so each test needs a fresh state. Draining the record keeps earlier calls out of the exact
    // comparisons.
    void SetUp() override {
        GameDateManager::DestorySelf();
        takeCalls();
        eng::Director::getInstance()->reset();
    }
    // One frame of the game: the host's queued answers run at its start.
    void frame() { eng::Director::getInstance()->mainLoop(1.0f / 60); }
    // The recording screens are locals of the test bodies and are gone by now, so the store that
    // was given their addresses must go too.
    void TearDown() override { GameDateManager::DestorySelf(); }
    GameDateManager& store() { return *GameDateManager::getInstance(); }
};

TEST_F(HostBridge, EveryGameCallReachesJavaWithItsSignature) {
    struct Case {
        void (*call)();
        const char* expected;
    };
    // The expected texts follow the Java spelling, which can differ from the C++ name:
    // showAdMobInterstitial arrives as showAdmobInterstitial.
    const Case cases[] = {
        {[] { NativeBridge::showRewardedVideo(true); }, "showRewardedVideo(true)"},
        {[] { NativeBridge::showAdMobBanner(true); }, "showAdMobBanner(true)"},
        {[] { NativeBridge::showAdMobBanner(false); }, "showAdMobBanner(false)"},
        {[] { NativeBridge::showAdMobMRect(true); }, "showAdMobMRect(true)"},
        {[] { NativeBridge::showAdMobInterstitial(); }, "showAdmobInterstitial()"},
        {[] { NativeBridge::rateApp(); }, "rateApp()"},
        {[] { NativeBridge::submitScore(2, 17); }, "submitScore(2,17)"},
        {[] { NativeBridge::showLeaderboard(-1); }, "showLeaderboard(-1)"},
        {[] { NativeBridge::getAdMobBannerHeight(); }, "getAdMobBannerHeight()"},
        {[] { NativeBridge::setAdMobBannerPosition(true); }, "setAdMobBannerPosition(true)"},
        {[] { NativeBridge::showChartboostInterstitial(); }, "showChartboostInterstitial()"},
        {[] { NativeBridge::onMoreClicked(); }, "onMoreClicked()"},
    };
    for (const Case& c : cases) {
        c.call();
        // Emptying the record after each call makes a missing, doubled or misrouted call fail at
        // its own row.
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.expected});
    }
}

TEST_F(HostBridge, SubmitScoreSendsTheStoredBestLevel) {
    store().setTrioLevel(9);
    store().submitScore(MODE_TRIO);
    store().submitScore(MODE_SHOP);
    // One entry proves two things: Trio went out as mode 3 with level 9, and the shop sent
    // nothing.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"submitScore(3,9)"});
}

TEST_F(HostBridge, SecondVideoRequestWhilePendingNeverReachesJava) {
    NativeBridge::showRewardedVideo(false);
    NativeBridge::showRewardedVideo(true);
    // The first request wins: false is recorded and the later true is dropped, not queued.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"showRewardedVideo(false)"});
}

TEST_F(HostBridge, JavaAnswersRunOnTheGameThreadAndReachTheScreenThatAsked) {
    takeCalls();  // what the first screen asked of the host (its banner) is not this test's business
    RecordingScreen classic;
    store()._curScreen = MODE_CLASSIC;
    store().setRewardedVideoListener(MODE_CLASSIC, &classic);

    NativeBridge::showRewardedVideo(true);
    // On a play screen a rewarded answer becomes extraLife_Resume and the 40 is not passed on; an
    // unrewarded one becomes endCall.
    answerFromJavaThread(true, 40);
    EXPECT_TRUE(classic.got.empty()) << "an answer must wait for the game's own thread";
    frame();
    EXPECT_EQ(classic.got, std::vector<std::string>{"extraLife_Resume"});

    NativeBridge::showRewardedVideo(true);
    answerFromJavaThread(false, 0);
    frame();
    EXPECT_EQ(classic.got, (std::vector<std::string>{"extraLife_Resume", "endCall"}));
}

TEST_F(HostBridge, CoinsReachTheShopAndNoOtherScreen) {
    RecordingScreen shop, classic;
    store().setRewardedVideoListener(MODE_SHOP, &shop);
    store().setRewardedVideoListener(MODE_CLASSIC, &classic);

    store()._curScreen = MODE_SHOP;
    NativeBridge::showRewardedVideo(false);
    answerFromJavaThread(true, 30);
    frame();
    EXPECT_EQ(shop.got, std::vector<std::string>{"showVideo_call 30"});

    // Nothing pending: a stray answer on a play screen is dropped.
    store()._curScreen = MODE_CLASSIC;
    answerFromJavaThread(true, 30);
    frame();
    // Covers both answers: the shop's 30 did not leak to this listener, and the stray one was not
    // taken for an extra life.
    EXPECT_TRUE(classic.got.empty());
}

TEST_F(HostBridge, HostPauseAndResumeAreBoundAndDoNothing) {
    jmethodID pauseAndResume = g_env->GetStaticMethodID(g_host, "pauseAndResume", "()V");
    g_env->CallStaticVoidMethod(g_host, pauseAndResume);
    // A native method without a binding throws UnsatisfiedLinkError when Java calls it, and that
    // would show up here.
    EXPECT_FALSE(g_env->ExceptionCheck());
    frame();
}

TEST_F(HostBridge, MissingClassOrMethodMakesCallsDoNothingAndQueriesZero) {
    jmethodID setHeight = g_env->GetStaticMethodID(g_host, "setBannerHeightPixels", "(I)V");
    // With a real height of 120, a zero from the broken hosts below can only be their fallback.
    g_env->CallStaticVoidMethod(g_host, setHeight, static_cast<jint>(120));
    ASSERT_FALSE(g_env->ExceptionCheck());

    JavaHostActivity missingClass(g_vm, "org/slicefield/app/NoSuchActivity");
    // This class exists but has none of the methods, so the method lookup fails rather than the
    // class lookup.
    JavaHostActivity missingMethods(g_vm, "java/lang/Object");
    for (JavaHostActivity* host : {&missingClass, &missingMethods}) {
        host->showAdMobBanner(true);
        host->submitScore(0, 5);
        EXPECT_EQ(host->getAdMobBannerHeight(), 0);
        // A failed JNI lookup leaves an exception pending, so the host has to clear it before
        // returning.
        EXPECT_FALSE(g_env->ExceptionCheck());
    }
    EXPECT_TRUE(takeCalls().empty());

    JavaHostActivity real(g_vm);
    EXPECT_EQ(real.getAdMobBannerHeight(), 120);
    g_env->CallStaticVoidMethod(g_host, setHeight, static_cast<jint>(0));
    ASSERT_FALSE(g_env->ExceptionCheck());
    takeCalls();
}

} // namespace

namespace {

TEST_F(HostBridge, BannerHeightIsTheHostsPixelsInDesignPoints) {
    // A 405 × 720 view shows 750 × 1333.33 points: 100 pixels are 185 points (truncated).
    eng::Director::getInstance()->setFrameSize(405, 720);
    jmethodID setHeight = g_env->GetStaticMethodID(g_host, "setBannerHeightPixels", "(I)V");
    g_env->CallStaticVoidMethod(g_host, setHeight, static_cast<jint>(100));
    ASSERT_FALSE(g_env->ExceptionCheck());
    // 100 × 750 / 405 is 185.19, cut to 185.
    EXPECT_EQ(NativeBridge::getAdMobBannerHeight(), 185);
    g_env->CallStaticVoidMethod(g_host, setHeight, static_cast<jint>(0));
    ASSERT_FALSE(g_env->ExceptionCheck());
    eng::Director::getInstance()->setFrameSize(750, 1334);
    takeCalls();
}

} // namespace

namespace {

// The game itself, headless inside the JVM's process: it starts, loads, and its rewarded video
// goes to Java and comes back to the screen that asked.
TEST_F(HostBridge, TheGameRunsHeadlessUnderTheJvmAndTalksToTheHost) {
    eng::AudioEngine::initialise("null");
    eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_TEST_ASSET_DIR});
    eng::Director* director = eng::Director::getInstance();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    int frames = 0;
    while (!dynamic_cast<eng::TransitionScene*>(director->getRunningScene()) && frames < 600) {
        // Waiting for the loads before each frame keeps disk speed out of the frame count checked
        // below. The limit of 600 frames stops a hand-over that never comes from hanging the run.
        eng::TextureCache::getInstance().waitForAsyncLoads();
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 31) << "the loads land in the first frame, the hand-over comes 30 frames later";
    EXPECT_TRUE(store().getFirstGame()) << "the first-launch defaults were written";

    takeCalls();  // what the first screen asked of the host (its banner) is not this test's business
    RecordingScreen classic;
    // The screen is set by hand, so the answer is routed to the recorder without a Classic game
    // being opened.
    store()._curScreen = MODE_CLASSIC;
    store().setRewardedVideoListener(MODE_CLASSIC, &classic);
    NativeBridge::showRewardedVideo(true);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"showRewardedVideo(true)"});
    answerFromJavaThread(true, 1);
    frame();
    EXPECT_EQ(classic.got, std::vector<std::string>{"extraLife_Resume"});
    director->reset();
}

} // namespace
