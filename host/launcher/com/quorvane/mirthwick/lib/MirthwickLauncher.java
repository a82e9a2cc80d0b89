package com.quorvane.mirthwick.lib;

import java.awt.GraphicsEnvironment;

/**
 * The game as a Java process plays it (`mirthwick-java`): the library loaded
 * with System.loadLibrary, a MirthwickHost owning the rendering thread, and
 * every frame, touch, back key, pause and resume going through the renderer's
 * natives, as on a phone. It takes the desktop program's options with the same
 * meaning: headless (a script on the stepped 1/60 s clock) or, when there is a
 * display, a window (real time, the mouse as one finger).
 *
 * The natives below are the desktop launcher's own (options, trace, folders,
 * script driver); the library binds them when it is loaded.
 */
public final class MirthwickLauncher {
    static native int[] nativeConfigure(String[] args);

    static native int nativeStart(MirthwickHost host);

    static native int nativeRunScript(MirthwickHost host, String script);

    static native int nativeShutdown();

    private final MirthwickHost host;
    private final boolean headless;
    private final int width;
    private final int height;

    private MirthwickLauncher(MirthwickHost host, boolean headless, int width, int height) {
        this.host = host;
        this.headless = headless;
        this.width = width;
        this.height = height;
    }

    /** Thrown by configure() when the options end the run (help, a bad option): its exit status. */
    public static final class Exit extends Exception {
        private static final long serialVersionUID = 1L;
        public final int status;

        Exit(int status) {
            super("exit " + status);
            this.status = status;
        }
    }

    /**
     * Reads the options, prepares folders, trace and sound, and starts the
     * rendering thread (no surface yet). Without a display a window run
     * becomes headless.
     */
    public static MirthwickLauncher configure(String... args) throws Exit {
        return configure(new MirthwickRenderer(), args);
    }

    /** As configure(args), driving the game through {@code renderer}. */
    public static MirthwickLauncher configure(MirthwickRenderer renderer, String... args) throws Exit {
        MirthwickHost.loadLibrary();
        int[] answer = nativeConfigure(args);
        if (answer[0] >= 0) throw new Exit(answer[0]);
        boolean headless = answer[1] != 0 || GraphicsEnvironment.isHeadless();
        MirthwickHost host = new MirthwickHost(renderer,
                headless ? MirthwickHost.Clock.STEPPED : MirthwickHost.Clock.REAL_TIME);
        host.start();
        return new MirthwickLauncher(host, headless, answer[2], answer[3]);
    }

    public MirthwickHost host() { return host; }

    public boolean isHeadless() { return headless; }

    public int width() { return width; }

    public int height() { return height; }

    /**
     * Runs a playthrough script on the rendering thread (its first surface is
     * made first when there is none yet); "" runs the --script option's, or
     * only starts the game. 0 all held, 1 a failure, 2 a bad script.
     */
    public int runScript(String script) throws Exception {
        return host.call(() -> nativeRunScript(host, script));
    }

    /** Ends the game, purges the engine and stops the rendering thread; 0. */
    public int shutdown() throws Exception {
        int status = host.call(MirthwickLauncher::nativeShutdown);
        host.stop();
        return status;
    }

    /** The whole run as `mirthwick-java ARGS` makes it; the exit status. */
    public static int run(String[] args) throws Exception {
        MirthwickLauncher launcher;
        try {
            launcher = configure(args);
        } catch (Exit e) {
            return e.status;
        }
        int status;
        if (launcher.headless) {
            status = launcher.runScript("");
        } else {
            status = launcher.host.call(() -> nativeStart(launcher.host));
            if (status == 0) new MirthwickWindow(launcher.host, launcher.width, launcher.height).runUntilClosed();
        }
        launcher.shutdown();
        return status;
    }

    public static void main(String[] args) throws Exception {
        System.exit(run(args));
    }
}
