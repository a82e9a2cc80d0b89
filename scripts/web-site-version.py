#!/usr/bin/env python3
"""Stamps the page's service worker with a version made from the site's files,
so a new build replaces the copy a visitor's browser keeps for offline play,
and writes the list of files it keeps.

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
    names = sorted(n for n in os.listdir(site) if os.path.isfile(os.path.join(site, n)) and n != WORKER)
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode())
        with open(os.path.join(site, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]
    path = os.path.join(site, WORKER)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    files = ["./"] + ["./" + n for n in names]
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(files))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
