"""Triple "level11": an explorer in the jungle before a giant stone face.
The button on the little pillar ("btn") wakes the face ("open": its eyes
light up, then "wait2"); a tap on the awake face ("face2") lowers its stone
jaw into a doorway ("open2", slow) and the explorer walks in to the
treasure ("win"). Tapping the sleeping face or the fish in the pond
("fish_body1", "fish_mouth1") makes the fish leap out and soak him ("lose").
"""
import mwart as art
from mwart import INK, WHITE, YELLOW, GREY
from level4 import figure
from sounds import WIN, LOSE, blip

FACE = (150, 40)
FISH = (-20, -178)
MAN = (-195, -100)


def jungle(c):
    c.vgradient(0, 0, 640, 480, "#9fdc9a", "#d8f4c8")
    for x, r in ((40, 90), (160, 70), (560, 100), (620, 80)):
        c.circle(x, 90, r, fill="#4e9a48")
    c.rect(0, 330, 640, 480, fill="#8cbf5a")
    c.ellipse(300, 430, 170, 44, fill="#3a8ad0", outline="#2a6aa0", width=4)   # the pond
    for x in (120, 520):
        c.rect(x - 10, 120, x + 10, 340, fill="#7a5230")


def face(c):
    c.rect(6, 6, 214, 230, fill="#a8a090", outline=INK, width=4, radius=40)
    c.rect(30, 60, 190, 78, fill="#8a8272", radius=6)       # brow
    c.rect(40, 84, 90, 116, fill="#4a463e", radius=10)      # eye sockets
    c.rect(130, 84, 180, 116, fill="#4a463e", radius=10)
    c.polygon([(110, 110), (96, 150), (124, 150)], fill="#8a8272", outline=INK, width=2)
    c.rect(50, 170, 170, 226, fill="#2b2520", radius=10)    # the mouth opening behind the jaw
    for x in (20, 190):
        c.line([(x, 30), (x + 10, 200)], "#8a8272", 3)


def jaw(c):
    c.rect(4, 4, 126, 56, fill="#a8a090", outline=INK, width=3, radius=10)
    for x in range(18, 120, 22):
        c.rect(x, 4, x + 14, 18, fill=WHITE, outline=INK, width=1.5)


def eye_light(c):
    c.ellipse(25, 16, 22, 13, fill="#fff27a")
    c.ellipse(25, 16, 10, 7, fill=WHITE)


def treasure(c):
    c.rect(10, 30, 90, 70, fill="#a86b3c", outline=INK, width=2, radius=4)
    for x, y in ((26, 28), (44, 22), (62, 26), (80, 30), (36, 14), (56, 12)):
        c.circle(x, y, 8, fill="#ffd23f", outline="#c99a00", width=2)


def pillar(c):
    c.rect(10, 20, 50, 100, fill="#a8a090", outline=INK, width=3)
    c.rect(0, 10, 60, 24, fill="#8a8272", outline=INK, width=2)


def button(c):
    c.rect(2, 14, 42, 24, fill="#555555", outline=INK, width=2)
    c.ellipse(22, 12, 16, 10, fill="#e8505b", outline=INK, width=2.5)


def fish_body(c):
    c.ellipse(50, 30, 44, 24, fill="#ff9f43", outline=INK, width=3)
    c.polygon([(8, 30), (-2 + 4, 8), (-2 + 4, 52)], fill="#ff9f43", outline=INK, width=2)
    for x in (40, 56):
        c.arc(x, 30, 10, 14, 300, 60, "#c87718", 3)


def fish_mouth(open_):
    def draw(c):
        c.circle(22, 22, 18, fill="#ff9f43", outline=INK, width=3)
        c.circle(24, 14, 5, fill=WHITE, outline=INK, width=1.5)
        c.circle(25, 14, 2, fill=INK)
        if open_:
            c.ellipse(32, 30, 10, 9, fill="#7a2030", outline=INK, width=2)
        else:
            c.line([(26, 30), (40, 28)], INK, 2.5)
    return draw


def build(t):
    t.wide_frame("jungle", jungle)
    t.frame("face", 220, 236, face)
    t.frame("jaw", 130, 60, jaw)
    t.frame("eye_light", 50, 32, eye_light)
    t.frame("glow", 120, 60, lambda c: c.ellipse(60, 30, 58, 28, fill=(255, 230, 120, 150)))
    t.frame("treasure", 100, 76, treasure)
    t.frame("pillar", 60, 100, pillar)
    t.frame("button", 44, 26, button)
    t.frame("fish_body", 96, 60, fish_body)
    t.frame("fish_mouth", 44, 44, fish_mouth(False))
    t.frame("fish_mouth_open", 44, 44, fish_mouth(True))
    t.frame("splash", 120, 70, lambda c: [c.ellipse(x, y, 9, 14, fill="#8fd3f4", outline="#3a8ad0", width=2)
                                           for x, y in ((20, 50), (45, 26), (70, 16), (95, 30), (110, 54))])
    t.frame("man", 60, 130, figure(60, 130, "#c9a86a", pants="#6b5a3b", hat="#8a6a3a"))
    t.frame("man_wet", 60, 130, figure(60, 130, "#6a9ad0", pants="#4a5a7b", hat="#5a6a8a", mood="sad",
                                       arms="hips"))
    t.frame("man_happy", 60, 130, figure(60, 130, "#c9a86a", pants="#6b5a3b", hat="#8a6a3a", mood="grin",
                                         arms="up"))

    a = t.armature("level11", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "jungle")
    a.bone("glow", "glow", x=FACE[0], y=FACE[1] - 76, z=3, opacity=0)
    a.bone("treasure", "treasure", x=FACE[0], y=FACE[1] - 80, sx=0.7, sy=0.7, z=4, opacity=0)
    a.bone("face2", "face", x=FACE[0], y=FACE[1], z=2)
    a.bone("eye1", "eye_light", x=FACE[0] - 45, y=FACE[1] + 18, z=3, opacity=0)
    a.bone("eye2", "eye_light", x=FACE[0] + 45, y=FACE[1] + 18, z=3, opacity=0)
    a.bone("jaw", "jaw", x=FACE[0], y=FACE[1] - 80, z=5)
    a.bone("pillar", "pillar", x=-275, y=-150, z=2)
    a.bone("btn", "button", x=-275, y=-90, z=3)
    a.bone("man", frames=["man", "man_happy", "man_wet"], x=MAN[0], y=MAN[1], z=4)
    a.bone("fish_body1", "fish_body", x=FISH[0], y=FISH[1], z=5)
    a.bone("fish_mouth1", frames=["fish_mouth", "fish_mouth_open"], x=FISH[0] + 58, y=FISH[1] + 4, z=6)
    a.bone("splash", "splash", x=MAN[0] + 40, y=MAN[1] + 10, z=7, opacity=0)
    fish = ("fish_body1", "fish_mouth1")

    def swim(m, frames):
        for b in fish:
            m.keys(b, (0, {}), (frames // 2, {"dx": 14, "dr": 3}), (frames, {}))

    m = a.movement("wait1", 80, loop=True, easing="inout")            # the face sleeps, the fish swims
    swim(m, 80)
    m.keys("man", (0, {}), (40, {"dr": 3}), (80, {}))
    m = a.movement("open", 40, loop=False, easing="out")              # the button goes in, the eyes light up
    m.keys("btn", (0, {}), (8, {"dy": -8, "sy": 0.7}), (20, {"dy": -8, "sy": 0.7}), (30, {}))
    for e in ("eye1", "eye2"):
        m.keys(e, (0, {"op": 0}), (20, {"op": 0, "s": 0.4}), (40, {"op": 255}))
    m.keys("face2", (0, {}), (24, {"dy": 4}), (28, {}), (32, {"dy": 3}), (40, {}))
    m = a.movement("wait2", 60, loop=True, easing="inout")            # awake, the eyes glow
    swim(m, 60)
    for e in ("eye1", "eye2"):
        m.keys(e, (0, {"op": 255}), (30, {"op": 170, "s": 1.1}), (60, {"op": 255}))
    m = a.movement("open2", 60, loop=False, easing="inout")           # the stone jaw sinks: a doorway
    for e in ("eye1", "eye2"):
        m.keys(e, (0, {"op": 255}))
    m.keys("jaw", (0, {}), (10, {"dx": 3}), (14, {"dx": -3}), (18, {}), (60, {"dy": -70}))
    m.keys("glow", (0, {"op": 0}), (60, {"op": 255}))
    m.keys("treasure", (0, {"op": 0}), (30, {"op": 0}), (60, {"op": 255}))
    m = a.movement("win", 60, loop=False, easing="inout")             # in he goes, to the treasure
    for e in ("eye1", "eye2"):
        m.keys(e, (0, {"op": 255}))
    m.keys("jaw", (0, {"dy": -70}))
    m.keys("glow", (0, {"op": 255}), (30, {"op": 255, "s": 1.3}), (60, {"op": 255}))
    m.keys("treasure", (0, {"op": 255}))
    m.keys("man", (0, {"display": 1}), (40, {"x": FACE[0] - 10, "y": FACE[1] - 70, "s": 0.6}),
           (60, {"x": FACE[0] - 10, "y": FACE[1] - 70, "s": 0.5, "op": 0}))
    m = a.movement("lose", 70, loop=False, easing="out")              # the fish leaps out and soaks him
    for b in fish:
        d0, d1 = ({"display": 1}, {"display": 0}) if b == "fish_mouth1" else ({}, {})
        m.keys(b, (0, d0), (20, {"dx": -60, "dy": 110}), (40, {"dx": -100, "dy": 60}), (60, d1), (70, {}))
    m.keys("splash", (0, {"op": 0}), (34, {"op": 0, "s": 0.5}), (42, {"op": 255, "s": 1.2}), (70, {"op": 0,
                                                                                                  "dy": -20}))
    m.keys("man", (0, {}), (38, {"display": 2}), (44, {"dr": -10}), (70, {"dr": -6}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level11/open.mp3": lambda: blip(300, 900, 0.3, "tri"),
    "audio/level11/win.mp3": WIN,
    "audio/level11/lose.mp3": LOSE,
}

TIPS_EN = {
    "level11": "Press the red button first,\nthen tap the stone face.\nLeave the fish alone.",
}
TIPS_ZH = {
    "level11": "先按红色按钮，\n再点石头脸。\n别碰鱼。",
}
