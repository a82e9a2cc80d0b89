"""Triple "level19": a crane on a pier by the sea, three fish in the water,
a cat on the pier, birds crossing the sky at cloud height ("bg_cloud").
The crane has two handles: the lower one ("handle2") swings its arm out
over the sea ("wait2"); then the upper one ("handle") lowers the net and
hauls up a treasure chest ("win"). Tapped fish ("kuang1" .. "kuang3") leap
out of the water ("fish1_2", "fish2_2").

"level19_wave" is the sea's front edge: the level stands it on the bottom
of the "wave" box and squeezes it to 1 / 1.85 of the box height, so it is
drawn 640 x 54 over the lower half of the fish. The flying bird carries a
"bird_body" bone.
"""
import mwart as art
from mwart import INK, WHITE, YELLOW, GREY, RED
from level4 import frame_bone, cloud, burst_bubble, bang

SEA_Y = -120
FISH = [(-240, -190), (-120, -196), (0, -190)]
FISH_W, FISH_H = 100, 60
KUANG4 = (280, -48, 80, 64)   # the cat at 0.8, right of the handles whichever way they lean
WAVE = (0, -190, 854, 100)
CLOUD = (0, 175, 854, 90)
CRANE = (120, -40)
HOOK_X = CRANE[0] - 203     # under the end of the swung-out arm


def seaside(c):
    c.vgradient(0, 0, 640, 360, "#80cff5", "#e2f6ff")
    c.rect(0, 360, 640, 480, fill="#2f7fc0")
    c.rect(0, 356, 640, 364, fill="#5aa8e0")
    # the pier on the right, from x 60 (design) to the edge, deck at y -80
    c.rect(380, 310, 640, 330, fill="#a86b3c", outline=INK, width=3)
    for x in range(400, 640, 60):
        c.rect(x, 330, x + 14, 480, fill="#8a5530", outline=INK, width=2)


def crane_body(c):
    c.rect(20, 60, 100, 150, fill="#ffb454", outline=INK, width=3, radius=8)
    c.rect(50, 0, 70, 70, fill="#c87718", outline=INK, width=3)
    c.rect(34, 80, 86, 110, fill="#9ad7ff", outline=INK, width=2)


def arm(c):
    c.rect(0, 6, 220, 20, fill="#c87718", outline=INK, width=3)
    for x in range(10, 210, 24):
        c.line([(x, 8), (x + 12, 18)], INK, 2)


def handle_img(c):
    c.rect(16, 10, 24, 50, fill=GREY, outline=INK, width=2)
    c.circle(20, 10, 10, fill=RED, outline=INK, width=2)


def net(c):
    c.line([(30, 0), (30, 20)], INK, 2)
    c.polygon([(6, 20), (54, 20), (44, 60), (16, 60)], fill=(255, 255, 255, 60), outline=INK, width=2)
    for x in (18, 30, 42):
        c.line([(x, 20), (x, 60)], INK, 1.5)
    c.line([(10, 40), (50, 40)], INK, 1.5)


def chest(c):
    c.rect(4, 20, 66, 54, fill="#a86b3c", outline=INK, width=2.5, radius=4)
    c.rect(4, 8, 66, 24, fill="#c07a44", outline=INK, width=2.5, radius=6)
    c.rect(30, 22, 40, 32, fill=YELLOW, outline=INK, width=1.5)


def fish_img(colour):
    def draw(c):
        c.ellipse(56, 30, 36, 20, fill=colour, outline=INK, width=2.5)
        c.polygon([(24, 30), (4, 12), (4, 48)], fill=colour, outline=INK, width=2)
        c.circle(76, 25, 5, fill=WHITE, outline=INK, width=1.5)
        c.circle(77, 25, 2, fill=INK)
        c.arc(56, 30, 10, 14, 300, 60, INK, 2)
    return draw


def bird(flap):
    def draw(c):
        c.ellipse(40, 30, 22, 12, fill=WHITE, outline=INK, width=2)
        c.circle(18, 24, 8, fill=WHITE, outline=INK, width=2)
        c.polygon([(10, 24), (0, 26), (10, 28)], fill="#ff9f43")
        c.circle(16, 22, 1.8, fill=INK)
        if flap:
            c.polygon([(34, 26), (50, 2), (56, 26)], fill=WHITE, outline=INK, width=2)
        else:
            c.polygon([(34, 32), (50, 48), (56, 32)], fill=WHITE, outline=INK, width=2)
    return draw


def squawk(c):
    """The bird's cry, without words: a jagged bubble with an exclamation mark."""
    burst_bubble(c, 50, 30, points=9)
    bang(c, 25, 15, 18, colour=INK)


def build(t):
    t.wide_frame("seaside", seaside)
    t.frame("cloud", 130, 64, lambda c: cloud(c, 130, 64))
    t.frame("crane", 120, 150, crane_body)
    t.frame("arm", 220, 26, arm)
    t.frame("handle", 40, 56, handle_img)
    t.frame("net", 60, 62, net)
    t.frame("chest", 70, 58, chest)
    t.frame("sparkle", 80, 40, lambda c: [c.star(x, 20, 12, 5, YELLOW) for x in (14, 40, 66)])
    t.frame("rope", 4, 100, lambda c: c.rect(1, 0, 3, 100, fill=INK))
    t.frame("fish_a", FISH_W, FISH_H, fish_img("#ff9f43"))
    t.frame("fish_b", FISH_W, FISH_H, fish_img("#b58cf0"))
    t.frame("splash", 80, 40, lambda c: [c.ellipse(x, y, 7, 11, fill="#a8dcff", outline="#3a8ad0", width=1.5)
                                          for x, y in ((12, 28), (30, 14), (50, 12), (68, 26))])
    t.frame("wave", 854, 100, lambda c: (c.rect(0, 24, 854, 100, fill="#2f7fc0"),
                                         [c.ellipse(x, 26, 28, 14, fill="#2f7fc0") for x in range(0, 900, 48)],
                                         [c.arc(x, 28, 20, 10, 200, 340, "#a8dcff", 5) for x in range(0, 900, 48)]))
    t.frame("cat_sit", 100, 80, art.draw_cat(100, 80, colour="#3d3d48", pose="sit"))
    t.frame("cat_stretch", 100, 80, art.draw_cat(100, 80, colour="#3d3d48", pose="stretch"))
    t.frame("bird", 64, 52, bird(False))
    t.frame("bird_flap", 64, 52, bird(True))
    t.frame("squawk", 50, 30, squawk)

    # ------------------------------------------------------------ level19: pier, crane and sea
    a = t.armature("level19", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "seaside")
    a.bone("cloud1", "cloud", x=-200, y=CLOUD[1])
    a.bone("cloud2", "cloud", x=80, y=CLOUD[1] + 5, sx=0.8, sy=0.8)
    a.bone("arm", x=CRANE[0] + 2, y=CRANE[1] + 70, r=-70, z=2)          # pivot at the top of the crane's mast
    a.bone("arm_img", "arm", parent="arm", x=-105, z=2)
    a.bone("rope", "rope", x=HOOK_X, y=CRANE[1] + 20, z=1, opacity=0)
    a.bone("net", "net", x=HOOK_X, y=CRANE[1] - 40, z=3, opacity=0)
    a.bone("chest", "chest", x=HOOK_X, y=-200, z=1, opacity=0)
    a.bone("sparkle", "sparkle", x=HOOK_X, y=CRANE[1] + 10, z=4, opacity=0)
    a.bone("crane", "crane", x=CRANE[0] + 10, y=CRANE[1] + 35, z=3)
    a.bone("handle", "handle", x=CRANE[0] + 78, y=CRANE[1] + 60, z=4)
    a.bone("handle2", "handle", x=CRANE[0] + 78, y=CRANE[1] + 4, z=4)
    for i, (x, y) in enumerate(FISH):
        a.box_bone("kuang%d" % (i + 1), x, y, FISH_W, FISH_H, z=5)
    a.box_bone("kuang4", *KUANG4, z=5)
    a.box_bone("wave", *WAVE, z=5)
    a.box_bone("bg_cloud", *CLOUD, z=5)
    out = {"r": 0}                 # the arm swung out over the sea

    m = a.movement("wait1", 120, loop=True, easing="inout")
    m.keys("cloud1", (0, {}), (60, {"dx": 30}), (120, {}))
    m.keys("cloud2", (0, {}), (60, {"dx": -20}), (120, {}))
    m.keys("handle2", (0, {}), (60, {"dr": 6}), (120, {}))
    m = a.movement("wait2", 120, loop=True, easing="inout")           # the lower handle is down, the arm is out
    m.keys("cloud1", (0, {}), (60, {"dx": 30}), (120, {}))
    m.keys("cloud2", (0, {}), (60, {"dx": -20}), (120, {}))
    m.keys("handle2", (0, {"r": -60}), (120, {"r": -60}))
    m.keys("arm", (0, out), (60, {"r": 2}), (120, out))
    m.keys("handle", (0, {}), (60, {"dr": 6}), (120, {}))
    m = a.movement("win", 120, loop=False, easing="inout")            # the net goes down and brings up a chest
    m.keys("handle2", (0, {"r": -60}))
    m.keys("arm", (0, out))
    m.keys("handle", (0, {}), (10, {"r": -60}), (120, {"r": -60}))
    m.keys("rope", (0, {"op": 255, "sy": 0.1, "dy": 45}), (40, {"op": 255, "sy": 2.4, "dy": -70}),
           (60, {"op": 255, "sy": 2.4, "dy": -70}), (100, {"op": 255, "sy": 0.9, "dy": -5}), (120, {"op": 255,
                                                                                                "sy": 0.9,
                                                                                                "dy": -5}))
    m.keys("net", (0, {"op": 255, "dy": 70}), (40, {"op": 255, "dy": -150}), (60, {"op": 255, "dy": -150}),
           (100, {"op": 255, "dy": -20}), (120, {"op": 255, "dy": -20}))
    m.keys("chest", (0, {"op": 0}), (50, {"op": 255, "x": HOOK_X, "y": -225}),
           (60, {"op": 255, "x": HOOK_X, "y": -215}), (100, {"op": 255, "x": HOOK_X, "y": -100}),
           (120, {"op": 255, "x": HOOK_X, "y": -100}))
    m.keys("sparkle", (0, {"op": 0}), (100, {"op": 0, "s": 0.4, "y": -40}), (110, {"op": 255, "s": 1.2, "y": -40}),
           (120, {"op": 255, "y": -40}))

    # ------------------------------------------------------------ the fish
    for name, img, move in (("level19_fish1", "fish_a", "fish1"), ("level19_fish2", "fish_b", "fish2")):
        f = t.armature(name)
        frame_bone(t, f, FISH_W, FISH_H)
        f.bone("fish", img, z=1)
        f.bone("splash", "splash", y=-4, z=2, opacity=0)
        m = f.movement(move + "_1", 90, loop=True, easing="inout")   # swims to and fro
        m.keys("fish", (0, {}), (45, {"dx": 10, "dr": 5}), (90, {}))
        m = f.movement(move + "_2", 50, loop=False, easing="out")    # leaps out and dives back
        m.keys("fish", (0, {}), (18, {"dy": 110, "r": 30}), (36, {"dy": 10, "r": -40, "easing": "in"}),
               (50, {}))
        m.keys("splash", (0, {"op": 255, "s": 0.5}), (10, {"op": 255, "s": 1.2}), (18, {"op": 0}),
               (36, {"op": 0}), (40, {"op": 255}), (50, {"op": 0, "s": 1.3}))

    # ------------------------------------------------------------ level19_wave: the sea's front edge
    w = t.armature("level19_wave")
    w.bone("wave", "wave", z=1)
    m = w.movement("wave", 60, loop=True, easing="inout")
    m.keys("wave", (0, {}), (30, {"sx": 1.06, "dy": 5}), (60, {}))

    # ------------------------------------------------------------ level19_cat: on the pier
    c = t.armature("level19_cat")
    frame_bone(t, c, 100, 80)            # drawn at 100 x 80; placed box-fit on "kuang4" (80 x 64), so at 0.8
    c.bone("cat", frames=["cat_sit", "cat_stretch"], z=1)
    m = c.movement("cat1", 90, loop=True, easing="inout")
    m.keys("cat", (0, {"display": 0}), (45, {"sy": 1.04, "dy": 1.5}), (90, {}))
    m = c.movement("cat2", 60, loop=True, easing="inout")
    m.keys("cat", (0, {"display": 1}), (30, {"sx": 1.05, "dr": 3}), (60, {}))

    # ------------------------------------------------------------ level19_bird
    b = t.armature("level19_bird")
    b.bone("bird_body", frames=["bird", "bird_flap"], z=1)
    b.bone("squawk", "squawk", x=-20, y=30, z=2, opacity=0)
    m = b.movement("fly1", 20, loop=True)
    m.keys("bird_body", (0, {"display": 0}), (10, {"display": 1, "dy": 4}), (20, {"display": 0}))
    m = b.movement("fly2", 40, loop=False, easing="inout")             # a loop-the-loop and a squawk
    m.keys("bird_body", (0, {}), (20, {"dy": 30, "r": 180}), (40, {"r": 360}))
    m.keys("squawk", (0, {"op": 0}), (6, {"op": 255}), (34, {"op": 255}), (40, {"op": 0}))
