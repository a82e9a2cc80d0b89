"""Triple "level17": an archery match. The board says 30 points are needed;
three plain shots at the target ("target") score 10, 10 and 9 ("level17_fly1"
.. "level17_fly3"; the level writes each score with the bitmap font into
the board's slots "kuang1" .. "kuang3"). Tapped before the first shot, the
rocket by the crate ("rocket") straps itself onto the arrow
("level17_fly4"); the next shot then blows the target away
("level17_win"). Arrows that hit stay in the target in the following
waiting movements.
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW, GREY
from level4 import figure, blast, tick_disc, target_icon

ARCHER = (-230, -95)
BOW = (-195, -80)
TARGET = (215, -40)
ROCKET = (-110, -165)
SLOTS = [(-110, 168), (-20, 168), (70, 168)]   # clear of the level buttons (top right)
SLOT_W, SLOT_H = 70, 50
HITS = [(TARGET[0] - 2, TARGET[1] + 2), (TARGET[0] + 2, TARGET[1] - 4), (TARGET[0] - 4, TARGET[1] + 26)]


def field(c):
    c.vgradient(0, 0, 640, 330, "#8fd3f4", "#e6f7ff")
    c.rect(0, 330, 640, 480, fill="#7cc36a")
    c.rect(0, 326, 640, 334, fill="#5aa24e")
    # the scoreboard
    c.rect(150, 16, 440, 106, fill="#2b2233", outline="#8a6a44", width=6, radius=8)
    target_icon(c, 258, 31, 11)                         # what it takes to win, without words: target, "≥ 30"
    c.text(308, 31, "\u2265 30", 19, fill=YELLOW)
    for x, _ in SLOTS:
        c.rect(320 + x - SLOT_W / 2, 240 - 168 - SLOT_H / 2 + 4, 320 + x + SLOT_W / 2, 240 - 168 + SLOT_H / 2 - 2,
               fill="#3d3550", outline="#6a6080", width=2, radius=6)
    c.rect(146, 106, 156, 330, fill="#8a6a44")
    c.rect(434, 106, 444, 330, fill="#8a6a44")


def target(c):
    for r, col in ((58, WHITE), (46, "#e8505b"), (34, WHITE), (22, "#e8505b"), (10, YELLOW)):
        c.circle(60, 60, r, fill=col, outline=INK, width=2)
    c.line([(40, 110), (20, 170)], "#8a6a44", 7)
    c.line([(80, 110), (100, 170)], "#8a6a44", 7)


def arrow(c):
    c.line([(4, 8), (74, 8)], "#8a6a44", 4)
    c.polygon([(72, 2), (86, 8), (72, 14)], fill=GREY, outline=INK, width=1.5)
    c.polygon([(0, 2), (12, 8), (0, 14)], fill=RED)


def stuck_arrow(c):
    c.line([(4, 8), (40, 8)], "#8a6a44", 4)
    c.polygon([(0, 2), (12, 8), (0, 14)], fill=RED)


def rocket(c):
    c.rect(10, 14, 30, 70, fill=WHITE, outline=INK, width=2, radius=4)
    c.polygon([(10, 16), (20, 0), (30, 16)], fill=RED, outline=INK, width=2)
    c.polygon([(10, 56), (2, 78), (10, 70)], fill=RED, outline=INK, width=1.5)
    c.polygon([(30, 56), (38, 78), (30, 70)], fill=RED, outline=INK, width=1.5)
    c.circle(20, 34, 5, fill="#9ad7ff", outline=INK, width=1.5)


def bow(c):
    c.arc(6, 50, 30, 46, 270, 90, "#8a4a20", 6)
    c.line([(6, 4), (6, 96)], "#dddddd", 1.5)


def build(t):
    t.wide_frame("field", field)
    t.frame("target", 120, 170, target)
    t.frame("archer", 70, 150, figure(70, 150, "#2f8f4a", pants="#5a4a3b", hair="#a86b3c", arms="point", hat="#2f8f4a"))
    t.frame("archer_happy", 70, 150, figure(70, 150, "#2f8f4a", pants="#5a4a3b", hair="#a86b3c", arms="up",
                                            mood="grin", hat="#2f8f4a"))
    t.frame("bow", 40, 100, bow)
    t.frame("arrow", 88, 16, arrow)
    t.frame("stuck", 44, 16, stuck_arrow)
    t.frame("rocket", 40, 80, rocket)
    t.frame("crate", 70, 50, lambda c: (c.rect(2, 2, 68, 48, fill="#c89058", outline=INK, width=3),
                                        c.line([(6, 6), (64, 44)], "#7a5230", 3)))
    t.frame("flame", 30, 24, lambda c: c.polygon([(0, 4), (30, 12), (0, 20)], fill="#ff9f43"))
    t.frame("blast", 200, 200, lambda c: blast(c, 200, 200))
    t.frame("cheer", 70, 40, lambda c: tick_disc(c, 35, 20, 17))

    a = t.armature("level17", fullscreen=True)
    a.first = "level17_wait1"
    a.bone("bg", "field")
    a.bone("target", "target", x=TARGET[0], y=TARGET[1] - 25, z=2)
    for i, (hx, hy) in enumerate(HITS[:2]):
        a.bone("stuck%d" % (i + 1), "stuck", x=hx - 20, y=hy, z=3, opacity=0)
    a.bone("archer", frames=["archer", "archer_happy"], x=ARCHER[0], y=ARCHER[1], z=3)
    a.bone("bow", "bow", x=BOW[0], y=BOW[1] + 10, z=4)
    a.bone("crate", "crate", x=ROCKET[0] + 30, y=ROCKET[1] - 20, z=2)
    a.bone("rocket", "rocket", x=ROCKET[0], y=ROCKET[1] + 10, r=-15, z=4)
    a.bone("flame", "flame", x=ROCKET[0], y=ROCKET[1], z=3, opacity=0)
    a.bone("arrow", "arrow", x=BOW[0] + 30, y=BOW[1] + 10, z=5)
    a.bone("blast", "blast", x=TARGET[0], y=TARGET[1], z=6, opacity=0)
    a.bone("cheer", "cheer", x=ARCHER[0], y=ARCHER[1] + 110, z=6, opacity=0)
    # the score boxes: the level fits a score's width to its box, so the third slot, which only ever shows the
    # single "9", has a box half as wide as the painted slot, giving it the height of the "10"s
    for i, (x, y) in enumerate(SLOTS):
        a.box_bone("kuang%d" % (i + 1), x, y, SLOT_W if i < 2 else SLOT_W / 2, SLOT_H, z=1)
    rest_arrow = (BOW[0] + 30, BOW[1] + 10)

    def waiting(name, stuck):
        m = a.movement(name, 60, loop=True, easing="inout")
        for i in range(2):
            m.keys("stuck%d" % (i + 1), (0, {"op": 255 if i < stuck else 0}))
        m.keys("bow", (0, {}), (30, {"dr": 4}), (60, {}))
        m.keys("arrow", (0, {}), (30, {"dr": 4, "dy": 1}), (60, {}))
        m.keys("archer", (0, {}), (30, {"dy": 2}), (60, {}))
        m.keys("rocket", (0, {}), (30, {"dr": -3}), (60, {}))

    def shot(name, hit, stuck):
        m = a.movement(name, 40, loop=False, easing="linear")
        for i in range(2):
            m.keys("stuck%d" % (i + 1), (0, {"op": 255 if i < stuck else 0}))
        m.keys("bow", (0, {}), (12, {"dx": -6, "sx": 0.8}), (14, {}))
        m.keys("arrow", (0, {}), (12, {"dx": -14}), (30, {"x": hit[0] - 40, "y": hit[1] + 6, "r": -1}),
               (40, {"x": hit[0] - 40, "y": hit[1] + 6, "r": -1}))
        m.keys("target", (0, {}), (30, {}), (33, {"dx": 4}), (36, {}))

    waiting("level17_wait1", 0)
    waiting("level17_wait2", 1)
    waiting("level17_wait3", 2)
    shot("level17_fly1", HITS[0], 0)
    shot("level17_fly2", HITS[1], 1)
    shot("level17_fly3", HITS[2], 2)

    # the rocket hops onto the arrow and stays there, lit
    m = a.movement("level17_fly4", 50, loop=False, easing="inout")
    m.keys("rocket", (0, {}), (25, {"x": rest_arrow[0] + 4, "y": rest_arrow[1] + 80, "r": 200}),
           (45, {"x": rest_arrow[0] + 10, "y": rest_arrow[1] + 14, "r": 270}),
           (50, {"x": rest_arrow[0] + 10, "y": rest_arrow[1] + 14, "r": 270}))
    m.keys("flame", (0, {"op": 0}), (45, {"x": rest_arrow[0] - 36, "y": rest_arrow[1] + 14, "op": 0}),
           (50, {"x": rest_arrow[0] - 36, "y": rest_arrow[1] + 14, "op": 255}))

    # the rocket arrow blasts the target off the field
    m = a.movement("level17_win", 80, loop=False, easing="in")
    hx, hy = TARGET
    m.keys("arrow", (0, {}), (20, {"x": hx - 40, "y": hy + 6}), (21, {"x": hx - 40, "y": hy + 6, "op": 0}))
    m.keys("rocket", (0, {"x": rest_arrow[0] + 10, "y": rest_arrow[1] + 14, "r": 270}),
           (20, {"x": hx - 30, "y": hy + 20, "r": 270}), (21, {"x": hx - 30, "y": hy + 20, "r": 270, "op": 0}))
    m.keys("flame", (0, {"x": rest_arrow[0] - 36, "y": rest_arrow[1] + 14}),
           (20, {"x": hx - 76, "y": hy + 20}), (21, {"x": hx - 76, "y": hy + 20, "op": 0}))
    m.keys("blast", (0, {"op": 0, "s": 0.2}), (20, {"op": 0, "s": 0.2}), (30, {"op": 255, "s": 1.3, "easing": "out"}),
           (60, {"op": 255, "s": 1.5}), (80, {"op": 0, "s": 1.6}))
    m.keys("target", (0, {}), (22, {}), (50, {"dx": 160, "dy": 200, "r": -200}), (80, {"dx": 200, "dy": 260,
                                                                                      "r": -300}))
    m.keys("archer", (0, {}), (30, {"display": 1}), (45, {"dy": 18}), (60, {}), (70, {"dy": 18}), (80, {}))
    m.keys("cheer", (0, {"op": 0}), (40, {"op": 0, "s": 0.4}), (50, {"op": 255, "s": 1.2}), (80, {"op": 255}))
