package mirthwick.tests;

import com.quorvane.mirthwick.MyVellumorOL;
import com.quorvane.mirthwick.lib.MirthwickHost;
import com.quorvane.mirthwick.lib.MirthwickLauncher;
import com.quorvane.mirthwick.lib.MirthwickRenderer;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Predicate;
import javax.imageio.ImageIO;

/**
 * A Java process that loads the built libmirthwick.so and drives the game as a
 * phone's host does: `JavaHostTest CASE SCRIPTS_DIR WORK_DIR`. Exit 0 when the
 * case held, 1 with one line saying what did not.
 */
public final class JavaHostTest {
    private JavaHostTest() {}

    /** Records every native call the host makes and the thread it came on, then makes it. */
    static final class RecordingRenderer extends MirthwickRenderer {
        final List<String> calls = new ArrayList<>();
        int frames;
        String wrongThread;

        private void note(String call) {
            String thread = Thread.currentThread().getName();
            if (!thread.equals(MirthwickHost.THREAD_NAME) && wrongThread == null) wrongThread = call + " @" + thread;
            calls.add(call);
        }

        long count(String prefix) { return calls.stream().filter(c -> c.startsWith(prefix)).count(); }

        @Override
        public void nativeInit(int width, int height) {
            note("init " + width + "x" + height);
            super.nativeInit(width, height);
        }

        @Override
        public boolean nativeFrame(float seconds) {
            String thread = Thread.currentThread().getName();
            if (!thread.equals(MirthwickHost.THREAD_NAME) && wrongThread == null) wrongThread = "frame @" + thread;
            frames++;
            return super.nativeFrame(seconds);
        }

        @Override
        public void nativeTouchDown(int id, float x, float y) {
            note("down " + id);
            super.nativeTouchDown(id, x, y);
        }

        @Override
        public void nativeTouchMove(int id, float x, float y) {
            note("move " + id);
            super.nativeTouchMove(id, x, y);
        }

        @Override
        public void nativeTouchUp(int id, float x, float y) {
            note("up " + id);
            super.nativeTouchUp(id, x, y);
        }

        @Override
        public void nativePause() {
            note("pause");
            super.nativePause();
        }

        @Override
        public void nativeResume() {
            note("resume");
            super.nativeResume();
        }
    }

    static final class Failure extends Exception {
        private static final long serialVersionUID = 1L;

        Failure(String what) { super(what); }
    }

    static void check(boolean holds, String what) throws Failure {
        if (!holds) throw new Failure(what);
    }

    private static Path scripts;
    private static Path work;

    static MirthwickLauncher launch(RecordingRenderer renderer, String name, String... extra) throws Exception {
        List<String> args = new ArrayList<>(List.of("--headless", "--fresh-data", "--lang", "en",
                "--data-dir", work.resolve(name + "-data").toString(),
                "--trace", work.resolve(name + ".jsonl").toString(),
                "--screenshots", work.resolve(name + "-shots").toString()));
        args.addAll(List.of(extra));
        return MirthwickLauncher.configure(renderer, args.toArray(new String[0]));
    }

    static void runScript(MirthwickLauncher launcher, String script) throws Exception {
        int status = launcher.runScript(scripts.resolve(script).toString());
        check(status == 0, script + " ended with status " + status);
    }

    static List<String> traceLines(String name, Predicate<String> wanted) throws Exception {
        List<String> out = new ArrayList<>();
        for (String line : Files.readAllLines(work.resolve(name + ".jsonl"), StandardCharsets.UTF_8)) {
            if (wanted.test(line)) out.add(line);
        }
        return out;
    }

    static void ownThread(RecordingRenderer renderer) throws Failure {
        check(renderer.wrongThread == null, "a native call off the rendering thread: " + renderer.wrongThread);
    }

    /** The first surface starts the game on the title; one surface, one launch. */
    static void title() throws Exception {
        RecordingRenderer renderer = new RecordingRenderer();
        MirthwickLauncher launcher = launch(renderer, "title");
        runScript(launcher, "title.mws");
        launcher.shutdown();
        check(renderer.count("init ") == 1, "nativeInit calls: " + renderer.calls);
        check(renderer.calls.get(0).equals("init 1280x720"), "first native call: " + renderer.calls.get(0));
        check(renderer.frames > 0, "no frame ran through nativeFrame");
        ownThread(renderer);
        List<String> surfaces = traceLines("title", l -> l.contains("\"kind\":\"surface\""));
        check(surfaces.size() == 1 && surfaces.get(0).contains("\"first\":true"), "surface events: " + surfaces);
    }

    /** Touches sent from Java reach level 1. */
    static void level1() throws Exception {
        RecordingRenderer renderer = new RecordingRenderer();
        MirthwickLauncher launcher = launch(renderer, "level1");
        runScript(launcher, "to_level1.mws");
        launcher.shutdown();
        check(renderer.count("down 1") == 5 && renderer.count("up 1") == 5,
                "5 taps through the touch natives, got " + renderer.calls);
        ownThread(renderer);
    }

    /** Paused mid-movement, the movement stands; resumed, it carries on. */
    static void pause() throws Exception {
        RecordingRenderer renderer = new RecordingRenderer();
        MirthwickLauncher launcher = launch(renderer, "pause");
        runScript(launcher, "pause_mid_movement.mws");
        launcher.shutdown();
        check(renderer.count("pause") == 1 && renderer.count("resume") == 1, "lifecycle calls: " + renderer.calls);
        ownThread(renderer);
    }

    static boolean allBlack(int[] argb) {
        for (int p : argb) if ((p & 0xFFFFFF) != 0) return false;
        return true;
    }

    static boolean samePixels(File a, File b) throws Exception {
        BufferedImage x = ImageIO.read(a);
        BufferedImage y = ImageIO.read(b);
        if (x == null || y == null || x.getWidth() != y.getWidth() || x.getHeight() != y.getHeight()) return false;
        for (int j = 0; j < x.getHeight(); j++) {
            for (int i = 0; i < x.getWidth(); i++) {
                if (x.getRGB(i, j) != y.getRGB(i, j)) return false;
            }
        }
        return true;
    }

    /** A second surface: no second application, the same picture, the scene goes on. */
    static void surface() throws Exception {
        RecordingRenderer renderer = new RecordingRenderer();
        MirthwickLauncher launcher = launch(renderer, "surface");
        runScript(launcher, "surface_before.mws");
        MirthwickHost host = launcher.host();
        int[] pixels = new int[launcher.width() * launcher.height()];
        check(host.call(() -> renderer.nativeCopyFrame(pixels)) && !allBlack(pixels),
                "the title's frame is not on the first surface");
        // As a phone's GLSurfaceView does after its context was lost, from another thread.
        host.surfaceCreated(launcher.width(), launcher.height());
        check(host.call(() -> renderer.nativeCopyFrame(pixels)) && allBlack(pixels),
                "the surface made again still holds the old frame: it was not made anew");
        runScript(launcher, "surface_after.mws");
        launcher.shutdown();
        check(renderer.count("init ") == 2, "nativeInit calls: " + renderer.calls);
        ownThread(renderer);
        Path shots = work.resolve("surface-shots");
        File before = shots.resolve("before.png").toFile();
        File after = shots.resolve("after.png").toFile();
        check(samePixels(before, after), "the screenshot after the new surface differs from the one before");
        check(!samePixels(after, shots.resolve("prologue.png").toFile()), "the prologue looks like the title");
        List<String> surfaces = traceLines("surface", l -> l.contains("\"kind\":\"surface\""));
        check(surfaces.size() == 2 && surfaces.get(0).contains("\"first\":true")
                && surfaces.get(1).contains("\"first\":false"), "surface events: " + surfaces);
        List<String> runs = traceLines("surface", l -> l.contains("\"kind\":\"scene\"") && l.contains("\"run\""));
        check(runs.size() == 1, "first scenes run: " + runs);
    }

    /** The mean difference of each colour channel between picture `a` scaled to `w` x `h` and part of `b`. */
    static double meanDifference(BufferedImage a, BufferedImage b, int bx, int by, int w, int h) {
        long sum = 0;
        for (int j = 0; j < h; j++) {
            for (int i = 0; i < w; i++) {
                int p = a.getRGB(i * a.getWidth() / w, j * a.getHeight() / h), q = b.getRGB(bx + i, by + j);
                for (int shift = 0; shift < 24; shift += 8) sum += Math.abs(((p >> shift) & 255) - ((q >> shift) & 255));
            }
        }
        return sum / (3.0 * w * h);
    }

    /** Every pixel of rows y0 .. y1 - 1 of `image` is `rgb`. */
    static boolean rowsAre(BufferedImage image, int y0, int y1, int rgb) {
        for (int y = y0; y < y1; y++) {
            for (int x = 0; x < image.getWidth(); x++) if ((image.getRGB(x, y) & 0xFFFFFF) != rgb) return false;
        }
        return true;
    }

    /**
     * The phone turned: a later surface of another size fits the 16:9 frame
     * into it (across an upright surface's width, bars above and below), taps
     * map by the new fit, sizes no surface can have keep the last good one,
     * and the scene and game go on untouched.
     */
    static void turn() throws Exception {
        RecordingRenderer renderer = new RecordingRenderer();
        MirthwickLauncher launcher = launch(renderer, "turn");
        runScript(launcher, "surface_before.mws");  // the title at 1280x720
        MirthwickHost host = launcher.host();
        host.surfaceCreated(720, 1280);
        runScript(launcher, "turn_upright.mws");
        for (int[] bad : new int[][] {{0, 0}, {-720, 1280}, {1, 1}, {46341, 46341}}) {
            host.surfaceCreated(bad[0], bad[1]);
            int[] upright = new int[720 * 1280];
            check(host.call(() -> renderer.nativeCopyFrame(upright)),
                    "after a " + bad[0] + "x" + bad[1] + " surface the 720x1280 one is gone");
            check(!host.call(() -> renderer.nativeCopyFrame(new int[720 * 1280 - 1])),
                    "a frame copied into an array too short for it");
        }
        host.surfaceCreated(1280, 720);
        runScript(launcher, "turn_back.mws");
        launcher.shutdown();
        ownThread(renderer);
        List<String> runs = traceLines("turn", l -> l.contains("\"kind\":\"scene\"") && l.contains("\"run\""));
        check(runs.size() == 1, "first scenes run: " + runs);

        Path shots = work.resolve("turn-shots");
        BufferedImage before = ImageIO.read(shots.resolve("before.png").toFile());
        BufferedImage upright = ImageIO.read(shots.resolve("upright.png").toFile());
        BufferedImage back = ImageIO.read(shots.resolve("back.png").toFile());
        check(upright.getWidth() == 720 && upright.getHeight() == 1280, "upright screenshot "
                + upright.getWidth() + "x" + upright.getHeight());
        // The frame is 720 x 405 in the middle: 437.5 rows of bar above it and below.
        int bar = upright.getRGB(0, 0) & 0xFFFFFF;
        check(bar != 0 && rowsAre(upright, 0, 437, bar) && rowsAre(upright, 843, 1280, bar),
                "the bars above and below the upright frame are not whole");
        double diff = meanDifference(before, upright, 0, 438, 720, 404);
        check(diff < 12, "the upright frame is not the 16:9 title made smaller (mean difference " + diff + ")");
        check((back.getRGB(0, 0) & 0xFFFFFF) != bar && (back.getRGB(1279, 719) & 0xFFFFFF) != bar,
                "turned back, the frame does not fill the 16:9 surface");
    }

    /**
     * A first surface of no usable size (a phone's view not laid out yet): one
     * log line, the default 1280x720 surface, and the title laid out and drawn
     * across all of it, as after any other start.
     */
    static void zero() throws Exception {
        RecordingRenderer renderer = new RecordingRenderer();
        MirthwickLauncher launcher = launch(renderer, "zero");
        MirthwickHost host = launcher.host();
        host.surfaceCreated(0, 0);
        runScript(launcher, "surface_before.mws");
        launcher.shutdown();
        List<String> surfaces = traceLines("zero", l -> l.contains("\"kind\":\"surface\""));
        check(surfaces.size() == 1 && surfaces.get(0).contains("\"width\":1280")
                && surfaces.get(0).contains("\"height\":720"), "surface events: " + surfaces);
        BufferedImage title = ImageIO.read(work.resolve("zero-shots").resolve("before.png").toFile());
        check(title.getWidth() == 1280 && title.getHeight() == 720, "title " + title.getWidth() + "x" + title.getHeight());
        // Drawn to both edges: no part of the surface left black or as a bar.
        for (int[] p : new int[][] {{0, 360}, {1279, 360}, {640, 0}, {640, 719}}) {
            int rgb = title.getRGB(p[0], p[1]) & 0xFFFFFF;
            check(rgb != 0 && rgb != 0x1C2432, "the title leaves " + p[0] + "," + p[1] + " undrawn");
        }
    }

    /** The game's calls into the host class and the analytics class arrive on the rendering thread. */
    static void hostCalls() throws Exception {
        Path config = work.resolve("analytics.json");
        Files.writeString(config, "{\"url\": \"http://127.0.0.1:9/collect/\", \"password\": \"12345678\","
                + " \"separator\": \"abcdef\"}");
        RecordingRenderer renderer = new RecordingRenderer();
        MirthwickLauncher launcher = launch(renderer, "hostcalls", "--analytics-config", config.toString());
        MyVellumorOL.takeCalls();
        runScript(launcher, "host_calls.mws");
        launcher.shutdown();
        List<String> calls = MyVellumorOL.takeCalls();
        String thread = " @" + MirthwickHost.THREAD_NAME;
        check(calls.contains("showBannerAd" + thread), "host calls: " + calls);
        check(calls.contains("AnalysisUtil.getDeviceID" + thread), "host calls: " + calls);
        check(calls.contains("AnalysisUtil.getPackageName" + thread), "host calls: " + calls);
        List<String> urls = new ArrayList<>();
        for (String c : calls) if (c.startsWith("openUrl ")) urls.add(c);
        check(urls.size() == 1 && urls.get(0).matches("openUrl https://\\S+id=com\\.quorvane\\.mirthwick" + thread),
                "openUrl calls: " + urls);
        for (String c : calls) check(c.endsWith(thread), "a host call off the rendering thread: " + c);
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println("usage: JavaHostTest CASE SCRIPTS_DIR WORK_DIR");
            System.exit(2);
        }
        scripts = Path.of(args[1]);
        work = Path.of(args[2]);
        Files.createDirectories(work);
        try {
            switch (args[0]) {
                case "title": title(); break;
                case "level1": level1(); break;
                case "pause": pause(); break;
                case "surface": surface(); break;
                case "turn": turn(); break;
                case "zero": zero(); break;
                case "hostcalls": hostCalls(); break;
                default:
                    System.err.println("unknown case " + args[0]);
                    System.exit(2);
            }
        } catch (Failure f) {
            System.err.println("JavaHostTest " + args[0] + ": " + f.getMessage());
            System.exit(1);
        }
        System.out.println("JavaHostTest " + args[0] + ": ok");
        System.exit(0);
    }
}
