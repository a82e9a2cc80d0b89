#pragma once
// The native entries the host calls. A Java host loads libmirthwick.so, which
// runs JNI_OnLoad (declared by jni.h, defined in OnLoad.cpp), and drives the
// game through the natives of com.quorvane.mirthwick.lib.MirthwickRenderer
// (RendererNatives.cpp); the desktop program calls JNI_OnLoad with its own
// JVM (only with --java-host) and mirthwickNativeInit, the native init entry
// without the Java surface. This header needs no JDK.

// The graphics surface exists (width x height pixels). The first call of a
// process (the director has no graphics view yet) creates the GameApp and runs
// it; a later call reloads graphics state after a lost context and changes no
// game state.
void mirthwickNativeInit(int width, int height);

// Ends the running game and frees what a process exit would (application,
// director, stores, caches, pending requests), so that the next
// mirthwickNativeInit starts a fresh game from the title with the stored
// progress. Nothing when no game runs. Main (rendering) thread.
void mirthwickEndGame();
