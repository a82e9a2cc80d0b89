#!/usr/bin/python3
"""Generates assets/data/ from assets/src/ (see docs/assets.md).

  /usr/bin/python3 assets/tools/generate.py            everything
  /usr/bin/python3 assets/tools/generate.py level2     only the named triples (and nothing else)
  /usr/bin/python3 assets/tools/generate.py --no-audio everything but the sounds

Same sources give the same bytes. A triple source is any assets/src/<name>.py
that defines build(t), drawing its sprite frames and describing its
armatures; it may also define SOUNDS (path under assets/data -> recipe) and
TIPS_<CODE> for each language of languages.txt (TIPS_ZH, TIPS_EN: tip key ->
text). sounds.py and tips.py hold what no single triple owns; a source
without build() may hold tips too (a language's tips may all sit in one file).
"""
import ast
import importlib.util
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SRC = os.path.join(ROOT, "src")
DATA = os.path.join(ROOT, "data")
sys.path.insert(0, HERE)
sys.path.insert(0, SRC)
import languages  # noqa: E402  (after the path: assets/tools)

# The title and dialogs, then the level select, ahead of the levels: the order triples are built and reported in.
FIRST = ["back_exit_clear", "menu"]
SHARED_SOUNDS = "sounds"


class SourceError(Exception):
    """A source that does not fit together with the others (a key two files define)."""


def order_key(name):
    """FIRST in its order, then the rest by name with numbers compared as numbers (level2 before level10)."""
    rank = FIRST.index(name) if name in FIRST else len(FIRST)
    return rank, [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


def find_triples(src=None):
    """The names of the triple sources in src: the modules with a top-level build(). They are parsed, not
    run, so a mistyped command line is caught before the drawing library is imported."""
    src = src or SRC
    names = []
    for f in os.listdir(src):
        path = os.path.join(src, f)
        if not f.endswith(".py") or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as fh:
            try:
                tree = ast.parse(fh.read(), path)
            except SyntaxError as e:
                raise SourceError("%s, line %s: %s" % (f, e.lineno, e.msg))
        if any(isinstance(n, ast.FunctionDef) and n.name == "build" for n in tree.body):
            names.append(f[:-3])
    return sorted(names, key=order_key)


def load(name, src=None):
    path = os.path.join(src or SRC, name + ".py")
    module_spec = importlib.util.spec_from_file_location("src_" + name, path)
    mod = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(mod)
    return mod


def merge(what, attr, sources):
    """The union of the `attr` dicts of sources [(file name, module)]; a key two files define stops the run,
    since one of the two would silently be lost."""
    merged, owner = {}, {}
    for fname, mod in sources:
        entries = getattr(mod, attr, {})
        if not isinstance(entries, dict):
            raise SourceError("%s: %s is not a dict" % (fname, attr))
        for key, value in entries.items():
            if key in owner:
                raise SourceError('%s "%s" is defined in both %s and %s' % (what, key, owner[key], fname))
            owner[key] = fname
            merged[key] = value
    return merged


def merge_tips(sources, langs):
    """{language: {key: text}} over the sources, for each language of `langs`; every tip has its text
    in every language (a missing one stops the run, naming the file that has the tip in another)."""
    merged, owner = {}, {}
    for lang in langs:
        merged[lang] = merge("tip", lang.tips, sources)
        for fname, mod in sources:
            for key in getattr(mod, lang.tips, {}):
                owner.setdefault(key, fname)
    for key in sorted(owner):
        for lang in langs:
            if key not in merged[lang]:
                raise SourceError('%s: tip "%s" has no %s text (%s)' % (owner[key], key, lang.code, lang.tips))
    return merged


def tip_sources(src=None):
    """The sources that hold only tips: tips.py and the tips_*.py of a language whose tips sit in one file."""
    names = sorted(f[:-3] for f in os.listdir(src or SRC) if re.fullmatch(r"tips(_\w+)?\.py", f))
    return [(name + ".py", load(name, src)) for name in names]


def read_sources(names, src=None):
    """Runs the triple sources and gathers their sounds and tips with the shared ones, before anything is
    drawn or written. Returns ([(name, module)], sounds, {language: tips}, the sounds module)."""
    modules = [(name, load(name, src)) for name in names]
    owned = [(name + ".py", mod) for name, mod in modules]
    shared_sounds = load(SHARED_SOUNDS, src)
    sounds = merge("sound", "SOUNDS", [(SHARED_SOUNDS + ".py", shared_sounds)] + owned)
    listed = os.path.join(src or SRC, "languages.txt")
    langs = languages.read(listed) if os.path.isfile(listed) else languages.LANGUAGES
    tips = merge_tips(tip_sources(src) + owned, langs)
    return modules, sounds, tips, shared_sounds


def main(argv):
    # The arguments are checked before anything is imported or written, so a mistyped name costs nothing.
    try:
        triples = find_triples()
    except SourceError as e:
        print("generate.py: %s" % e, file=sys.stderr)
        return 1
    flags = [a for a in argv if a.startswith("-")]
    only = [a for a in argv if not a.startswith("-")]
    bad = ["unknown flag %s" % f for f in flags if f != "--no-audio"]
    bad += ["unknown triple %s" % n for n in only if n not in triples]
    if bad:
        print("generate.py: %s (triples: %s; flag: --no-audio)" % ("; ".join(bad), " ".join(triples)),
              file=sys.stderr)
        return 2
    audio = "--no-audio" not in flags
    try:
        modules, sounds, tips, shared_sounds = read_sources(triples)
    except SourceError as e:
        print("generate.py: %s" % e, file=sys.stderr)
        return 1
    global mwasset
    import mwasset
    try:
        os.makedirs(DATA, exist_ok=True)
        return generate(mwasset.Generator(), modules, sounds, tips, shared_sounds, only, audio)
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


def generate(gen, modules, sounds, tips, shared_sounds, only, audio):
    # Every triple is built (frames of one may be used by another's checks); only the chosen ones are written.
    for name, mod in modules:
        mod.build(gen.triple(name))
    gen.check()
    check_drop_ins(gen, sounds)
    for t in gen.triples:
        if not only or t.name in only:
            mwasset.write_triple(t, DATA)
            print("wrote %s (%d frames, %d armatures)" % (t.name, len(t.frames), len(t.armatures)))
    if only:
        return 0
    for lang, texts in tips.items():
        mwasset.write_plist_dict(os.path.join(DATA, lang.tip_file), texts)
    print("wrote %s (%d tips)" % (", ".join(lang.tip_file for lang in tips), len(next(iter(tips.values())))))
    load("menu_buttons").write(os.path.join(DATA, "menu"))
    print("wrote menu/ button images")
    load("font1").write(DATA)
    print("wrote font1.fnt")
    if audio:
        dropped = 0
        for rel, make in sorted(sounds.items()):
            own = os.path.join(mwasset.DROP_IN, rel)
            if os.path.isfile(own):  # an artist's recording replaces the generated sound
                os.makedirs(os.path.dirname(os.path.join(DATA, rel)), exist_ok=True)
                shutil.copyfile(own, os.path.join(DATA, rel))
                dropped += 1
            else:
                shared_sounds.write(make, os.path.join(DATA, rel))
        print("wrote %d sounds (%d dropped in)" % (len(sounds), dropped))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
