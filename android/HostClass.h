#pragma once
// The Java class of the host activity, written once as its package parts and class name, so
// that the class path the game looks up and the names of the native methods the JVM binds are
// always the same class. (No part may contain an underscore: JNI would escape it.)
#define SLICEFIELD_HOST_CLASS_PARTS org, slicefield, app, SlicefieldActivity

#define SLICEFIELD_APPLY_(f, ...) f(__VA_ARGS__)
#define SLICEFIELD_CLASS_PATH_(a, b, c, d) #a "/" #b "/" #c "/" #d
#define SLICEFIELD_JNI_NAME_(a, b, c, d, method) Java_##a##_##b##_##c##_##d##_##method

// "org/slicefield/app/SlicefieldActivity"
#define SLICEFIELD_HOST_CLASS_PATH SLICEFIELD_APPLY_(SLICEFIELD_CLASS_PATH_, SLICEFIELD_HOST_CLASS_PARTS)
// Java_org_slicefield_app_SlicefieldActivity_<method>
#define SLICEFIELD_JNI_NAME(method) SLICEFIELD_APPLY_(SLICEFIELD_JNI_NAME_, SLICEFIELD_HOST_CLASS_PARTS, method)
