"""Triple "level8": at a petrol station a man smokes next to his car and a
can of petrol, under a "No smoking" sign. Each tap on his hand or the
cigarette is one puff ("smoke"); after the third the cigarette is done and
he stubs it out well away from the petrol ("win"). A tap on his body, the
can or the car makes him turn and flick the cigarette: the petrol goes up
("lose"). All five named parts are top-level bones of "level8".
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW, GREY, SKIN
from level4 import face, blast
from mwsound import concat, silence, tone
from sounds import explosion, noise_burst

MAN_X = -170
GROUND = -180


def station(c):
    c.rect(0, 0, 640, 480, fill="#9fd8f0")
    c.rect(0, 120, 640, 400, fill="#e8dcc4")            # the station's wall
    for y in range(140, 400, 36):
        c.line([(0, y), (640, y)], "#d6c8ac", 2)
    c.rect(0, 110, 640, 130, fill="#e8505b")
    for x in range(60, 640, 130):                     # the fuel sign: pump and drop pictograms
        pump_icon(c, x, 120, 16, WHITE)
        drop_icon(c, x + 22, 120, 14, WHITE)
    c.rect(0, 400, 640, 480, fill="#8a8a92")            # forecourt from y = -160
    c.rect(0, 396, 640, 404, fill="#6e6e76")
    # the pump
    c.rect(520, 230, 590, 400, fill="#4cb96a", outline=INK, width=3, radius=8)
    c.rect(532, 246, 578, 286, fill="#ddffe8", outline=INK, width=2)
    c.line([(590, 300), (610, 330), (610, 390)], INK, 4)


def station_sides(c):
    """The station's wall, sign band and forecourt across the wide canvas (the pump stays in the middle)."""
    w = c.w
    c.rect(0, 0, w, 480, fill="#9fd8f0")
    c.rect(0, 120, w, 400, fill="#e8dcc4")
    for y in range(140, 400, 36):
        c.line([(0, y), (w, y)], "#d6c8ac", 2)
    c.rect(0, 110, w, 130, fill="#e8505b")
    for x in art.repeat_x(c, 60, 130):
        pump_icon(c, x, 120, 16, WHITE)
        drop_icon(c, x + 22, 120, 14, WHITE)
    c.rect(0, 400, w, 480, fill="#8a8a92")
    c.rect(0, 396, w, 404, fill="#6e6e76")


def no_smoking(c):
    c.circle(45, 45, 42, fill=WHITE, outline=RED, width=8)
    c.rect(18, 40, 66, 50, fill=INK)
    c.rect(60, 40, 70, 50, fill="#ff9f43")
    c.line([(16, 16), (74, 74)], RED, 8)


def pump_icon(c, cx, cy, h, colour):
    """A petrol pump pictogram h tall centred on (cx, cy): the pump, its window and the hose."""
    c.rect(cx - h * 0.35, cy - h / 2, cx + h * 0.25, cy + h / 2, fill=colour, radius=1.5)
    c.rect(cx - h * 0.22, cy - h * 0.36, cx + h * 0.12, cy - h * 0.08, fill="#e8505b")
    c.line([(cx + h * 0.25, cy - h * 0.2), (cx + h * 0.5, cy - h * 0.05), (cx + h * 0.5, cy + h * 0.35)], colour, 2)


def drop_icon(c, cx, cy, h, colour):
    """A drop h tall centred on (cx, cy)."""
    r = h * 0.32
    c.circle(cx, cy + h / 2 - r, r, fill=colour)
    c.polygon([(cx, cy - h / 2), (cx + r * 0.95, cy + h / 2 - r * 1.3), (cx - r * 0.95, cy + h / 2 - r * 1.3)],
              fill=colour)


def tick(c):
    """The man's relief at the end, without words: a white tick on a green disc."""
    c.circle(30, 25, 22, fill="#2f8f4a", outline=WHITE, width=3)
    c.line([(19, 26), (27, 34), (42, 16)], WHITE, 6)


def torso(c):
    c.rect(4, 4, 60, 96, fill="#8a5ad8", outline=INK, width=2.5, radius=14)
    c.line([(32, 10), (32, 90)], (0, 0, 0, 40), 2)


def legs(c):
    for x in (14, 40):
        c.rect(x, 2, x + 16, 64, fill="#3b4a6b", outline=INK, width=2, radius=5)
        c.ellipse(x + 10, 66, 12, 6, fill=INK)


def head(mood, burnt=False):
    def draw(c):
        c.circle(32, 34, 27, fill="#555555" if burnt else SKIN, outline=INK, width=2.5)
        c.arc(32, 34, 27, 27, 185, 355, fill="#222222" if burnt else "#a86b3c", width=12)
        face(c, 32, 36, 27, mood)
        if burnt:
            for x, y in ((20, 10), (44, 8), (32, 2)):
                c.line([(x, y), (x + 4, y - 8)], "#444444", 3)
    return draw


def hand(c):
    c.line([(10, 40), (30, 14)], INK, 15)
    c.line([(10, 40), (30, 14)], "#8a5ad8", 10)
    c.circle(32, 12, 8, fill=SKIN, outline=INK, width=2)


def cigarette(lit):
    def draw(c):
        c.rect(2, 4, 30, 10, fill=WHITE, outline=INK, width=1.5)
        c.rect(2, 4, 9, 10, fill="#ff9f43")
        c.circle(31, 7, 4 if lit else 3, fill="#ff5020" if lit else "#c04020")
    return draw


def can(c):
    c.rect(6, 14, 58, 72, fill=RED, outline=INK, width=3, radius=6)
    c.rect(34, 2, 48, 16, fill=GREY, outline=INK, width=2)
    c.rect(12, 4, 30, 12, outline=INK, width=3, radius=3)
    drop_icon(c, 32, 44, 26, WHITE)


def car(c):
    c.polygon([(4, 84), (4, 50), (36, 44), (64, 12), (150, 12), (178, 44), (216, 50), (216, 84)], fill="#4a8fe7",
              outline=INK, width=3)
    c.polygon([(70, 18), (104, 18), (104, 42), (46, 42)], fill="#d8f1ff", outline=INK, width=2)
    c.polygon([(110, 18), (146, 18), (168, 42), (110, 42)], fill="#d8f1ff", outline=INK, width=2)
    for x in (50, 170):
        c.circle(x, 86, 17, fill="#222222", outline=INK, width=2)
        c.circle(x, 86, 7, fill=GREY)
    c.rect(200, 56, 212, 64, fill=YELLOW)


def puff(c):
    for cx, cy, r in ((14, 26, 12), (28, 16, 14), (42, 26, 12)):
        c.circle(cx, cy, r, fill=(235, 235, 240, 220))


def build(t):
    t.wide_frame("station", station, sides=station_sides)
    t.frame("no_smoking", 90, 90, no_smoking)
    t.frame("torso", 64, 100, torso)
    t.frame("legs", 70, 74, legs)
    t.frame("head", 64, 66, head("smile"))
    t.frame("head_puff", 64, 66, head("closed"))
    t.frame("head_happy", 64, 66, head("grin"))
    t.frame("head_burnt", 64, 66, head("dead", burnt=True))
    t.frame("hand", 44, 50, hand)
    t.frame("cigarette", 38, 14, cigarette(False))
    t.frame("cigarette_lit", 38, 14, cigarette(True))
    t.frame("can", 64, 76, can)
    t.frame("car", 220, 104, car)
    t.frame("puff", 56, 40, puff)
    t.frame("wisp", 16, 40, lambda c: c.arc(8, 20, 6, 18, 90, 270, (220, 220, 220, 200), 2.5))
    t.frame("blast", 220, 220, lambda c: blast(c, 220, 220))
    t.frame("ok", 60, 50, tick)
    t.frame("soot", 120, 40, lambda c: [c.circle(x, 20, 16, fill=(40, 40, 40, 200)) for x in (20, 60, 100)])

    a = t.armature("level8", fullscreen=True)
    a.first = "wait"
    a.bone("bg", "station")
    a.bone("sign", "no_smoking", x=-20, y=40, z=1)
    a.bone("car", "car", x=125, y=GROUND + 55, z=2)          # its rear clear of the main-menu button
    a.bone("gasoline", "can", x=-15, y=GROUND + 40, z=3)
    a.bone("legs", "legs", x=MAN_X, y=GROUND + 40, z=3)
    a.bone("body1", "torso", x=MAN_X, y=GROUND + 120, z=4)
    a.bone("head", frames=["head", "head_puff", "head_happy", "head_burnt"], x=MAN_X, y=GROUND + 200, z=5)
    a.bone("hand", "hand", x=MAN_X + 34, y=GROUND + 120, z=6)
    a.bone("cigarette", frames=["cigarette", "cigarette_lit"], x=MAN_X + 52, y=GROUND + 138, z=7)
    a.bone("wisp", "wisp", x=MAN_X + 68, y=GROUND + 162, z=7)
    a.bone("puff", "puff", x=MAN_X + 40, y=GROUND + 210, z=8, opacity=0)
    a.bone("ok", "ok", x=MAN_X + 70, y=GROUND + 260, z=8, opacity=0)
    a.bone("blast", "blast", x=15, y=GROUND + 80, z=9, opacity=0)
    a.bone("soot", "soot", x=35, y=GROUND + 20, z=2, opacity=0)

    m = a.movement("wait", 80, loop=True, easing="inout")
    m.keys("wisp", (0, {"op": 0}), (20, {"op": 220}), (60, {"dy": 20, "dx": 4, "op": 120}), (80, {"dy": 30, "op": 0}))
    m.keys("hand", (0, {}), (40, {"dr": 4}), (80, {}))
    m.keys("cigarette", (0, {}), (40, {"dx": -1, "dy": 1}), (80, {}))

    # one puff: hand and cigarette to the mouth, the tip glows, smoke comes out
    m = a.movement("smoke", 60, loop=False, easing="inout")
    m.keys("hand", (0, {}), (15, {"dx": -8, "dy": 58, "r": 25}), (30, {"dx": -8, "dy": 58, "r": 25}), (45, {}))
    m.keys("cigarette", (0, {}), (15, {"x": MAN_X + 22, "y": GROUND + 186, "r": 170, "display": 1}),
           (30, {"x": MAN_X + 22, "y": GROUND + 186, "r": 170}), (45, {"display": 0}))
    m.keys("head", (0, {"display": 0}), (15, {"display": 1}), (30, {"display": 0}))
    m.keys("puff", (0, {"op": 0, "s": 0.3}), (32, {"op": 0, "s": 0.3}), (44, {"op": 255, "dx": 20, "dy": 10}),
           (60, {"op": 0, "dx": 40, "dy": 40, "s": 1.6}))
    m.keys("wisp", (0, {"op": 0}))

    # win: the finished cigarette goes down on the forecourt far left and is stamped out
    m = a.movement("win", 90, loop=False, easing="inout")
    m.keys("cigarette", (0, {}), (25, {"x": MAN_X - 80, "y": GROUND + 22, "r": -20}),
           (45, {"x": MAN_X - 80, "y": GROUND + 22, "r": -20}), (55, {"x": MAN_X - 80, "y": GROUND + 20,
                                                                      "r": -20, "op": 0}))
    # he steps 40 points left to stamp on it and back, the whole man together (the foot lifts at frame 40)
    m.keys("hand", (0, {}), (25, {"dr": -40, "dx": -45}), (30, {"dr": -40, "dx": -50}), (48, {"dx": -40}), (60, {}),
           (70, {"dy": 60, "r": 60}), (90, {"dy": 60, "r": 60}))
    m.keys("legs", (0, {}), (30, {"dx": -40}), (40, {"dx": -40, "dy": 12}), (48, {"dx": -40}), (60, {}))
    m.keys("body1", (0, {}), (30, {"dx": -40}), (40, {"dx": -40, "dy": 4}), (48, {"dx": -40}), (60, {}))
    m.keys("head", (0, {"display": 2}), (30, {"dx": -40}), (40, {"dx": -40, "dy": 4}), (48, {"dx": -40}), (60, {}))
    m.keys("ok", (0, {"op": 0}), (60, {"op": 0, "s": 0.4}), (70, {"op": 255, "s": 1.2}), (90, {"op": 255}))
    m.keys("wisp", (0, {"op": 0}))

    # lose: he turns, flicks the cigarette onto the can, and up it goes
    m = a.movement("lose", 90, loop=False, easing="out")
    m.keys("cigarette", (0, {}), (18, {"x": -15, "y": GROUND + 90, "r": 300}), (22, {"x": -15, "y": GROUND + 80,
                                                                                  "op": 0}))
    m.keys("hand", (0, {}), (10, {"dr": -50, "dx": 10}), (30, {}))
    m.keys("blast", (0, {"op": 0, "s": 0.2}), (22, {"op": 0, "s": 0.2}), (34, {"op": 255, "s": 1.3}),
           (70, {"op": 255, "s": 1.5, "r": 20}), (90, {"op": 0, "s": 1.6, "r": 25}))
    m.keys("gasoline", (0, {}), (24, {}), (40, {"dy": 160, "r": 200, "op": 255}), (60, {"dy": 200, "r": 360, "op": 0}))
    m.keys("car", (0, {}), (24, {}), (34, {"dy": 20, "r": -6}), (50, {"r": -3}), (90, {"r": -3}))
    m.keys("head", (0, {}), (26, {"display": 3}))
    m.keys("body1", (0, {}), (26, {"r": 8}), (90, {"r": 8}))
    m.keys("soot", (0, {"op": 0}), (40, {"op": 0}), (60, {"op": 255}), (90, {"op": 255}))
    m.keys("wisp", (0, {"op": 0}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level8/wall.mp3": lambda: concat(tone(90, 0.5, "sine", 0.2, attack=0.2, release=0.2), silence(0.5)),
    "audio/level8/win.mp3": lambda: noise_burst(0.5, 0.4, 6000, 11, 2000),
    "audio/level8/lose.mp3": lambda: explosion(13),
}

TIPS_EN = {
    "level8": "Tap his cigarette: one puff\neach time, three in all.\nNever touch the petrol or the car!",
}
TIPS_ZH = {
    "level8": "点他的香烟：每次抽一口，\n一共三口。\n千万别碰汽油和汽车！",
}
