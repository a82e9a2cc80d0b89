"""Triple "level1": Level 1 (a car must leave the screen to the right) and the
prologue "level1_pre" (Level 0).

Level 1 road, left to right on the 854-point canvas: the car's spot
"kuang1" at the left edge, the limit post "kuang3", the bomb just past the
post, the mine's spot "kuang4" on the road near the right edge, and
"kuang5", where a moved mine goes, on the grass below (clear of the
bottom-right menu button).

The car drives a screen width in 4 s, 213 points a second on this canvas
(on any screen the same time, since positions and speed both follow the
visible width). The two timed actions leave a person about 1.6 s each:
stopping the car before its centre passes the post (the car's centre starts
341 points before it), and tapping the mine once the car's centre is past
the post and before the car runs onto it (the car's front has 341 points to
go, less the few hundredths of a second the mine needs to drop clear of the
car's box). The car's box is 90 x 52 (the car armature at 0.75), the mine's
44 x 40; the mine lies on the near edge of the lane, its box reaching 8
points into the car's. The bomb's fuse ("boom1", 42 frames at speed 0.2)
burns 3.5 s, so a car that drives on without stopping is past the post (or
on the mine) when it goes off; a car stopped before the post survives.
"""
import mwart as art
import mwasset
from mwart import INK, WHITE, RED, YELLOW, GREY, DARK
from mwsound import concat, seq, silence, tone
from sounds import blip, engine, explosion

LANE_Y = -95                  # where the wheels roll
CAR_SCALE = 0.75              # the car armature's 120 x 70 box drawn at this size
CAR_W, CAR_H = 120 * CAR_SCALE, 70 * CAR_SCALE
CAR = (-378, LANE_Y + CAR_H / 2, CAR_W, CAR_H)
POST_X = -37
MINE_W, MINE_H = 44, 40
MINE = (384, LANE_Y - MINE_H / 2 + 8, MINE_W, MINE_H)
MINE_AWAY = (250, -198, MINE_W, MINE_H)
BOMB = (POST_X + 90, -10)


def road_ground(c, ox=0):
    """Grass and road across the canvas, the 640 box's image coordinates shifted by ox (the road spans y -50
    to -130 in armature space, 290..370 in the image)."""
    w = c.w
    c.rect(0, 290, w, 480, fill=art.GRASS)
    c.rect(0, 290, w, 300, fill=art.GRASS2)
    c.rect(0, 292, w, 372, fill=art.ROAD)
    c.rect(0, 288, w, 294, fill="#d0d0d0")
    c.rect(0, 370, w, 376, fill="#d0d0d0")
    for x in range(ox - 25 - 70 * (ox // 70 + 1), w, 70):
        c.rect(x, 328, x + 36, 334, fill=WHITE)


def road_base(c):
    """The whole 854-wide picture without its objects, which the sides show: sky, hills, grass and road."""
    ox = (c.w - 640) // 2
    c.vgradient(0, 0, c.w, 300, "#7ccff7", "#dff4ff")
    c.ellipse(ox + 480, 290, 260, 90, fill="#9bd58a")
    c.ellipse(ox + 120, 300, 240, 70, fill="#8cc97a")
    road_ground(c, ox)


def road_bg(c):
    c.vgradient(0, 0, 640, 300, "#7ccff7", "#dff4ff")
    c.circle(150, 78, 36, fill="#ffe27a")
    c.ellipse(480, 290, 260, 90, fill="#9bd58a")
    c.ellipse(120, 300, 240, 70, fill="#8cc97a")
    for x, h in ((470, 60), (510, 90), (550, 70)):
        c.rect(x, 290 - h, x + 30, 290, fill="#c9d6e8", outline="#8899b0", width=2)
    road_ground(c)
    for fx in (60, 250, 440):
        c.circle(fx, 420, 6, fill=YELLOW)
        c.circle(fx + 60, 450, 5, fill=art.PINK)


def car_body(wreck):
    def draw(c):
        body = "#3d3d44" if wreck else RED
        trim = "#222222" if wreck else "#b33a43"
        c.polygon([(6, 50), (6, 30), (24, 28), (40, 6), (86, 6), (104, 28), (116, 32), (116, 50)], fill=body,
                  outline=INK, width=2.5)
        c.polygon([(44, 11), (60, 11), (60, 27), (30, 27)], fill="#9ad7ff" if not wreck else "#555555", outline=INK,
                  width=2)
        c.polygon([(65, 11), (83, 11), (97, 27), (65, 27)], fill="#9ad7ff" if not wreck else "#555555", outline=INK,
                  width=2)
        c.rect(6, 40, 116, 44, fill=trim)
        c.circle(112, 36, 3.5, fill=YELLOW if not wreck else "#444444")
        if wreck:
            for x, y in ((30, 20), (80, 40), (100, 20)):
                c.line([(x - 6, y - 6), (x + 6, y + 6)], "#111111", 3)
    return draw


def wheel(c):
    c.circle(14, 14, 13, fill="#222222", outline=INK, width=2)
    c.circle(14, 14, 6, fill=GREY)
    c.line([(14, 4), (14, 24)], "#555555", 2)


def smoke(c):
    for cx, cy, r in ((30, 40, 22), (55, 28, 26), (80, 42, 20), (55, 50, 18)):
        c.circle(cx, cy, r, fill=(90, 90, 90, 200))


def blast(c):
    c.star(60, 60, 58, 30, "#ffb020", points=10)
    c.star(60, 60, 40, 20, YELLOW, points=10, rotation=-72)
    c.circle(60, 60, 14, fill=WHITE)


def mine(c):
    """A round mine with a trigger on top, MINE_W x MINE_H, lying on the lane at its bottom edge."""
    c.ellipse(22, 30, 21, 9, fill="#4a4f3a", outline=INK, width=2)
    c.rect(8, 14, 36, 30, fill="#5c6248", outline=INK, width=2, radius=6)
    c.rect(18, 4, 26, 14, fill="#8a8f78", outline=INK, width=2, radius=2)
    for x in (13, 31):
        c.circle(x, 22, 2, fill=INK)


def build(t):
    t.blend = True  # translucent shapes are laid over the frame, never cut holes into it
    t.wide_frame("road_bg", road_bg, sides=road_base)
    t.frame("car", 120, 56, car_body(False))
    t.frame("car_wreck", 120, 56, car_body(True))
    t.frame("wheel", 28, 28, wheel)
    t.frame("smoke", 110, 76, smoke)
    t.frame("blast", 120, 120, blast)
    t.frame("mine", MINE_W, MINE_H, mine)
    t.frame("mine_light", 8, 8, lambda c: c.circle(4, 4, 3.5, fill="#ff3030"))

    def post(c):
        c.rect(6, 0, 14, 130, fill=WHITE, outline=INK, width=2)
        for y in range(4, 120, 24):
            c.rect(6, y, 14, y + 12, fill=RED)
        c.polygon([(0, 0), (20, 0), (10, 14)], fill=YELLOW, outline=INK, width=2)
    t.frame("post", 20, 130, post)

    def bomb(c):
        c.circle(26, 36, 24, fill="#2b2b33", outline=INK, width=2)
        c.arc(26, 36, 16, 16, 200, 260, (255, 255, 255, 140), 4)
        c.rect(20, 6, 32, 16, fill=GREY, outline=INK, width=2)
    t.frame("bomb", 52, 62, bomb)

    def fuse(c):
        c.arc(0, 40, 40, 36, 270, 360, "#b0803a", 3)
    t.frame("fuse", 42, 42, fuse)
    t.frame("spark", 22, 22, lambda c: c.star(11, 11, 10, 4, YELLOW, points=8))

    def cloud(c):
        for cx, cy, r in ((28, 32, 18), (50, 22, 22), (74, 32, 18)):
            c.circle(cx, cy, r, fill=WHITE)
        c.rect(12, 32, 90, 50, fill=WHITE, radius=9)
    t.frame("cloud", 100, 56, cloud)

    # ------------------------------------------------------------ level1
    a = t.armature("level1", fullscreen=True)
    a.first = "wait"
    a.bone("bg", "road_bg")
    a.bone("cloud1", "cloud", x=-120, y=170)
    a.bone("cloud2", "cloud", x=170, y=140, sx=0.8, sy=0.8)
    a.box_bone("kuang1", *CAR)
    a.bone("post", "post", x=POST_X, y=LANE_Y + 60, z=2)
    a.box_bone("kuang3", POST_X, LANE_Y + 55, 20, 120)
    a.box_bone("kuang4", *MINE)
    a.box_bone("kuang5", *MINE_AWAY)
    a.bone("bomb", "bomb", x=BOMB[0], y=BOMB[1], z=3)
    a.bone("fuse", "fuse", parent="bomb", x=21, y=40, z=3)
    a.bone("spark", "spark", parent="bomb", x=40, y=58, z=4)
    a.bone("blast", "blast", x=BOMB[0], y=BOMB[1] - 20, z=5, display=-1)

    m = a.movement("wait", 120, loop=True, easing="inout")
    m.keys("cloud1", (0, {}), (60, {"dx": 40}), (120, {}))
    m.keys("cloud2", (0, {}), (60, {"dx": -30}), (120, {}))
    m.keys("spark", (0, {}), (10, {"s": 0.6, "r": 30}), (20, {}), (120, {}))

    # the fuse burns down: the spark walks along the fuse into the bomb, which swells and blinks
    m = a.movement("boom1", 42, loop=False)
    m.keys("spark", (0, {}), (14, {"x": 38, "y": 48, "r": 90}), (28, {"x": 30, "y": 38, "r": 180}),
           (40, {"x": 20, "y": 30, "s": 1.4, "r": 270}), (42, {"x": 20, "y": 30, "op": 0}))
    m.keys("fuse", (0, {}), (20, {"sx": 0.7, "sy": 0.7}), (40, {"sx": 0.2, "sy": 0.2}), (42, {"op": 0}))
    m.keys("bomb", (0, {}), (30, {"s": 1.1}), (34, {"s": 1.0}), (38, {"s": 1.2}), (42, {"s": 1.3}))

    # the explosion: a blast right of the post, the bomb gone
    m = a.movement("boom2", 40, loop=False, easing="out")
    m.keys("bomb", (0, {"op": 0}))
    m.keys("fuse", (0, {"op": 0}))
    m.keys("spark", (0, {"op": 0}))
    m.keys("blast", (0, {"s": 0.3, "display": 0}), (10, {"s": 2.2, "r": 20}), (30, {"s": 2.4, "op": 120, "r": 30}),
           (40, {"s": 2.5, "op": 0, "r": 35, "display": -1}))

    # ------------------------------------------------------------ level1_car
    c = t.armature("level1_car")
    c.bone("car", frames=["car", "car_wreck"], y=7, z=1)
    c.bone("wheel1", "wheel", parent="car", x=-35, y=-28, z=2)
    c.bone("wheel2", "wheel", parent="car", x=35, y=-28, z=2)
    c.bone("smoke", "smoke", parent="car", y=30, z=3, display=-1)
    m = c.movement("car_wait", 24, loop=True)
    m.keys("car", (0, {}), (6, {"dy": 1.5}), (12, {}), (18, {"dy": 1.5}), (24, {}))
    m.keys("wheel1", (0, {}), (24, {"r": -360}))
    m.keys("wheel2", (0, {}), (24, {"r": -360}))
    m = c.movement("car_boom", 50, loop=False, easing="out")
    m.keys("car", (0, {"display": 1}), (12, {"dy": 45, "r": 25}), (26, {"r": 15, "easing": "in"}),
           (34, {"r": 8}), (50, {"r": 8}))
    m.keys("wheel1", (0, {}), (20, {"dx": -12, "dy": -6, "r": 200}), (50, {"dx": -14, "dy": -6, "r": 220}))
    m.keys("smoke", (0, {"s": 0.3, "display": 0, "op": 0}), (12, {"op": 255}), (50, {"dy": 25, "s": 1.2, "op": 200}))

    # ------------------------------------------------------------ level1_dilei
    d = t.armature("level1_dilei")
    d.bone("dilei", "mine", z=1)
    d.bone("light", "mine_light", parent="dilei", y=3, z=2)   # on the body, under the trigger
    d.bone("dilei_blast", "blast", parent="dilei", y=10, z=3, display=-1, sx=0.3, sy=0.3)
    m = d.movement("dilei_wait", 40, loop=True)
    m.keys("light", (0, {}), (19, {}), (20, {"op": 30}), (39, {"op": 30}), (40, {}))
    m = d.movement("dilei_boom", 40, loop=False, easing="out")
    m.keys("dilei", (0, {}), (8, {"op": 0}))
    m.keys("dilei_blast", (0, {"display": 0}), (10, {"s": 1.6}), (30, {"s": 1.8, "op": 150}),
           (40, {"s": 1.9, "op": 0, "display": -1}))

    build_prologue(t)


def build_prologue(t):
    """The prologue: the hero walks to his red car and gets in; a villain plants a mine and a bomb on the
    road and runs. Each half waits with a pulsing hand until the player taps (or its long pause ends)."""
    t.frame("bubble", 70, 60, lambda c: (c.ellipse(35, 26, 32, 24, fill=WHITE, outline=INK, width=2.5),
                                          c.polygon([(20, 44), (30, 48), (14, 58)], fill=WHITE),
                                          c.text(35, 26, "!", 30, fill=RED)))
    t.frame("laugh", 80, 50, lambda c: c.text(40, 25, "Ha ha!", 22, fill=INK, stroke=WHITE, stroke_width=2))
    t.frame("curtain", 160, 120, lambda c: c.rect(0, 0, 160, 120, fill="#101018"))
    hint = art.tap_hint(t)

    # The prologue keeps the 640 x 480 box the game scales it by; its parts are laid out on the level's 16:9
    # canvas under the squeezing stage bone, so they match level 1 on a 16:9 screen.
    t.squeezed_frame("pre_bg", "road_bg")
    a = t.armature("level1_pre", fullscreen=True, width=mwasset.FIXED)
    a.first = "wait1_1"
    a.bone("bg", "pre_bg")
    art.stage_bone(a)
    a.bone("car", "car", parent="stage", x=-90, y=LANE_Y + 42, z=2)   # wheels on the lane
    a.bone("wheel1", "wheel", parent="car", x=-35, y=-28, z=3)
    a.bone("wheel2", "wheel", parent="car", x=35, y=-28, z=3)
    hero = art.person(t, a, "hero", -200, -150, "#4a8fe7", z=4, scale=1.0, parent="stage")
    villain = art.person(t, a, "villain", MINE[0] + 10, -150, "#333344", pants="#222222", hair="#111111", mood="grin", z=4,
                         hat="#222222", opacity=0, parent="stage")
    a.bone("mine", "mine", parent="stage", x=MINE[0], y=MINE[1], z=3, opacity=0)
    a.bone("bomb", "bomb", parent="stage", x=BOMB[0], y=BOMB[1], z=3, opacity=0)
    a.bone("bubble", "bubble", parent="stage", x=-160, y=30, z=6, opacity=0)
    a.bone("laugh", "laugh", parent="stage", x=BOMB[0] + 160, y=40, z=6, opacity=0)
    a.bone("hint", hint, parent="stage", x=0, y=60, z=7, opacity=0)
    a.box_bone("kuang1", 0, 0, 600, 440, z=1)
    a.bone("curtain", "curtain", sx=4, sy=4, z=9, opacity=0)

    def hidden(m, *bones):
        for b in bones:
            m.key(b, 0, op=0)

    def shown(m, *bones):
        for b in bones:
            m.key(b, 0, op=255)

    def pulse(m, bone, f0, f1, period=30):
        for f in range(f0, f1 + 1, period):
            m.key(bone, f, op=255, s=1.0)
            if f + period // 2 <= f1:
                m.key(bone, f + period // 2, op=255, s=1.25)

    # first half
    m = a.movement("wait1_1", 120, loop=False)
    m.keys("curtain", (0, {"op": 255}), (30, {"op": 0}))
    m.keys("hero", (0, {"x": -265}), (100, {}))
    art.walk(m, hero, 0, 100)
    m = a.movement("wait1_2", 240, loop=False)
    m.keys("bubble", (0, {"op": 0, "s": 0.3}), (12, {"op": 255, "s": 1.1}), (18, {"op": 255}))
    m.keys(hero["arm_r"], (0, {}), (15, {"r": 150}), (30, {"r": 120}), (45, {"r": 150}), (60, {"r": 120}),
           (75, {"r": 150}), (90, {}))
    m.keys("hint", (0, {"op": 0}))
    pulse(m, "hint", 60, 240)
    m = a.movement("wait1_3", 60, loop=False, easing="inout")
    m.keys("hero", (0, {}), (30, {"x": -110, "y": -120}), (40, {"x": -100, "y": -118, "op": 0}))
    art.walk(m, hero, 0, 30)
    m.keys("car", (0, {}), (44, {}), (50, {"dy": 6}), (56, {}), (60, {}))

    # second half: the hero sits in the car
    m = a.movement("wait2_1", 120, loop=False)
    hidden(m, "hero")
    # the villain walks in from the right to the mine's spot, plants it, walks back to the bomb's and runs off
    m.keys("villain", (0, {"x": 480, "op": 0}), (10, {"x": 470, "op": 255}), (80, {"op": 255}))
    art.walk(m, villain, 0, 80)
    m.keys(villain["body"], (0, {}), (80, {}), (95, {"r": -35}), (110, {}))
    m.keys("mine", (0, {"op": 0}), (95, {"op": 0}), (100, {"op": 255}))
    m = a.movement("wait2_2", 240, loop=False)
    hidden(m, "hero")
    shown(m, "mine")
    m.keys("villain", (0, {"op": 255}), (40, {"x": BOMB[0] + 40, "op": 255}), (70, {"x": BOMB[0] + 110, "op": 255}))
    art.walk(m, villain, 0, 70)
    m.keys("bomb", (0, {"op": 0}), (40, {"op": 0}), (44, {"op": 255}))
    m.keys("laugh", (0, {"op": 0}), (70, {"op": 0}), (76, {"op": 255}), (100, {"op": 255, "dy": 6}),
           (120, {"op": 255}))
    m.keys(villain["body"], (0, {}), (70, {}), (80, {"dy": 5}), (90, {}), (100, {"dy": 5}), (110, {}))
    m.keys("hint", (0, {"op": 0}))
    pulse(m, "hint", 90, 240)
    m = a.movement("wait2_3", 60, loop=False)
    hidden(m, "hero")
    shown(m, "mine", "bomb")
    m.keys("villain", (0, {"x": BOMB[0] + 110, "op": 255}), (40, {"x": 480, "op": 255}))
    art.walk(m, villain, 0, 40, step=6, swing=35)
    m.keys("curtain", (0, {"op": 0}), (30, {"op": 0}), (60, {"op": 255}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level1/wait1.mp3": lambda: concat(seq([("G4", 1), ("C5", 1), ("E5", 1), ("D5", 1), ("C5", 2)], 0.2,
                                                 "tri", 0.3), silence(0.2)),
    "audio/level1/car1.mp3": lambda: engine(1.0, 55),
    "audio/level1/car2.mp3": lambda: concat(tone(55, 0.6, "saw", 0.4, slide_to=110), engine(0.8, 110)),
    "audio/level1/bomb.mp3": lambda: concat(*[tone(1800, 0.05, "square", 0.3) + silence(0.25) for _ in range(4)]),
    "audio/level1/dilei1.mp3": lambda: concat(blip(300, 200, 0.08), silence(0.05), blip(300, 200, 0.08)),
    "audio/level1/dilei2.mp3": lambda: explosion(7),
}

TIPS_EN = {
    "level1": "Tap the car to drive or stop.\nStop before the post for the bang,\nthen drive on and tap the mine.",
}
TIPS_ZH = {
    "level1": "点汽车开动或停下。\n在路标前停下等炸弹爆炸，\n再开过去，点地雷移开它。",
}
