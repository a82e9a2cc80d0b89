package com.quorvane.mirthwick.lib;

/**
 * The game's native side as a host drives it: the natives of libmirthwick.so.
 * Any method may be called from any thread. The render thread is the one
 * whose nativeInit started the game (the GL thread of a GLSurfaceView;
 * MirthwickHost's own thread), or the next thread to call nativeInit once
 * that thread has ended (a new activity's GL thread); the game runs on it, and calls the host's
 * static methods back on it. Touches, the back key, pause, resume and a new
 * surface from another thread are queued and applied on the render thread at
 * the start of its next frame, in the order they came. nativeFrame and
 * nativeCopyFrame from another thread do nothing and return false. No Java
 * exception comes out of a native. An Android GLSurfaceView.Renderer
 * forwards onSurfaceChanged, onDrawFrame and its touch, back-key, pause and
 * resume events here; the desktop launcher does the same from its own window.
 */
public class MirthwickRenderer {
    /**
     * Where the game's files are, before the first nativeInit: the packaged
     * files through {@code assets} (a phone's asset manager) or, when it is
     * null, under the absolute folder {@code assetsRoot}; the player's
     * progress in the absolute folder {@code writableFolder} (made when
     * missing); {@code language} a locale tag such as "zh-CN" or "en" (null
     * keeps the environment's); sound on or off. False (one log line) when the
     * settings are unusable or a game runs.
     */
    public native boolean nativeHandOver(String assetsRoot, MirthwickAssets assets, String writableFolder,
            String language, boolean soundOn);

    /**
     * The graphics surface exists, width x height pixels. The first call of
     * the process starts the game (title screen); a later one means the
     * surface was made again: the renderer, its textures and shaders are
     * rebuilt and the running scene carries on. After the game ended (a
     * nativeFrame returned false), the next call starts a fresh game from the
     * title with the stored progress, as a new process would; it may come
     * from a new thread once the old render thread has ended.
     */
    public native void nativeInit(int width, int height);

    /**
     * One frame of {@code seconds}; false once the game has asked to end (the
     * host then finishes its activity), and false off the render thread.
     */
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

    /** Seconds between frames the game asks for (1/60 once it runs); any thread. */
    public native double nativeAnimationInterval();

    /**
     * Copies the last frame (0xAARRGGBB, rows top to bottom) into {@code argb}
     * for a host that shows the pixels itself; false without a surface or when
     * the array is shorter than width x height, or off the render thread.
     */
    public native boolean nativeCopyFrame(int[] argb);
}
