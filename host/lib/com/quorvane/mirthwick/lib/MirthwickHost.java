package com.quorvane.mirthwick.lib;

import java.util.ArrayDeque;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.TimeUnit;

/**
 * Owns the rendering thread, the one thread on which the game runs. Input and
 * lifecycle events may come from any thread (a window's event thread, an
 * activity's UI thread); they are queued and handed to the renderer's natives
 * on the rendering thread, in the order they came, before the next frame.
 *
 * Two clocks: {@link Clock#REAL_TIME} ticks frames at the game's animation
 * interval with the time that really passed (a window); {@link Clock#STEPPED}
 * runs a frame of exactly one interval only when {@link #stepFrame()} is
 * called on the rendering thread (headless scripts, tests), so a run is
 * deterministic.
 */
public final class MirthwickHost {
    public enum Clock { REAL_TIME, STEPPED }

    /** Told on the rendering thread after each frame (a window copies the pixels). */
    public interface FrameListener {
        void frameDone(MirthwickRenderer renderer);
    }

    public static final String THREAD_NAME = "mirthwick-render";
    /** A longer gap (a debugger stop, a suspended laptop) counts as one frame this long. */
    private static final double MAX_FRAME_SECONDS = 0.25;

    private static boolean libraryLoaded;

    private final MirthwickRenderer renderer;
    private final Clock clock;
    private final ArrayDeque<Runnable> queue = new ArrayDeque<>();
    private final Thread thread;
    private FrameListener frameListener;
    private volatile boolean running = true;
    // Rendering thread only.
    private boolean surfaceReady;
    private boolean paused;
    private boolean ended;
    private long frames;

    /** Loads libmirthwick.so (JNI_OnLoad runs); later calls do nothing. */
    public static synchronized void loadLibrary() {
        if (libraryLoaded) return;
        System.loadLibrary("mirthwick");
        libraryLoaded = true;
    }

    public MirthwickHost(MirthwickRenderer renderer, Clock clock) {
        loadLibrary();
        this.renderer = renderer;
        this.clock = clock;
        this.thread = new Thread(this::loop, THREAD_NAME);
    }

    public MirthwickRenderer renderer() { return renderer; }

    public void setFrameListener(FrameListener listener) { post(() -> frameListener = listener); }

    /** Starts the rendering thread; nothing runs on it before this. */
    public void start() { thread.start(); }

    public boolean isRenderThread() { return Thread.currentThread() == thread; }

    /** Frames run since the start. Rendering thread. */
    public long framesRun() { return frames; }

    /** The surface exists (again): nativeInit on the rendering thread. */
    public void surfaceCreated(int width, int height) {
        post(() -> {
            renderer.nativeInit(width, height);
            surfaceReady = true;
        });
    }

    public void touchDown(int id, float x, float y) { post(() -> renderer.nativeTouchDown(id, x, y)); }

    public void touchMove(int id, float x, float y) { post(() -> renderer.nativeTouchMove(id, x, y)); }

    public void touchUp(int id, float x, float y) { post(() -> renderer.nativeTouchUp(id, x, y)); }

    public void touchCancel(int id, float x, float y) { post(() -> renderer.nativeTouchCancel(id, x, y)); }

    public void backKey() { post(renderer::nativeKeyBack); }

    public void pause() {
        post(() -> {
            paused = true;
            renderer.nativePause();
        });
    }

    public void resume() {
        post(() -> {
            paused = false;
            renderer.nativeResume();
        });
    }

    /**
     * Queues work for the rendering thread. Called on that thread itself, the
     * queue is run at once (in order), so a pause asked for between two
     * stepped frames has taken effect when the call returns.
     */
    public void post(Runnable work) {
        synchronized (queue) {
            queue.addLast(work);
            queue.notifyAll();
        }
        if (isRenderThread()) runQueued();
    }

    /** Runs {@code work} on the rendering thread and waits for its result. Not from the rendering thread. */
    public <T> T call(Callable<T> work) throws Exception {
        if (isRenderThread()) return work.call();
        CompletableFuture<T> result = new CompletableFuture<>();
        post(() -> {
            try {
                result.complete(work.call());
            } catch (Throwable t) {
                result.completeExceptionally(t);
            }
        });
        try {
            return result.get();
        } catch (ExecutionException e) {
            Throwable cause = e.getCause();
            if (cause instanceof Exception) throw (Exception) cause;
            throw new RuntimeException(cause);
        }
    }

    /**
     * One frame of exactly one animation interval: queued events first, then
     * the frame. Stepped clock, rendering thread. False once the game ended.
     */
    public boolean stepFrame() {
        if (!isRenderThread()) throw new IllegalStateException("stepFrame off the rendering thread");
        runQueued();
        return frame(renderer.nativeAnimationInterval());
    }

    /** The game has asked to end (its exit confirmation). Rendering thread. */
    public boolean hasEnded() { return ended; }

    /** Ends the rendering thread after the work queued so far, and waits for it. */
    public void stop() throws InterruptedException {
        post(() -> running = false);
        if (!isRenderThread()) thread.join(TimeUnit.SECONDS.toMillis(30));
    }

    private boolean frame(double seconds) {
        frames++;
        if (!renderer.nativeFrame((float) seconds)) ended = true;
        if (frameListener != null) frameListener.frameDone(renderer);
        return !ended;
    }

    private void runQueued() {
        for (;;) {
            Runnable next;
            synchronized (queue) {
                next = queue.pollFirst();
            }
            if (next == null) return;
            next.run();
        }
    }

    private void loop() {
        long last = System.nanoTime();
        while (running) {
            runQueued();
            if (!running) break;
            boolean ticking = clock == Clock.REAL_TIME && surfaceReady && !paused && !ended;
            if (!ticking) {
                waitForWork(0);
                last = System.nanoTime();
                continue;
            }
            long interval = (long) (renderer.nativeAnimationInterval() * 1e9);
            long due = last + interval;
            long now = System.nanoTime();
            if (now < due) {
                waitForWork(due - now);
                continue;  // events first; the frame comes when it is due
            }
            frame(Math.min((now - last) / 1e9, MAX_FRAME_SECONDS));
            last = now;
        }
    }

    /** Sleeps until work is queued, at most {@code nanos} (0: no limit). */
    private void waitForWork(long nanos) {
        synchronized (queue) {
            if (!queue.isEmpty()) return;
            try {
                if (nanos == 0) {
                    queue.wait();
                } else {
                    TimeUnit.NANOSECONDS.timedWait(queue, nanos);
                }
            } catch (InterruptedException e) {
                running = false;
            }
        }
    }
}
