"""Triple "level4": two men wait at a taxi stop. The first man hails a taxi
(six waves, one per tap on his spot "box1"); at the sixth the men cheer,
the taxi drives in, the first man gets in and the taxi drives off. A tap on
the grumpy second man ("box2") makes him shove the first man over.

The men (100 x 190, feet at the bottom) and the taxi (220 x 190, wheels at
the bottom) are placed centred and unscaled on the boxes, so the taxi
parked on "box1" stands on the same kerb as the men and hides the first
man's legs: he steps up into it in "win2".

This file also holds small drawing helpers that the other level sources
import (whole-figure frames, transparent box bones for placed armatures).
"""
import mwart as art
from mwart import INK, WHITE, YELLOW, SKIN, BROWN, GREY
from sounds import WIN, LOSE, CLICK

BLANK = 8
GROUND = -150          # the kerb line the men stand on
BOX1 = (-150, GROUND + 95, 100, 190)
BOX2 = (130, GROUND + 95, 100, 190)


# ---------------------------------------------------------------- helpers shared by the level sources

def frame_bone(t, a, w, h, x=0, y=0, name="frame"):
    """A transparent w x h bone: fixes the rest box of a placed armature whatever its parts do."""
    t.ensure_blank()
    return a.bone(name, "blank", x=x, y=y, sx=w / float(BLANK), sy=h / float(BLANK))


def face(c, cx, cy, r, mood="smile"):
    """Eyes and mouth of a round head of radius r centred on (cx, cy) (frame coordinates, y down)."""
    ey = cy - r * 0.05
    for ex in (cx - r * 0.38, cx + r * 0.38):
        if mood in ("closed", "sleep"):
            c.arc(ex, ey, r * 0.16, r * 0.1, 0, 180, INK, 2)
        elif mood == "dead":
            c.line([(ex - 4, ey - 4), (ex + 4, ey + 4)], INK, 2)
            c.line([(ex - 4, ey + 4), (ex + 4, ey - 4)], INK, 2)
        else:
            c.circle(ex, ey, max(2.5, r * 0.12), fill=INK)
    if mood in ("smile", "closed"):
        c.arc(cx, cy + r * 0.3, r * 0.35, r * 0.25, 20, 160, INK, 2.5)
    elif mood in ("sad", "dead"):
        c.arc(cx, cy + r * 0.55, r * 0.3, r * 0.2, 200, 340, INK, 2.5)
    elif mood in ("shout", "scared"):
        c.ellipse(cx, cy + r * 0.45, r * 0.22, r * 0.2, fill="#7a2030", outline=INK, width=2)
    elif mood == "grin":
        c.rect(cx - r * 0.4, cy + r * 0.25, cx + r * 0.4, cy + r * 0.5, fill=WHITE, outline=INK, width=2, radius=4)
    elif mood == "sleep":
        c.line([(cx - r * 0.2, cy + r * 0.45), (cx + r * 0.2, cy + r * 0.45)], INK, 2)
    if mood == "scared":
        c.line([(cx + r * 0.8, cy - r * 0.6), (cx + r * 0.85, cy - r * 0.2)], "#7ec8ff", 3)


def figure(w, h, shirt, pants="#3b4a6b", skin=SKIN, hair=BROWN, mood="smile", arms="down", skirt=False,
           hat=None, legs="stand"):
    """Draw function of a whole standing person in one frame, feet at the bottom, for a single-bone figure
    (tap targets must be one top-level bone). arms: down, up, wave, point, hips."""
    def draw(c):
        s = h / 180.0
        cx = w / 2.0
        leg_top = h - 56 * s
        if legs == "stand":
            for dx in (-9 * s, 9 * s):
                c.rect(cx + dx - 6 * s, leg_top, cx + dx + 6 * s, h - 6 * s, fill=pants, outline=INK, width=2,
                       radius=5 * s)
                c.ellipse(cx + dx + (3 * s if dx > 0 else -3 * s), h - 5 * s, 9 * s, 4.5 * s, fill=INK)
        else:  # sitting: thighs forward to the right, shins down
            c.rect(cx - 14 * s, leg_top, cx + 34 * s, leg_top + 14 * s, fill=pants, outline=INK, width=2, radius=5)
            c.rect(cx + 22 * s, leg_top + 4 * s, cx + 34 * s, h - 6 * s, fill=pants, outline=INK, width=2, radius=5)
            c.ellipse(cx + 32 * s, h - 5 * s, 9 * s, 4.5 * s, fill=INK)
        top = h - 120 * s
        if skirt:
            c.polygon([(cx - 12 * s, top), (cx + 12 * s, top), (cx + 26 * s, leg_top + 10 * s),
                       (cx - 26 * s, leg_top + 10 * s)], fill=shirt, outline=INK, width=2.5)
        else:
            c.rect(cx - 20 * s, top, cx + 20 * s, leg_top + 6 * s, fill=shirt, outline=INK, width=2.5, radius=11 * s)
        sh = top + 10 * s

        def arm(side, ang):
            import math
            x0 = cx + side * 19 * s
            a = math.radians(ang)
            x1 = x0 + side * math.sin(a) * 40 * s
            y1 = sh + math.cos(a) * 40 * s
            c.line([(x0, sh), (x1, y1)], INK, 13 * s)
            c.line([(x0, sh), (x1, y1)], shirt, 8 * s)
            c.circle(x1, y1, 6.5 * s, fill=skin, outline=INK, width=2)
        pose = {"down": (20, 20), "up": (160, 160), "wave": (20, 150), "point": (20, 95), "hips": (40, 40),
                "front": (60, 60)}[arms]
        arm(-1, pose[0])
        arm(1, pose[1])
        r = 22 * s
        hcy = top - r + 1 * s
        c.circle(cx, hcy, r, fill=skin, outline=INK, width=2.5)
        if hair:
            c.arc(cx, hcy, r, r, 185, 355, fill=hair, width=r * 0.5)
        face(c, cx, hcy + 2 * s, r, mood)
        if hat:
            c.rect(cx - r * 1.0, hcy - r * 1.0, cx + r * 1.0, hcy - r * 0.72, fill=hat, outline=INK, width=2, radius=3)
            c.rect(cx - r * 0.65, hcy - r * 1.55, cx + r * 0.65, hcy - r * 0.9, fill=hat, outline=INK, width=2,
                   radius=4)
    return draw


def cloud(c, w, h, colour=WHITE):
    for cx, cy, r in ((w * 0.28, h * 0.58, h * 0.32), (w * 0.5, h * 0.4, h * 0.4), (w * 0.74, h * 0.58, h * 0.32)):
        c.circle(cx, cy, r, fill=colour)
    c.rect(w * 0.12, h * 0.58, w * 0.9, h * 0.9, fill=colour, radius=h * 0.16)


def anger_mark(c, cx, cy, r, colour="#e23a4a", width=None):
    """The comic anger mark: four bent strokes around a gap, each bulging towards the centre."""
    wd = width or max(2.5, r * 0.22)
    for sx, sy, start in ((1, -1, 90), (-1, -1, 0), (-1, 1, 270), (1, 1, 180)):
        c.arc(cx + sx * r * 0.95, cy + sy * r * 0.95, r * 0.7, r * 0.7, start + 10, start + 80, colour, wd)


def burst_bubble(c, w, h, fill=WHITE, outline=INK, points=12):
    """A jagged shout bubble filling a w x h frame (a star stretched to the frame)."""
    import math
    pts = []
    for i in range(points * 2):
        rr = 1.0 if i % 2 == 0 else 0.72
        a = math.radians(-90 + i * 180.0 / points)
        pts.append((w / 2 + (w / 2 - 3) * rr * math.cos(a), h / 2 + (h / 2 - 3) * rr * math.sin(a)))
    c.polygon(pts, fill=fill, outline=outline, width=2)


def bang(c, cx, cy, h, colour="#e23a4a", outline=None):
    """An exclamation mark drawn as shapes: a tapered bar and a dot, h tall, centred on (cx, cy)."""
    top, bot = cy - h / 2, cy + h / 2
    pts = [(cx - h * 0.13, top), (cx + h * 0.13, top), (cx + h * 0.05, bot - h * 0.3), (cx - h * 0.05, bot - h * 0.3)]
    c.polygon(pts, fill=colour, outline=outline, width=1.5)
    c.circle(cx, bot - h * 0.1, h * 0.1, fill=colour, outline=outline, width=1.5)


def sound_waves(c, cx, cy, r, colour=INK, width=2.5, sides=(-1, 1)):
    """Three arcs on each given side of (cx, cy): something rings or shouts."""
    for side in sides:
        for i, k in enumerate((0.45, 0.72, 1.0)):
            start = -40 if side > 0 else 140
            c.arc(cx, cy, r * k, r * k, start, start + 80, colour, width)


def tick_disc(c, cx, cy, r, colour="#2f8f4a"):
    """Joy or success without words: a white tick on a coloured disc."""
    c.circle(cx, cy, r, fill=colour, outline=WHITE, width=3)
    c.line([(cx - r * 0.5, cy + r * 0.05), (cx - r * 0.14, cy + r * 0.42), (cx + r * 0.55, cy - r * 0.4)], WHITE,
           r * 0.27)


def target_icon(c, cx, cy, r):
    """A small archery target (rings of red and white)."""
    for k, col in ((1.0, WHITE), (0.75, "#e8505b"), (0.5, WHITE), (0.25, "#e8505b")):
        c.circle(cx, cy, r * k, fill=col, outline=INK if k == 1.0 else None, width=1.5)


def chequer(c, x0, y0, x1, y1, n_cols, n_rows, dark=INK, light=WHITE):
    """A chequered field (finish flag, taxi band)."""
    cw = (x1 - x0) / float(n_cols)
    rh = (y1 - y0) / float(n_rows)
    for i in range(n_cols):
        for j in range(n_rows):
            c.rect(x0 + i * cw, y0 + j * rh, x0 + (i + 1) * cw, y0 + (j + 1) * rh,
                   fill=dark if (i + j) % 2 == 0 else light)


def car_icon(c, cx, cy, w, colour=INK):
    """A small side-view car pictogram, w wide, centred on (cx, cy)."""
    h = w * 0.5
    x0, y0 = cx - w / 2, cy - h / 2
    c.polygon([(x0, y0 + h * 0.8), (x0, y0 + h * 0.45), (x0 + w * 0.2, y0 + h * 0.4), (x0 + w * 0.32, y0),
               (x0 + w * 0.7, y0), (x0 + w * 0.82, y0 + h * 0.4), (x0 + w, y0 + h * 0.48), (x0 + w, y0 + h * 0.8)],
              fill=colour)
    for wx in (x0 + w * 0.25, x0 + w * 0.75):
        c.circle(wx, y0 + h * 0.82, h * 0.2, fill=colour, outline=WHITE, width=1.5)


def blast(c, w, h):
    c.star(w / 2, h / 2, w * 0.48, w * 0.25, "#ffb020", points=10)
    c.star(w / 2, h / 2, w * 0.33, w * 0.17, YELLOW, points=10, rotation=-72)
    c.circle(w / 2, h / 2, w * 0.12, fill=WHITE)


# ---------------------------------------------------------------- level 4 art

def street(c):
    c.vgradient(0, 0, 640, 300, "#8fd3f4", "#e0f5ff")
    for x, bw, bh, col in ((0, 110, 190, "#c9b8e8"), (120, 90, 240, "#f2c6a0"), (220, 130, 170, "#a8d8c8"),
                           (360, 100, 220, "#f5d58a"), (470, 170, 200, "#b9c7e8")):
        c.rect(x, 300 - bh, x + bw, 300, fill=col, outline="#6a6a80", width=2)
        for wy in range(300 - bh + 16, 290, 34):
            for wx in range(x + 14, x + bw - 20, 28):
                c.rect(wx, wy, wx + 14, wy + 18, fill="#fffbe0", outline="#6a6a80", width=1.5)
    c.rect(0, 300, 640, 392, fill="#d9d4c8")           # pavement
    for x in range(0, 640, 48):
        c.line([(x, 300), (x - 20, 392)], "#c2bcae", 2)
    c.rect(0, 386, 640, 396, fill="#8a8478")           # kerb at y = -150
    c.rect(0, 396, 640, 480, fill=art.ROAD)
    for x in range(20, 640, 90):
        c.rect(x, 436, x + 46, 444, fill=WHITE)


def taxi_sign(c):
    c.rect(14, 40, 22, 200, fill=GREY, outline=INK, width=2)
    c.rect(0, 0, 70, 44, fill=YELLOW, outline=INK, width=3, radius=6)
    chequer(c, 6, 6, 64, 12, 10, 1)
    car_icon(c, 35, 26, 44)


def taxi_body(c):
    c.polygon([(4, 86), (4, 50), (30, 46), (54, 12), (140, 12), (166, 46), (196, 52), (196, 86)], fill=YELLOW,
              outline=INK, width=3)
    c.polygon([(60, 18), (96, 18), (96, 44), (38, 44)], fill="#9ad7ff", outline=INK, width=2)
    c.polygon([(102, 18), (136, 18), (158, 44), (102, 44)], fill="#9ad7ff", outline=INK, width=2)
    for x in range(10, 190, 20):
        c.rect(x, 62, x + 10, 70, fill=INK)
    c.line([(100, 46), (100, 84)], INK, 2)
    c.circle(190, 58, 4, fill=WHITE)
    c.rect(78, 0, 122, 14, fill=WHITE, outline=INK, width=2, radius=3)
    c.rect(84, 4, 116, 10, fill=YELLOW, radius=2)      # the roof lamp


def wheel(c):
    c.circle(18, 18, 17, fill="#222222", outline=INK, width=2)
    c.circle(18, 18, 8, fill=GREY)
    c.line([(18, 4), (18, 32)], "#555555", 3)
    c.line([(4, 18), (32, 18)], "#555555", 3)


def light_box(c):
    c.rect(10, 0, 34, 60, fill="#333340", outline=INK, width=2, radius=5)
    c.rect(18, 60, 26, 150, fill=GREY, outline=INK, width=2)


def grr(c):
    """The grumpy man's snarl: an anger mark and a bang in a jagged bubble."""
    burst_bubble(c, 60, 40, points=10)
    anger_mark(c, 22, 20, 9)
    bang(c, 42, 20, 22)


def build(t):
    t.wide_frame("street", street)
    t.frame("taxi_sign", 70, 200, taxi_sign)
    t.frame("cloud", 110, 56, lambda c: cloud(c, 110, 56))
    t.frame("light_box", 44, 150, light_box)
    t.frame("lamp_red", 14, 14, lambda c: c.circle(7, 7, 6, fill="#ff4040"))
    t.frame("lamp_green", 14, 14, lambda c: c.circle(7, 7, 6, fill="#40e060"))
    t.frame("taxi", 200, 90, taxi_body)
    t.frame("wheel", 36, 36, wheel)
    t.frame("puff", 40, 30, lambda c: [c.circle(x, 15, 10, fill=(200, 200, 200, 200)) for x in (12, 26)])
    t.frame("grr", 60, 40, grr)

    # ------------------------------------------------------------ level4: the street
    a = t.armature("level4", fullscreen=True)
    a.first = "wait"
    a.bone("bg", "street")
    a.bone("cloud1", "cloud", x=-60, y=195)             # clear of the top-left level buttons
    a.bone("cloud2", "cloud", x=150, y=170, sx=0.8, sy=0.8)
    a.bone("taxi_sign", "taxi_sign", x=-20, y=GROUND + 100, z=1)
    a.bone("light", "light_box", x=260, y=GROUND + 75, z=1)
    a.bone("lamp_r", "lamp_red", x=260, y=GROUND + 137, z=2)
    a.bone("lamp_g", "lamp_green", x=260, y=GROUND + 117, z=2, opacity=60)
    a.box_bone("box1", *BOX1, z=3)
    a.box_bone("box2", *BOX2, z=3)
    m = a.movement("wait", 120, loop=True, easing="inout")
    m.keys("cloud1", (0, {}), (60, {"dx": 30}), (120, {}))
    m.keys("cloud2", (0, {}), (60, {"dx": -25}), (120, {}))
    m.keys("lamp_r", (0, {"easing": "linear"}), (59, {}), (60, {"op": 60}), (119, {"op": 60}), (120, {}))
    m.keys("lamp_g", (0, {"easing": "linear"}), (59, {}), (60, {"op": 255}), (119, {"op": 255}), (120, {}))

    # ------------------------------------------------------------ level4_man1: hails the taxi
    p = t.armature("level4_man1")
    frame_bone(t, p, 100, 190)
    n = art.person(t, p, "man1", 0, -90, "#4a8fe7", moods=("shout", "sad"), z=1)
    # While he waits he half raises his hand towards the road now and then, as if about to hail: the cue that
    # he is the one to help.
    m = p.movement("wait", 120, loop=True, easing="inout")
    m.keys(n["head"], (0, {}), (60, {"r": 6}), (120, {}))
    m.keys(n["arm_l"], (0, {}), (60, {"r": -8}), (120, {}))
    m.keys(n["arm_r"], (0, {}), (70, {}), (82, {"r": 70}), (90, {"r": 55}), (98, {"r": 70}), (110, {}), (120, {}))
    m = p.movement("click", 30, loop=False, easing="inout")            # one wave at the taxi
    m.keys(n["arm_r"], (0, {}), (8, {"r": 150}), (15, {"r": 115}), (22, {"r": 150}), (30, {}))
    m.keys(n["head"], (0, {"display": 1}), (8, {"r": -8}), (26, {"r": -8}), (30, {"display": 0}))
    m = p.movement("win", 40, loop=True, easing="inout")               # cheers
    m.keys("man1", (0, {}), (10, {"dy": 18}), (20, {}), (30, {"dy": 18}), (40, {}))
    m.keys(n["arm_l"], (0, {"r": -150}), (20, {"r": -170}), (40, {"r": -150}))
    m.keys(n["arm_r"], (0, {"r": 150}), (20, {"r": 170}), (40, {"r": 150}))
    m.keys(n["head"], (0, {"display": 1}))
    # Steps up into the taxi and is gone inside it: his feet stay above the kerb, which the car's body hides,
    # so nothing of him shows under the car while he fades.
    m = p.movement("win2", 50, loop=False, easing="inout")
    m.keys("man1", (0, {}), (15, {"dy": 25, "dx": 10}), (30, {"dy": 14, "dx": 20, "op": 140}),
           (40, {"dy": 10, "dx": 20, "op": 0}), (50, {"dy": 10, "dx": 20, "op": 0}))
    m.keys(n["arm_r"], (0, {}), (15, {"r": 120}), (50, {"r": 120}))
    m = p.movement("lose", 50, loop=False, easing="out")               # shoved over onto the road
    # he topples to the left about his feet, which the shove knocks a little to the right, so he comes to
    # lie on the road with his head well inside the picture (x about -210) on every screen, below the
    # result dialog's panel
    m.keys("man1", (0, {}), (20, {}), (38, {"r": 78, "dx": 40, "dy": -38}), (50, {"r": 84, "dx": 50, "dy": -44}))
    m.keys(n["head"], (0, {}), (20, {"display": 2}))

    # ------------------------------------------------------------ level4_man2: the grumpy one
    q = t.armature("level4_man2")
    frame_bone(t, q, 100, 190)
    n2 = art.person(t, q, "man2", 0, -90, "#5a6a5a", pants="#333333", hair="#222222", hat="#6b4a3b",
                    moods=("shout", "grin"), z=1)
    q.bone("grr", "grr", x=-30, y=80, z=5, opacity=0)
    m = q.movement("wait", 90, loop=True, easing="inout")
    m.keys(n2["arm_l"], (0, {"r": -40}), (45, {"r": -50}), (90, {"r": -40}))
    m.keys(n2["arm_r"], (0, {"r": 40}), (45, {"r": 50}), (90, {"r": 40}))
    m.keys(n2["body"], (0, {}), (45, {"dy": -2}), (90, {}))
    # shoves the first man, then walks back to his spot, so that the "wait" the level plays next
    # starts where this movement ends
    m = q.movement("lose", 72, loop=False, easing="out")
    m.keys("man2", (0, {}), (18, {"dx": -195}), (28, {"dx": -215}), (38, {"dx": -200}), (70, {"dx": 0}), (72, {}))
    art.walk(m, n2, 0, 18, step=6, swing=30)
    m.keys(n2["leg_l"], (36, {}), (44, {"r": -25}), (52, {"r": 25}), (60, {"r": -25}), (68, {"r": 25}), (72, {}))
    m.keys(n2["leg_r"], (36, {}), (44, {"r": 25}), (52, {"r": -25}), (60, {"r": 25}), (68, {"r": -25}), (72, {}))
    m.keys(n2["arm_l"], (24, {"r": -95}), (36, {"r": -80}), (46, {"r": -40}), (72, {"r": -40}))
    m.keys(n2["arm_r"], (24, {"r": -85}), (36, {"r": -70}), (46, {"r": 40}), (72, {"r": 40}))
    m.keys(n2["head"], (0, {"display": 1}), (46, {"display": 2}))
    m.keys("grr", (0, {"op": 0}), (10, {"op": 255, "s": 1.2}), (30, {"op": 255, "dx": -200}),
           (40, {"op": 255, "dx": -190}), (50, {"op": 0, "dx": -170}), (72, {"op": 0}))
    m = q.movement("win", 40, loop=True, easing="inout")              # claps for him
    m.keys(n2["arm_l"], (0, {"r": -70}), (10, {"r": -50}), (20, {"r": -70}), (30, {"r": -50}), (40, {"r": -70}))
    m.keys(n2["arm_r"], (0, {"r": 70}), (10, {"r": 50}), (20, {"r": 70}), (30, {"r": 50}), (40, {"r": 70}))
    m.keys(n2["head"], (0, {"display": 2}))

    # ------------------------------------------------------------ level4_car: the taxi
    k = t.armature("level4_car")
    frame_bone(t, k, 220, 190)
    k.bone("taxi", "taxi", y=-50, z=2)
    k.bone("wheel1", "wheel", x=-62, y=-72, z=3)
    k.bone("wheel2", "wheel", x=62, y=-72, z=3)
    k.bone("puff", "puff", x=-112, y=-74, z=1)
    m = k.movement("wait", 24, loop=True)
    m.keys("wheel1", (0, {}), (24, {"r": -360}))
    m.keys("wheel2", (0, {}), (24, {"r": -360}))
    m.keys("taxi", (0, {}), (6, {"dy": 2}), (12, {}), (18, {"dy": 2}), (24, {}))
    m.keys("puff", (0, {"s": 0.5}), (24, {"dx": -10, "dy": 6, "s": 1.2, "op": 0}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level4/click.mp3": CLICK,
    "audio/level4/lose.mp3": LOSE,
    "audio/level4/win.mp3": WIN,
}

TIPS_EN = {
    "level4": "Help the man in blue hail:\ntap him six times, waiting for\neach wave. Not the man in the hat!",
}
TIPS_ZH = {
    "level4": "帮穿蓝衣服的人拦车：\n点他六次，每次等他挥完手。\n别碰戴帽子的人！",
}
