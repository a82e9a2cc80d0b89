"""Triple "level18": a time bomb on the table counts down seven seconds on
its display (the level draws "7:00" .. "1:00" with the bitmap font into
"kuang1", the display's box). Touching the bomb ("bomb1") sets it off
("lose"). The gold star on the shelf ("star1") defuses it: the bomb pops
open into a bunch of flowers ("win"). The cat sits on the shelf beside the
star ("cat1", "wait1"); tapped, it jumps down to the floor ("cat2",
"wait2"); tapped there, it jumps back. The cat that is not shown has no
display, so only the visible cat is hit. The cat's rule is tested before
the star's, so the star's box lies clear of both cats' boxes in every pose
(checked here): wherever the star is tapped, it is the star.
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW, GREY
from level4 import blast

BOMB = (-10, -8)
KUANG1 = (-10, -16, 92, 40)
STAR = (250, 86)
CAT_SHELF = (146, 100)
CAT_FLOOR = (130, -190)


def wall_and_floor(c):
    c.rect(0, 0, c.w, 480, fill="#d8ecd0")
    for y in range(0, 400, 36):
        c.line([(0, y), (c.w, y)], "#c8dcc0", 2)
    c.rect(0, 400, c.w, 480, fill="#a88a64")            # floor from y = -160


def room(c):
    wall_and_floor(c)
    c.rect(30, 110, 150, 230, fill="#9ad7ff", outline=INK, width=4)  # window, below the top-left level buttons
    c.line([(90, 110), (90, 230)], INK, 3)
    c.line([(30, 170), (150, 170)], INK, 3)
    c.rect(420, 180, 600, 194, fill="#8a5530", outline=INK, width=2)  # the shelf at y 53
    c.polygon([(440, 194), (452, 194), (440, 214)], fill="#8a5530")
    c.polygon([(580, 194), (592, 194), (592, 214)], fill="#8a5530")
    c.rect(190, 300, 450, 316, fill="#a86b3c", outline=INK, width=3, radius=4)   # the table top at y -60
    c.rect(200, 316, 216, 404, fill="#8a5530", outline=INK, width=2)
    c.rect(424, 316, 440, 404, fill="#8a5530", outline=INK, width=2)


def bomb(c):
    c.rect(6, 30, 144, 110, fill="#3a3a48", outline=INK, width=3, radius=10)
    for x in (30, 60, 90, 120):
        c.rect(x - 8, 34, x + 8, 106, fill="#e8505b", outline=INK, width=2)
    c.rect(24, 42, 126, 90, fill="#101018", outline=INK, width=3, radius=6)   # the display
    c.line([(110, 30), (120, 6), (140, 10)], "#4cb96a", 3)
    c.line([(40, 30), (30, 8), (14, 12)], "#4a8fe7", 3)


def star(c):
    c.star(26, 26, 24, 10, YELLOW, outline="#c99a00", width=2.5)
    c.star(26, 26, 10, 5, WHITE)


def flowers(c):
    for x, y, col in ((30, 30, "#ff5a7a"), (70, 20, YELLOW), (110, 34, "#b58cf0"), (50, 56, "#ff9f43"),
                      (92, 60, "#4a8fe7")):
        c.line([(x, y), (75, 110)], "#2f8f4a", 3)
        for a in range(0, 360, 72):
            import math
            c.circle(x + 9 * math.cos(math.radians(a)), y + 9 * math.sin(math.radians(a)), 7, fill=col)
        c.circle(x, y, 6, fill=WHITE)


def ticking(c):
    """The bomb's ticking, without words: a stopwatch with shake marks either side."""
    c.rect(22, 1, 28, 6, fill=INK, radius=1.5)
    c.circle(25, 19, 12, fill=WHITE, outline=INK, width=2)
    c.line([(25, 19), (25, 11)], INK, 2)
    c.line([(25, 19), (30, 22)], "#e8505b", 2)
    for side in (-1, 1):
        for k in (0, 1):
            x = 25 + side * (17 + 5 * k)
            c.line([(x, 13 + 2 * k), (x, 25 - 2 * k)], INK, 2)


def build(t):
    t.wide_frame("room", room, sides=wall_and_floor)
    t.frame("bomb", 150, 116, bomb)
    t.frame("bomb_open", 150, 116, lambda c: (c.rect(6, 60, 144, 110, fill="#3a3a48", outline=INK, width=3,
                                                      radius=10),
                                               c.polygon([(6, 60), (30, 20), (50, 60)], fill="#3a3a48")))
    t.frame("star", 52, 52, star)
    t.frame("shine", 90, 90, lambda c: c.circle(45, 45, 42, fill=(255, 240, 150, 90)))
    t.frame("cat_sit", 100, 80, art.draw_cat(100, 80, colour="#f2f2f2", pose="sit"))
    t.frame("cat_stretch", 100, 80, art.draw_cat(100, 80, colour="#f2f2f2", pose="stretch"))
    t.frame("flowers", 150, 120, flowers)
    t.frame("blast", 260, 260, lambda c: blast(c, 260, 260))
    t.frame("tick", 50, 34, ticking)

    a = t.armature("level18", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "room")
    a.bone("shine", "shine", x=STAR[0], y=STAR[1], z=1, opacity=0)
    a.bone("star1", "star", x=STAR[0], y=STAR[1], z=2)
    a.bone("cat1", "cat_sit", x=CAT_SHELF[0], y=CAT_SHELF[1], z=3)
    a.bone("cat2", "cat_stretch", x=CAT_FLOOR[0], y=CAT_FLOOR[1], z=3, display=-1)
    a.bone("flowers", "flowers", x=BOMB[0], y=BOMB[1] + 60, z=4, opacity=0)
    a.bone("bomb1", frames=["bomb", "bomb_open"], x=BOMB[0], y=BOMB[1], z=5)
    a.bone("tick", "tick", x=BOMB[0] + 90, y=BOMB[1] + 60, z=6)
    a.bone("blast", "blast", x=BOMB[0], y=BOMB[1] + 20, z=7, opacity=0)
    a.box_bone("kuang1", *KUANG1, z=6)

    def waiting(name, on_shelf):
        m = a.movement(name, 60, loop=True, easing="inout")
        m.keys("cat1", (0, {"display": 0 if on_shelf else -1}), (30, {"sy": 1.04, "dy": 1.5}), (60, {}))
        m.keys("cat2", (0, {"display": -1 if on_shelf else 0}), (30, {"sx": 1.05}), (60, {}))
        m.keys("bomb1", (0, {}), (15, {"s": 1.02}), (30, {}), (45, {"s": 1.02}), (60, {}))
        m.keys("tick", (0, {}), (15, {"op": 60}), (30, {}), (45, {"op": 60}), (60, {}))
        m.keys("shine", (0, {"op": 0 if on_shelf else 200}), (30, {"op": 0 if on_shelf else 120, "s": 1.1}),
               (60, {"op": 0 if on_shelf else 200}))

    waiting("wait1", True)
    waiting("wait2", False)

    m = a.movement("lose", 80, loop=False, easing="out")               # boom
    m.keys("blast", (0, {"op": 0, "s": 0.3}), (10, {"op": 255, "s": 1.5}), (50, {"op": 255, "s": 1.9, "r": 20}),
           (80, {"op": 0, "s": 2.0, "r": 25}))
    m.keys("bomb1", (0, {}), (8, {"op": 0}))
    m.keys("tick", (0, {"op": 0}))
    m.keys("cat1", (0, {}), (12, {"dy": 40, "r": 20}), (40, {"dy": 30, "r": 10}), (80, {}))
    m.keys("cat2", (0, {}), (12, {"dy": 50, "r": -20}), (40, {}))

    m = a.movement("win", 80, loop=False, easing="out")                # the bomb pops open: flowers
    m.keys("shine", (0, {"op": 255}), (20, {"op": 255, "s": 1.5}), (40, {"op": 0}))
    m.keys("star1", (0, {}), (10, {"s": 0.8}), (20, {"s": 1.3, "r": 72}), (40, {"r": 72}))
    m.keys("bomb1", (0, {}), (20, {"s": 1.1}), (26, {"display": 1, "s": 1.0}))
    m.keys("tick", (0, {"op": 0}))
    m.keys("flowers", (0, {"op": 0, "s": 0.2}), (26, {"op": 0, "s": 0.2}), (44, {"op": 255, "s": 1.1}),
           (80, {"op": 255}))

    check_star_clear(a)


def check_star_clear(a):
    """The star's box overlaps neither cat's box in any frame of the waiting movements."""
    import mwasset
    star = a.bone_box("star1")
    for m in a.movements:
        if m.name not in ("wait1", "wait2"):
            continue
        for f in range(m.frames + 1):
            for cat in ("cat1", "cat2"):
                b = a.bones_by_name[cat]
                sx = a.pose_value(cat, "scaleX", m, f)
                sy = a.pose_value(cat, "scaleY", m, f)
                x = a.pose_value(cat, "x", m, f)
                y = a.pose_value(cat, "y", m, f)
                w, h = a.triple.gen.frame_size(b.displays[0][1])
                box = mwasset.box_of(mwasset.affine(x, y, 0, sx, sy), w, h)
                if box[0] < star[2] and star[0] < box[2] and box[1] < star[3] and star[1] < box[3]:
                    raise mwasset.GenError("level18: the star's box %s meets %s's box %s in %s frame %d" % (
                        star, cat, box, m.name, f))
