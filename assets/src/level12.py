"""Triple "level12": a present ("kuang") sits on top of a stack of four
floors of crates, two crates a floor: "wa1"/"wa2" at the bottom up to
"wa7"/"wa8" at the top. Each removal pulls the bottom pair out sideways and
the rest of the stack drops one floor ("open1" .. "open3"; "wait2" ..
"wait4" hold the lower stack). With one to three floors gone the girl can
reach the present ("win1" .. "win3", one per height); pulling out the last
pair drops the present on the floor and it breaks ("lose"), and she cries
("lose2"). Removed crates show no display, so they are no longer hit.
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW
from level4 import figure, burst_bubble
import math
from sounds import WIN, LOSE, blip

FLOOR = -200
STACK_X = 70
CRATE_W, CRATE_H = 76, 60
GIRL = (-150, FLOOR + 70)


def crate_pos(i, side):
    """Centre of crate wa<2i-1> (side 0) or wa<2i> (side 1) of floor i (1 = bottom) with nothing removed."""
    return (STACK_X - CRATE_W / 2 + side * CRATE_W, FLOOR + CRATE_H / 2 + CRATE_H * (i - 1))


BOX_REST = (STACK_X, FLOOR + 4 * CRATE_H + 26)


def room(c):
    c.rect(0, 0, 640, 480, fill="#fbe3c8")
    for x in range(0, 640, 40):
        c.rect(x, 0, x + 20, 440, fill="#f6d9b8")
    c.rect(0, 440, 640, 480, fill="#b07a4a")            # floor from y = -200
    # the window, low enough to stay clear of the tip and music buttons of the top-left corner
    c.rect(40, 130, 170, 240, fill="#9ad7ff", outline=INK, width=4)
    c.line([(105, 130), (105, 240)], INK, 3)
    c.line([(40, 185), (170, 185)], INK, 3)
    # birthday decorations, no words: bunting across the wall and a cake on a card
    pts = [(300 + i * 30, 70 + 12 * math.sin(i * 0.9)) for i in range(12)]
    c.line(pts, INK, 2)
    for i in range(len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        col = ("#e8505b", "#ffd23f", "#4cb96a", "#4a8fe7")[i % 4]
        c.polygon([(x0 + 2, y0), (x1 - 2, y1), ((x0 + x1) / 2, (y0 + y1) / 2 + 20)], fill=col, outline=INK, width=1.5)
    c.rect(505, 110, 595, 170, fill="#ffd23f", outline=INK, width=2, radius=6)
    c.rect(525, 140, 575, 160, fill="#ff9fc0", outline=INK, width=2, radius=3)       # the cake
    c.rect(530, 132, 570, 142, fill=WHITE, outline=INK, width=1.5, radius=3)
    for x in (540, 550, 560):
        c.rect(x - 1.5, 122, x + 1.5, 132, fill="#4a8fe7")
        c.ellipse(x, 118, 2.5, 4, fill="#ff9f43")


def room_sides(c):
    """The striped wall and the floor across the wide canvas (window, bunting and cake stay in the middle)."""
    c.rect(0, 0, c.w, 480, fill="#fbe3c8")
    for x in art.repeat_x(c, 0, 40):
        c.rect(x, 0, x + 20, 440, fill="#f6d9b8")
    c.rect(0, 440, c.w, 480, fill="#b07a4a")


def crate(shade):
    def draw(c):
        c.rect(2, 2, CRATE_W - 2, CRATE_H - 2, fill=shade, outline=INK, width=3, radius=3)
        c.rect(8, 8, CRATE_W - 8, CRATE_H - 8, outline="#7a5230", width=2)
        c.line([(8, 8), (CRATE_W - 8, CRATE_H - 8)], "#7a5230", 3)
    return draw


def present(broken):
    def draw(c):
        if broken:
            c.polygon([(4, 50), (10, 30), (30, 40), (44, 26), (66, 34), (68, 50)], fill="#e8505b", outline=INK,
                      width=2.5)
            c.polygon([(18, 28), (30, 16), (40, 26)], fill="#e8505b", outline=INK, width=2)
            c.line([(36, 50), (38, 30)], YELLOW, 5)
        else:
            c.rect(6, 16, 64, 50, fill="#e8505b", outline=INK, width=2.5, radius=3)
            c.rect(2, 10, 68, 20, fill="#ff6f7a", outline=INK, width=2.5, radius=3)
            c.rect(31, 10, 39, 50, fill=YELLOW)
            c.ellipse(26, 7, 9, 6, outline=YELLOW, width=4)
            c.ellipse(44, 7, 9, 6, outline=YELLOW, width=4)
    return draw


def crash(c):
    """The present breaking, without words: a jagged burst split by a crack."""
    burst_bubble(c, 80, 48, fill=YELLOW, points=11)
    c.line([(30, 8), (44, 20), (34, 26), (50, 40)], RED, 4)


def build(t):
    t.wide_frame("room", room, sides=room_sides)
    t.frame("crate_a", CRATE_W, CRATE_H, crate("#c89058"))
    t.frame("crate_b", CRATE_W, CRATE_H, crate("#d8a068"))
    t.frame("present", 70, 52, present(False))
    t.frame("present_broken", 70, 52, present(True))
    t.frame("girl", 70, 140, figure(70, 140, "#ff9fc0", pants="#ff9fc0", hair="#7a3a10", skirt=True, arms="down"))
    t.frame("girl_reach", 70, 140, figure(70, 140, "#ff9fc0", pants="#ff9fc0", hair="#7a3a10", skirt=True,
                                          arms="up", mood="grin"))
    t.frame("girl_cry", 70, 140, figure(70, 140, "#ff9fc0", pants="#ff9fc0", hair="#7a3a10", skirt=True,
                                        arms="front", mood="sad"))
    t.frame("tears", 40, 20, lambda c: [c.ellipse(x, 10, 4, 7, fill="#7ec8ff") for x in (8, 32)])
    t.frame("heart", 40, 36, lambda c: c.polygon([(20, 34), (2, 14), (8, 4), (20, 10), (32, 4), (38, 14)],
                                                  fill="#ff5a7a", outline=INK, width=2))
    t.frame("crash", 80, 48, crash)

    a = t.armature("level12", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "room")
    crates = []
    for i in range(1, 5):
        for side in (0, 1):
            name = "wa%d" % (2 * i - 1 + side)
            x, y = crate_pos(i, side)
            a.bone(name, "crate_a" if (i + side) % 2 else "crate_b", x=x, y=y, z=2)
            crates.append((name, i, side))
    a.bone("kuang", frames=["present", "present_broken"], x=BOX_REST[0], y=BOX_REST[1], z=3)
    a.bone("girl", frames=["girl", "girl_reach", "girl_cry"], x=GIRL[0], y=GIRL[1], z=4)
    a.bone("tears", "tears", x=GIRL[0], y=GIRL[1] + 42, z=5, opacity=0)
    a.bone("heart", "heart", x=GIRL[0] + 40, y=GIRL[1] + 90, z=5, opacity=0)
    a.bone("crash", "crash", x=STACK_X, y=FLOOR + 80, z=5, opacity=0)

    def state(m, frame, k, skip=()):
        """Keys every crate and the present at `frame` for the stack with k floors removed."""
        for name, i, side in crates:
            if name in skip:
                continue
            if i <= k:
                m.key(name, frame, display=-1)
            else:
                m.key(name, frame, dy=-CRATE_H * k, display=0)
        if "kuang" not in skip:
            m.key("kuang", frame, dy=-CRATE_H * k)

    def wait(name, k):
        m = a.movement(name, 90, loop=True, easing="inout")
        state(m, 0, k, skip=("kuang",))
        m.keys("kuang", (0, {"dy": -CRATE_H * k}), (45, {"dy": -CRATE_H * k, "r": 3}), (90, {"dy": -CRATE_H * k}))
        m.keys("girl", (0, {}), (45, {"dy": 3}), (90, {}))

    def removal(name, k):
        """Pulls floor k out sideways, then drops what stands on it by one floor."""
        m = a.movement(name, 50, loop=False, easing="inout")
        pulled = [n for n, i, s in crates if i == k]
        above = [n for n, i, s in crates if i > k] + ["kuang"]
        state(m, 0, k - 1, skip=pulled + above)
        for n, i, side in crates:
            if i == k:
                m.keys(n, (0, {"dy": -CRATE_H * (k - 1), "display": 0}),
                       (20, {"dy": -CRATE_H * (k - 1), "dx": 300 if side else -300}),
                       (21, {"dy": -CRATE_H * (k - 1), "dx": 300 if side else -300, "display": -1}))
        for n in above:
            m.keys(n, (0, {"dy": -CRATE_H * (k - 1)}), (18, {"dy": -CRATE_H * (k - 1)}),
                   (32, {"dy": -CRATE_H * k - 6, "easing": "out"}), (40, {"dy": -CRATE_H * k + 4}),
                   (50, {"dy": -CRATE_H * k}))
        return m

    wait("wait1", 0)
    wait("wait2", 1)
    wait("wait3", 2)
    wait("wait4", 3)
    removal("open1", 1)
    removal("open2", 2)
    removal("open3", 3)

    # lose: the last pair goes, the present falls and breaks
    m = removal("lose", 4)
    m.tracks["kuang"] = []
    m.keys("kuang", (0, {"dy": -CRATE_H * 3}), (18, {"dy": -CRATE_H * 3}),
           (34, {"y": FLOOR + 26, "easing": "out"}), (38, {"y": FLOOR + 26, "display": 1}), (50, {"y": FLOOR + 26}))
    m.keys("crash", (0, {"op": 0}), (36, {"op": 0, "s": 0.4}), (42, {"op": 255, "s": 1.2}), (50, {"op": 255}))
    m.keys("girl", (0, {}), (36, {}), (40, {"display": 2}))
    m = a.movement("lose2", 60, loop=False, easing="inout")       # she cries over it
    state(m, 0, 4, skip=("kuang",))
    m.keys("kuang", (0, {"y": FLOOR + 26, "display": 1}))
    m.keys("girl", (0, {"display": 2}), (15, {"dy": -4}), (30, {}), (45, {"dy": -4}), (60, {}))
    m.keys("tears", (0, {"op": 255}), (30, {"op": 255, "dy": -20}), (31, {"op": 255}), (60, {"op": 255, "dy": -20}))
    m.keys("crash", (0, {"op": 255}), (30, {"op": 0}))

    # win: she jumps (higher the taller the stack), takes the present and hugs it
    for k, name in ((1, "win1"), (2, "win2"), (3, "win3")):
        m = a.movement(name, 80, loop=False, easing="inout")
        state(m, 0, k, skip=("kuang",))
        bx, by = BOX_REST[0], BOX_REST[1] - CRATE_H * k
        reach_y = by - 72                      # where her centre is when her hands touch the present
        m.keys("girl", (0, {"display": 1}), (20, {"x": bx - 10, "y": max(GIRL[1], reach_y), "display": 1}),
               (30, {"x": bx - 10, "y": max(GIRL[1], reach_y)}), (50, {"x": GIRL[0] + 60, "y": GIRL[1]}),
               (80, {"x": GIRL[0] + 60, "y": GIRL[1]}))
        m.keys("kuang", (0, {"dy": -CRATE_H * k}), (24, {"dy": -CRATE_H * k}),
               (30, {"x": bx - 10, "y": max(GIRL[1], reach_y) + 72}), (50, {"x": GIRL[0] + 60, "y": GIRL[1] + 20}),
               (80, {"x": GIRL[0] + 60, "y": GIRL[1] + 20}))
        m.keys("heart", (0, {"op": 0}), (50, {"op": 0, "s": 0.4}), (60, {"op": 255, "s": 1.2}), (80, {"op": 255,
                                                                                                      "dy": 20}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level12/open.mp3": lambda: blip(400, 800, 0.2, "square", 0.3),
    "audio/level12/win.mp3": WIN,
    "audio/level12/lose.mp3": LOSE,
}

TIPS_EN = {
    "level12": "Tap a bottom crate to pull a pair\nout (one to three, never all four),\nthen tap the present.",
}
TIPS_ZH = {
    "level12": "点最下面的箱子抽走一对\n（一到三对，不能全抽），\n再点礼物。",
}
