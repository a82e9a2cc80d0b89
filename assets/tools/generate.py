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
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SRC = os.path.join(ROOT, "src")
DATA = os.path.join(ROOT, "data")
sys.path.insert(0, HERE)
sys.path.insert(0, SRC)

TRIPLES = ["back_exit_clear", "menu"] + ["level%d" % n for n in range(1, 21)]


def load(name):
    path = os.path.join(SRC, name + ".py")
    module_spec = importlib.util.spec_from_file_location("src_" + name, path)
    mod = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(mod)
    return mod


def main(argv):
    # The arguments are checked before anything is imported or written, so a mistyped name costs nothing.
    flags = [a for a in argv if a.startswith("-")]
    only = [a for a in argv if not a.startswith("-")]
    bad = ["unknown flag %s" % f for f in flags if f != "--no-audio"]
    bad += ["unknown triple %s" % n for n in only if n not in TRIPLES]
    if bad:
        print("generate.py: %s (triples: %s; flag: --no-audio)" % ("; ".join(bad), " ".join(TRIPLES)),
              file=sys.stderr)
        return 2
    audio = "--no-audio" not in flags
    global mwasset
    import mwasset
    os.makedirs(DATA, exist_ok=True)
    gen = mwasset.Generator()
    try:
        return generate(gen, only, audio)
    except mwasset.GenError as e:
        print("generate.py: %s" % e, file=sys.stderr)
        return 1


def check_drop_ins(gen, sounds):
    """Every file in the drop-in folder replaces a frame or a sound the generator makes; one that names
    nothing it makes is a mistake (a typo, a renamed bone) and stops the run rather than being ignored."""
    strays = []
    for folder, _, files in os.walk(mwasset.DROP_IN):
        for f in files:
            rel = os.path.relpath(os.path.join(folder, f), mwasset.DROP_IN).replace(os.sep, "/")
            if rel == "README.md":
                continue
            if rel not in sounds and rel not in gen.all_frames:
                strays.append(rel)
    if strays:
        raise mwasset.GenError("drop-in files that replace nothing the generator makes: %s" % ", ".join(
            sorted(strays)))


def generate(gen, only, audio):
    # Every triple is built (frames of one may be used by another's checks); only the chosen ones are written.
    for name in TRIPLES:
        t = gen.triple(name)
        load(name).build(t)
    gen.check()
    check_drop_ins(gen, load("sounds").SOUNDS)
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
        dropped = 0
        for rel, make in sorted(sounds.SOUNDS.items()):
            own = os.path.join(mwasset.DROP_IN, rel)
            if os.path.isfile(own):  # an artist's recording replaces the generated sound
                os.makedirs(os.path.dirname(os.path.join(DATA, rel)), exist_ok=True)
                shutil.copyfile(own, os.path.join(DATA, rel))
                dropped += 1
            else:
                sounds.write(make, os.path.join(DATA, rel))
        print("wrote %d sounds (%d dropped in)" % (len(sounds.SOUNDS), dropped))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
