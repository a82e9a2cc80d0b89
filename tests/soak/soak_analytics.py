#!/usr/bin/env python3
"""The analytics fault matrix: the game uploads to a local server that
answers each launch with one fault, and the records are counted.

For every fault the game is launched --restarts times on one data folder
(each launch queues one "game_start" record and uploads everything queued),
then once more against a server that confirms with a plain "0". Counted per
fault: records made (one a launch), sent, confirmed (a 200 with exactly "0"),
kept in the store at the end. It fails when a record is lost (made but
neither confirmed nor kept), sent again after it was confirmed, or confirmed
by anything but a plain "0"; or when the program crashes.

Launches are a second apart: a record is told apart by its start time, which
has a resolution of one second.

  soak_analytics.py --program build/mirthwick [--faults 500,reset,...] [--restarts 3]
"""
import argparse
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mwsoak  # noqa: E402

ALL_FAULTS = ["500", "reset", "1", "0\\n", " 0", "empty", "302", "404", "hang", "kill"]
CLIENT_TIMEOUT = 30  # the HTTP client's default time for a whole exchange, seconds


class Server:
    def __init__(self):
        self.fault = "0"
        self.uploads = []  # (start times carried, confirmed)
        self.request_seen = threading.Event()
        self.release = threading.Event()
        server = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                try:
                    data = json.loads(body)["POST_DATA"].get("game_start") or []
                    times = [r["start_time"] for r in data]
                except (ValueError, KeyError, TypeError, AttributeError):
                    times = None
                fault = server.fault
                server.uploads.append((times, fault == "0"))
                server.request_seen.set()
                if fault in ("reset", "kill"):
                    if fault == "kill":
                        server.release.wait(10)
                    # Linger 0: the close sends a reset instead of a polite end.
                    self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    self.close_connection = True
                    return
                if fault == "hang":
                    server.release.wait(CLIENT_TIMEOUT + 10)
                    return
                status, text = {"500": (500, "0"), "302": (302, "0"), "404": (404, "0"), "1": (200, "1"),
                                "0\\n": (200, "0\n"), " 0": (200, " 0"), "empty": (200, ""),
                                "0": (200, "0")}[fault]
                self.send_response(status)
                if status == 302:
                    self.send_header("Location", "/collect/")
                self.send_header("Content-Length", str(len(text)))
                self.end_headers()
                self.wfile.write(text.encode())

        self.httpd = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.url = "http://127.0.0.1:%d/collect/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()


def next_second():
    time.sleep(1.05 - (time.time() % 1.0))


def kept_records(data):
    path = os.path.join(data, "UserDefault.kv")
    if not os.path.exists(path):
        return []
    text = mwsoak.read_store(path).get("game_start", ("string", ""))[1]
    return [r["start_time"] for r in json.loads(text)] if text.strip() else []


def run_fault(program, server, fault, restarts, work):
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    settings = os.path.join(work, "analytics.json")
    with open(settings, "w") as f:
        json.dump({"url": server.url, "password": "soak-pass", "separator": "soak-s"}, f)
    wait = CLIENT_TIMEOUT + 5 if fault == "hang" else 10
    script = os.path.join(work, "launch.mws")
    with open(script, "w") as f:
        f.write("wait-http %d\n" % wait)
    server.uploads = []
    problems = []
    launches = 0
    for n in range(restarts + 1):
        server.fault = fault if n < restarts else "0"
        server.request_seen.clear()
        server.release.clear()
        next_second()
        args = [program, "--headless", "--analytics-config", settings, "--script", script, "--data-dir", data]
        proc = subprocess.Popen(args, env=mwsoak.program_env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if server.fault == "kill":
            if server.request_seen.wait(20):
                proc.send_signal(signal.SIGKILL)
            server.release.set()
        try:
            _, err = proc.communicate(timeout=wait + 30)
        except subprocess.TimeoutExpired:
            proc.kill()
            _, err = proc.communicate()
            problems.append("launch %d did not end" % n)
        server.release.set()
        launches += 1
        if mwsoak.crashed(proc.returncode, err.decode("utf-8", "replace")):
            problems.append("launch %d crashed (status %d)" % (n, proc.returncode))
    sent = [times for times, _ in server.uploads]
    if any(t is None for t in sent):
        problems.append("an upload without readable records")
    sent = [t or [] for t in sent]
    confirmed, duplicates = set(), 0
    for times, ok in zip(sent, [ok for _, ok in server.uploads]):
        duplicates += len(confirmed.intersection(times))
        if ok:
            confirmed.update(times)
    kept = kept_records(data)
    made = set(t for times in sent for t in times) | set(kept)
    lost = len(made - confirmed - set(kept))
    if len(made) != launches:
        problems.append("%d records made in %d launches" % (len(made), launches))
    if duplicates:
        problems.append("%d records sent again after they were confirmed" % duplicates)
    if lost:
        problems.append("%d records lost" % lost)
    if confirmed & set(kept):
        problems.append("confirmed records still kept")
    return {"made": len(made), "sent": sum(len(t) for t in sent), "confirmed": len(confirmed), "kept": len(kept),
            "lost": lost, "duplicates": duplicates}, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--faults", default=",".join(ALL_FAULTS), help="comma-separated, of: " + " ".join(ALL_FAULTS))
    parser.add_argument("--restarts", type=int, default=3)
    args = parser.parse_args()
    faults = args.faults.split(",")
    for fault in faults:
        if fault not in ALL_FAULTS:
            parser.error("unknown fault %r" % fault)
    work = os.path.join("/tmp", "mirthwick-soak-analytics-%d" % os.getpid())
    os.makedirs(work, exist_ok=True)
    server = Server()
    failed = 0
    for fault in faults:
        counts, problems = run_fault(args.program, server, fault, args.restarts, work)
        print("%-7s made %d, sent %d, confirmed %d, kept %d, lost %d, sent again after confirmation %d%s" %
              (repr(fault), counts["made"], counts["sent"], counts["confirmed"], counts["kept"], counts["lost"],
               counts["duplicates"], ("  FAILED: " + "; ".join(problems)) if problems else ""), flush=True)
        failed += bool(problems)
    server.httpd.shutdown()
    if not failed:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
