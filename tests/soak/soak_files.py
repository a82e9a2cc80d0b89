#!/usr/bin/env python3
"""Starts the game on a data folder whose store file is hostile, beside a
good previous generation, and checks every start.

The store file is, in turn: a folder, a link to a folder, a link to nowhere,
a file the program may not read (mode 000; run as "nobody" when the driver
is root, who reads anything), a 30 GB sparse file and a 1 GB file. Each start:
- exits 0, having shown the progress of the previous generation (coins and
  available level) and saved a change;
- says what it found in one line, and moved the thing aside untouched
  (a folder stays a folder, a link a link, a huge file keeps its size);
- takes at most --max-seconds and at most --max-extra-mb more memory at its
  peak than a start on a sound store (measured, and printed per case).

  soak_files.py --program build/mirthwick [--max-seconds 1] [--max-extra-mb 64] [--work DIR]
"""
import argparse
import os
import pwd
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mwsoak  # noqa: E402

STORE = "UserDefault.kv"


def timed_run(args, user=None):
    """(status, stderr, seconds, peak resident MB) of one run to its end."""
    def drop():
        if user is not None:
            os.setgid(user.pw_gid)
            os.setuid(user.pw_uid)
    start = time.monotonic()
    proc = subprocess.Popen(args, env=mwsoak.program_env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            preexec_fn=drop if user else None)
    err = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    seconds = time.monotonic() - start
    return proc.returncode, err.decode("utf-8", "replace"), seconds, usage.ru_maxrss / 1024.0


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def kind_of(path):
    if os.path.islink(path):
        return "link"
    if os.path.isdir(path):
        return "folder"
    return "file of %d bytes" % os.stat(path).st_size


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--max-seconds", type=float, default=1.0)
    parser.add_argument("--max-extra-mb", type=float, default=64.0)
    parser.add_argument("--work", default=None)
    args = parser.parse_args()
    work = args.work or os.path.join("/tmp", "mirthwick-soak-files-%d" % os.getpid())
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.chmod(work, 0o755)
    nobody = pwd.getpwnam("nobody") if os.geteuid() == 0 else None

    make = os.path.join(work, "make.mws")
    write(make, "await scene PreloaderLayer within 2\nset coins 77\nset available 4\n")
    play = os.path.join(work, "play.mws")
    write(play, "await scene PreloaderLayer within 2\nexpect coins 77\nexpect available 4\nset coins 78\n"
                "tap-bone select\nawait scene MenuLayer within 2\n")
    check = os.path.join(work, "check.mws")
    write(check, "await scene PreloaderLayer within 2\nexpect coins 78\nexpect available 4\n")
    for script in (make, play, check):
        os.chmod(script, 0o644)

    def prepared(name):
        """A data folder whose store and previous generation hold the progress."""
        data = os.path.join(work, name)
        status, err = mwsoak.run([args.program, "--headless", "--script", make, "--data-dir", data])
        if status != 0:
            raise SystemExit("cannot make the store: %s" % err)
        shutil.copyfile(os.path.join(data, STORE), os.path.join(data, STORE + ".prev"))
        return data

    def sound(store):
        pass

    def folder(store):
        os.remove(store)
        os.mkdir(store)

    def link_to_folder(store):
        os.remove(store)
        os.symlink(work, store)

    def dangling_link(store):
        os.remove(store)
        os.symlink(os.path.join(work, "nowhere"), store)

    def unreadable(store):
        with open(store, "w") as f:
            f.write("MWKV 2\ncoins\tint\t1\nEND 1 19 00000000\n")
        os.chmod(store, 0)

    def sparse_30g(store):
        os.truncate(store, 30 << 30)

    def one_gb(store):
        os.truncate(store, 0)
        with open(store, "r+b") as f:
            os.posix_fallocate(f.fileno(), 0, 1 << 30)  # taken on disk: not sparse

    cases = [("sound", sound, None), ("a folder", folder, "not a regular file"),
             ("a link to a folder", link_to_folder, "not a regular file"),
             ("a link to nowhere", dangling_link, "is missing"),
             ("mode 000", unreadable, "Permission denied"),
             ("a 30 GB sparse file", sparse_30g, "larger than 268435456 bytes"),
             ("a 1 GB file", one_gb, "larger than 268435456 bytes")]
    failures = []
    baseline = None
    print("%-22s %8s %10s %10s" % ("store file", "seconds", "peak MB", "extra MB"))
    for n, (name, spoil, says) in enumerate(cases):
        data = prepared("data-%d" % n)
        store = os.path.join(data, STORE)
        spoil(store)
        before = kind_of(store) if os.path.lexists(store) else None
        user = None
        if nobody is not None and spoil is unreadable:
            user = nobody
            for root, dirs, files in os.walk(data):
                for entry in [root] + [os.path.join(root, x) for x in dirs + files]:
                    os.lchown(entry, nobody.pw_uid, nobody.pw_gid)
        status, err, seconds, peak = timed_run([args.program, "--headless", "--script", play, "--data-dir", data],
                                               user)
        if baseline is None:
            baseline = peak
        print("%-22s %8.3f %10.1f %10.1f" % (name, seconds, peak, peak - baseline), flush=True)
        problems = []
        if status != 0 or mwsoak.crashed(status, err):
            problems.append("exit %d: %s" % (status, err.strip()[-400:]))
        lines = [x for x in err.splitlines() if x.startswith("KeyValueStore:")]
        if says is None:
            if lines:
                problems.append("a sound store was reported: %s" % lines)
        else:
            if len(lines) != 1 or says not in lines[0]:
                problems.append("wanted one line saying %r, got %s" % (says, lines))
            aside = os.path.join(data, STORE + ".damaged-1")
            if says != "is missing" and (not os.path.lexists(aside) or kind_of(aside) != before):
                problems.append("not moved aside as it was (%s): %s" % (before, sorted(os.listdir(data))))
        if seconds > args.max_seconds:
            problems.append("took %.2f s (at most %.2f)" % (seconds, args.max_seconds))
        if peak - baseline > args.max_extra_mb:
            problems.append("took %.1f MB more at its peak (at most %.0f)" % (peak - baseline, args.max_extra_mb))
        if not problems:
            status, err, _, _ = timed_run([args.program, "--headless", "--script", check, "--data-dir", data], user)
            if status != 0:
                problems.append("the change was not saved: %s" % err.strip()[-300:])
        for p in problems:
            failures.append("%s: %s" % (name, p))
            print("  %s" % p, flush=True)
        shutil.rmtree(data, ignore_errors=True)
    print("hostile store files: %d cases, %d problems" % (len(cases), len(failures)))
    if not failures and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
