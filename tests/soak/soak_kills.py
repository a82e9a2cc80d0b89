#!/usr/bin/env python3
"""Kills the game with SIGKILL (or, with --signals, any of SIGTERM, SIGINT,
SIGHUP and SIGKILL, one chosen at random each round) at random moments,
during store writes and during play, and checks that every value the game
saw written is in the store afterwards, and that the next start reads it.

Each round starts the program headless on a new data folder with a trace,
kills it after a random delay, and then checks:
- the store file is whole (header, END line, length, CRC) and nothing was
  moved aside as damaged;
- every acknowledged write is kept: a "store" trace event followed by any
  later trace event returned before the kill (one thread writes both), so the
  store holds that value or one written after it;
- a restart on the folder (a one-line script) reads the coins and available
  level the store holds.

  soak_kills.py --program build/mirthwick --kills 1000 [--signals TERM,INT,HUP,KILL] [--writes N] [--plays N]
                [--seed N] [--work DIR]
"""
import argparse
import base64
import glob
import hashlib
import os
import random
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mwsoak  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
COINS_KEY = hashlib.md5(b"M_NUMCOINS").hexdigest()  # encrypted settings keys are stored hashed
FIRST_START_KEY = hashlib.md5(b"FIRST_START").hexdigest()


def writes_script(path, rng, count):
    """A script that writes the store on every line: coins and available level."""
    lines = ["await scene PreloaderLayer within 2"]
    for i in range(count):
        lines.append("set coins %d" % rng.randint(0, 100000))
        lines.append("set available %d" % rng.randint(1, 20))
        if i % 10 == 0:
            lines.append("frames 1")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def acknowledged(events):
    """{key: list of (text, acknowledged)} of the trace's store events, in order."""
    writes = {}
    for i, e in enumerate(events):
        if e.get("kind") == "store":
            text = mwsoak.store_text(e.get("type"), e.get("value"))
            writes.setdefault(e["key"], []).append((e.get("type"), text, i + 1 < len(events)))
    return writes


def same(kind, a, b):
    if kind == "double":
        return float(a) == float(b)
    return a == b


def check_round(data, trace):
    """Problems found after one kill, as texts (empty: all well)."""
    problems = []
    aside = [p for p in os.listdir(data) if "damaged" in p] if os.path.isdir(data) else []
    if aside:
        problems.append("moved aside as damaged: %s" % aside)
    store_path = os.path.join(data, "UserDefault.kv")
    writes = acknowledged(mwsoak.read_trace(trace))
    try:
        entries = mwsoak.read_store(store_path) if os.path.exists(store_path) else {}
    except ValueError as err:
        return problems + ["store file not whole: %s" % err]
    lost = 0
    for key, history in writes.items():
        acked = [i for i, w in enumerate(history) if w[2]]
        if not acked:
            continue
        allowed = history[acked[-1]:]  # the last acknowledged value, or one written after it
        kept = entries.get(key)
        if kept is None or not any(same(kind, kept[1], text) for kind, text, _ in allowed):
            lost += 1
            problems.append("key %r: holds %r, acknowledged %r" % (key, kept, allowed[0][1]))
    return problems


def verify_restart(program, data, work):
    """A start on the folder reads what the store holds; None or a problem text."""
    entries = mwsoak.read_store(os.path.join(data, "UserDefault.kv")) \
        if os.path.exists(os.path.join(data, "UserDefault.kv")) else {}
    lines = ["await scene PreloaderLayer within 2"]
    if COINS_KEY in entries:
        coins = base64.b64decode(base64.b64decode(entries[COINS_KEY][1])).decode()
        lines.append("expect coins %d" % int(coins))
    if FIRST_START_KEY not in entries:
        lines.append("expect available 1")  # killed before its first start was done: it starts over
    elif "AVAILABEL_LEVELS" in entries:
        lines.append("expect available %d" % max(1, int(entries["AVAILABEL_LEVELS"][1])))
    script = os.path.join(work, "verify.mws")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    status, err = mwsoak.run([program, "--headless", "--script", script, "--data-dir", data])
    if status != 0:
        return "restart: exit %d: %s" % (status, err.strip().splitlines()[-1:] if err.strip() else "")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--work", default=None)
    parser.add_argument("--writes", type=int, default=400, help="pairs of writes in the store-writes script")
    parser.add_argument("--plays", type=int, default=0, help="play only this many playthroughs, chosen at random")
    parser.add_argument("--signals", default="KILL", help="the signals to end the game with, one at random a round")
    args = parser.parse_args()
    signals = [getattr(signal, "SIG" + name.strip().upper()) for name in args.signals.split(",")]
    rng = random.Random(args.seed)
    work = args.work or os.path.join("/tmp", "mirthwick-soak-kills-%d" % os.getpid())
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    shots = os.path.join(work, "screenshots")  # the playthroughs' own, never looked at
    writes = os.path.join(work, "writes.mws")
    writes_script(writes, rng, args.writes)
    plays = sorted(glob.glob(os.path.join(HERE, "..", "scripts", "levels", "*.mws")) +
                   glob.glob(os.path.join(HERE, "..", "scripts", "framework", "*.mws")))
    if args.plays:
        plays = sorted(rng.sample(plays, min(args.plays, len(plays))))

    # How long each kind of run takes when left alone: the kills land within it.
    def timed(script):
        start = time.monotonic()
        data = os.path.join(work, "timing")
        shutil.rmtree(data, ignore_errors=True)
        mwsoak.run([args.program, "--headless", "--script", script, "--data-dir", data, "--screenshots", shots])
        return max(0.02, time.monotonic() - start)

    durations = {writes: timed(writes)}
    survived = failed = 0
    killed_before_end = 0
    for n in range(args.kills):
        script = writes if n % 2 == 0 else rng.choice(plays)
        if script not in durations:
            durations[script] = timed(script)
        data = os.path.join(work, "data")
        trace = os.path.join(work, "trace.jsonl")
        shutil.rmtree(data, ignore_errors=True)
        if os.path.exists(trace):
            os.remove(trace)
        proc = subprocess.Popen([args.program, "--headless", "--script", script, "--data-dir", data,
                                 "--trace", trace, "--screenshots", shots], env=mwsoak.program_env(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        sent = rng.choice(signals)
        time.sleep(rng.uniform(0, durations[script]))
        if proc.poll() is None:
            proc.send_signal(sent)
            killed_before_end += 1
        _, err = proc.communicate()
        problems = []
        if mwsoak.crashed(proc.returncode, err.decode("utf-8", "replace"), sent):
            problems.append("crashed: status %d after %s" % (proc.returncode, signal.Signals(sent).name))
        problems += check_round(data, trace)
        if not problems:
            problem = verify_restart(args.program, data, work)
            if problem:
                problems.append(problem)
        if problems:
            failed += 1
            keep = os.path.join(work, "failed-%d" % n)
            shutil.copytree(data, keep, dirs_exist_ok=True) if os.path.isdir(data) else None
            print("round %d (%s): %s" % (n, os.path.basename(script), "; ".join(problems)), flush=True)
        else:
            survived += 1
    print("kills: %d rounds, %d killed before the end, %d survived with every acknowledged value, "
          "%d with a value lost or a crash (seed %d)" % (args.kills, killed_before_end, survived, failed,
                                                         args.seed))
    if failed == 0 and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
