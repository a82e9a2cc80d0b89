"""Triple "level5": a man with a suitcase beside an airport walkway. The two
switches on the wall panel ("block1", "block2") set the walkway's pace:
still ("wait1"), slow ("wait2") and fast ("wait3"). Only at full speed can
he ride his suitcase away on it ("win", a tap on him or on the closed bag);
otherwise he jumps on the standing belt and the suitcase bursts ("lose").
A cat on the floor ("block3") sits or stretches.

The switches (70 x 90) and the cat (100 x 80) are placed box-fit on their
boxes, which have the same sizes, so they are drawn at scale 1.
"""
import mwart as art
import mwasset
from mwart import INK, WHITE, GREY, DARK, YELLOW
from level4 import frame_bone, figure
from mwsound import concat, silence, tone
from sounds import LOSE

BLOCK1 = (-262, 70, 70, 90)
BLOCK2 = (-178, 70, 70, 90)
BLOCK3 = (232, -78, 100, 80)
MAN = (-60, -20)
BAG = (40, -72)
BELT_Y = -178
SLAT = 80


def hall(c):
    c.rect(0, 0, 640, 480, fill="#e9eef5")
    c.rect(0, 0, 640, 40, fill="#c9d3e0")
    for x in range(200, 640, 110):                     # big windows with planes
        c.rect(x, 60, x + 90, 220, fill="#aee0ff", outline="#8090a8", width=3)
    c.polygon([(420, 120), (500, 110), (520, 118), (500, 126)], fill=WHITE, outline=GREY, width=1.5)
    c.rect(0, 300, 640, 480, fill="#cfc8bb")            # floor from y = -60 down
    for x in range(-40, 680, 64):
        c.line([(x, 300), (x - 40, 480)], "#bdb5a6", 2)
    # the panel behind the switches
    c.rect(28, 104, 212, 250, fill="#5b6478", outline=INK, width=3, radius=10)
    speed_dial(c, 120, 243, 17)
    c.text(58, 116, "1", 14, fill=YELLOW)
    c.text(142, 116, "2", 14, fill=YELLOW)
    # the walkway band
    c.rect(0, 380, 640, 456, fill="#3a3f4a")
    c.rect(0, 374, 640, 384, fill="#8d96a8")
    c.rect(0, 452, 640, 462, fill="#8d96a8")
    # departures board
    c.rect(24, 280 - 220, 180, 280 - 190, fill=DARK, radius=4)
    plane_icon(c, 58, 75, 34, "#ffd23f")
    c.text(104, 75, "5", 18, fill="#ffd23f")
    c.polygon([(128, 69), (146, 69), (146, 63), (160, 75), (146, 87), (146, 81), (128, 81)], fill="#ffd23f")


def hall_sides(c):
    """The hall's wall, floor and walkway band across the wide canvas (the windows, the board and the
    switch panel stay in the middle)."""
    w = c.w
    c.rect(0, 0, w, 480, fill="#e9eef5")
    c.rect(0, 0, w, 40, fill="#c9d3e0")
    c.rect(0, 300, w, 480, fill="#cfc8bb")
    for x in art.repeat_x(c, -40, 64):
        c.line([(x, 300), (x - 40, 480)], "#bdb5a6", 2)
    c.rect(0, 380, w, 456, fill="#3a3f4a")
    c.rect(0, 374, w, 384, fill="#8d96a8")
    c.rect(0, 452, w, 462, fill="#8d96a8")


def plane_icon(c, cx, cy, w, colour):
    """A plane seen from above, nose to the right, w long, centred on (cx, cy)."""
    k = w / 34.0
    c.polygon([(cx - 17 * k, cy - 2 * k), (cx + 13 * k, cy - 2 * k), (cx + 17 * k, cy), (cx + 13 * k, cy + 2 * k),
               (cx - 17 * k, cy + 2 * k)], fill=colour)
    c.polygon([(cx + 2 * k, cy), (cx - 6 * k, cy - 13 * k), (cx - 9 * k, cy - 13 * k), (cx - 4 * k, cy),
               (cx - 9 * k, cy + 13 * k), (cx - 6 * k, cy + 13 * k)], fill=colour)
    c.polygon([(cx - 12 * k, cy), (cx - 16 * k, cy - 6 * k), (cx - 18 * k, cy - 6 * k), (cx - 16 * k, cy),
               (cx - 18 * k, cy + 6 * k), (cx - 16 * k, cy + 6 * k)], fill=colour)


def speed_dial(c, cx, cy, r):
    """A speedometer: a half dial from green (slow) to red (fast) with its needle, centred on (cx, cy)."""
    c.arc(cx, cy, r, r, 180, 240, "#50f070", 4)
    c.arc(cx, cy, r, r, 240, 300, "#ffd23f", 4)
    c.arc(cx, cy, r, r, 300, 360, "#e8505b", 4)
    c.line([(cx, cy), (cx + r * 0.6, cy - r * 0.75)], WHITE, 2.5)
    c.circle(cx, cy, 2.5, fill=WHITE)


def slat(c, x):
    c.rect(x + 6, 4, x + SLAT - 6, 60, fill="#5a6070", outline="#2a2e38", width=2, radius=3)
    c.line([(x + 20, 32), (x + 46, 32)], "#7a8090", 3)


def slats(c):
    # laid from the right end, so that the one-slat tail hung past it continues the row
    for x in range(mwasset.WIDE - SLAT, -SLAT, -SLAT):
        slat(c, x)


def end_cap(c):
    c.rect(4, 0, 76, 96, fill="#8d96a8", outline=INK, width=3, radius=12)
    c.circle(40, 30, 12, fill="#ffd23f", outline=INK, width=2)


def suitcase(open_):
    def draw(c):
        if open_:
            c.rect(6, 40, 84, 70, fill="#c0504d", outline=INK, width=3, radius=6)
            c.polygon([(6, 40), (84, 40), (96, 6), (18, 6)], fill="#d86a66", outline=INK, width=3)
        else:
            c.rect(30, 2, 60, 12, outline=INK, width=4, radius=4)
            c.rect(6, 12, 84, 70, fill="#c0504d", outline=INK, width=3, radius=8)
            c.line([(6, 40), (84, 40)], INK, 2)
            c.rect(40, 34, 50, 46, fill="#ffd23f", outline=INK, width=1.5)
            for x in (22, 68):
                c.line([(x, 14), (x, 68)], (0, 0, 0, 60), 3)
    return draw


def clothes(c):
    c.rect(2, 20, 40, 50, fill="#4a8fe7", outline=INK, width=2, radius=4)      # shirt
    c.polygon([(50, 10), (70, 2), (78, 24), (62, 30)], fill="#ffd23f", outline=INK, width=2)   # sock
    c.circle(92, 34, 14, fill="#ff9fc0", outline=INK, width=2)                 # hat


def switch_base(c):
    c.rect(6, 4, 64, 86, fill="#e4e8ef", outline=INK, width=3, radius=10)
    c.rect(24, 26, 46, 70, fill="#2b2233", radius=8)
    # on and off marks left of the slot, where the knob never rests (it leans right in both positions):
    # a lit lamp above, an unlit one below
    c.circle(16, 17, 4, fill="#ffd23f", outline=INK, width=1.2)
    for k in range(8):
        import math
        a = math.radians(k * 45)
        c.line([(16 + 5.5 * math.cos(a), 17 + 5.5 * math.sin(a)), (16 + 7.5 * math.cos(a), 17 + 7.5 * math.sin(a))],
               "#e0a800", 1.5)
    c.circle(16, 78, 4.5, fill="#6a6a78", outline=INK, width=1.5)


def lever(c):
    c.rect(7, 0, 15, 34, fill=GREY, outline=INK, width=2)
    c.circle(11, 6, 10, fill="#e8505b", outline=INK, width=2)


def build(t):
    t.wide_frame("hall", hall, sides=hall_sides)
    t.frame("slats", mwasset.WIDE, 64, slats)
    t.frame("slat", SLAT, 64, lambda c: slat(c, 0))
    t.frame("end_cap", 80, 96, end_cap)
    t.frame("bag_closed", 100, 72, suitcase(False))
    t.frame("bag_open", 100, 72, suitcase(True))
    t.frame("clothes", 110, 52, clothes)
    t.frame("man", 80, 180, figure(80, 180, "#4cb96a", hair="#5a3a1a", arms="down"))
    t.frame("man_happy", 80, 180, figure(80, 180, "#4cb96a", hair="#5a3a1a", arms="up", mood="grin"))
    t.frame("man_sad", 80, 180, figure(80, 180, "#4cb96a", hair="#5a3a1a", arms="hips", mood="sad"))
    t.frame("wind", 50, 30, lambda c: [c.line([(4, y), (46, y)], (255, 255, 255, 220), 3) for y in (6, 15, 24)])
    t.frame("switch_base", 70, 90, switch_base)
    t.frame("lever", 22, 40, lever)
    t.frame("lamp_off", 16, 16, lambda c: c.circle(8, 8, 7, fill="#a03030", outline=INK, width=1.5))
    t.frame("lamp_on", 16, 16, lambda c: c.circle(8, 8, 7, fill="#50f070", outline=INK, width=1.5))
    t.frame("cat_sit", 100, 80, art.draw_cat(100, 80, colour="#9aa0a8", pose="sit"))
    t.frame("cat_stretch", 100, 80, art.draw_cat(100, 80, colour="#9aa0a8", pose="stretch"))

    # ------------------------------------------------------------ level5
    a = t.armature("level5", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "hall")
    a.bone("slats", "slats", y=BELT_Y, x=0, z=1)
    # One more slat past the right edge fills the gap while the belt runs; it shows nothing at rest, so the
    # armature's box stays the canvas.
    a.bone("slats_tail", "slat", parent="slats", x=(mwasset.WIDE + SLAT) / 2.0, z=1, display=-1)
    a.bone("cap", "end_cap", x=-280, y=BELT_Y + 6, z=3)      # the walkway starts at the left, clear of the main-menu button
    a.bone("level5_bagclose", frames=["bag_closed", "bag_open"], x=BAG[0], y=BAG[1], z=4)
    a.bone("clothes", "clothes", x=BAG[0], y=BAG[1] + 10, z=3, opacity=0)
    a.bone("level5_manbody", frames=["man", "man_happy", "man_sad"], x=MAN[0], y=MAN[1], z=5)
    a.bone("wind", "wind", x=MAN[0] - 60, y=MAN[1] + 40, z=6, opacity=0)
    a.box_bone("block1", *BLOCK1, z=2)
    a.box_bone("block2", *BLOCK2, z=2)
    a.box_bone("block3", *BLOCK3, z=2)

    m = a.movement("wait1", 120, loop=True, easing="inout")           # the belt stands still
    m.keys("level5_manbody", (0, {}), (60, {"sy": 1.015}), (120, {}))
    m = a.movement("wait2", 60, loop=True)                            # slow: one slat in 2.5 s
    m.keys("slats", (0, {}), (60, {"dx": -SLAT}))
    m.keys("slats_tail", (0, {"display": 0}))
    m.keys("level5_manbody", (0, {"easing": "inout"}), (30, {"r": -2}), (60, {}))
    m.keys("wind", (0, {"op": 0}))
    m = a.movement("wait3", 20, loop=True)                            # fast: one slat in 0.8 s
    m.keys("slats", (0, {}), (20, {"dx": -SLAT}))
    m.keys("slats_tail", (0, {"display": 0}))
    m.keys("level5_manbody", (0, {"r": -4}), (10, {"r": -6}), (20, {"r": -4}))
    m.keys("wind", (0, {"op": 200}), (10, {"op": 255, "dx": -12}), (20, {"op": 200}))
    m.keys("level5_bagclose", (0, {}), (5, {"dy": 2}), (10, {}), (15, {"dy": 2}), (20, {}))

    # win: he sets the suitcase on the racing belt, sits on it and rides away to the gate
    m = a.movement("win", 120, loop=False, easing="inout")
    m.keys("slats", (0, {}), (20, {"dx": -SLAT}), (40, {}), (60, {"dx": -SLAT}), (80, {}), (100, {"dx": -SLAT}),
           (120, {}))
    m.keys("slats_tail", (0, {"display": 0}))
    m.keys("level5_bagclose", (0, {}), (20, {"x": -40, "y": BELT_Y + 40}), (40, {"x": -40, "y": BELT_Y + 40}),
           (110, {"x": 420, "y": BELT_Y + 40, "easing": "in"}), (120, {"x": 420, "y": BELT_Y + 40}))
    m.keys("level5_manbody", (0, {"display": 1}), (20, {"x": -50, "y": BELT_Y + 120}),
           (40, {"x": -50, "y": BELT_Y + 110}), (110, {"x": 410, "y": BELT_Y + 110, "easing": "in"}),
           (120, {"x": 410, "y": BELT_Y + 110}))

    # lose: he jumps on the suitcase on the standing belt; it bursts and his clothes fly out
    m = a.movement("lose", 90, loop=False, easing="out")
    m.keys("level5_bagclose", (0, {}), (15, {"x": -40, "y": BELT_Y + 40}), (30, {"x": -40, "y": BELT_Y + 40,
                                                                                  "display": 1}),
           (90, {"x": -40, "y": BELT_Y + 40}))
    m.keys("level5_manbody", (0, {}), (15, {"x": -50, "y": BELT_Y + 150}), (30, {"x": -50, "y": BELT_Y + 115}),
           (40, {"x": -50, "y": BELT_Y + 110, "display": 2}), (90, {"x": -90, "y": BELT_Y + 108, "display": 2}))
    m.keys("clothes", (0, {"op": 0}), (30, {"x": -40, "y": BELT_Y + 50, "op": 0}),
           (34, {"x": -40, "y": BELT_Y + 60, "op": 255}), (60, {"x": -30, "y": BELT_Y + 140, "op": 255, "r": 20}),
           (90, {"x": -20, "y": BELT_Y + 70, "op": 255, "r": 30}))

    # ------------------------------------------------------------ level5_btn: a switch
    s = t.armature("level5_btn")
    frame_bone(t, s, 70, 90)
    s.bone("base", "switch_base", z=1)
    s.bone("lever", y=-2, r=-160, z=2)                  # the pivot; pointing down: off
    s.bone("lever_img", "lever", parent="lever", y=17, z=2)
    s.bone("lamp", frames=["lamp_off", "lamp_on"], x=24, y=30, z=3)
    m = s.movement("btn1", 24, loop=False, easing="out")               # flipped off
    m.keys("lever", (0, {"r": -20}), (16, {"r": -168}), (24, {"r": -160}))
    m.keys("lamp", (0, {"display": 0}), (12, {"s": 0.8}), (24, {}))
    m = s.movement("btn2", 24, loop=False, easing="out")               # flipped on
    m.keys("lever", (0, {"r": -160}), (16, {"r": -12}), (24, {"r": -20}))
    m.keys("lamp", (0, {"display": 0}), (12, {"display": 1, "s": 1.3}), (24, {}))

    # ------------------------------------------------------------ level5_cat
    k = t.armature("level5_cat")
    frame_bone(t, k, 100, 80)
    k.bone("cat", frames=["cat_sit", "cat_stretch"], z=1)
    m = k.movement("cat1", 40, loop=False, easing="inout")             # sits down
    m.keys("cat", (0, {"display": 0, "sy": 0.9, "dy": -4}), (20, {"sy": 1.05, "dy": 2}), (40, {}))
    m = k.movement("cat2", 40, loop=False, easing="inout")             # stretches
    m.keys("cat", (0, {"display": 1, "sx": 0.9}), (20, {"sx": 1.06}), (40, {}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level5/lose.mp3": LOSE,
    "audio/level5/slow.mp3": lambda: concat(tone(440, 0.25, "tri", 0.3), silence(0.35), tone(330, 0.25, "tri", 0.3),
                                            silence(0.35)),
    "audio/level5/fast.mp3": lambda: concat(*[concat(tone(660, 0.1, "square", 0.25), silence(0.05)) for _ in range(8)]),
}

TIPS_EN = {
    "level5": "Flip both switches (1 and 2)\non the panel, then tap\nthe man or his suitcase.",
}
TIPS_ZH = {
    "level5": "把面板上的开关1和2\n都打开，\n再点那个人或他的箱子。",
}
