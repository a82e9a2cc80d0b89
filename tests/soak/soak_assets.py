#!/usr/bin/env python3
"""Damages each packaged file in turn (truncated to half, emptied, replaced by
random bytes of the same length) and plays the title, the level select and
the first level over it (title_and_select.mws). A step may fail (exit 1: a
damaged picture has no bone to tap); the game must never crash.

The damaged copy is a folder of links to the packaged files with the one
damaged file written in place, so the packaged data is never touched.

  soak_assets.py --program build/mirthwick [--assets assets/data] [--files N] [--seed N]
"""
import argparse
import os
import random
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mwsoak  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DAMAGES = ["truncated", "emptied", "random"]


def damaged(data, how, rng):
    if how == "truncated":
        return data[:len(data) // 2]
    if how == "emptied":
        return b""
    return bytes(rng.getrandbits(8) for _ in range(len(data)))


def link_farm(assets, farm, victim, replacement):
    shutil.rmtree(farm, ignore_errors=True)
    for root, _, files in os.walk(assets):
        rel = os.path.relpath(root, assets)
        os.makedirs(os.path.join(farm, rel), exist_ok=True)
        for name in files:
            source = os.path.join(root, name)
            target = os.path.join(farm, rel, name)
            if os.path.relpath(source, assets) == victim:
                with open(target, "wb") as f:
                    f.write(replacement)
            else:
                os.symlink(os.path.abspath(source), target)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets", "data"))
    parser.add_argument("--files", type=int, default=0, help="damage only this many files, chosen at random")
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    files = sorted(os.path.relpath(os.path.join(root, name), args.assets)
                   for root, _, names in os.walk(args.assets) for name in names)
    if args.files:
        files = sorted(rng.sample(files, min(args.files, len(files))))
    work = os.path.join("/tmp", "mirthwick-soak-assets-%d" % os.getpid())
    os.makedirs(work, exist_ok=True)
    farm = os.path.join(work, "assets")
    script = os.path.join(HERE, "title_and_select.mws")
    runs = crashes = completed = 0
    for victim in files:
        with open(os.path.join(args.assets, victim), "rb") as f:
            original = f.read()
        for how in DAMAGES:
            link_farm(args.assets, farm, victim, damaged(original, how, rng))
            status, err = mwsoak.run([args.program, "--headless", "--script", script, "--assets", farm,
                                      "--data-dir", os.path.join(work, "data"), "--fresh-data",
                                      "--screenshots", os.path.join(work, "shots"), "--size", "320x240"])
            runs += 1
            if mwsoak.crashed(status, err) or status not in (0, 1):
                crashes += 1
                print("%s %s: status %d\n%s" % (victim, how, status, err[-2000:]), flush=True)
            elif status == 0:
                completed += 1
    print("damaged files: %d files x %d damages = %d runs, %d played through, %d stopped at a step, "
          "%d crashes (seed %d)" % (len(files), len(DAMAGES), runs, completed, runs - completed - crashes,
                                    crashes, args.seed))
    shutil.rmtree(work, ignore_errors=True)
    return 1 if crashes else 0


if __name__ == "__main__":
    sys.exit(main())
