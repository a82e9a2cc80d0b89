"""Triple "level3": a man buys an ice cream priced 17 from a woman at her
stall. The coins 1, 2, 5 and the notes 10, 500, 1000 lie on the table in
front of him; paying exactly 2 + 5 + 10 wins.

All nine armatures fill the screen (each is centred and stretched like the
main one), so every companion armature has a transparent 640 x 480 "frame"
bone and draws its parts where they belong in the picture. Each coin's
movement carries it in an arc to the woman's hand and leaves it there.
"""
import mwart as art
import mwasset
from mwart import INK, WHITE, YELLOW, SKIN
from mwsound import concat, mix, silence, tone
from sounds import blip

COINS = [  # bone, label, kind, x
    ("c_1", "1", "coin", -262),
    ("c_2", "2", "coin", -192),
    ("c_5", "5", "coin", -122),
    ("c_10", "10", "note", -40),
    ("c_500", "500", "note", 66),
    ("c_1000", "1000", "note", 172),
]  # the 1000 ends at x 220, left of the main-menu button (96 points wide) in the bottom-right corner at 4:3
TABLE_Y = -180
# The cat sleeps on a shelf on the wall, clear of the coins, the notes and the man: "cat1" (the cat) above
# "cat2" (its cushion), the two boxes apart in every pose.
CAT_X = -60
SHELF_Y = -12  # top of the shelf board
HAND = (108, -6)


def shop(c):
    c.rect(0, 0, 640, 480, fill="#f7e3c4")
    for x in range(0, 640, 40):
        c.rect(x, 0, x + 20, 330, fill="#f2d7b0")
    c.rect(0, 330, 640, 480, fill="#c9a27a")
    # the stall: awning, counter and price sign
    c.rect(380, 40, 640, 80, fill="#e8505b")
    for x in range(380, 640, 52):
        c.rect(x, 40, x + 26, 80, fill=WHITE)
        c.ellipse(x + 13, 82, 13, 10, fill="#e8505b" if (x - 380) % 104 == 0 else WHITE)
    # a shelf on the wall between the man and the stall, where the cat sleeps
    sx0, sx1, sy = 320 + CAT_X - 72, 320 + CAT_X + 72, 240 - SHELF_Y
    c.rect(sx0, sy, sx1, sy + 10, fill="#8a5a30", outline=INK, width=2, radius=3)
    for bx in (sx0 + 18, sx1 - 18):
        c.polygon([(bx - 4, sy + 10), (bx + 4, sy + 10), (bx + 4, sy + 30)], fill="#6b4420", outline=INK, width=2)


def table(c):
    c.rect(0, 0, 620, 26, fill="#8a5a30", outline=INK, width=3, radius=6)
    c.rect(20, 24, 40, 60, fill="#6b4420", outline=INK, width=2)
    c.rect(580, 24, 600, 60, fill="#6b4420", outline=INK, width=2)


def counter(c):
    c.rect(2, 2, 268, 168, fill="#b5763f", outline=INK, width=3)
    c.rect(2, 2, 268, 18, fill="#d79a5e", outline=INK, width=3)
    for x in (40, 135, 230):
        c.circle(x, 62, 16, fill="#ffb6c8", outline=INK, width=2)
        c.circle(x, 50, 11, fill="#fff0c0", outline=INK, width=2)


def price(c):
    c.rect(4, 4, 96, 66, fill=WHITE, outline=INK, width=3, radius=8)
    c.text(50, 36, "17", 40, fill="#e8505b")
    c.line([(50, 4), (50, -10)], INK, 2)


def ice_cream(c):
    c.polygon([(18, 40), (42, 40), (30, 88)], fill="#e0a860", outline=INK, width=2)
    c.circle(30, 30, 16, fill="#ffb6c8", outline=INK, width=2)
    c.circle(30, 14, 12, fill="#fff0c0", outline=INK, width=2)
    c.circle(26, 4, 4, fill="#e8505b")


def lighter(colour, amount):
    """The colour mixed with white (opaque: a translucent white drawn over a frame would make a see-through hole)."""
    c = colour.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(int(round(v + (255 - v) * amount)) for v in rgb)


def money(label, kind):
    def draw(c):
        if kind == "coin":
            r = {"1": 22, "2": 25, "5": 28}[label]
            gold = label != "1"
            face = "#f4c430" if gold else "#c0c4cc"
            c.circle(32, 32, r, fill=face, outline="#8a6a10" if gold else "#707480", width=3)
            c.circle(32, 32, r - 6, outline=lighter(face, 0.47), width=2)
            c.text(32, 33, label, 24, fill="#6a4a00" if gold else "#404550")
        else:
            colours = {"10": "#7cc36a", "500": "#b58cf0", "1000": "#f08c8c"}
            c.rect(2, 12, 94, 54, fill=colours[label], outline=INK, width=2.5, radius=4)
            c.rect(8, 18, 88, 48, outline=lighter(colours[label], 0.59), width=2, radius=3)
            c.circle(24, 33, 9, fill=lighter(colours[label], 0.47))
            c.text(58, 33, label, 22 if len(label) < 4 else 19, fill=INK)
    return draw


def build(t):
    t.blend = True  # translucent shapes are laid over the frame, never cut holes into it
    t.wide_frame("shop", shop)
    t.frame("price", 100, 70, price)
    t.frame("table", 620, 60, table)
    t.frame("counter", 270, 170, counter)
    t.frame("ice", 60, 90, ice_cream)
    t.frame("heart", 40, 36, lambda c: c.polygon([(20, 34), (2, 14), (8, 4), (20, 10), (32, 4), (38, 14)],
                                                   fill="#ff5a7a", outline=INK, width=2))
    t.frame("stars_dizzy", 70, 30, lambda c: [c.star(x, 15, 12, 5, YELLOW, outline=INK, width=1.5)
                                              for x in (14, 35, 56)])
    t.frame("slap", 60, 60, lambda c: (c.star(30, 30, 28, 12, WHITE, outline="#e8505b", width=3, points=8),
                                       c.text(30, 30, "!", 26, fill="#e8505b")))
    for bone, label, kind, x in COINS:
        t.frame(bone, 64 if kind == "coin" else 96, 64, money(label, kind))
    t.frame("cat_closed", 90, 80, art.draw_cat(90, 80, colour="#9aa0a8", eyes="closed"))
    t.frame("cat_half", 90, 80, art.draw_cat(90, 80, colour="#9aa0a8", eyes="half"))
    t.frame("cat_open", 90, 80, art.draw_cat(90, 80, colour="#9aa0a8", eyes="open"))
    t.frame("cushion", 110, 26, lambda c: c.ellipse(55, 13, 53, 12, fill="#e86a8a", outline=INK, width=2))
    t.ensure_blank()

    def frame_bone(a):
        a.bone("frame", "blank", sx=mwasset.WIDE / 8.0, sy=mwasset.HEIGHT / 8.0)

    # ------------------------------------------------------------ level3 (the shop and the man)
    a = t.armature("level3", fullscreen=True)
    a.bone("bg", "shop")
    a.bone("price", "price", x=230, y=120, z=2)
    man = art.person(t, a, "man", -200, -150, "#4a8fe7", mood="smile", z=3, moods=("sad", "grin"))
    a.bone("ice", "ice", x=HAND[0] + 10, y=HAND[1] + 30, z=2, opacity=0)
    a.bone("heart", "heart", x=-200, y=60, z=6, opacity=0)
    a.bone("slap", "slap", x=-170, y=40, z=6, opacity=0)
    a.bone("table", "table", y=TABLE_Y + 5, z=5)
    # The man's tap box ends above the coins' tops (y -120), so a tap on the 1 or the 2 never reaches him.
    a.box_bone("man1", -200, -28, 90, 168, z=1)

    # lose: the man drops his shoulders, then the woman's slap lands
    m = a.movement("man1", 60, loop=False, easing="out")
    m.keys(man["head"], (0, {"display": 1}), (40, {"r": 15}), (60, {"r": 15}))
    m.keys(man["body"], (0, {}), (40, {"r": 8, "dy": -4}), (60, {"r": 8, "dy": -4}))
    m.keys("slap", (0, {"op": 0}), (38, {"op": 0, "s": 0.3}), (46, {"op": 255, "s": 1.2}), (60, {"op": 0}))
    m.keys(man["arm_l"], (0, {}), (40, {"r": -20}), (60, {"r": -20}))

    # win: the woman hands over the ice cream, the man is delighted
    m = a.movement("man2", 90, loop=False, easing="inout")
    m.keys("ice", (0, {"op": 255}), (40, {"x": -170, "y": 0, "op": 255, "r": 10}), (90, {"x": -170, "y": 0,
                                                                                         "op": 255}))
    m.keys(man["arm_r"], (0, {}), (30, {"r": 120}), (40, {"r": 150}), (90, {"r": 150}))
    m.keys(man["head"], (0, {"display": 2}))
    m.keys("man", (0, {}), (50, {}), (60, {"dy": 20}), (70, {}), (80, {"dy": 20}), (90, {}))
    m.keys("heart", (0, {"op": 0}), (50, {"op": 0, "s": 0.3}), (60, {"op": 255, "s": 1.3}), (90, {"op": 255,
                                                                                                  "dy": 30}))

    # ------------------------------------------------------------ level3_cat (on a cushion on the wall shelf)
    c = t.armature("level3_cat", fullscreen=True)
    frame_bone(c)
    # "cat1" is the cat (eyes closed, half open, open); "cat2" the cushion it sits on
    c.bone("cat2", "cushion", x=CAT_X, y=SHELF_Y + 13, z=1)
    c.bone("cat1", frames=["cat_closed", "cat_half", "cat_open"], x=CAT_X, y=SHELF_Y + 68, z=2)
    m = c.movement("close", 120, loop=True, easing="inout")
    m.keys("cat1", (0, {"display": 0}), (60, {"sy": 1.04, "dy": 1.5}), (120, {}))
    m = c.movement("open1", 90, loop=True, blend=6, easing="inout")
    m.keys("cat1", (0, {"display": 1}), (45, {"r": 2}), (90, {}))
    m = c.movement("open2", 60, loop=True, blend=6, easing="inout")
    m.keys("cat1", (0, {"display": 2}), (15, {"r": 5, "dy": 3}), (30, {}), (45, {"r": -5, "dy": 3}), (60, {}))

    # ------------------------------------------------------------ level3_woman (behind the counter)
    w = t.armature("level3_woman", fullscreen=True)
    frame_bone(w)
    wn = art.person(t, w, "woman", 165, -92, "#ff9fc0", pants="#ff9fc0", hair="#7a3a10", skirt=True, z=1,
                    moods=("shout", "dead"))
    w.bone("counter", "counter", x=185, y=-95, z=4)
    w.bone("dizzy", "stars_dizzy", x=165, y=70, z=5, opacity=0)
    m = w.movement("wait", 120, loop=True, easing="inout")
    m.keys(wn["arm_l"], (0, {"r": -60}), (60, {"r": -75}), (120, {"r": -60}))
    m.keys(wn["head"], (0, {}), (60, {"r": 5}), (120, {}))
    m = w.movement("die", 90, loop=False, easing="inout")
    m.keys(wn["head"], (0, {"display": 1}), (40, {"display": 1, "r": -10}), (50, {"display": 2, "r": -10}),
           (90, {"r": -10}))
    m.keys(wn["arm_l"], (0, {}), (10, {"r": -150}), (20, {"r": -100}), (30, {"r": -150}), (40, {"r": -60}),
           (90, {"r": -40}))
    m.keys("woman", (0, {}), (45, {}), (80, {"r": -25, "dx": 20, "dy": -45}), (90, {"r": -28, "dx": 22,
                                                                                    "dy": -50}))
    m.keys("dizzy", (0, {"op": 0}), (70, {"op": 0}), (80, {"op": 255, "dx": 30, "dy": -30}),
           (90, {"op": 255, "dx": 34, "dy": -30}))

    # ------------------------------------------------------------ the six coins and notes
    for bone, label, kind, x in COINS:
        k = t.armature("level3_" + bone, fullscreen=True)
        frame_bone(k)
        k.bone(bone, bone, x=x, y=TABLE_Y + 28, z=1)
        m = k.movement(bone, 30, loop=False, easing="inout")
        m.keys(bone, (0, {}), (15, {"x": (x + HAND[0]) / 2.0, "y": 120, "r": 180}),
               (30, {"x": HAND[0] - 20 + (len(label) * 6), "y": HAND[1], "r": 360, "s": 0.8}))

    check_boxes(t)


def check_boxes(t):
    """The tap boxes of the rules do not overlap where a player taps: "man1", each coin and note, "cat1" and
    "cat2" (tested in this order) keep apart in every frame of the movements that run while taps are on."""
    arm = {a.name: a for a in t.armatures}

    def boxes(a, movement):
        out = []
        frames = range(movement.frames + 1) if movement else (0,)
        for f in frames:
            for name, box in bone_boxes(a, movement, f).items():
                out.append((name, box))
        return out
    cat = arm["level3_cat"]
    groups = [("man1", [b for n, b in boxes(arm["level3"], None) if n == "man1"])]
    for bone, _, _, _ in COINS:
        groups.append((bone, [b for n, b in boxes(arm["level3_" + bone], None) if n == bone]))
    for name in ("cat1", "cat2"):
        groups.append((name, [b for m in cat.movements for n, b in boxes(cat, m) if n == name]))
    problems = []
    for i, (n1, b1s) in enumerate(groups):
        for n2, b2s in groups[i + 1:]:
            if any(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3] for a in b1s for b in b2s):
                problems.append("level3: the boxes of %s and %s overlap" % (n1, n2))
    if problems:
        raise mwasset.GenError("\n".join(problems))


def bone_boxes(a, movement, t):
    """Display boxes of the top-level bones at time t of a movement (or at rest), in armature space."""
    out = {}
    for b in a.bones:
        if b.parent:
            continue
        m = mwasset.affine(*(a.pose_value(b.name, k, movement, t) for k in ("x", "y", "rotation", "scaleX",
                                                                             "scaleY")))
        disp = b.display
        if movement is not None:
            for f, attrs in movement.tracks.get(b.name, ()):
                if f <= t and "display" in attrs:
                    disp = attrs["display"]
        if 0 <= disp < len(b.displays) and b.displays[disp][0] == "frame":
            w, h = a.triple.gen.frame_size(b.displays[disp][1])
            out[b.name] = mwasset.box_of(m, w, h)
    return out


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level3/sig.mp3": lambda: concat(blip(600, 200, 0.4, "saw", 0.4), silence(0.1)),
    "audio/level3/win.mp3": lambda: mix(tone(2093, 0.3, "sine", 0.4, release=0.25),
                                        tone(2637, 0.3, "sine", 0.3, release=0.25)),
}

TIPS_EN = {
    "level3": "It costs 17: tap the 2, the 5\nand the 10, one at a time,\nwaiting until each has flown.",
}
TIPS_ZH = {
    "level3": "价格是17：依次点2元、\n5元和10元，\n等钱飞过去再点下一张。",
}
