#!/usr/bin/python3
"""Generates assets/data/ from assets/src/ (see docs/assets.md).

  /usr/bin/python3 assets/tools/generate.py            everything
  /usr/bin/python3 assets/tools/generate.py level2     only the named triples (and nothing else)
  /usr/bin/python3 assets/tools/generate.py --no-audio everything but the sounds

Same sources give the same bytes. Each triple source assets/src/<name>.py
defines build(t), drawing its sprite frames and describing its armatures.
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SRC = os.path.join(ROOT, "src")
DATA = os.path.join(ROOT, "data")
sys.path.insert(0, HERE)
sys.path.insert(0, SRC)

import mwasset  # noqa: E402

TRIPLES = ["back_exit_clear", "menu"] + ["level%d" % n for n in range(1, 21)]


def load(name):
    path = os.path.join(SRC, name + ".py")
    module_spec = importlib.util.spec_from_file_location("src_" + name, path)
    mod = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(mod)
    return mod


def main(argv):
    audio = "--no-audio" not in argv
    only = [a for a in argv if not a.startswith("--")]
    os.makedirs(DATA, exist_ok=True)
    gen = mwasset.Generator()
    # Every triple is built (frames of one may be used by another's checks); only the chosen ones are written.
    for name in TRIPLES:
        t = gen.triple(name)
        load(name).build(t)
    gen.check()
    for t in gen.triples:
        if not only or t.name in only:
            mwasset.write_triple(t, DATA)
            print("wrote %s (%d frames, %d armatures)" % (t.name, len(t.frames), len(t.armatures)))
    if only:
        return 0
    tips = load("tips")
    mwasset.write_plist_dict(os.path.join(DATA, "info_zh.plist"), tips.TIPS_ZH)
    mwasset.write_plist_dict(os.path.join(DATA, "info_en.plist"), tips.TIPS_EN)
    print("wrote info_zh.plist, info_en.plist (%d tips)" % len(tips.TIPS_EN))
    load("menu_buttons").build(os.path.join(DATA, "menu"))
    print("wrote menu/ button images")
    load("font1").build(DATA)
    print("wrote font1.fnt")
    if audio:
        sounds = load("sounds")
        for rel, make in sorted(sounds.SOUNDS.items()):
            sounds.write(make, os.path.join(DATA, rel))
        print("wrote %d sounds" % len(sounds.SOUNDS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
