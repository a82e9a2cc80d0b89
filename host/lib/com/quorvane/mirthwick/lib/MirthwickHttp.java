package com.quorvane.mirthwick.lib;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.util.Arrays;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;

/**
 * The game's HTTP exchanges over the platform's own stack (HttpURLConnection),
 * for a library built without libcurl (a phone's). The native HTTP client
 * makes one instance and calls {@link #exchange} on its worker thread, one
 * exchange at a time, and {@link #abort} from the game's thread when it stops.
 * The rules are those of the desktop's transport: only http and https; the
 * request's own header lines, sent as given; the connection time-out and a
 * time-out for the whole exchange; an answer body longer than the limit ends
 * the exchange as a failure.
 */
public final class MirthwickHttp {
    /** What came of one exchange. */
    public static final class Answer {
        public final boolean succeed;
        /** The HTTP status; 0 when no answer arrived. */
        public final int status;
        public final byte[] body;
        /** Why it failed; "" on success. */
        public final String error;

        Answer(boolean succeed, int status, byte[] body, String error) {
            this.succeed = succeed;
            this.status = status;
            this.body = body;
            this.error = error;
        }
    }

    private static final byte[] NOTHING = new byte[0];

    private final ScheduledExecutorService watchdog = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread t = new Thread(r, "mirthwick-http-watchdog");
        t.setDaemon(true);
        return t;
    });
    private volatile HttpURLConnection current;
    private volatile boolean aborted;

    /**
     * One exchange: {@code post} sends {@code body} (every byte), else a GET.
     * {@code headers} are whole lines ("Name: value"). Never throws.
     */
    public Answer exchange(String url, boolean post, String[] headers, byte[] body, int connectSeconds,
            int totalSeconds, int maxAnswerBytes) {
        if (aborted) return new Answer(false, 0, NOTHING, "the client stopped");
        HttpURLConnection connection;
        try {
            URL target = new URL(url);
            String scheme = target.getProtocol();
            if (!scheme.equals("http") && !scheme.equals("https")) {
                return new Answer(false, 0, NOTHING, "only http and https are fetched, not " + scheme);
            }
            connection = (HttpURLConnection) target.openConnection();
        } catch (IOException | IllegalArgumentException e) {
            return new Answer(false, 0, NOTHING, "bad address: " + e.getMessage());
        }
        current = connection;
        // The whole exchange has its limit: the watchdog cuts the connection.
        ScheduledFuture<?> deadline = watchdog.schedule(connection::disconnect, totalSeconds, TimeUnit.SECONDS);
        int status = 0;
        try {
            if (aborted) return new Answer(false, 0, NOTHING, "the client stopped");
            connection.setConnectTimeout((int) TimeUnit.SECONDS.toMillis(connectSeconds));
            connection.setReadTimeout((int) TimeUnit.SECONDS.toMillis(totalSeconds));
            connection.setInstanceFollowRedirects(false);
            // One exchange per connection, as the desktop's transport: no
            // socket waits in a keep-alive cache after the answer.
            connection.setRequestProperty("Connection", "close");
            for (String line : headers) {
                int colon = line.indexOf(':');
                if (colon <= 0) continue;
                connection.setRequestProperty(line.substring(0, colon).trim(), line.substring(colon + 1).trim());
            }
            if (post) {
                connection.setRequestMethod("POST");
                connection.setDoOutput(true);
                // A length, not chunks; and no "Expect: 100-continue" round trip.
                connection.setFixedLengthStreamingMode(body.length);
                try (OutputStream out = connection.getOutputStream()) {
                    out.write(body);
                }
            } else {
                connection.setRequestMethod("GET");
            }
            status = connection.getResponseCode();
            InputStream in = status >= 400 ? connection.getErrorStream() : connection.getInputStream();
            byte[] answer = NOTHING;
            if (in != null) {
                try (InputStream stream = in) {
                    answer = readAtMost(stream, maxAnswerBytes);
                }
            }
            if (answer == null) {
                return new Answer(false, status, NOTHING,
                        "the answer is longer than " + maxAnswerBytes + " bytes; the transfer was ended");
            }
            long announced = connection.getContentLengthLong();
            if (announced >= 0 && answer.length < announced) {
                // The stream ends early without an error when the peer closes mid-answer.
                return new Answer(false, status, NOTHING, "the connection closed after " + answer.length + " of "
                        + announced + " bytes");
            }
            boolean ok = status >= 200 && status < 300;
            return new Answer(ok, status, answer, ok ? "" : "HTTP status " + status);
        } catch (IOException | RuntimeException e) {
            String why = aborted ? "the client stopped" : deadline.isDone() ? "timed out" : String.valueOf(e.getMessage());
            return new Answer(false, status, NOTHING, why);
        } finally {
            deadline.cancel(false);
            current = null;
            connection.disconnect();
        }
    }

    /**
     * Ends the exchange in progress soon (within about a second); every later
     * one fails at once. Any thread.
     */
    public void abort() {
        aborted = true;
        watchdog.shutdownNow();
        // A disconnect at some moments of an exchange (between writing the
        // request and reading the answer) leaves the socket open: it is
        // repeated until the exchange has given up.
        for (int i = 0; i < 50; i++) {
            HttpURLConnection connection = current;
            if (connection == null) return;
            connection.disconnect();
            try {
                Thread.sleep(20);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }

    /** The whole stream when it holds at most {@code max} bytes, else null (reading stops at max + 1). */
    private static byte[] readAtMost(InputStream in, int max) throws IOException {
        byte[] buffer = new byte[Math.min(max + 1, 8192)];
        int length = 0;
        for (;;) {
            if (length == buffer.length) {
                if (length > max) return null;
                buffer = Arrays.copyOf(buffer, Math.min(max + 1, buffer.length * 2));
            }
            int n = in.read(buffer, length, buffer.length - length);
            if (n < 0) break;
            length += n;
            if (length > max) return null;
        }
        return Arrays.copyOf(buffer, length);
    }
}
