"""Triple "level6": a man has fallen asleep at his desk by candlelight. The
opening "level6_wait" (240 frames at speed 0.5: 8 s) burns the candle down
to a stub. A tap on his outstretched leg ("man_leg") before it ends wakes
him in time and he lights a fresh candle ("level6_win"); otherwise the
flame dies ("level6_lose1"), the room goes dark ("level6_black") and he
tumbles off his chair ("level6_lose2").

The drawer of the desk ("box_draw", 130 x 80) and the window ("box_window",
140 x 120) are separate armatures centred unscaled on their boxes; they open
and close and change nothing else.
"""
import mwart as art
from mwart import INK, WHITE, YELLOW, SKIN
from level4 import frame_bone, face, burst_bubble
from sounds import WIN, blip

DESK_TOP = -50
FLOOR = -140
BOX_DRAW = (80, -88, 130, 80)
BOX_WINDOW = (190, 100, 140, 120)
CANDLE = (150, DESK_TOP)


def room(c):
    c.rect(0, 0, 640, 480, fill="#3b3560")
    for x in range(0, 640, 60):
        c.rect(x, 0, x + 30, 380, fill="#413a6a")
    c.rect(0, 380, 640, 480, fill="#5a4636")           # floor from y = -140
    for x in range(0, 640, 80):
        c.line([(x, 380), (x, 480)], "#4a382a", 2)
    # the desk: top at y = -50, legs to the floor
    c.rect(170, 280, 460, 296, fill="#a86b3c", outline=INK, width=3, radius=4)
    c.rect(176, 296, 194, 384, fill="#8a5530", outline=INK, width=2)
    c.rect(436, 296, 454, 384, fill="#8a5530", outline=INK, width=2)
    c.rect(330, 296, 460, 372, fill="#8a5530", outline=INK, width=2)     # the drawer case
    c.rect(340, 303, 450, 353, fill="#2b2020")                           # the drawer's hole
    # a picture on the wall, a clock
    # (the picture hangs low, below the tip and music buttons of the top-left corner)
    c.rect(16, 106, 106, 170, fill="#e8d8a8", outline=INK, width=3)
    c.polygon([(26, 162), (52, 126), (78, 162)], fill="#7cc36a")
    c.polygon([(60, 162), (78, 138), (96, 162)], fill="#5aa34a")
    c.circle(320, 90, 30, fill=WHITE, outline=INK, width=3)
    c.line([(320, 90), (320, 68)], INK, 3)
    c.line([(320, 90), (336, 98)], INK, 3)
    # the chair
    c.rect(70, 210, 86, 384, fill="#6b4a3b", outline=INK, width=2)
    c.rect(70, 300, 170, 314, fill="#6b4a3b", outline=INK, width=2)
    c.rect(150, 314, 164, 384, fill="#6b4a3b", outline=INK, width=2)


def torso(c):
    c.rect(4, 4, 56, 86, fill="#4a8fe7", outline=INK, width=2.5, radius=14)


def head(mood):
    def draw(c):
        c.circle(30, 32, 26, fill=SKIN, outline=INK, width=2.5)
        c.arc(30, 32, 26, 26, 185, 355, fill="#5a3a1a", width=12)
        face(c, 30, 34, 26, mood)
    return draw


def arm(c):
    c.line([(8, 8), (70, 14)], INK, 14)
    c.line([(8, 8), (70, 14)], "#4a8fe7", 9)
    c.circle(72, 14, 7, fill=SKIN, outline=INK, width=2)


def leg(c):
    c.line([(12, 14), (70, 14)], INK, 26)
    c.line([(12, 14), (70, 14)], "#3b4a6b", 20)
    c.line([(68, 14), (68, 84)], INK, 24)
    c.line([(68, 14), (68, 84)], "#3b4a6b", 18)
    c.ellipse(78, 90, 18, 8, fill=INK)


def candle(c):
    c.rect(4, 0, 24, 70, fill="#fff4d0", outline=INK, width=2)
    c.ellipse(14, 2, 10, 3, fill="#fffaf0", outline=INK, width=1.5)


def flame(c):
    c.circle(16, 24, 15, fill=(255, 210, 80, 80))
    c.ellipse(16, 22, 7, 12, fill="#ffb020")
    c.ellipse(16, 25, 4, 7, fill="#fff3a0")


def zzz(c):
    c.text(16, 30, "z", 18, fill=WHITE)
    c.text(32, 18, "z", 22, fill=WHITE)
    c.text(50, 6 + 4, "Z", 26, fill=WHITE)


def bump(c):
    """The thud of his fall in the dark: an impact burst with stars flying off it, no words."""
    burst_bubble(c, 70, 56, fill=YELLOW, points=9)
    c.star(35, 28, 11, 5, "#ff9f43", outline=INK, width=1.5)
    for x, y, r in ((88, 14, 9), (104, 34, 7), (86, 48, 6)):
        c.star(x, y, r, r * 0.45, YELLOW, outline=INK, width=1.5)


def drawer_front(c):
    c.rect(4, 4, 116, 54, fill="#b57a45", outline=INK, width=3, radius=4)
    c.rect(46, 24, 74, 32, fill="#ffd23f", outline=INK, width=2, radius=3)


def drawer_open(c):
    c.polygon([(10, 4), (118, 4), (126, 28), (2, 28)], fill="#6b4425", outline=INK, width=2)
    c.rect(2, 28, 126, 76, fill="#b57a45", outline=INK, width=3, radius=4)
    c.rect(50, 46, 78, 54, fill="#ffd23f", outline=INK, width=2, radius=3)
    # a torch and matches lie in it
    c.rect(20, 8, 60, 20, fill="#e8505b", outline=INK, width=2, radius=4)
    c.rect(76, 10, 100, 22, fill="#ffe27a", outline=INK, width=2)


def night_sky(c):
    c.rect(0, 0, 130, 110, fill="#142050")
    c.circle(92, 34, 16, fill="#fff2b0")
    for x, y in ((20, 20), (50, 60), (30, 90), (110, 80), (70, 14)):
        c.circle(x, y, 1.8, fill=WHITE)


def window_frame(c):
    c.rect(3, 3, 137, 117, outline="#d8c090", width=8)


def panes(open_):
    def draw(c):
        if open_:
            for x0 in (0, 124):
                c.polygon([(x0, 6), (x0 + 16, 0), (x0 + 16, 120), (x0, 114)], fill="#9ad7ff", outline="#d8c090",
                          width=3)
        else:
            c.rect(6, 6, 134, 114, fill=(154, 215, 255, 120), outline="#d8c090", width=4)
            c.line([(70, 6), (70, 114)], "#d8c090", 4)
            c.line([(6, 60), (134, 60)], "#d8c090", 4)
    return draw


def build(t):
    t.wide_frame("room", room)
    t.frame("torso", 60, 90, torso)
    t.frame("head_sleep", 60, 62, head("sleep"))
    t.frame("head_awake", 60, 62, head("scared"))
    t.frame("head_happy", 60, 62, head("smile"))
    t.frame("arm", 80, 24, arm)
    t.frame("leg", 100, 100, leg)
    t.frame("candle", 28, 70, candle)
    t.frame("flame", 32, 40, flame)
    t.frame("smoke", 24, 40, lambda c: c.arc(12, 20, 8, 18, 90, 270, (200, 200, 200, 200), 3))
    t.frame("zzz", 64, 44, zzz)
    t.frame("spark", 50, 50, lambda c: c.star(25, 25, 24, 9, YELLOW, outline="#ff9f43", width=2, points=8))
    t.frame("drawer_front", 120, 58, drawer_front)
    t.frame("drawer_open", 128, 80, drawer_open)
    t.frame("night_sky", 130, 110, night_sky)
    t.frame("window_frame", 140, 120, window_frame)
    t.frame("panes_closed", 140, 120, panes(False))
    t.frame("panes_open", 140, 120, panes(True))
    t.frame("dark", 160, 120, lambda c: c.rect(0, 0, 160, 120, fill="#05040c"))
    t.frame("eyes", 60, 20, lambda c: [c.ellipse(x, 10, 7, 5, fill=WHITE) for x in (15, 45)])
    t.frame("oops", 120, 60, bump)

    # ------------------------------------------------------------ level6
    a = t.armature("level6", fullscreen=True)
    a.first = "level6_wait"
    a.bone("bg", "room")
    a.bone("candle", x=CANDLE[0], y=CANDLE[1], z=2)                         # pivot at the base
    a.bone("candle_img", "candle", parent="candle", y=35, z=2)
    a.bone("flame", "flame", x=CANDLE[0], y=CANDLE[1] + 82, z=3)
    a.bone("smoke", "smoke", x=CANDLE[0], y=CANDLE[1] + 90, z=3, opacity=0)
    a.bone("body", "torso", x=-190, y=DESK_TOP + 40, r=-8, z=4)
    a.bone("head", frames=["head_sleep", "head_awake", "head_happy"], x=-180, y=DESK_TOP + 110, r=-20, z=5)
    a.bone("arm", "arm", x=-150, y=DESK_TOP + 50, r=-15, z=6)
    a.bone("man_leg", "leg", x=-128, y=FLOOR + 46, z=3)
    a.bone("match", "spark", x=CANDLE[0], y=CANDLE[1] + 80, z=4, opacity=0)
    a.bone("zzz", "zzz", x=-130, y=DESK_TOP + 170, z=7)
    a.box_bone("box_draw", *BOX_DRAW, z=1)
    a.box_bone("box_window", *BOX_WINDOW, z=1)
    man = ("body", "head", "arm", "man_leg")

    m = a.movement("level6_wait", 240, loop=False)                   # the candle burns down
    m.keys("candle", (0, {}), (240, {"sy": 0.15}))
    m.keys("flame", (0, {}), (60, {"dy": -16, "s": 0.95}), (120, {"dy": -30}), (180, {"dy": -46, "s": 0.85}),
           (240, {"dy": -60, "s": 0.6}))
    m.keys("zzz", (0, {"s": 0.8, "op": 120}), (30, {"s": 1.1}), (60, {"s": 0.8, "op": 120}), (90, {"s": 1.1}),
           (120, {"s": 0.8, "op": 120}), (150, {"s": 1.1}), (180, {"s": 0.8, "op": 120}), (210, {"s": 1.1}),
           (240, {"s": 0.8, "op": 120}))
    m.keys("head", (0, {"display": 0}), (60, {"dr": -4}), (120, {}), (180, {"dr": -4}), (240, {}))
    m.keys("body", (0, {}), (60, {"dy": -2}), (120, {}), (180, {"dy": -2}), (240, {}))

    m = a.movement("level6_win", 90, loop=False, easing="out")      # wakes up, lights a fresh candle
    m.keys("zzz", (0, {"op": 0}))
    m.keys("head", (0, {"display": 1, "r": 0, "dy": 6}), (40, {"display": 2, "r": 0, "dy": 6}), (90, {"r": 5,
                                                                                                      "dy": 6}))
    m.keys("body", (0, {"r": 0}), (90, {"r": 0}))
    m.keys("arm", (0, {}), (20, {"r": 70, "dx": -20, "dy": 40}), (40, {"r": 60, "dx": -20, "dy": 40}),
           (60, {"r": 10}), (90, {"r": -5}))
    m.keys("match", (0, {"op": 0}), (30, {"op": 0, "s": 0.3}), (40, {"op": 255, "s": 1.3}), (52, {"op": 0}))
    m.keys("candle", (0, {"sy": 0.15}), (40, {"sy": 0.15}), (46, {"sy": 1.05}), (52, {}), (90, {}))
    m.keys("flame", (0, {"dy": -60, "s": 0.6}), (40, {"dy": -60, "s": 0.2, "op": 0}), (46, {"s": 0.3}),
           (60, {"s": 1.3}), (90, {}))

    m = a.movement("level6_lose1", 40, loop=False, easing="in")     # the flame dies
    m.keys("candle", (0, {"sy": 0.15}))
    m.keys("flame", (0, {"dy": -60, "s": 0.6}), (30, {"dy": -62, "s": 0.1, "op": 60}), (40, {"dy": -62, "op": 0}))
    m.keys("smoke", (0, {"dy": -60, "op": 0}), (30, {"dy": -60, "op": 255}), (40, {"dy": -50, "op": 200}))

    m = a.movement("level6_lose2", 60, loop=False, easing="in")     # tumbles off the chair in the dark
    m.keys("candle", (0, {"sy": 0.15}))
    m.keys("flame", (0, {"op": 0}))
    m.keys("zzz", (0, {"op": 0}))
    for b in man:
        m.keys(b, (0, {}), (20, {"dr": 10}), (50, {"dx": -40, "dy": -70, "dr": 70}), (60, {"dx": -40, "dy": -72,
                                                                                           "dr": 70}))

    # ------------------------------------------------------------ level6_draw: the desk drawer
    d = t.armature("level6_draw")
    frame_bone(t, d, BOX_DRAW[2], BOX_DRAW[3])
    d.bone("draw_close", "drawer_front", y=8, z=1)
    d.bone("lvl6_open", "drawer_open", y=-2, z=2, display=-1)
    # pushed shut: the closed front shows from the first frame (it is the tap target, and this is also the
    # drawer's first movement), settling from a little forward into place
    m = d.movement("draw_close", 20, loop=False, easing="out")
    m.keys("lvl6_open", (0, {"display": -1}))
    m.keys("draw_close", (0, {"display": 0, "dy": -4, "s": 1.04}), (12, {"s": 0.99}), (20, {}))
    m = d.movement("draw_open", 20, loop=False, easing="out")
    m.keys("draw_close", (0, {"display": 0}), (6, {"display": -1}))
    m.keys("lvl6_open", (0, {"display": -1}), (6, {"dy": 8, "s": 0.92, "display": 0}), (20, {}))

    # ------------------------------------------------------------ level6_window
    w = t.armature("level6_window")
    frame_bone(t, w, BOX_WINDOW[2], BOX_WINDOW[3])
    w.bone("sky", "night_sky", z=1)
    w.bone("window_frame", "window_frame", z=3)
    w.bone("lvl6_window", frames=["panes_closed", "panes_open"], z=2)
    m = w.movement("window_close", 20, loop=False)
    m.keys("lvl6_window", (0, {"display": 0}))
    m = w.movement("window_open", 24, loop=False, easing="out")
    m.keys("lvl6_window", (0, {"display": 0}), (10, {"display": 0, "sx": 0.2}), (11, {"display": 1, "sx": 0.6}),
           (24, {"display": 1}))

    # ------------------------------------------------------------ level6_black: the room goes dark
    k = t.armature("level6_black", fullscreen=True)
    k.first = "black_1"
    k.bone("black", "dark", sx=854 / 160.0, sy=4, z=1)
    k.bone("eyes", "eyes", x=-150, y=-20, z=2, opacity=0)
    k.bone("oops", "oops", x=-150, y=-60, z=2, opacity=0)
    m = k.movement("black_1", 90, loop=False)
    m.keys("black", (0, {"op": 0}), (20, {"op": 235}), (90, {"op": 235}))
    m.keys("eyes", (0, {"op": 0}), (30, {"op": 0}), (36, {"op": 255}), (60, {"op": 255}), (62, {"op": 0}),
           (66, {"op": 255}), (90, {"op": 255}))
    m.keys("oops", (0, {"op": 0}), (50, {"op": 0, "s": 0.5}), (58, {"op": 255, "s": 1.2}), (90, {"op": 255}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level6/win1.mp3": lambda: blip(200, 500, 0.3, "saw", 0.3),
    "audio/level6/win2.mp3": WIN,
}

TIPS_EN = {
    "level6": "Wake him before the candle\nburns down: tap his leg, fast!",
}
TIPS_ZH = {
    "level6": "蜡烛烧完之前叫醒他：\n快点他的腿！",
}
