package mirthwick.tests;

import com.quorvane.mirthwick.lib.MirthwickAssets;
import com.quorvane.mirthwick.lib.MirthwickRenderer;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import java.util.function.Predicate;

/**
 * A host as a phone's app drives libmirthwick.so, with nothing but host/lib on
 * its class path: the files handed over (packaged files through an asset
 * reader, a writable folder, the language, sound off), one render thread
 * calling nativeInit and nativeFrame as a GLSurfaceView's GL thread does, and
 * touches, the back key and the lifecycle sent straight from other threads.
 * `PhoneHostTest play ASSETS DATA`, `PhoneHostTest round ASSETS DATA` or
 * `PhoneHostTest threads ASSETS DATA SEED SECONDS`; exit 0 when the case held, 1 with one line saying what did not.
 */
public final class PhoneHostTest {
    private PhoneHostTest() {}

    static final class Failure extends Exception {
        private static final long serialVersionUID = 1L;

        Failure(String what) { super(what); }
    }

    static void check(boolean holds, String what) throws Failure {
        if (!holds) throw new Failure(what);
    }

    /**
     * The packaged files read through the reader interface, as an app's asset
     * manager would, from folders laid over each other (the game's data, and
     * the fonts a phone build packages under fonts/).
     */
    static final class FolderAssets implements MirthwickAssets {
        final List<Path> roots = new ArrayList<>();
        final AtomicInteger reads = new AtomicInteger();

        /** ':'-separated folders; a folder named "fonts" serves the names under fonts/. */
        FolderAssets(String folders) {
            for (String f : folders.split(":")) roots.add(Path.of(f));
        }

        private Path find(String name) {
            for (Path root : roots) {
                Path p = root.getFileName() != null && root.getFileName().toString().equals("fonts")
                        && name.startsWith("fonts/") ? root.resolve(name.substring(6)) : root.resolve(name);
                if (Files.isRegularFile(p)) return p;
            }
            return null;
        }

        @Override
        public byte[] read(String name) {
            Path p = find(name);
            if (p == null) return null;
            try {
                byte[] bytes = Files.readAllBytes(p);
                reads.incrementAndGet();
                return bytes;
            } catch (IOException e) {
                return null;
            }
        }

        @Override
        public boolean exists(String name) { return find(name) != null; }
    }

    /**
     * The GL thread: the first surface, then a frame every few milliseconds
     * until the game ends (the activity then finishes) or the test stops it.
     * Frames are 1/60 s of game time, or the time that really passed.
     */
    static class RenderThread extends Thread {
        final MirthwickRenderer renderer;
        final boolean realTime;
        volatile int width;
        volatile int height;
        volatile boolean stopping;
        volatile boolean ended;
        volatile Throwable thrown;
        final AtomicLong frames = new AtomicLong();
        private final ConcurrentLinkedQueue<Runnable> onFrame = new ConcurrentLinkedQueue<>();

        RenderThread(MirthwickRenderer renderer, int width, int height, boolean realTime) {
            super("phone-gl");
            this.renderer = renderer;
            this.width = width;
            this.height = height;
            this.realTime = realTime;
        }

        @Override
        public void run() {
            try {
                renderer.nativeInit(width, height);
                long last = System.nanoTime();
                while (!stopping) {
                    long now = System.nanoTime();
                    float seconds = realTime ? Math.min((now - last) / 1e9f, 0.25f) : 1f / 60;
                    last = now;
                    if (!renderer.nativeFrame(seconds)) {
                        ended = true;
                        if (!relaunchOnEnd()) return;
                    }
                    frames.incrementAndGet();
                    for (Runnable r; (r = onFrame.poll()) != null; ) r.run();
                    Thread.sleep(2);
                }
            } catch (Throwable t) {
                thrown = t;
            }
        }

        /** Whether the thread starts the game again itself after its end (the thread test). */
        boolean relaunchOnEnd() { return false; }

        /** The picture of the next frame (width x height as the surface now is), or null. */
        int[] picture(int w, int h) throws Exception {
            int[] argb = new int[w * h];
            boolean[] copied = new boolean[1];
            CountDownLatch done = new CountDownLatch(1);
            onFrame.add(() -> {
                copied[0] = renderer.nativeCopyFrame(argb);
                done.countDown();
            });
            if (!done.await(10, TimeUnit.SECONDS)) return null;
            return copied[0] ? argb : null;
        }

        /** Waits until `frames` more frames ran; false when the thread ended first. */
        boolean awaitFrames(long count) throws InterruptedException {
            long target = frames.get() + count;
            long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(30);
            while (frames.get() < target) {
                if (!isAlive() || System.nanoTime() > deadline) return false;
                Thread.sleep(1);
            }
            return true;
        }
    }

    static final int W = 1280, H = 720;

    /**
     * A surface of some size: the game's 16:9 frame is fitted whole into it,
     * centred between bars. Points are given on a 1280x720 frame.
     */
    static final class Surface {
        final int w, h;
        final double scale, left, top;

        Surface(int w, int h) {
            this.w = w;
            this.h = h;
            scale = Math.min(w / (double) W, h / (double) H);
            left = (w - W * scale) / 2;
            top = (h - H * scale) / 2;
        }

        float x(int frameX) { return (float) (left + frameX * scale); }

        float y(int frameY) { return (float) (top + frameY * scale); }

        /**
         * Width / height of the box around level 1's sun (the colour at its
         * middle, in the frame's upper left third, where nothing else has that
         * colour); 0 when there is none.
         */
        double sunRatio(int[] argb) {
            int sun = at(argb, SUN[0], SUN[1]);
            int minX = w, maxX = -1, minY = h, maxY = -1;
            for (int y = Math.max(0, (int) top); y < Math.min(h, (int) (top + H * scale / 2)); y++) {
                for (int x = Math.max(0, (int) left); x < Math.min(w, (int) (left + W * scale / 3)); x++) {
                    if (!near(argb[y * w + x], sun)) continue;
                    minX = Math.min(minX, x);
                    maxX = Math.max(maxX, x);
                    minY = Math.min(minY, y);
                    maxY = Math.max(maxY, y);
                }
            }
            if (maxX < minX || maxY < minY) return 0;
            System.out.println("sun in " + w + "x" + h + ": box " + (maxX - minX + 1) + " x " + (maxY - minY + 1));
            return (maxX - minX + 1) / (double) (maxY - minY + 1);
        }

        /** Level 1: its sun's yellow at the sun's middle. */
        boolean levelOne(int[] argb) { return argb != null && argb.length == w * h && near(at(argb, SUN[0], SUN[1]), SUN_COLOUR); }

        int at(int[] argb, int frameX, int frameY) { return argb[(int) y(frameY) * w + (int) x(frameX)]; }

        /** The title: the Start button's green on either side of its text, and the sky above. */
        boolean title(int[] argb) {
            return argb != null && argb.length == w * h && green(at(argb, START[0] - 100, START[1]))
                    && green(at(argb, START[0] + 100, START[1])) && (at(argb, 20, 20) & 0xFF) > 200;
        }

        void tap(MirthwickRenderer renderer, int[] point) {
            renderer.nativeTouchDown(1, x(point[0]), y(point[1]));
            renderer.nativeTouchUp(1, x(point[0]), y(point[1]));
        }
    }

    // On the 1280x720 frame: the title's Start button, the exit dialog's OK.
    static final int[] START = {640, 342};
    static final int[] OK = {473, 478};
    // The title's level select button, level 1's button on the level select, level 1's sun's middle and colour.
    static final int[] SELECT = {640, 465};
    static final int[] LEVEL_ONE = {280, 165};
    static final int[] SUN = {375, 112};
    static final int SUN_COLOUR = 0xFFE27A;
    static final Surface LANDSCAPE = new Surface(W, H);
    static final Surface PORTRAIT = new Surface(H, W);

    static boolean green(int p) {
        int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return g > r + 40 && g > b + 40;
    }

    /** Two colours within the sun's measuring distance of each other. */
    static boolean near(int a, int b) {
        int dr = ((a >> 16) & 0xFF) - ((b >> 16) & 0xFF), dg = ((a >> 8) & 0xFF) - ((b >> 8) & 0xFF),
                db = (a & 0xFF) - (b & 0xFF);
        return dr * dr + dg * dg + db * db <= 3 * 24 * 24;
    }

    static boolean title(int[] argb) { return LANDSCAPE.title(argb); }

    static boolean allBlack(int[] argb) {
        for (int p : argb) if ((p & 0xFFFFFF) != 0) return false;
        return true;
    }

    /** Frames run until the picture of `surface` holds `wanted` (at most `frames` frames). */
    static int[] awaitPicture(RenderThread gl, Surface surface, Predicate<int[]> wanted, int frames, String what)
            throws Exception {
        for (int i = 0; i < frames; i += 5) {
            int[] argb = gl.picture(surface.w, surface.h);
            if (argb != null && wanted.test(argb)) return argb;
            check(gl.awaitFrames(5), what + ": the render thread stopped");
        }
        throw new Failure(what + " within " + frames + " frames");
    }

    static int[] awaitPicture(RenderThread gl, Predicate<int[]> wanted, int frames, String what) throws Exception {
        return awaitPicture(gl, LANDSCAPE, wanted, frames, what);
    }

    static void tap(MirthwickRenderer renderer, int[] point) { LANDSCAPE.tap(renderer, point); }

    static boolean handOver(MirthwickRenderer renderer, FolderAssets assets, Path data) {
        return renderer.nativeHandOver(null, assets, data.toString(), "en", false);
    }

    /** Title, pause and resume, a rotation, quit, relaunch and Start, every input from the test's own thread. */
    static void play(String assetsDir, Path data) throws Exception {
        check(Path.of("").toAbsolutePath().toString().equals("/"), "not run from /");
        MirthwickRenderer renderer = new MirthwickRenderer();
        FolderAssets assets = new FolderAssets(assetsDir);
        // Unusable settings change nothing.
        String folder = assetsDir.split(":")[0];
        String[][] bad = {{"relative/assets", data.toString()}, {folder, "relative/data"},
                {folder, "/proc/version"}, {null, data.toString()}};
        for (String[] b : bad) {
            check(!renderer.nativeHandOver(b[0], null, b[1], "en", false), "hand-over accepted " + b[0] + ", " + b[1]);
        }
        check(handOver(renderer, assets, data), "the hand-over was refused");

        RenderThread gl = new RenderThread(renderer, W, H, false);
        gl.start();
        awaitPicture(gl, PhoneHostTest::title, 120, "the title");
        check(assets.reads.get() > 0, "no packaged file came through the asset reader");
        // Off the render thread frames and pixels are refused.
        check(!renderer.nativeFrame(1f / 60), "nativeFrame ran off the render thread");
        check(!renderer.nativeCopyFrame(new int[W * H]), "nativeCopyFrame ran off the render thread");
        check(!handOver(renderer, assets, data), "a hand-over was taken while the game runs");

        // Paused, no frame draws anything new; a tap then waits for the game to come back.
        renderer.nativePause();
        check(gl.awaitFrames(2), "frames stopped after the pause");
        int[] paused = gl.picture(W, H);
        check(gl.awaitFrames(30), "frames stopped while paused");
        int[] later = gl.picture(W, H);
        check(paused != null && java.util.Arrays.equals(paused, later), "the picture changed while paused");
        renderer.nativeResume();

        // A rotation from the UI thread: the next frame draws the title fitted
        // into the upright surface, and again across it when turned back.
        renderer.nativeInit(H, W);
        awaitPicture(gl, PORTRAIT, PORTRAIT::title, 60, "the title fitted into the upright surface");
        renderer.nativeInit(W, H);
        awaitPicture(gl, PhoneHostTest::title, 60, "the title after turning back");

        // Back, OK on "quit?": the frame says the game ended and the activity finishes.
        renderer.nativeKeyBack();
        check(gl.awaitFrames(150), "frames stopped on the quit dialog");
        tap(renderer, OK);
        gl.join(TimeUnit.SECONDS.toMillis(30));
        check(gl.ended, "the game did not end after OK on the quit dialog");
        check(gl.thrown == null, "the render thread threw " + gl.thrown);

        // The app comes back in the same process: a new renderer on a new GL
        // thread, the files handed over again; the title of a fresh game.
        MirthwickRenderer again = new MirthwickRenderer();
        check(handOver(again, assets, data), "the hand-over after the end was refused");
        RenderThread gl2 = new RenderThread(again, W, H, false);
        gl2.start();
        awaitPicture(gl2, PhoneHostTest::title, 120, "the title after the relaunch");
        // Held upright now: a tap on Start where the fitted frame shows it plays the prologue.
        again.nativeInit(H, W);
        awaitPicture(gl2, PORTRAIT, PORTRAIT::title, 60, "the relaunched title fitted upright");
        PORTRAIT.tap(again, START);
        awaitPicture(gl2, PORTRAIT, p -> !PORTRAIT.title(p) && !allBlack(p), 120, "the prologue after Start");
        gl2.stopping = true;
        gl2.join(TimeUnit.SECONDS.toMillis(30));
        check(gl2.thrown == null, "the render thread threw " + gl2.thrown);
    }

    /**
     * Level 1 reached by taps on a 16:9 surface; its sun measured there, then
     * on the surface turned 4:3 and 21:9 (a later nativeInit): the same shape
     * within 2 %.
     */
    static void round(String assetsDir, Path data) throws Exception {
        MirthwickRenderer renderer = new MirthwickRenderer();
        check(handOver(renderer, new FolderAssets(assetsDir), data), "the hand-over was refused");
        Surface wide = new Surface(1920, 1080);
        RenderThread gl = new RenderThread(renderer, wide.w, wide.h, false);
        gl.start();
        awaitPicture(gl, wide, wide::title, 120, "the title");
        wide.tap(renderer, SELECT);
        // The level select takes taps once its own movement has played.
        check(gl.awaitFrames(150), "frames stopped on the level select");
        wide.tap(renderer, LEVEL_ONE);
        awaitPicture(gl, wide, wide::levelOne, 240, "level 1 after its button on the level select");
        check(gl.awaitFrames(8), "frames stopped on level 1");
        double reference = wide.sunRatio(gl.picture(wide.w, wide.h));
        check(reference > 0, "no sun on the 16:9 surface");
        for (Surface s : new Surface[] {new Surface(1600, 1200), new Surface(2520, 1080)}) {
            renderer.nativeInit(s.w, s.h);
            int[] argb = awaitPicture(gl, s, s::levelOne, 60, "level 1 on a " + s.w + "x" + s.h + " surface");
            double ratio = s.sunRatio(argb);
            check(Math.abs(ratio / reference - 1) <= 0.02,
                    "the sun on a " + s.w + "x" + s.h + " surface is " + ratio + " against " + reference + " at 16:9");
        }
        gl.stopping = true;
        gl.join(TimeUnit.SECONDS.toMillis(30));
        check(gl.thrown == null, "the render thread threw " + gl.thrown);
    }

    /**
     * One render thread runs frames (relaunching the game when random taps end
     * it) while three threads call every other native, including the
     * render-thread-only ones, with odd values, for `seconds`.
     */
    static void threads(String assetsDir, Path data, long seed, double seconds) throws Exception {
        MirthwickRenderer renderer = new MirthwickRenderer();
        check(handOver(renderer, new FolderAssets(assetsDir), data), "the hand-over was refused");
        AtomicInteger relaunches = new AtomicInteger();
        RenderThread gl = new RenderThread(renderer, W, H, true) {
            @Override
            boolean relaunchOnEnd() {
                relaunches.incrementAndGet();
                renderer.nativeInit(width, height);
                return true;
            }
        };
        gl.start();
        check(gl.awaitFrames(10), "no frames ran");
        // The exit dialog's OK (473, 478) among them: some runs quit and relaunch the game.
        final float[] coords = {0, 1, 342, 473, 478, 640, 1279, -1, -1e9f, 1e9f, Float.NaN, Float.POSITIVE_INFINITY,
                Float.NEGATIVE_INFINITY, Float.MAX_VALUE};
        final int[][] sizes = {{W, H}, {H, W}, {640, 480}, {1, 1}, {0, 0}, {-5, 10}};
        final long until = System.nanoTime() + (long) (seconds * 1e9);
        List<Thread> callers = new ArrayList<>();
        List<String> faults = java.util.Collections.synchronizedList(new ArrayList<>());
        for (int t = 0; t < 3; t++) {
            final Random random = new Random(seed * 31 + t);
            Thread caller = new Thread(() -> {
                try {
                    while (System.nanoTime() < until) {
                        int id = random.nextInt(4);
                        float x = coords[random.nextInt(coords.length)];
                        float y = coords[random.nextInt(coords.length)];
                        switch (random.nextInt(14)) {
                            case 0: case 1: renderer.nativeTouchDown(id, x, y); break;
                            case 2: case 3: renderer.nativeTouchMove(id, x, y); break;
                            case 4: case 5: renderer.nativeTouchUp(id, x, y); break;
                            case 6: renderer.nativeTouchCancel(id, x, y); break;
                            case 7: renderer.nativeKeyBack(); break;
                            case 8: renderer.nativePause(); break;
                            case 9: renderer.nativeResume(); break;
                            case 10: {
                                int[] s = sizes[random.nextInt(sizes.length)];
                                renderer.nativeInit(s[0], s[1]);
                                break;
                            }
                            case 11:
                                if (renderer.nativeFrame(random.nextFloat())) faults.add("nativeFrame ran off the render thread");
                                break;
                            case 12: {
                                int n = random.nextInt(3);
                                int[] argb = n == 0 ? null : new int[n == 1 ? 0 : W * H];
                                if (renderer.nativeCopyFrame(argb)) faults.add("nativeCopyFrame ran off the render thread");
                                break;
                            }
                            default: {
                                double interval = renderer.nativeAnimationInterval();
                                if (!(interval > 0 && interval < 10)) faults.add("animation interval " + interval);
                                break;
                            }
                        }
                        if (random.nextInt(8) == 0) Thread.sleep(1);
                    }
                } catch (Throwable e) {
                    faults.add("a native threw " + e);
                }
            }, "ui-" + t);
            callers.add(caller);
            caller.start();
        }
        for (Thread caller : callers) caller.join();
        // Whatever the last calls left, the game comes back and runs on.
        renderer.nativeResume();
        renderer.nativeInit(W, H);
        check(gl.awaitFrames(10), "frames stopped after the callers ended");
        gl.stopping = true;
        gl.join(TimeUnit.SECONDS.toMillis(30));
        check(gl.thrown == null, "the render thread threw " + gl.thrown);
        check(faults.isEmpty(), String.join("; ", faults.subList(0, Math.min(3, faults.size()))));
        System.out.println("PhoneHostTest threads: " + gl.frames.get() + " frames, " + relaunches.get()
                + " relaunches, seed " + seed);
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 3) {
            System.err.println("usage: PhoneHostTest play|round|threads ASSETS DATA [SEED SECONDS]");
            System.exit(2);
        }
        System.loadLibrary("mirthwick");  // as an app's activity does in its static block
        String assets = args[1];
        Path data = Path.of(args[2]);
        try {
            switch (args[0]) {
                case "play": play(assets, data); break;
                case "round": round(assets, data); break;
                case "threads": threads(assets, data, Long.parseLong(args[3]), Double.parseDouble(args[4])); break;
                default:
                    System.err.println("unknown case " + args[0]);
                    System.exit(2);
            }
        } catch (Failure f) {
            System.err.println("PhoneHostTest " + args[0] + ": " + f.getMessage());
            System.exit(1);
        }
        System.out.println("PhoneHostTest " + args[0] + ": ok");
        System.exit(0);
    }
}
