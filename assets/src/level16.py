"""Triple "level16": a worn-out runner on a race track, the finish line far
ahead of him. The finish line is an armature ("level16_finish", its bone
"finish") placed on "kuang1" with the picture's scale: dragging it left to
the runner's centre wins; dragging it out past the right edge of the
picture ("bg") loses. Each tap on the runner ("man") makes him stagger back
a step ("back1", "back2"); the third knocks him over ("back3"). A cat on
the grass ("kuang2") sits or chases its tail.

Geometry the drag relies on (design points): the runner's centre x -190
(-220 and -250 after one and two staggers) lies left of the finish line's
centre x 120, and the background's right edge x 427 lies right of it.
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW
from level4 import frame_bone, figure, chequer
from sounds import WIN, blip

TRACK_Y = -60
MAN = (-190, TRACK_Y + 10)
KUANG1 = (120, TRACK_Y + 50, 110, 230)
KUANG2 = (150, -195, 100, 80)
STEP = 30


def stadium(c):
    c.vgradient(0, 0, 640, 200, "#7fd0f5", "#dff4ff")
    c.rect(0, 120, 640, 200, fill="#c9b8e8")               # the stands
    for y in (132, 156, 180):
        for x in range(8, 640, 22):
            c.circle(x + (y % 11), y, 6, fill=("#e8505b", "#ffd23f", "#4a8fe7", "#4cb96a")[(x // 22 + y) % 4])
    c.rect(0, 200, 640, 400, fill="#d86a4a")                # the track
    for y in (230, 270, 310, 350, 390):
        c.line([(0, y), (640, y)], WHITE, 3)
    c.rect(0, 400, 640, 480, fill="#7cc36a")


def finish_line(c):
    w, h = KUANG1[2], KUANG1[3]
    for x in (8, w - 8):
        c.rect(x - 5, 20, x + 5, h - 4, fill="#dddddd", outline=INK, width=2)
    # the banner: a chequered flag band, no words
    c.rect(4, 16, w - 4, 60, fill=WHITE, outline=INK, width=3, radius=4)
    chequer(c, 8, 20, w - 8, 56, 10, 3)
    c.rect(4, 16, w - 4, 60, outline=INK, width=3, radius=4)
    for i in range(8):
        for j in range(2):
            if (i + j) % 2 == 0:
                c.rect(13 + i * 10.5, h - 24 + j * 10, 13 + (i + 1) * 10.5, h - 14 + j * 10, fill=INK)


def build(t):
    t.wide_frame("stadium", stadium)
    t.frame("finish", KUANG1[2], KUANG1[3], finish_line)
    t.frame("tape", 90, 8, lambda c: c.rect(0, 2, 90, 6, fill="#ff5a7a"))

    # Two chevrons pointing left, shown over the finish line now and then: the cue that it can be pulled to him.
    def pull_hint(c):
        for x in (4, 20):
            c.polygon([(x + 12, 4), (x, 20), (x + 12, 36), (x + 18, 36), (x + 6, 20), (x + 18, 4)], fill=WHITE,
                      outline=INK, width=1.5)
    t.frame("pull_hint", 40, 40, pull_hint)
    t.frame("man", 70, 150, figure(70, 150, "#4cb96a", pants="#2f6b3a", hair="#222222", arms="front", mood="sad"))
    t.frame("man_ouch", 70, 150, figure(70, 150, "#4cb96a", pants="#2f6b3a", hair="#222222", arms="up",
                                        mood="scared"))
    t.frame("sweat", 30, 20, lambda c: [c.ellipse(x, 10, 4, 7, fill="#7ec8ff") for x in (6, 24)])
    t.frame("stars", 70, 30, lambda c: [c.star(x, 15, 12, 5, YELLOW, outline=INK, width=1.5) for x in (14, 35, 56)])
    t.frame("number", 30, 24, lambda c: (c.rect(0, 0, 30, 24, fill=WHITE, outline=INK, width=1.5),
                                         c.text(15, 12, "7", 14, fill=INK)))
    t.frame("cat_sit", 100, 80, art.draw_cat(100, 80, colour="#f2a65a", pose="sit"))
    t.frame("cat_play", 100, 80, art.draw_cat(100, 80, colour="#f2a65a", pose="stretch"))

    # ------------------------------------------------------------ level16: the track and the runner
    a = t.armature("level16", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "stadium")
    a.bone("man", frames=["man", "man_ouch"], x=MAN[0], y=MAN[1], z=3)
    a.bone("number", "number", x=MAN[0], y=MAN[1] + 10, z=4)
    a.bone("sweat", "sweat", x=MAN[0] + 30, y=MAN[1] + 70, z=4)
    a.bone("stars", "stars", x=MAN[0], y=MAN[1] + 90, z=5, opacity=0)
    a.box_bone("kuang1", *KUANG1, z=1)
    a.box_bone("kuang2", *KUANG2, z=1)

    def at(k):
        return {"x": MAN[0] - STEP * k}

    def jog(name, k):
        m = a.movement(name, 30, loop=True, easing="inout")          # jogging on the spot, panting
        for b, dy in (("man", 0), ("number", 10)):
            m.keys(b, (0, {"x": MAN[0] - STEP * k}), (15, {"x": MAN[0] - STEP * k, "dy": 6}),
                   (30, {"x": MAN[0] - STEP * k}))
        m.keys("sweat", (0, {"x": MAN[0] - STEP * k + 30}), (15, {"x": MAN[0] - STEP * k + 34, "dy": -10, "op": 80}),
               (30, {"x": MAN[0] - STEP * k + 30}))

    def stagger(name, k):
        m = a.movement(name, 40, loop=False, easing="out")            # pushed back one step
        for b, off in (("man", 0), ("number", 0)):
            m.keys(b, (0, {"x": MAN[0] - STEP * (k - 1), "display": 1} if b == "man" else
                       {"x": MAN[0] - STEP * (k - 1)}),
                   (20, {"x": MAN[0] - STEP * k - 6, "r": 12}), (40, {"x": MAN[0] - STEP * k, "display": 0}
                                                                   if b == "man" else {"x": MAN[0] - STEP * k}))
        m.keys("sweat", (0, {"op": 0}))
        m.keys("stars", (0, {"x": MAN[0] - STEP * (k - 1), "op": 0}), (10, {"x": MAN[0] - STEP * k, "op": 255}),
               (30, {"x": MAN[0] - STEP * k, "op": 255}), (40, {"x": MAN[0] - STEP * k, "op": 0}))

    jog("wait1", 0)
    jog("wait2", 1)
    jog("wait3", 2)
    stagger("back1", 1)
    stagger("back2", 2)
    m = a.movement("back3", 60, loop=False, easing="out")             # knocked flat
    m.keys("man", (0, {"x": MAN[0] - STEP * 2, "display": 1}), (25, {"x": MAN[0] - 40, "dy": -40, "r": 85}),
           (60, {"x": MAN[0] - 40, "dy": -45, "r": 90}))
    m.keys("number", (0, {"x": MAN[0] - STEP * 2}), (25, {"x": MAN[0] - 50, "dy": -50, "r": 85}),
           (60, {"x": MAN[0] - 50, "dy": -55, "r": 90}))
    m.keys("sweat", (0, {"op": 0}))
    m.keys("stars", (0, {"x": MAN[0] - 60, "op": 0}), (25, {"x": MAN[0] - 90, "dy": -70, "op": 255}),
           (40, {"x": MAN[0] - 90, "dy": -70, "op": 255, "r": 20}),
           (60, {"x": MAN[0] - 90, "dy": -70, "op": 255, "r": -20}))

    # ------------------------------------------------------------ level16_finish: the finish line
    f = t.armature("level16_finish")
    f.bone("finish", "finish", z=1)
    f.bone("tape", "tape", y=-20, z=2)
    f.bone("pull_hint", "pull_hint", y=30, z=3, opacity=0)
    m = f.movement("wait0", 60, loop=True, easing="inout")
    m.keys("tape", (0, {}), (30, {"sy": 1.6, "dy": -3}), (60, {}))
    m.keys("finish", (0, {}), (30, {"sy": 1.015}), (60, {}))
    m.keys("pull_hint", (0, {"op": 0}), (30, {"op": 0}), (40, {"op": 220}), (55, {"op": 0, "dx": -16}),
           (60, {"op": 0}))

    # ------------------------------------------------------------ level16_cat
    c = t.armature("level16_cat")
    frame_bone(t, c, KUANG2[2], KUANG2[3])
    c.bone("cat", frames=["cat_sit", "cat_play"], z=1)
    m = c.movement("cat1", 90, loop=True, easing="inout")             # sits and washes
    m.keys("cat", (0, {"display": 0}), (45, {"sy": 1.04, "dy": 1.5}), (90, {}))
    # chases its tail round and round: it spins (a turn keeps its shape; flipping it through scale 0 would
    # squash it to a sliver on the way)
    m = c.movement("cat2", 40, loop=True)
    m.keys("cat", (0, {"display": 1}), (20, {"r": -180, "dy": 6}), (40, {"r": -360}))


# ---------------------------------------------------------------- sounds
# (its tip "level16" is shared with levels 17 to 20, so it is in tips.py)

SOUNDS = {
    "audio/level16/back.mp3": lambda: blip(800, 400, 0.2, "tri"),
    "audio/level16/win.mp3": WIN,
}
