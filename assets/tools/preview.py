#!/usr/bin/python3
"""Renders armatures from the sources to PNG, for looking at the art.

  /usr/bin/python3 assets/tools/preview.py OUT.png ARMATURE[:MOVEMENT[:FRAME]] ...

Each armature is drawn into an 854 x 480 picture, the 16:9 canvas (origin at the centre, y up),
the way the game draws it at scale 1; several are laid over each other in the
order given (e.g. a main armature, then one placed on its box at "@x,y").
Opacity set by code is not modelled; placeholders are transparent.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import generate  # noqa: E402
import mwasset  # noqa: E402


def build_all():
    gen = mwasset.Generator()
    for name in generate.find_triples():
        t = gen.triple(name)
        generate.load(name).build(t)
    return gen


def draw_armature(canvas, gen, a, movement=None, t=0, origin=(mwasset.WIDE // 2, 240), zh=False):
    world = {}
    ops = {}
    items = []
    for idx, b in enumerate(a.bones):
        m = mwasset.affine(*(a.pose_value(b.name, k, movement, t) for k in ("x", "y", "rotation", "scaleX",
                                                                            "scaleY")))
        op = a.pose_value(b.name, "opacity", movement, t) / 255.0
        if b.parent:
            m = mwasset.mul(world[b.parent], m)
            op *= ops[b.parent]
        world[b.name] = m
        ops[b.name] = op
        disp = b.display
        if zh and len(b.displays) == 2 and b.displays[0][1].endswith("2.png"):
            disp = 0
        if movement is not None and b.name in movement.tracks:
            for f, attrs in movement.tracks[b.name]:
                if f <= t and "display" in attrs:
                    disp = attrs["display"]
        if 0 <= disp < len(b.displays):
            d = b.displays[disp]
            if d[0] == "frame":
                items.append((b.z, idx, d[1], m, op))
            else:
                child = gen.all_armatures[d[1]]
                cm = child.movements[0] if child.movements else None
                items.append((b.z, idx, ("armature", child, cm), m, op))
    items.sort(key=lambda it: (it[0], it[1]))
    for z, idx, what, m, op in items:
        if isinstance(what, tuple):
            continue
        img = gen.all_frames[what]
        if op <= 0:
            continue
        w, h = img.size
        # screen = S * m * (p - (w/2, h/2) flipped): image pixel (u, v) -> local (u - w/2, h/2 - v)
        a_, b_, c_, d_, tx, ty = m
        ox, oy = origin
        # forward map image (u,v) -> screen (X,Y): X = ox + a(u-w/2) + c(h/2-v) + tx ; Y = oy - (b(u-w/2) + d(h/2-v) + ty)
        fa, fb = a_, -c_
        fc = ox + tx - a_ * w / 2 + c_ * h / 2
        fd, fe = -b_, d_
        ff = oy - ty + b_ * w / 2 - d_ * h / 2
        det = fa * fe - fb * fd
        if abs(det) < 1e-9:
            continue
        ia, ib = fe / det, -fb / det
        id_, ie = -fd / det, fa / det
        ic = -(ia * fc + ib * ff)
        if_ = -(id_ * fc + ie * ff)
        layer = img.transform(canvas.size, Image.AFFINE, (ia, ib, ic, id_, ie, if_), resample=Image.BILINEAR)
        if op < 1:
            alpha = layer.getchannel("A").point(lambda v: int(v * op))
            layer.putalpha(alpha)
        canvas.alpha_composite(layer)


def main(argv):
    out = argv[0]
    gen = build_all()
    canvas = Image.new("RGBA", (mwasset.WIDE, 480), (40, 40, 40, 255))
    for target in argv[1:]:
        zh = target.startswith("zh:")
        if zh:
            target = target[3:]
        origin = (mwasset.WIDE // 2, 240)
        if "@" in target:
            target, at = target.split("@")
            x, y = (float(v) for v in at.split(","))
            origin = (mwasset.WIDE // 2 + x, 240 - y)
        parts = target.split(":")
        a = gen.all_armatures[parts[0]]
        mv = None
        t = 0
        if len(parts) > 1:
            mv = next(m for m in a.movements if m.name == parts[1])
            t = float(parts[2]) if len(parts) > 2 else 0
        draw_armature(canvas, gen, a, mv, t, origin, zh)
    canvas.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
