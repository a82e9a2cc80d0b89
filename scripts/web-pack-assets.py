#!/usr/bin/env python3
"""Prepares the game's packaged data for the page, smaller for the download:

- every PNG through pngquant (a palette of at most 256 colours, only where
  its quality floor of 90 holds, so that no picture changes visibly) or
  else optipng (lossless), whichever file is smaller; the original when
  neither is;
- the music tracks (audio/bg/*.mp3) moved out of the package into MUSIC_DIR,
  fetched by the page as the game first plays each; the package keeps an
  empty file of each name, so the game knows the track exists;
- everything else as it is.

Optimised PNGs are kept in CACHE_DIR by their content's hash, so a rebuild
only works on pictures that changed.

usage: web-pack-assets.py SRC_DIR OUT_DIR MUSIC_DIR CACHE_DIR PNGQUANT OPTIPNG
"""
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

MUSIC_FOLDER = "audio/bg/"
PNGQUANT_ARGS = ["--quality=90-100", "--speed=3", "--strip", "--force"]
OPTIPNG_ARGS = ["-quiet", "-o2", "-strip", "all"]


def is_music(name):
    return name.startswith(MUSIC_FOLDER) and name.endswith(".mp3")


def optimise_png(source, cache_dir, pngquant, optipng):
    """The path of the smallest of the original and its two optimised forms."""
    with open(source, "rb") as f:
        data = f.read()
    settings = " ".join(PNGQUANT_ARGS + OPTIPNG_ARGS).encode()
    key = hashlib.sha256(settings + b"\0" + data).hexdigest()
    cached = os.path.join(cache_dir, key + ".png")
    if os.path.exists(cached):
        return cached
    with tempfile.TemporaryDirectory(dir=cache_dir) as work:
        candidates = [source]
        quantised = os.path.join(work, "quantised.png")
        # Exit 99: the quality floor cannot be met; the picture keeps its colours.
        if subprocess.run([pngquant, *PNGQUANT_ARGS, "--output", quantised, source],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            candidates.append(quantised)
        lossless = os.path.join(work, "lossless.png")
        shutil.copyfile(source, lossless)
        if subprocess.run([optipng, *OPTIPNG_ARGS, lossless],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            candidates.append(lossless)
        best = min(candidates, key=os.path.getsize)
        partial = cached + ".part"
        shutil.copyfile(best, partial)
        os.replace(partial, cached)
    return cached


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    src, out, music, cache, pngquant, optipng = sys.argv[1:]
    for folder in (out, music):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    os.makedirs(cache, exist_ok=True)

    names = []
    for folder, _, files in os.walk(src):
        for n in files:
            names.append(os.path.relpath(os.path.join(folder, n), src).replace(os.sep, "/"))
    names.sort()

    def place(name):
        source = os.path.join(src, name)
        target = os.path.join(out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if is_music(name):
            track = os.path.join(music, name)
            os.makedirs(os.path.dirname(track), exist_ok=True)
            shutil.copyfile(source, track)
            open(target, "wb").close()
        elif name.endswith(".png"):
            shutil.copyfile(optimise_png(source, cache, pngquant, optipng), target)
        else:
            shutil.copyfile(source, target)

    jobs = int(os.environ.get("WEB_JOBS") or os.cpu_count() or 1)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(place, names))


if __name__ == "__main__":
    main()
