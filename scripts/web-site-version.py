#!/usr/bin/env python3
"""Stamps the page's service worker with a version made from the site's files,
so a new build replaces the copy a visitor's browser keeps for offline play,
and writes the list of files it downloads on install (every file at the top
of the site, with its size, for the page's loading bar; the music folder is
fetched as the game asks for each track).

usage: web-site-version.py SITE_DIR
"""
import hashlib
import json
import os
import sys

WORKER = "sw.js"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = sys.argv[1]
    names = []
    for folder, _, files in os.walk(site):
        for n in files:
            name = os.path.relpath(os.path.join(folder, n), site).replace(os.sep, "/")
            if name != WORKER:
                names.append(name)
    names.sort()
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode())
        with open(os.path.join(site, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]
    path = os.path.join(site, WORKER)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    first = [n for n in names if "/" not in n]
    files = [["./", os.path.getsize(os.path.join(site, "index.html"))]] + [
        ["./" + n, os.path.getsize(os.path.join(site, n))] for n in first]
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(files))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
