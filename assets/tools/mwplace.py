"""Stand-in art for a level whose real art is not drawn yet.

placeholder_level(t, level, armatures) builds valid, loadable armatures with
every bone and movement the level's code names: each named bone is a labelled
box, placeholder boxes are transparent, and each movement gently pulses the
bones so that it visibly runs. Replace the call with real art when the level
is drawn.

armatures: list of dicts
  name        armature name
  main        True for a full-screen armature (640 x 480 box)
  size        (w, h) of a placed armature (default (120, 90))
  bones       names of visible tap targets / named parts, laid out in a grid
  boxes       {name: (x, y, w, h)} transparent placeholder bones (centre, size)
  at          {name: (x, y, w, h)} explicit geometry for visible bones
  movements   {name: loops (True / False)}
  first       the first movement (checked to start inside the design box)
  bg_name     name of the main armature's background bone (default "bg_image")
  frames      {bone: [frame names]} extra displays drawn as labelled boxes (display 0 shown)
"""
import mwart as art
from mwart import INK, WHITE

PALETTE = ("#ff8a65", "#ffd54f", "#81c784", "#64b5f6", "#ba68c8", "#4dd0e1", "#f06292", "#aed581")


def _label_box(text, w, h, colour):
    def draw(c):
        c.rect(2, 2, w - 2, h - 2, fill=colour, outline=INK, width=2, radius=min(10, h / 3))
        c.text(w / 2, h / 2, text, max(9, min(18, int(h * 0.35))), fill=INK, max_width=w - 8)
    return draw


def placeholder_level(t, level, armatures):
    def bg(c):
        c.vgradient(0, 0, 640, 480, "#cfe8ff", "#f4fbff")
        c.rect(0, 380, 640, 480, fill=art.GRASS)
        c.text(320, 30, "Level %d" % level, 28, fill=INK)
    t.frame("bg", 640, 480, bg)
    colour_i = 0
    for entry in armatures:
        name = entry["name"]
        a = t.armature(name, fullscreen=entry.get("main", False))
        a.first = entry.get("first")
        if entry.get("main"):
            a.bone(entry.get("bg_name", "bg_image"), "bg")
            area_w, area_h, top = 560, 300, 150
        else:
            w, h = entry.get("size", (120, 90))
            fr = "%s_frame" % name
            t.frame(fr, w, h, _label_box(name, w, h, "#ffffffa0"))
            a.bone("frame", fr)
            area_w, area_h, top = w * 0.8, h * 0.5, h * 0.15
        bones = list(entry.get("bones", ()))
        at = entry.get("at", {})
        cols = max(1, min(5, len(bones)))
        rows = (len(bones) + cols - 1) // cols
        for i, b in enumerate(bones):
            if b in at:
                x, y, w, h = at[b]
            else:
                cw = area_w / cols
                ch = area_h / max(1, rows)
                x = -area_w / 2 + cw * (i % cols + 0.5)
                y = top - ch * (i // cols + 0.5)
                w, h = cw * 0.85, min(ch * 0.8, 60 if entry.get("main") else ch)
            extra = entry.get("frames", {}).get(b)
            if extra:
                for j, fr in enumerate(extra):
                    t.frame(fr, w, h, _label_box(fr.split("-")[-1], w, h, PALETTE[(colour_i + j) % len(PALETTE)]))
                a.bone(b, frames=extra, x=x, y=y, z=2)
            else:
                fr = "%s_%s" % (name, b)
                t.frame(fr, w, h, _label_box(b, w, h, PALETTE[colour_i % len(PALETTE)]))
                a.bone(b, fr, x=x, y=y, z=2)
            colour_i += 1
        for b, (x, y, w, h) in entry.get("boxes", {}).items():
            a.box_bone(b, x, y, w, h, z=1)
        for mname, loops in entry.get("movements", {}).items():
            m = a.movement(mname, 60 if loops else 40, loop=loops, easing="inout")
            targets = bones or [next(b.name for b in a.bones)]
            for i, b in enumerate(targets):
                if entry.get("main") and b == a.bones[0].name:
                    m.keys(b, (0, {}), (20, {"op": 200}), (m.frames, {}))
                elif loops:
                    m.keys(b, (0, {}), (30, {"s": 1.05}), (60, {}))
                else:
                    m.keys(b, (0, {}), (20, {"r": 8 if i % 2 else -8}), (40, {}))
    return t
