"""Triple "level20": a UFO hovers over a meadow, a man gapes at it and a
rocket stands ready; a little alien hides in the grass in the bottom left
corner, only his antenna showing ("grass5"). Found, he waves and the UFO
beams him home ("win"). Poking the UFO or the man ("ufo1", "man1_body")
makes the UFO zap the man ("lose2"); the rocket ("rocket") takes off and
knocks the UFO down ("lose1"). Four grass tufts (armatures on "kuang1" ..
"kuang4", each with its own "grassN" bone) lie down ("grassN_1") and stand
up again ("grassN_2") when tapped; a fan on "kuang5" whirrs.

The triple also holds the ending "level_finish": a night fair with a
turning Ferris wheel and fireworks ("wait3_1", 10 s at speed 0.4), then
"THE END" ("wait3_2", 7.5 s), after which the finish dialog opens. A tap on
the wheel ("kuang1") skips to the second part.
"""
import math

import mwart as art
import mwasset
from mwart import INK, WHITE, RED, YELLOW, GREY, SKIN
from level4 import frame_bone, figure, blast, cloud
from mwsound import concat, silence, tone

GROUND = -150
GRASS_BOXES = [(-160, -185, 100, 80), (-50, -200, 100, 80), (60, -185, 100, 80), (165, -200, 100, 80)]
FAN = (-250, -60, 100, 110)
CORNER = (-270, -200)
UFO = (60, 150)
MAN = (-90, GROUND + 60)
ROCKET = (240, GROUND + 90)


def meadow(c):
    c.vgradient(0, 0, 640, 390, "#1f2a5c", "#6a5aa8")
    for x, y in ((60, 40), (200, 80), (420, 30), (560, 90), (330, 140), (600, 200), (120, 180)):
        c.circle(x, y, 1.8, fill=WHITE)
    c.rect(0, 390, 640, 480, fill="#4e9a48")
    c.ellipse(320, 392, 380, 20, fill="#5aa24e")
    c.rect(510, 360, 610, 392, fill="#777788", outline=INK, width=2)       # the launch pad


def meadow_sides(c):
    """Night sky and meadow across the wide canvas (the launch pad stays in the middle)."""
    ox = art.side_offset(c)
    c.vgradient(0, 0, c.w, 390, "#1f2a5c", "#6a5aa8")
    for x, y in ((30, 70), (70, 150), (ox + 690, 60), (ox + 670, 160)):
        c.circle(x, y, 1.8, fill=WHITE)
    c.rect(0, 390, c.w, 480, fill="#4e9a48")
    c.ellipse(ox + 320, 392, 380, 20, fill="#5aa24e")


def ufo(c):
    c.ellipse(80, 26, 34, 24, fill="#9ad7ff", outline=INK, width=3)
    c.ellipse(80, 46, 76, 20, fill="#9aa0a8", outline=INK, width=3)
    for x in (30, 60, 100, 130):
        c.circle(x, 48, 5, fill=YELLOW, outline=INK, width=1.5)


def beam(c):
    c.polygon([(50, 0), (90, 0), (140, 300), (0, 300)], fill=(255, 250, 160, 120))


def rocket(c):
    c.polygon([(30, 2), (52, 40), (8, 40)], fill=RED, outline=INK, width=2.5)
    c.rect(8, 40, 52, 150, fill=WHITE, outline=INK, width=2.5)
    c.circle(30, 70, 10, fill="#9ad7ff", outline=INK, width=2)
    c.polygon([(8, 110), (0, 156), (8, 150)], fill=RED, outline=INK, width=2)
    c.polygon([(52, 110), (60, 156), (52, 150)], fill=RED, outline=INK, width=2)


def alien(c):
    c.ellipse(30, 40, 20, 18, fill="#8be07a", outline=INK, width=2.5)
    c.circle(23, 38, 5, fill=INK)
    c.circle(37, 38, 5, fill=INK)
    c.arc(30, 46, 7, 5, 20, 160, INK, 2)
    c.line([(24, 24), (18, 6)], INK, 2)
    c.line([(36, 24), (42, 6)], INK, 2)
    c.circle(18, 6, 4, fill=YELLOW, outline=INK, width=1.5)
    c.circle(42, 6, 4, fill=YELLOW, outline=INK, width=1.5)


def bye(c):
    """The alien's farewell, without words: a waving hand in a bubble, with motion arcs beside it."""
    c.polygon([(16, 30), (6, 39), (26, 31)], fill=WHITE, outline=INK, width=2)
    c.rect(4, 2, 66, 32, fill=WHITE, outline=INK, width=2, radius=12)
    c.rect(14, 29, 26, 32, fill=WHITE)
    cx, cy = 35, 19
    skin = "#8fe07a"
    c.rect(cx - 7, cy - 2, cx + 7, cy + 10, fill=skin, outline=INK, width=1.2, radius=5)
    for fx, top in ((-6, -11), (-2, -13), (2, -13), (6, -11)):
        c.rect(cx + fx - 1.8, cy + top, cx + fx + 1.8, cy + 2, fill=skin, outline=INK, width=1, radius=1.8)
    c.ellipse(cx - 8, cy + 3, 3, 4.5, fill=skin, outline=INK, width=1)           # the thumb
    for r in (15, 21):                                                              # waving marks
        c.arc(cx, cy, r, r * 0.75, 155, 205, INK, 2)
        c.arc(cx, cy, r, r * 0.75, -25, 25, INK, 2)


def tuft(c, w, h, colour="#3f8a3a"):
    for i in range(9):
        x = w * (0.1 + 0.8 * i / 8.0)
        c.polygon([(x - 8, h), (x + (i % 3 - 1) * 10, h * 0.05 + (i % 2) * h * 0.2), (x + 8, h)], fill=colour,
                  outline="#2a5a28", width=1.5)


def fan_head(c):
    c.circle(50, 50, 46, outline=INK, width=3)
    for a in range(0, 360, 30):
        r = math.radians(a)
        c.line([(50, 50), (50 + 44 * math.cos(r), 50 + 44 * math.sin(r))], "#888888", 1.5)


def blades(c):
    for a in (0, 120, 240):
        r = math.radians(a)
        cx, cy = 40 + 20 * math.cos(r), 40 + 20 * math.sin(r)
        c.ellipse(cx, cy, 17, 10, fill="#9ad7ff", outline=INK, width=2)
    c.circle(40, 40, 8, fill=RED, outline=INK, width=2)


def build(t):
    t.wide_frame("meadow", meadow, sides=meadow_sides)
    t.frame("ufo", 160, 70, ufo)
    t.frame("beam", 140, 300, beam)
    t.frame("rocket", 60, 160, rocket)
    t.frame("flame", 40, 60, lambda c: c.polygon([(4, 0), (36, 0), (20, 60)], fill="#ff9f43"))
    t.frame("alien", 60, 60, alien)
    def corner_grass(c):
        for k in range(16):
            x = 4 + k * 6.8
            c.polygon([(x - 7, 60), (x + (k % 3 - 1) * 6, 2 + (k % 2) * 8), (x + 7, 60)], fill="#2f7a2a",
                      outline="#245a22", width=1.2)
        c.rect(0, 26, 110, 60, fill="#2f7a2a", radius=10)
    t.frame("corner_grass", 110, 60, corner_grass)
    t.frame("man", 70, 150, figure(70, 150, "#4a8fe7", hair="#5a3a1a", arms="point", mood="shout"))
    t.frame("man_zapped", 70, 150, figure(70, 150, "#3a3a48", pants="#222222", skin="#777777", hair="#111111",
                                          arms="up", mood="dead"))
    t.frame("zap", 40, 200, lambda c: c.line([(20, 0), (6, 60), (30, 100), (10, 150), (24, 200)], YELLOW, 6))
    t.frame("blast", 180, 180, lambda c: blast(c, 180, 180))
    t.frame("bye", 70, 40, bye)
    t.frame("tuft", 100, 80, lambda c: tuft(c, 100, 80))
    t.frame("fan_stand", 30, 60, lambda c: (c.rect(11, 0, 19, 50, fill=GREY, outline=INK, width=2),
                                            c.rect(0, 48, 30, 60, fill="#555555", outline=INK, width=2, radius=4)))
    t.frame("fan_head", 100, 100, fan_head)
    t.frame("blades", 80, 80, blades)

    # ------------------------------------------------------------ level20
    a = t.armature("level20", fullscreen=True)
    a.first = "wait"
    a.bone("bg", "meadow")
    a.bone("beam", "beam", x=UFO[0], y=UFO[1] - 175, z=1, opacity=0)
    a.bone("ufo1", "ufo", x=UFO[0], y=UFO[1], z=2)
    a.bone("zap", "zap", x=MAN[0] + 40, y=MAN[1] + 150, r=-20, z=3, opacity=0)
    a.bone("man1_body", frames=["man", "man_zapped"], x=MAN[0], y=MAN[1], z=3)
    a.bone("flame", "flame", x=ROCKET[0], y=ROCKET[1] - 100, z=2, opacity=0)
    a.bone("rocket", "rocket", x=ROCKET[0], y=ROCKET[1], z=3)
    a.bone("blast", "blast", x=UFO[0], y=UFO[1], z=6, opacity=0)
    a.bone("alien", "alien", x=CORNER[0] + 4, y=CORNER[1] + 2, z=4)
    a.bone("grass5", "corner_grass", x=CORNER[0] + 20, y=CORNER[1] - 4, z=5)
    a.bone("bye", "bye", x=CORNER[0] + 60, y=CORNER[1] + 80, z=6, opacity=0)
    for i, box in enumerate(GRASS_BOXES):
        a.box_bone("kuang%d" % (i + 1), *box, z=1)
    a.box_bone("kuang5", *FAN, z=1)

    m = a.movement("wait", 80, loop=True, easing="inout")
    m.keys("ufo1", (0, {}), (40, {"dy": 10, "dr": 3}), (80, {}))
    m.keys("alien", (0, {}), (40, {"dy": 6}), (50, {}), (80, {}))           # his antenna bobs above the grass
    m.keys("grass5", (0, {}), (40, {"dr": 3}), (80, {}))
    m.keys("man1_body", (0, {}), (40, {"dr": 2}), (80, {}))

    # win: the alien pops up and waves goodbye, hops over the man into the open middle of the meadow, and the UFO
    # beams him up there, right of the fan (an armature drawn over this picture, on "kuang5") and well clear of
    # the tip and music buttons of the top-left corner; then it zooms away
    land = (40, -110)
    m = a.movement("win", 120, loop=False, easing="inout")
    m.keys("alien", (0, {}), (15, {"dy": 40}), (40, {"dy": 40}),
           (48, {"x": -160, "y": -130, "easing": "out"}), (56, {"x": -90, "y": 30, "easing": "in"}),
           (64, {"x": land[0], "y": land[1]}), (70, {"x": land[0], "y": land[1]}),
           (96, {"x": UFO[0], "y": UFO[1] - 30, "s": 0.6}), (100, {"x": UFO[0], "y": UFO[1] - 30, "s": 0.6, "op": 0}))
    m.keys("bye", (0, {"op": 0, "x": -195, "y": -140}), (15, {"op": 255, "x": -195, "y": -140}),
           (38, {"op": 255, "x": -195, "y": -140}), (42, {"op": 0, "x": -195, "y": -140}))
    m.keys("ufo1", (0, {}), (40, {"y": UFO[1] - 20}), (100, {"y": UFO[1] - 20}),
           (120, {"x": 300, "y": 260, "s": 0.3, "easing": "in"}))
    m.keys("beam", (0, {"op": 0, "y": UFO[1] - 195}), (62, {"op": 0, "y": UFO[1] - 195}),
           (68, {"op": 255, "y": UFO[1] - 195}), (96, {"op": 255, "y": UFO[1] - 195}),
           (102, {"op": 0, "y": UFO[1] - 195}))

    # lose2: the UFO zaps the man
    m = a.movement("lose2", 70, loop=False, easing="out")
    m.keys("ufo1", (0, {}), (20, {"x": MAN[0] + 40, "y": UFO[1] - 10}), (70, {"x": MAN[0] + 40, "y": UFO[1] - 10}))
    m.keys("zap", (0, {"op": 0}), (22, {"op": 0}), (26, {"op": 255}), (30, {"op": 60}), (34, {"op": 255}),
           (50, {"op": 255}), (56, {"op": 0}))
    m.keys("man1_body", (0, {}), (28, {"display": 1}), (40, {"dr": -10}), (70, {"dr": -80, "dy": -40}))

    # lose1: the rocket goes up and knocks the UFO down
    m = a.movement("lose1", 80, loop=False, easing="in")
    m.keys("rocket", (0, {}), (10, {"dx": 2}), (14, {"dx": -2}), (30, {"x": UFO[0] + 10, "y": UFO[1] - 30}),
           (31, {"x": UFO[0] + 10, "y": UFO[1] - 30, "op": 0}))
    m.keys("flame", (0, {"op": 255}), (30, {"x": UFO[0] + 10, "y": UFO[1] - 130}),
           (31, {"x": UFO[0] + 10, "y": UFO[1] - 130, "op": 0}))
    m.keys("blast", (0, {"op": 0, "s": 0.2}), (30, {"op": 0, "s": 0.2}), (38, {"op": 255, "s": 1.2, "easing": "out"}),
           (60, {"op": 255, "s": 1.4}), (80, {"op": 0, "s": 1.5}))
    m.keys("ufo1", (0, {}), (32, {}), (80, {"dx": 120, "dy": -260, "r": -120}))
    m.keys("man1_body", (0, {}), (40, {"dy": 20}), (50, {}))

    # ------------------------------------------------------------ level20_grass1 .. 4
    for n, box in enumerate(GRASS_BOXES, start=1):
        g = t.armature("level20_grass%d" % n)
        frame_bone(t, g, box[2], box[3])
        g.bone("grass%d" % n, "tuft", z=1)
        m = g.movement("grass%d_1" % n, 30, loop=False, easing="out")    # lies down flat
        m.keys("grass%d" % n, (0, {}), (20, {"sy": 0.35, "dy": -26, "sx": 1.08}), (30, {"sy": 0.4, "dy": -24}))
        m = g.movement("grass%d_2" % n, 30, loop=False, easing="out")    # springs back up
        m.keys("grass%d" % n, (0, {"sy": 0.4, "dy": -24}), (20, {"sy": 1.08, "dy": 3}), (30, {}))

    # ------------------------------------------------------------ level20_fan
    f = t.armature("level20_fan")
    frame_bone(t, f, FAN[2], FAN[3])
    f.bone("stand", "fan_stand", y=-25, z=1)
    f.bone("head", "fan_head", y=5, sx=0.8, sy=0.8, z=2)
    f.bone("blades", "blades", y=5, z=3)
    m = f.movement("wait", 12, loop=True)
    m.keys("blades", (0, {}), (12, {"r": -360}))

    build_ending(t)


# ---------------------------------------------------------------- the ending

WHEEL = (110, 30)
RADIUS = 112
CARS = 8


def fair(c):
    c.vgradient(0, 0, 640, 480, "#141a46", "#5a3a8a")
    for x, y in ((40, 30), (160, 70), (300, 40), (480, 30), (600, 90), (250, 130), (560, 170)):
        c.circle(x, y, 1.8, fill=WHITE)
    c.rect(0, 400, 640, 480, fill="#2f3a5a")
    for x, col in ((30, "#e8505b"), (130, "#ffd23f"), (520, "#4cb96a"), (600, "#4a8fe7")):
        c.polygon([(x - 40, 400), (x, 330), (x + 40, 400)], fill=col, outline=INK, width=2)   # tents
    # the wheel's stand
    c.line([(430, 210), (370, 400)], "#c9c9d9", 8)
    c.line([(430, 210), (490, 400)], "#c9c9d9", 8)


def wheel_img(c):
    r = RADIUS
    c.circle(r + 8, r + 8, r, outline="#e0e0f0", width=6)
    c.circle(r + 8, r + 8, r * 0.45, outline="#e0e0f0", width=4)
    for k in range(CARS):
        a = math.radians(k * 360.0 / CARS)
        c.line([(r + 8, r + 8), (r + 8 + r * math.cos(a), r + 8 + r * math.sin(a))], "#e0e0f0", 3)
        c.circle(r + 8 + r * math.cos(a), r + 8 + r * math.sin(a), 5, fill=YELLOW)
    c.circle(r + 8, r + 8, 12, fill=RED, outline=INK, width=2)


def gondola(colour):
    def draw(c):
        c.line([(20, 0), (20, 8)], INK, 2)
        c.rect(4, 8, 36, 30, fill=colour, outline=INK, width=2, radius=6)
        c.rect(8, 12, 32, 20, fill="#ffe9a0")
    return draw


def firework(colour):
    def draw(c):
        for k in range(12):
            a = math.radians(k * 30)
            c.line([(40 + 12 * math.cos(a), 40 + 12 * math.sin(a)), (40 + 36 * math.cos(a), 40 + 36 * math.sin(a))],
                   colour, 3)
        c.circle(40, 40, 5, fill=WHITE)
    return draw


def the_end(c):
    """The closing card, without words: a trophy between stars and hearts."""
    c.rect(4, 4, 296, 76, fill="#fff6dc", outline="#c9a86a", width=5, radius=16)
    gold, dark = "#ffd23f", "#c99a00"
    c.arc(150 - 22, 30, 10, 11, 90, 270, dark, 4)                                       # handles
    c.arc(150 + 22, 30, 10, 11, 270, 450, dark, 4)
    c.polygon([(126, 14), (174, 14), (168, 40), (158, 48), (142, 48), (132, 40)], fill=gold, outline=INK, width=2)
    c.rect(145, 48, 155, 58, fill=gold, outline=INK, width=1.5)
    c.rect(134, 58, 166, 68, fill=dark, outline=INK, width=2, radius=3)
    c.star(150, 29, 8, 3.5, WHITE)
    for x, big in ((70, True), (230, True), (36, False), (264, False)):
        c.star(x, 40, 22 if big else 12, 10 if big else 5.5, "#ff9f43" if big else gold, outline=INK, width=2)
    for x in (104, 196):
        c.polygon([(x, 52), (x - 11, 40), (x - 8, 32), (x, 36), (x + 8, 32), (x + 11, 40)], fill="#e8505b",
                  outline=INK, width=1.5)


def build_ending(t):
    t.squeezed_frame("fair", t.wide_image(fair))     # only the squeezed copy is shown, so only it is packaged
    t.frame("wheel", 2 * RADIUS + 16, 2 * RADIUS + 16, wheel_img)
    colours = ("#e8505b", "#ffd23f", "#4cb96a", "#4a8fe7")
    for i, col in enumerate(colours):
        t.frame("gondola%d" % i, 40, 32, gondola(col))
        t.frame("firework%d" % i, 80, 80, firework(col))
    t.frame("the_end", 300, 80, the_end)
    t.frame("hero", 60, 130, figure(60, 130, "#4a8fe7", arms="up", mood="grin"))
    t.frame("friend", 60, 120, figure(60, 120, "#ff9fc0", pants="#ff9fc0", hair="#7a3a10", skirt=True, arms="up",
                                      mood="grin"))
    t.frame("cat", 70, 56, art.draw_cat(70, 56, colour="#f2a65a"))

    # The ending keeps the 640 x 480 box the game scales it by; its parts are laid out on the 16:9 canvas under
    # the squeezing stage bone, so the wheel is round and turns rigidly on a 16:9 screen.
    a = t.armature("level_finish", fullscreen=True, width=mwasset.FIXED)
    a.first = "wait3_1"
    a.bone("bg", "fair")
    stage = art.stage_bone(a)
    a.bone("wheel", "wheel", parent="stage", x=WHEEL[0], y=WHEEL[1], z=1)
    cars = []
    for k in range(CARS):
        ang = math.radians(k * 360.0 / CARS)
        name = "car%d" % k
        a.bone(name, "gondola%d" % (k % 4), parent="stage", x=WHEEL[0] + RADIUS * math.cos(ang), y=WHEEL[1] + RADIUS * math.sin(ang) - 14,
               z=2)
        cars.append((name, ang))
    fireworks = []
    for i, (x, y) in enumerate(((-220, 150), (-120, 190), (-250, 60), (-60, 120))):
        a.bone("fw%d" % i, "firework%d" % i, parent="stage", x=x, y=y, z=1, opacity=0)
        fireworks.append("fw%d" % i)
    a.bone("hero", "hero", parent="stage", x=-200, y=-150, z=3)
    a.bone("friend", "friend", parent="stage", x=-130, y=-155, z=3)
    a.bone("cat", "cat", parent="stage", x=-60, y=-188, z=3)
    a.bone("the_end", "the_end", parent="stage", x=-110, y=40, z=5, opacity=0)
    # the tap target over the wheel, in the armature's own (squeezed) space
    a.box_bone("kuang1", WHEEL[0] * stage.scaleX, WHEEL[1], (2 * RADIUS + 16) * stage.scaleX, 2 * RADIUS + 16, z=4)

    def turn(m, frames, turns, step=10):
        m.keys("wheel", (0, {}), (frames, {"r": 360.0 * turns}))
        for name, ang in cars:
            for f in range(0, frames + 1, step) if frames % step == 0 else list(range(0, frames, step)) + [frames]:
                a2 = ang + math.radians(360.0 * turns * f / frames)
                m.key(name, f, x=WHEEL[0] + RADIUS * math.cos(a2), y=WHEEL[1] + RADIUS * math.sin(a2) - 14)

    def cheer(m, frames, period=30):
        for b, h in (("hero", 20), ("friend", 14), ("cat", 10)):
            keys = []
            for f in range(0, frames + 1, period):
                keys.append((f, {}))
                if f + period // 2 <= frames:
                    keys.append((f + period // 2, {"dy": h}))
            m.keys(b, *keys)

    def bursts(m, frames, start=0):
        for i, b in enumerate(fireworks):
            keys = [(0, {"op": 0})]
            f = start + 10 + i * 17
            while f + 30 <= frames:
                keys += [(f, {"op": 0, "s": 0.2}), (f + 12, {"op": 255, "s": 1.1}), (f + 30, {"op": 0, "s": 1.3})]
                f += 70
            m.keys(b, *keys)

    m = a.movement("wait3_1", 240, loop=False, easing="linear")      # the fair at night: the wheel turns
    turn(m, 240, 0.5)
    cheer(m, 240)
    bursts(m, 240)
    m = a.movement("wait3_2", 180, loop=False, easing="linear")      # THE END drops in
    turn(m, 180, 0.375)
    cheer(m, 180)
    bursts(m, 180)
    m.keys("the_end", (0, {"op": 0, "dy": 120}), (30, {"op": 255, "dy": -8, "easing": "out"}), (40, {"op": 255}),
           (180, {"op": 255}))


# ---------------------------------------------------------------- sounds and tip of the ending

# The ending plays the wheel's sound and shows the tip "level17" (levels 17 to 20 share "level16").
SOUNDS = {
    "audio/level17/wheel.mp3": lambda: concat(*[tone(600, 0.04, "square", 0.25) + silence(0.06) for _ in range(6)]),
}

TIPS_EN = {
    "level17": "Tap the wheel to move on,\nthen enjoy the ending!",
}
TIPS_ZH = {
    "level17": "点轮子继续，\n享受结局吧！",
}
