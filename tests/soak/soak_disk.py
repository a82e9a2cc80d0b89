#!/usr/bin/env python3
"""The store when the disk lets it down, in the real program.

- fsync of the new file, then of its folder, fails (EIO, through the
  LD_PRELOAD library --faults): each write says it failed, naming the step,
  and a failed sync of the new file leaves the old file as it was;
- a full disk in the middle of a run that writes on every line (write fails
  with ENOSPC for --full writes, through the same library): only the writes
  made while it was full fail, one line each, and the first write after space
  came back saves everything; the store is whole, nothing is moved aside, and
  a restart reads the last value;
- a real full disk, when the driver may mount a small tmpfs (root): a start
  on it plays on and keeps the old file whole; with space again the next
  start saves.

  soak_disk.py --program build/mirthwick --faults build/tests/soak/libmwfaults.so [--full 10] [--work DIR]
"""
import argparse
import errno
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mwsoak  # noqa: E402

STORE = "UserDefault.kv"


def run(program, data, script, faults=None, **fault_env):
    env = mwsoak.program_env()
    if faults:
        env["LD_PRELOAD"] = faults
        # A sanitized program wants its runtime first; the library only wraps libc.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
        env["MW_FAULT_PATH"] = os.path.realpath(data)
        env.update({k: str(v) for k, v in fault_env.items()})
    proc = subprocess.run([program, "--headless", "--script", script, "--data-dir", data], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
    return proc.returncode, proc.stderr.decode("utf-8", "replace")


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--faults", required=True, help="the fault-injecting LD_PRELOAD library")
    parser.add_argument("--full", type=int, default=10, help="writes that find the disk full")
    parser.add_argument("--writes", type=int, default=40)
    parser.add_argument("--work", default=None)
    args = parser.parse_args()
    work = args.work or os.path.join("/tmp", "mirthwick-soak-disk-%d" % os.getpid())
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    problems = []

    def expect(ok, text):
        if not ok:
            problems.append(text)
            print("  " + text, flush=True)

    make = os.path.join(work, "make.mws")
    write(make, "await scene PreloaderLayer within 2\nset coins 77\n")
    change = os.path.join(work, "change.mws")
    write(change, "await scene PreloaderLayer within 2\nexpect coins 77\nset coins 78\nexpect coins 78\n")

    for fault, step in (("fsync-file", "sync: Input/output error"),
                        ("fsync-folder", "sync the folder: Input/output error")):
        data = os.path.join(work, fault)
        status, err = run(args.program, data, make)
        expect(status == 0, "%s: cannot make the store: %s" % (fault, err))
        before = read(os.path.join(data, STORE))
        status, err = run(args.program, data, change, args.faults, MW_FAULT=fault)
        failed = [x for x in err.splitlines() if "could not write" in x]
        expect(status == 0 and not mwsoak.crashed(status, err), "%s: exit %d: %s" % (fault, status, err[-300:]))
        expect(failed and all(step in x for x in failed), "%s: no write said '%s': %s" % (fault, step, err[-600:]))
        if fault == "fsync-file":
            expect(read(os.path.join(data, STORE)) == before, "fsync-file: the old file changed")
        expect(sorted(os.listdir(data)) == [STORE, STORE + ".prev", "mirthwick.lock"],
               "%s: left %s" % (fault, sorted(os.listdir(data))))
        print("%-13s %d writes failed, each naming the step" % (fault, len(failed)), flush=True)

    # A full disk from some write on, for --full writes, while every line writes.
    data = os.path.join(work, "enospc")
    lines = ["await scene PreloaderLayer within 2"] + ["set coins %d" % (100 + i) for i in range(args.writes)]
    busy = os.path.join(work, "busy.mws")
    write(busy, "\n".join(lines) + "\n")
    last = 100 + args.writes - 1
    status, err = run(args.program, data, busy, args.faults, MW_FAULT="enospc", MW_FAULT_AFTER=args.writes // 4,
                      MW_FAULT_COUNT=args.full)
    full = [x for x in err.splitlines() if "could not write" in x]
    expect(status == 0 and not mwsoak.crashed(status, err), "enospc: exit %d: %s" % (status, err[-300:]))
    expect(len(full) == args.full and all("No space left on device" in x for x in full),
           "enospc: wanted %d failed writes, got %d: %s" % (args.full, len(full), full[:3]))
    try:
        entries = mwsoak.read_store(os.path.join(data, STORE))
        expect(len(entries) > 0, "enospc: the store is empty")
    except ValueError as e:
        expect(False, "enospc: the store is not whole: %s" % e)
    expect(not [x for x in os.listdir(data) if "damaged" in x], "enospc: moved aside: %s" % os.listdir(data))
    check = os.path.join(work, "check.mws")
    write(check, "await scene PreloaderLayer within 2\nexpect coins %d\n" % last)
    status, err = run(args.program, data, check)
    expect(status == 0, "enospc: a restart does not read the last coins: %s" % err[-300:])
    print("enospc       %d of %d writes found the disk full; the next saved them all" % (len(full), args.writes),
          flush=True)

    # A real full disk: a small tmpfs, filled.
    mount = os.path.join(work, "tmpfs")
    os.makedirs(mount)
    mounted = os.geteuid() == 0 and subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", mount],
                                                   stderr=subprocess.DEVNULL).returncode == 0
    if not mounted:
        print("tmpfs        not mounted here (needs root and mount rights): the LD_PRELOAD run above stands for it")
    else:
        try:
            data = os.path.join(mount, "data")
            status, err = run(args.program, data, make)
            before = read(os.path.join(data, STORE))
            filler = os.path.join(mount, "filler")
            fd = os.open(filler, os.O_WRONLY | os.O_CREAT)
            try:
                while True:
                    os.write(fd, b"\0" * 512)
            except OSError as e:
                expect(e.errno == errno.ENOSPC, "tmpfs: filling failed: %s" % e)
            finally:
                os.close(fd)
            status, err = run(args.program, data, change)
            expect(status == 0 and "No space left on device" in err, "tmpfs: full: exit %d: %s" % (status, err[-300:]))
            expect(read(os.path.join(data, STORE)) == before, "tmpfs: the old file changed on a full disk")
            expect(not [x for x in os.listdir(data) if "damaged" in x or x.endswith(".tmp")],
                   "tmpfs: left %s" % os.listdir(data))
            os.remove(filler)
            status, err = run(args.program, data, change)
            expect(status == 0 and "could not write" not in err, "tmpfs: with space again: %s" % err[-300:])
            write(check, "await scene PreloaderLayer within 2\nexpect coins 78\n")
            status, err = run(args.program, data, check)
            expect(status == 0, "tmpfs: the change was not kept: %s" % err[-300:])
            print("tmpfs        a full disk kept the old file; with space again the change was saved", flush=True)
        finally:
            subprocess.run(["umount", mount])
    print("disk faults: %d problems" % len(problems))
    if not problems and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
