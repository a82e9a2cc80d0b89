package com.quorvane.mirthwick.lib;

/**
 * The game's native side as a host drives it: the natives of libmirthwick.so.
 * Call every method on the one rendering thread (MirthwickHost owns it); that
 * thread is the engine's main thread, on which the game also calls the host's
 * static methods back. An Android GLSurfaceView.Renderer forwards
 * onSurfaceCreated, onDrawFrame and its touch, back-key, pause and resume
 * events here; the desktop launcher does the same from its own window.
 */
public class MirthwickRenderer {
    /**
     * The graphics surface exists, width x height pixels. The first call of
     * the process starts the game (title screen); a later one means the
     * surface was made again: the renderer, its textures and shaders are
     * rebuilt and the running scene carries on.
     */
    public native void nativeInit(int width, int height);

    /** One frame of {@code seconds}; false once the game has asked to end. */
    public native boolean nativeFrame(float seconds);

    /** Finger {@code id} went down at surface pixel (x, y), origin top-left. */
    public native void nativeTouchDown(int id, float x, float y);

    public native void nativeTouchMove(int id, float x, float y);

    public native void nativeTouchUp(int id, float x, float y);

    /** The system took the touch away (a phone's ACTION_CANCEL). */
    public native void nativeTouchCancel(int id, float x, float y);

    /** The device back key. */
    public native void nativeKeyBack();

    /** The host went to the background: frames, music and effects stop. */
    public native void nativePause();

    /** The host came back: frames, music and effects go on where they stood. */
    public native void nativeResume();

    /** Seconds between frames the game asks for (1/60 once it runs). */
    public native double nativeAnimationInterval();

    /**
     * Copies the last frame (0xAARRGGBB, rows top to bottom) into {@code argb}
     * for a host that shows the pixels itself; false without a surface or when
     * the array is shorter than width x height.
     */
    public native boolean nativeCopyFrame(int[] argb);
}
