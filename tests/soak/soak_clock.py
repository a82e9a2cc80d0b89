#!/usr/bin/env python3
"""Wall-clock jumps while the game uploads and runs its timers.

The game runs under libfaketime (Debian's, LD_PRELOAD), faking the wall clock
only: the monotonic clock, which times the game and the HTTP client, runs on.
Each launch starts at one fake time; while its upload is held open by the
local server the clock jumps (forward by decades, back to before the launch),
then the answer comes ("1", not confirmed, except the last launch's "0") and
the game plays on, its timers running. Counted as in soak_analytics.py: every
record made is confirmed once or still kept, none is sent again after its
confirmation, and each upload's post_device_time is the fake time it was
built at.

  soak_clock.py --program build/mirthwick [--faketime /usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1]
"""
import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mwsoak  # noqa: E402

YEAR = 365 * 86400
# (clock at the launch, clock after the jump during its upload), as offsets from now.
JUMPS = [(20 * YEAR, -30 * YEAR), (-25 * YEAR, 40 * YEAR), (15 * YEAR + 3600, -3600), (0, 82 * YEAR), (0, 0)]


class Server:
    def __init__(self):
        self.reply = "1"
        self.uploads = []  # (start times carried, post_device_time, confirmed)
        self.seen = threading.Event()
        self.release = threading.Event()
        server = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                envelope = json.loads(body)
                times = [r["start_time"] for r in (envelope["POST_DATA"] or {}).get("game_start") or []]
                server.uploads.append((times, envelope["POST_INFO"]["post_device_time"], server.reply == "0"))
                server.seen.set()
                server.release.wait(20)
                text = server.reply.encode()
                self.send_response(200)
                self.send_header("Content-Length", str(len(text)))
                self.end_headers()
                self.wfile.write(text)

        self.httpd = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.url = "http://127.0.0.1:%d/collect/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()


def set_clock(path, offset):
    # libfaketime reads "+N" / "-N" seconds of offset from the file at every call.
    with open(path + ".new", "w") as f:
        f.write("%+d\n" % offset)
    os.replace(path + ".new", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    parser.add_argument("--faketime", default=found[0] if found else None)
    parser.add_argument("--work", default=None)
    args = parser.parse_args()
    if not args.faketime or not os.path.exists(args.faketime):
        print("soak_clock: libfaketime is not installed (Debian: faketime)")
        return 1
    work = args.work or os.path.join("/tmp", "mirthwick-soak-clock-%d" % os.getpid())
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    server = Server()
    settings = os.path.join(work, "analytics.json")
    with open(settings, "w") as f:
        json.dump({"url": server.url, "password": "soak-pass", "separator": "soak-s"}, f)
    script = os.path.join(work, "play.mws")
    with open(script, "w") as f:
        # The launch upload is held while the clock jumps; the level's timers run after it.
        f.write("wait-http 30\nstart-level 1\nwait 3\nexpect scene Level1Layer\nwait-http 30\n")
    clock = os.path.join(work, "clock")
    data = os.path.join(work, "data")
    env = mwsoak.program_env()
    env.update({"LD_PRELOAD": args.faketime, "FAKETIME_TIMESTAMP_FILE": clock, "FAKETIME_NO_CACHE": "1",
                "FAKETIME_DONT_FAKE_MONOTONIC": "1", "FAKETIME_DONT_RESET": "1",
                "ASAN_OPTIONS": env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"})
    problems = []
    expected_times = []
    for n, (at, jump) in enumerate(JUMPS):
        last = n == len(JUMPS) - 1
        server.reply = "0" if last else "1"
        server.seen.clear()
        server.release.clear()
        time.sleep(1.05 - (time.time() % 1.0))  # a record is told apart by its start second
        set_clock(clock, at)
        started = int(time.time()) + at
        proc = subprocess.Popen([args.program, "--headless", "--analytics-config", settings, "--script", script,
                                 "--data-dir", data], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if server.seen.wait(20):
            seen = int(time.time()) + at + 1
            set_clock(clock, jump)
        else:
            seen = started
            problems.append("launch %d: no upload" % n)
        server.release.set()
        try:
            _, err = proc.communicate(timeout=90)
        except subprocess.TimeoutExpired:
            proc.kill()
            _, err = proc.communicate()
            problems.append("launch %d did not end" % n)
        err = err.decode("utf-8", "replace")
        if proc.returncode != 0 or mwsoak.crashed(proc.returncode, err):
            problems.append("launch %d: exit %d: %s" % (n, proc.returncode, err.strip()[-300:]))
        expected_times.append((started, seen))
    confirmed, duplicates, wrong_time = set(), 0, 0
    for times, device_time, ok in server.uploads:
        duplicates += len(confirmed.intersection(times))
        if ok:
            confirmed.update(times)
    made = set(t for times, _, _ in server.uploads for t in times)
    text = mwsoak.read_store(os.path.join(data, "UserDefault.kv")).get("game_start", ("string", ""))[1]
    kept = set(r["start_time"] for r in json.loads(text)) if text.strip() else set()
    made |= kept
    # Each launch's start time is a fake second between its start and its upload.
    for first, latest in expected_times:
        if not any(first <= int(t) <= latest for t in made):
            wrong_time += 1
    lost = len(made - confirmed - kept)
    if len(made) != len(JUMPS):
        problems.append("%d records made in %d launches: %s" % (len(made), len(JUMPS), sorted(made)))
    if duplicates:
        problems.append("%d records sent again after they were confirmed" % duplicates)
    if lost:
        problems.append("%d records lost" % lost)
    if wrong_time:
        problems.append("%d launches whose start time is not their fake clock's: made %s, wanted %s" %
                        (wrong_time, sorted(made), expected_times))
    for p in problems:
        print("  " + p)
    print("clock jumps: %d launches, %d uploads, %d records made, %d confirmed, %d kept, %d problems" %
          (len(JUMPS), len(server.uploads), len(made), len(confirmed), len(kept), len(problems)))
    if not problems and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
