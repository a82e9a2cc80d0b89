"""Triple "level10": a man and his chick are stuck on top of a tall tower;
a helicopter hovers but only flies off and back ("rise") when tapped.
Dragging the tower ("ta") down pushes it into the ground until the man can
step off ("jump3"); tapping the chick or the man makes it jump from the
top and fall ("jump1", "jump2").

Geometry (design points, y up): the tower armature is 120 x 420 with its
platform 40 above its centre; its home box "kuang1" has its centre at y 20
(platform at y 60). The ground box "kuang2" spans y -240 .. -60 (centre
-150) and the ground armature (640 x 180, same box) draws the earth from
y -120 down, on top of the tower's foot. The drag wins when the tower's
centre reaches y -150: the platform is then at y -110, just above the
earth, and the man's box already reaches into the ground box, so the
level's landing test fires on the first frame of "jump3".
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW, GREY
from level4 import frame_bone, figure, cloud, bang
from mwsound import concat, silence
from sounds import WIN, LOSE, blip, noise_burst

TOWER_X = -60
HOME = (TOWER_X, 20, 120, 420)
GROUND_BOX = (0, -150, 854, 180)
PLATFORM = 40          # platform above the tower armature's centre


def sky(c):
    c.vgradient(0, 0, 640, 480, "#6fc3f0", "#e4f6ff")
    c.ellipse(520, 370, 220, 70, fill="#a9dc94")
    c.ellipse(120, 380, 200, 60, fill="#9bd58a")
    c.rect(0, 360, 640, 480, fill="#7cc36a")


def tower(c):
    c.rect(10, 0, 90, 250, fill="#c8b8a0", outline=INK, width=3)
    for y in range(20, 250, 30):
        c.line([(10, y), (90, y)], "#a89880", 2)
        c.line([(30 if (y // 30) % 2 else 60, y), (30 if (y // 30) % 2 else 60, y + 30)], "#a89880", 2)
    c.rect(0, 0, 100, 14, fill="#8a7a64", outline=INK, width=3)
    c.rect(40, 60, 60, 90, fill="#3a3a48", radius=8)


def chick(flap):
    def draw(c):
        c.ellipse(18, 24, 14, 12, fill=YELLOW, outline=INK, width=2)
        c.circle(26, 12, 8, fill=YELLOW, outline=INK, width=2)
        c.polygon([(33, 11), (40, 14), (33, 16)], fill="#ff9f43")
        c.circle(28, 10, 1.8, fill=INK)
        if flap:
            c.polygon([(10, 20), (0, 6), (16, 18)], fill=YELLOW, outline=INK, width=1.5)
    return draw


def heli(c):
    c.ellipse(60, 40, 44, 26, fill="#e8505b", outline=INK, width=3)
    c.ellipse(78, 36, 16, 14, fill="#d8f1ff", outline=INK, width=2)
    c.rect(0, 32, 30, 42, fill="#e8505b", outline=INK, width=2)
    c.rect(0, 22, 8, 44, fill="#b33a43", outline=INK, width=2)
    c.line([(40, 68), (84, 68)], INK, 4)
    c.line([(50, 62), (48, 68)], INK, 3)
    c.line([(72, 62), (74, 68)], INK, 3)
    c.rect(56, 8, 64, 16, fill=GREY)


def earth(c):
    c.rect(0, 0, 854, 120, fill="#8a6a44")
    c.rect(0, 0, 854, 14, fill="#7cc36a")
    for x in range(0, 854, 24):
        c.polygon([(x, 14), (x + 12, 0), (x + 24, 14)], fill="#7cc36a")
    for x, y in ((30, 70), (167, 60), (307, 90), (447, 50), (587, 80), (697, 40), (810, 66)):
        c.ellipse(x, y, 14, 8, fill="#6e5234")


def help_bubble(c):
    """A call for help without words: a speech bubble with two red exclamation marks."""
    c.polygon([(36, 28), (50, 39), (46, 28)], fill=WHITE, outline=INK, width=2)
    c.rect(3, 2, 57, 30, fill=WHITE, outline=INK, width=2, radius=12)
    c.rect(34, 27, 48, 30, fill=WHITE)
    bang(c, 23, 16, 22, colour=RED)
    bang(c, 37, 16, 22, colour=RED)


def build(t):
    t.wide_frame("sky", sky)
    t.frame("cloud", 120, 60, lambda c: cloud(c, 120, 60))
    t.frame("heli", 110, 72, heli)
    t.frame("rotor", 130, 8, lambda c: c.rect(0, 2, 130, 6, fill=INK, radius=3))
    t.frame("tower", 100, 250, tower)
    t.frame("man", 60, 130, figure(60, 130, "#4a8fe7", hair="#5a3a1a", arms="wave", mood="shout"))
    t.frame("man_happy", 60, 130, figure(60, 130, "#4a8fe7", hair="#5a3a1a", arms="up", mood="grin"))
    t.frame("man_scared", 60, 130, figure(60, 130, "#4a8fe7", hair="#5a3a1a", arms="up", mood="scared"))
    t.frame("chick", 42, 38, chick(False))
    t.frame("chick_flap", 42, 38, chick(True))
    t.frame("help", 60, 40, help_bubble)

    # Two chevrons pointing down, shown over the tower now and then: the cue that it can be pushed down.
    def push_hint(c):
        for y in (4, 20):
            c.polygon([(4, y), (20, y + 12), (36, y), (36, y + 6), (20, y + 18), (4, y + 6)], fill=WHITE,
                      outline=INK, width=1.5)
    t.frame("push_hint", 40, 40, push_hint)
    t.frame("earth", 854, 120, earth)

    # ------------------------------------------------------------ level10: sky and helicopter
    a = t.armature("level10", fullscreen=True)
    a.first = "wait"
    a.bone("bg", "sky")
    a.bone("cloud1", "cloud", x=210, y=175)             # clear of the top-left level buttons
    a.bone("cloud2", "cloud", x=60, y=200, sx=0.7, sy=0.7)
    a.bone("heli", "heli", x=170, y=130, z=2)
    a.bone("rotor", "rotor", parent="heli", x=4, y=36, z=3)
    a.box_bone("kuang1", *HOME, z=1)
    a.box_bone("kuang2", *GROUND_BOX, z=1)
    m = a.movement("wait", 40, loop=True, easing="inout")
    m.keys("heli", (0, {}), (20, {"dy": 8, "dr": 3}), (40, {}))
    m.keys("rotor", (0, {}), (10, {"sx": 0.2}), (20, {}), (30, {"sx": 0.2}), (40, {}))
    m.keys("cloud1", (0, {}), (20, {"dx": 6}), (40, {}))
    m = a.movement("rise", 80, loop=False, easing="inout")         # climbs out of sight and comes back
    m.keys("heli", (0, {}), (35, {"dy": 200, "dr": -8}), (45, {"dy": 200}), (80, {}))
    m.keys("rotor", (0, {}), (10, {"sx": 0.2}), (20, {}), (30, {"sx": 0.2}), (40, {}), (50, {"sx": 0.2}),
           (60, {}), (70, {"sx": 0.2}), (80, {}))

    # ------------------------------------------------------------ level10_tower
    w = t.armature("level10_tower")
    frame_bone(t, w, HOME[2], HOME[3])
    w.bone("ta", "tower", y=PLATFORM - 125, z=1)
    w.bone("man", frames=["man", "man_happy", "man_scared"], x=-14, y=PLATFORM + 65, z=2)
    w.bone("chick", frames=["chick", "chick_flap"], x=32, y=PLATFORM + 19, z=3)
    # left of his head and inside the tower's box (x -60..60, y up to 210), pulsing by at most 1.1
    w.bone("help", "help", x=-28, y=PLATFORM + 146, z=4, opacity=0)
    w.bone("push_hint", "push_hint", x=0, y=PLATFORM - 100, z=4, opacity=0)
    m = w.movement("wait1", 60, loop=True, easing="inout")         # waving for help
    m.keys("man", (0, {}), (15, {"dy": 4}), (30, {}), (45, {"dy": 4}), (60, {}))
    m.keys("help", (0, {"op": 255}), (30, {"op": 255, "s": 1.1}), (60, {"op": 255}))
    m.keys("chick", (0, {}), (20, {"dr": 10}), (40, {"dr": -10}), (60, {}))
    m.keys("push_hint", (0, {"op": 0}), (30, {"op": 0}), (40, {"op": 220}), (55, {"op": 0, "dy": -14}),
           (60, {"op": 0}))
    m = w.movement("jump1", 50, loop=False, easing="in")           # the chick jumps and drops
    m.keys("chick", (0, {"display": 1}), (10, {"dx": 30, "dy": 30}), (50, {"dx": 80, "dy": -330, "r": -200}))
    m.keys("man", (0, {"display": 2}), (10, {"dx": 6}), (50, {"dx": 6}))
    m = w.movement("jump2", 50, loop=False, easing="in")           # the man jumps and drops
    m.keys("man", (0, {"display": 2}), (10, {"dx": 20, "dy": 30}), (50, {"dx": 80, "dy": -340, "r": -120}))
    m.keys("chick", (0, {"display": 1}), (10, {"dy": 10}), (20, {}), (30, {"dy": 10}), (50, {}))
    m = w.movement("jump3", 60, loop=False, easing="out")          # the tower is down: both step off and cheer
    m.keys("man", (0, {"display": 1}), (15, {"dx": 40, "dy": 20}), (30, {"dx": 80, "dy": -10}),
           (40, {"dx": 80, "dy": 10}), (50, {"dx": 80, "dy": -10}), (60, {"dx": 80, "dy": -10}))
    m.keys("chick", (0, {"display": 1}), (15, {"dx": 40, "dy": 20}), (30, {"dx": 90, "dy": -10}),
           (60, {"dx": 90, "dy": -10}))
    m.keys("help", (0, {"op": 0}))

    # ------------------------------------------------------------ level10_ground: the earth in front
    g = t.armature("level10_ground")
    frame_bone(t, g, GROUND_BOX[2], GROUND_BOX[3])
    g.bone("earth", "earth", y=-30, z=1)


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level10/win.mp3": WIN,
    "audio/level10/heli.mp3": lambda: concat(*[noise_burst(0.08, 0.5, 300, 17 + i, 200) + silence(0.04) for i in range(10)]),
    "audio/level10/lose1.mp3": LOSE,
    "audio/level10/lose2.mp3": lambda: concat(blip(1500, 2500, 0.1, "sine"), LOSE()),
}

TIPS_EN = {
    "level10": "Drag the tower straight down\ninto the ground. Don't tap\nthe man or the chick!",
}
TIPS_ZH = {
    "level10": "把塔一直往下拖进地里。\n别点那个人和小鸡！",
}
