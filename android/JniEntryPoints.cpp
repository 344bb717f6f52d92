// What the JVM calls: the library's load hook and the host activity's native methods.
#include <jni.h>

#include <memory>

#include "android/HostClass.h"
#include "android/JavaHostActivity.h"
#include "engine/base/Log.h"
#include "game/bridge/NativeBridge.h"
#include "game/bridge/NativeCallbacks.h"

namespace {
// Owns the host; NativeBridge is handed the plain pointer.
std::unique_ptr<JavaHostActivity> g_javaHost;
} // namespace

extern "C" {

// The host is built here because this thread can still find the app's classes.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_javaHost = std::make_unique<JavaHostActivity>(vm);
    NativeBridge::setHostActivity(g_javaHost.get());
    eng::log("host: game library loaded for %s", SLICEFIELD_HOST_CLASS_PATH);
    // The same version that attachedEnv asks GetEnv for.
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    // A host set by someone else is left in place; ours is withdrawn before it is destroyed, so
    // the bridge keeps no dangling pointer.
    if (NativeBridge::getHostActivity() == g_javaHost.get()) NativeBridge::setHostActivity(nullptr);
    g_javaHost.reset();
}

JNIEXPORT void JNICALL SLICEFIELD_JNI_NAME(nativeOnPause)(JNIEnv*, jclass) { NativeBridge::nativeOnPause(); }

JNIEXPORT void JNICALL SLICEFIELD_JNI_NAME(nativeOnResume)(JNIEnv*, jclass) { NativeBridge::nativeOnResume(); }

// The spelling is part of the exported symbol and must equal the Java declaration.
JNIEXPORT void JNICALL SLICEFIELD_JNI_NAME(onAdRewardFaid)(JNIEnv*, jclass) { NativeBridge::onAdRewardFaid(); }

JNIEXPORT void JNICALL SLICEFIELD_JNI_NAME(nativeOnAdRewardDismissed)(JNIEnv*, jclass, jint n) {
    NativeBridge::nativeOnAdRewardDismissed(static_cast<int>(n));
}

} // extern "C"
