#pragma once
// The native entries the host calls. On Android the Java side calls
// JNI_OnLoad (declared by jni.h) and the renderer's nativeInit; the desktop
// program calls JNI_OnLoad with its own JVM (when it runs one) and
// mirthwickNativeInit, which is the same code path as nativeInit.
#include <jni.h>

// The graphics surface exists (width x height pixels). The first call creates
// the GameApp and runs it; a later call reloads graphics state after a lost
// context and changes no game state.
void mirthwickNativeInit(int width, int height);

extern "C" {
// com.quorvane.mirthwick.lib.MirthwickRenderer.nativeInit(int, int)
JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeInit(JNIEnv* env, jobject thiz,
                                                                                    jint width, jint height);
}
