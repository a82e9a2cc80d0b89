"""Triple "level15": a man is shut in an ice house whose door is frozen
over, and a snowman laughs at him. The stove cabinet on the left ("kuang")
carries a thermometer ("level15_temp", placed on the cabinet's centre with
the picture's scale). A tap on the cabinet lights it: the mercury climbs
("rise1", 60 frames at speed 0.77), then keeps climbing while the ice melts
("rise2", 180 frames: 3.9 s, the main picture loops "melt"); a tap on the
door ("door") in that time pushes it open and he walks out ("win"). When
"rise2" runs out the mercury bursts the top ("rise3") and the whole house
melts onto him ("lose").
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW, GREY
from level4 import frame_bone, figure, face, sound_waves
from mwsound import concat, silence, tone
from sounds import WIN, LOSE, blip

GROUND = -150
HOUSE = (60, -40)
DOOR = (60, GROUND + 50)
KUANG = (-220, -70, 100, 160)
SNOWMAN = (235, GROUND + 60)
TUBE_H = 130


def snowfield(c):
    c.vgradient(0, 0, 640, 390, "#bfe6ff", "#eef9ff")
    c.ellipse(500, 400, 240, 60, fill="#ffffff")
    c.rect(0, 390, 640, 480, fill="#f4fbff")
    c.rect(0, 388, 640, 394, fill="#d8ecf8")
    for x, y in ((60, 40), (200, 100), (340, 30), (460, 80), (600, 140), (120, 170)):
        c.circle(x, y, 3, fill=WHITE)


def ice_house(c):
    c.ellipse(130, 200, 128, 190, fill="#c4e8fa", outline="#6aa8d0", width=4)
    for y in (80, 130, 170):
        c.line([(14, y), (246, y)], "#a8d8f0", 3)
    for x, y in ((80, 60), (160, 100), (60, 150), (200, 150), (120, 40)):
        c.line([(x, y), (x, y + 30)], "#a8d8f0", 3)


def door(c):
    c.rect(4, 4, 70, 104, fill="#8a5530", outline=INK, width=3, radius=30)
    c.circle(56, 60, 5, fill=YELLOW, outline=INK, width=1.5)


def door_ice(c):
    c.rect(0, 0, 78, 108, fill=(190, 235, 255, 210), outline="#7ab8d8", width=3, radius=30)
    c.line([(14, 20), (30, 50)], WHITE, 3)
    c.line([(44, 30), (60, 70)], WHITE, 3)


def cabinet(c):
    w, h = KUANG[2], KUANG[3]
    c.rect(2, 2, w - 2, h - 2, fill="#7a7f8c", outline=INK, width=3, radius=8)
    c.rect(14, h - 50, w - 14, h - 12, fill="#3a3a48", outline=INK, width=2, radius=4)
    for x in range(22, w - 20, 14):
        c.line([(x, h - 44), (x, h - 18)], "#5a5a68", 3)


def tube(c):
    c.rect(12, 2, 28, TUBE_H - 20, fill=WHITE, outline=INK, width=2.5, radius=8)
    c.circle(20, TUBE_H - 14, 13, fill=RED, outline=INK, width=2.5)
    for y in range(14, TUBE_H - 30, 14):
        c.line([(28, y), (34, y)], INK, 2)


def snowman(mood):
    def draw(c):
        c.circle(40, 92, 34, fill=WHITE, outline="#9ab8d0", width=3)
        c.circle(40, 36, 26, fill=WHITE, outline="#9ab8d0", width=3)
        face(c, 40, 38, 24, mood)
        c.polygon([(40, 40), (58, 44), (40, 47)], fill="#ff9f43")
        c.rect(20, 4, 60, 14, fill=INK)
        c.rect(28, -10 + 10, 52, 8, fill=INK)
        for y in (80, 96):
            c.circle(40, y, 3.5, fill=INK)
    return draw


def laugh(c):
    """The snowman's laugh, without words: a laughing face (eyes shut tight, mouth wide open) in a bubble,
    with shake marks either side."""
    c.rect(14, 2, 56, 36, fill=WHITE, outline="#4a8fe7", width=2.5, radius=14)
    c.polygon([(20, 33), (14, 40), (28, 34)], fill=WHITE, outline="#4a8fe7", width=2)
    c.rect(19, 31, 29, 34, fill=WHITE)
    for ex in (27, 43):                                   # ^ ^ eyes
        c.line([(ex - 4, 15), (ex, 11), (ex + 4, 15)], INK, 2)
    c.polygon([(25, 20), (45, 20), (41, 28), (29, 28)], fill="#7a2030", outline=INK, width=1.5)
    sound_waves(c, 35, 19, 34, colour="#4a8fe7", width=2)


def build(t):
    t.wide_frame("snowfield", snowfield)
    t.frame("ice_house", 260, 210, ice_house)
    t.frame("door", 74, 108, door)
    t.frame("door_ice", 78, 108, door_ice)
    t.frame("doorway", 74, 108, lambda c: c.rect(4, 4, 70, 104, fill="#2a4a60", radius=30))
    t.frame("cabinet", KUANG[2], KUANG[3], cabinet)
    t.frame("flames", 60, 30, lambda c: [c.ellipse(x, 16, 7, 13, fill="#ff9f43") for x in (12, 30, 48)])
    t.frame("snowman", 80, 128, snowman("grin"))
    t.frame("snowman_sad", 80, 128, snowman("sad"))
    t.frame("haha", 70, 40, laugh)
    t.frame("drop", 10, 16, lambda c: c.ellipse(5, 9, 4, 6, fill="#7ec8ff"))
    t.frame("puddle", 300, 40, lambda c: c.ellipse(150, 20, 148, 18, fill=(126, 200, 255, 220)))
    t.frame("man", 50, 110, figure(50, 110, "#e8505b", hair="#3a2a1a", arms="up", mood="grin"))
    t.frame("man_wet", 50, 110, figure(50, 110, "#e8505b", hair="#3a2a1a", arms="hips", mood="sad"))
    t.frame("tube", 40, TUBE_H, tube)
    t.frame("mercury", 8, 80, lambda c: c.rect(0, 0, 8, 80, fill=RED))
    t.frame("pop", 44, 44, lambda c: c.star(22, 22, 20, 8, YELLOW, outline=RED, width=2, points=8))

    a = t.armature("level15", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "snowfield")
    a.bone("house", "ice_house", x=HOUSE[0], y=HOUSE[1] - 5, z=2)
    a.bone("doorway", "doorway", x=DOOR[0], y=DOOR[1], z=3)
    a.bone("man", frames=["man", "man_wet"], x=DOOR[0], y=DOOR[1], z=3, opacity=0)
    a.bone("door", "door", x=DOOR[0], y=DOOR[1], z=4)
    a.bone("door_ice", "door_ice", x=DOOR[0], y=DOOR[1], z=5)
    a.bone("kuang", "cabinet", x=KUANG[0], y=KUANG[1], z=2)
    a.bone("flames", "flames", x=KUANG[0], y=KUANG[1] - 52, z=3, opacity=0)
    a.bone("snowman", frames=["snowman", "snowman_sad"], x=SNOWMAN[0], y=SNOWMAN[1], z=2)
    a.bone("haha", "haha", x=SNOWMAN[0] - 10, y=SNOWMAN[1] + 90, z=5)
    a.bone("puddle", "puddle", x=HOUSE[0] + 40, y=GROUND - 10, z=1, opacity=0)
    drops = []
    for i, x in enumerate((-40, 20, 90, 150)):
        name = "drop%d" % i
        a.bone(name, "drop", x=HOUSE[0] + x, y=HOUSE[1] + 20 + (i % 2) * 30, z=5, opacity=0)
        drops.append(name)

    m = a.movement("wait1", 40, loop=True, easing="inout")             # the snowman laughs at him
    m.keys("snowman", (0, {}), (10, {"dy": 8, "dr": 4}), (20, {}), (30, {"dy": 8, "dr": -4}), (40, {}))
    m.keys("haha", (0, {}), (10, {"s": 1.2}), (20, {}), (30, {"s": 1.2}), (40, {}))

    m = a.movement("melt", 40, loop=True)                              # it drips; the door's ice thins
    m.keys("flames", (0, {"op": 255}), (20, {"op": 255, "sy": 1.3}), (40, {"op": 255}))
    m.keys("door_ice", (0, {"op": 120}), (20, {"op": 90}), (40, {"op": 120}))
    m.keys("house", (0, {"sy": 0.98, "dy": -2}), (20, {"sy": 0.96, "dy": -4}), (40, {"sy": 0.98, "dy": -2}))
    m.keys("snowman", (0, {"display": 1}))
    m.keys("haha", (0, {"op": 0}))
    for i, d in enumerate(drops):
        f0 = 1 + i * 3
        m.keys(d, (0, {"op": 0}), (f0, {"op": 0}), (f0 + 1, {"op": 255}), (f0 + 24, {"dy": -90, "op": 255}),
               (f0 + 25, {"op": 0}), (40, {"op": 0}))

    m = a.movement("win", 90, loop=False, easing="inout")              # the door bursts open, out he comes
    m.keys("door_ice", (0, {"op": 90}), (10, {"op": 0, "s": 1.3}))
    m.keys("door", (0, {}), (20, {"sx": 0.15, "dx": -30}), (90, {"sx": 0.15, "dx": -30}))
    m.keys("man", (0, {"op": 0}), (20, {"op": 255}), (60, {"dx": -150, "op": 255}), (70, {"dx": -150, "dy": 20,
                                                                                          "op": 255}),
           (80, {"dx": -150, "op": 255}), (90, {"dx": -150, "op": 255}))
    m.keys("flames", (0, {"op": 255}), (90, {"op": 0}))
    m.keys("snowman", (0, {"display": 1}), (30, {"dr": -10}), (90, {"dr": -10}))
    m.keys("haha", (0, {"op": 0}))

    m = a.movement("lose", 90, loop=False, easing="in")                # the house and the snowman melt away
    m.keys("house", (0, {}), (70, {"sy": 0.15, "dy": -90}), (90, {"sy": 0.12, "dy": -92}))
    m.keys("door", (0, {}), (60, {"sy": 0.2, "dy": -45}), (90, {"sy": 0.2, "dy": -45, "op": 0}))
    m.keys("doorway", (0, {}), (60, {"sy": 0.2, "dy": -45}), (90, {"sy": 0.2, "dy": -45, "op": 0}))
    m.keys("door_ice", (0, {"op": 90}), (40, {"op": 0}))
    m.keys("snowman", (0, {"display": 1}), (80, {"sy": 0.2, "dy": -50}), (90, {"sy": 0.2, "dy": -50}))
    m.keys("haha", (0, {"op": 0}))
    m.keys("puddle", (0, {"op": 0, "sx": 0.3}), (80, {"op": 255}), (90, {"op": 255}))
    m.keys("man", (0, {"op": 0, "display": 1}), (70, {"op": 0}), (90, {"op": 255}))
    m.keys("flames", (0, {"op": 255}), (60, {"op": 255}), (90, {"op": 0}))

    # ------------------------------------------------------------ level15_temp: the thermometer
    k = t.armature("level15_temp")
    frame_bone(t, k, 44, TUBE_H + 10)
    k.bone("tube", "tube", z=1)
    base = -TUBE_H / 2 + 14
    k.bone("mercury", x=0, y=base, sy=0.2, z=2)                          # pivot at the bulb
    k.bone("mercury_img", "mercury", parent="mercury", y=40, z=2)
    k.bone("pop", "pop", y=TUBE_H / 2 - 4, z=3, opacity=0)
    m = k.movement("rise1", 60, loop=False, easing="out")
    m.keys("mercury", (0, {"sy": 0.2}), (60, {"sy": 0.45}))
    m = k.movement("rise2", 180, loop=False)
    m.keys("mercury", (0, {"sy": 0.45}), (180, {"sy": 1.2}))
    m.keys("tube", (0, {}), (150, {}), (160, {"dr": 3}), (170, {"dr": -3}), (180, {}))
    m = k.movement("rise3", 60, loop=False, easing="out")
    m.keys("mercury", (0, {"sy": 1.2}), (20, {"sy": 1.35}), (60, {"sy": 1.35}))
    m.keys("pop", (0, {"op": 0, "s": 0.3}), (16, {"op": 0, "s": 0.3}), (24, {"op": 255, "s": 1.3}), (60, {"op": 0}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level15/laugh.mp3": lambda: concat(*[concat(tone(400 - i * 20, 0.12, "saw", 0.3, vibrato=0.05), silence(0.08))
                                                for i in range(5)], silence(0.6)),
    "audio/level15/temp.mp3": lambda: blip(200, 1200, 0.8, "sine", 0.4),
    "audio/level15/win.mp3": WIN,
    "audio/level15/lose.mp3": LOSE,
}

TIPS_EN = {
    "level15": "Tap the thermometer. While\nthe ice melts, tap the door\nquickly!",
}
TIPS_ZH = {
    "level15": "点温度计。\n冰在融化时，\n快点门！",
}
