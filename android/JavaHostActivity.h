#pragma once
// The host activity on a phone: every call goes to a static method of the host's Java class.
// Each call looks its method up anew; a class or method that cannot be found makes the call do
// nothing (and a query answer 0), with a log line, never a crash.
#include <jni.h>

#include <string>

#include "android/HostClass.h"
#include "game/bridge/HostActivity.h"

class JavaHostActivity : public HostActivity {
public:
    // classPath in JNI form ("org/slicefield/app/SlicefieldActivity"). Must be made on a thread
    // that can see the host's classes (JNI_OnLoad's): their class loader is kept, so that later
    // calls from any attached thread find the class too.
    JavaHostActivity(JavaVM* vm, std::string classPath = SLICEFIELD_HOST_CLASS_PATH);
    ~JavaHostActivity() override;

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
    struct StaticMethod {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID id = nullptr;
    };
    // Opens a local frame and finds the method; on failure the frame is closed and false returned.
    bool lookUp(const char* name, const char* signature, StaticMethod& method);
    // Clears a Java exception thrown by the call and closes the frame.
    void finish(const StaticMethod& method, const char* name);
    void callVoid(const char* name, const char* signature, ...);
    JNIEnv* attachedEnv();
    jclass findHostClass(JNIEnv* env);

    JavaVM* _vm;
    std::string _classPath;
    std::string _binaryName;   // with dots, for ClassLoader.loadClass
    jobject _classLoader = nullptr;  // global reference, or null: FindClass is used
};
