/*
 * Turns each host request into a JNI call on a static method of the Java class. A request goes
 * through lookUp, which gets the thread's JNIEnv, opens a local reference frame and resolves class
 * and method; then the Java method runs, and finish clears what it threw and closes the frame. A
 * successful lookUp therefore needs exactly one finish, while a failed one has already closed its
 * frame. The lookups share the class loader that the constructor captured.
 */
#include "android/JavaHostActivity.h"

#include <algorithm>
#include <cstdarg>

#include "engine/base/Log.h"

namespace {

// True (after clearing it) when a Java exception is pending. A lookup that throws is reported
// once by its caller; an exception thrown by a host method is logged here.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    // JNI permits few calls while an exception is pending, so it has to go before the next lookup
    // or call.
    env->ExceptionClear();
    return true;
}

} // namespace

JavaHostActivity::JavaHostActivity(JavaVM* vm, std::string classPath)
    : _vm(vm), _classPath(std::move(classPath)), _binaryName(_classPath) {
    std::replace(_binaryName.begin(), _binaryName.end(), '/', '.');
    JNIEnv* env = attachedEnv();
    if (!env) return;
    jclass cls = env->FindClass(_classPath.c_str());
    // Leaving here keeps _classLoader null, and findHostClass then falls back to FindClass.
    if (clearException(env) || !cls) return;
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getLoader = classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jobject loader = getLoader ? env->CallObjectMethod(cls, getLoader) : nullptr;
    // A local reference ends with the native call that made it; the global one lasts until the
    // destructor and works on other threads.
    if (!clearException(env) && loader)
        _classLoader = env->NewGlobalRef(loader);
    if (loader) env->DeleteLocalRef(loader);
    if (classClass) env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(cls);
}

JavaHostActivity::~JavaHostActivity() {
    if (!_classLoader) return;
    if (JNIEnv* env = attachedEnv()) env->DeleteGlobalRef(_classLoader);
}

JNIEnv* JavaHostActivity::attachedEnv() {
    JNIEnv* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for on each call and not stored in the
    // object.
    jint got = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        // The game's thread stays attached from its first call on.
        if (_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) env = nullptr;
    } else if (got != JNI_OK) {
        env = nullptr;
    }
    if (!env) eng::logWarning("host: no Java environment on this thread");
    return env;
}

jclass JavaHostActivity::findHostClass(JNIEnv* env) {
    if (!_classLoader) {
        jclass cls = env->FindClass(_classPath.c_str());
        return clearException(env) ? nullptr : cls;
    }
    // On a thread attached from native code, FindClass searches the system loader, which does not
    // know the app's classes; the kept loader does. The local references made here are left to the
    // frame that lookUp opened.
    jclass loaderClass = env->GetObjectClass(_classLoader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearException(env) || !loadClass) return nullptr;
    jstring name = env->NewStringUTF(_binaryName.c_str());
    jobject cls = name ? env->CallObjectMethod(_classLoader, loadClass, name) : nullptr;
    if (clearException(env)) return nullptr;
    return static_cast<jclass>(cls);
}

bool JavaHostActivity::lookUp(const char* name, const char* signature, StaticMethod& method) {
    JNIEnv* env = attachedEnv();
    if (!env) return false;
    // A native thread that stays attached does not return to Java, so without a frame its local
    // references would pile up call after call.
    if (env->PushLocalFrame(8) != JNI_OK) {
        // A failed push leaves an OutOfMemoryError pending and no frame to pop.
        env->ExceptionClear();
        return false;
    }
    method.env = env;
    method.cls = findHostClass(env);
    if (method.cls) {
        method.id = env->GetStaticMethodID(method.cls, name, signature);
        if (clearException(env)) method.id = nullptr;
    }
    // The id is also still null when the class was not found, so one test covers both failures.
    if (!method.id) {
        eng::logWarning("host: %s.%s%s not found; call ignored", _classPath.c_str(), name, signature);
        env->PopLocalFrame(nullptr);
        return false;
    }
    return true;
}

void JavaHostActivity::finish(const StaticMethod& method, const char* name) {
    if (clearException(method.env)) eng::logWarning("host: %s threw in Java; ignored", name);
    // Popping frees method.cls as well, so the StaticMethod must not be used after this.
    method.env->PopLocalFrame(nullptr);
}

// The arguments must match the signature in number and type, since varargs carry no types: "(II)V"
// reads exactly two ints.
void JavaHostActivity::callVoid(const char* name, const char* signature, ...) {
    StaticMethod method;
    if (!lookUp(name, signature, method)) return;
    va_list args;
    va_start(args, signature);
    method.env->CallStaticVoidMethodV(method.cls, method.id, args);
    va_end(args);
    finish(method, name);
}

// jboolean and jint travel through varargs promoted to int.
void JavaHostActivity::showRewardedVideo(bool forLife) { callVoid("showRewardedVideo", "(Z)V", static_cast<int>(forLife)); }
void JavaHostActivity::showAdMobBanner(bool show) { callVoid("showAdMobBanner", "(Z)V", static_cast<int>(show)); }
void JavaHostActivity::showAdMobMRect(bool show) { callVoid("showAdMobMRect", "(Z)V", static_cast<int>(show)); }
// The Java name has a small m in Admob, unlike the C++ name; JNI matches the spelling exactly.
void JavaHostActivity::showAdMobInterstitial() { callVoid("showAdmobInterstitial", "()V"); }
void JavaHostActivity::rateApp() { callVoid("rateApp", "()V"); }
void JavaHostActivity::submitScore(int leaderboard, int score) { callVoid("submitScore", "(II)V", leaderboard, score); }
void JavaHostActivity::showLeaderboard(int leaderboard) { callVoid("showLeaderboard", "(I)V", leaderboard); }
void JavaHostActivity::setAdMobBannerPosition(bool top) { callVoid("setAdMobBannerPosition", "(Z)V", static_cast<int>(top)); }
void JavaHostActivity::showChartboostInterstitial() { callVoid("showChartboostInterstitial", "()V"); }
void JavaHostActivity::onMoreClicked() { callVoid("onMoreClicked", "()V"); }

int JavaHostActivity::getAdMobBannerHeight() {
    StaticMethod method;
    if (!lookUp("getAdMobBannerHeight", "()I", method)) return 0;
    jint height = method.env->CallStaticIntMethod(method.cls, method.id);
    // The returned value is undefined if Java threw. This must be tested before finish, which
    // clears the exception.
    if (method.env->ExceptionCheck()) height = 0;
    finish(method, "getAdMobBannerHeight");
    return height;
}
