"""Triple "level13": a slot machine. The sign above it shows the jackpot,
4 - 4 - 3. The lever ("level13_hand", "level13_body") only spins the reels
to a losing line. The button panel ("level13_kuang4") switches the three
reel buttons on ("btns_wait2") and off ("btns_wait1"); with them on, a tap
on a reel window ("level13_kuang1" .. "3") steps that reel to its next
symbol ("rollN_1" .. "rollN_4": the symbol flips over to 1, 2, 3 or 4).

The reels (100 x 120) and the panel (330 x 70) are placed box-fit on boxes
of the same size. A step keeps the symbol it starts from until the flip,
so each step reads as the drum turning one place.
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW, GREY
from level4 import frame_bone
from mwsound import concat, tone
from sounds import WIN, CLICK, blip

REELS = [(-130, 27), (-20, 27), (90, 27)]
REEL_W, REEL_H = 100, 120
PANEL = (-20, -88, 330, 70)
LEVER_X = 235
SYMBOLS = [("1", "#e8505b", "cherry"), ("2", "#ffd23f", "lemon"), ("3", "#ff9f43", "bell"), ("4", "#4a8fe7", "seven")]
LOSE_END = [1, 2, 0]    # the displays the lever's spin stops on (2, 3, 1: never the jackpot)


def casino(c):
    c.rect(0, 0, 640, 480, fill="#5a2a5e")
    for x in range(0, 640, 32):
        c.rect(x, 0, x + 16, 480, fill="#622e66")
    c.rect(0, 420, 640, 480, fill="#3a1c3e")


def machine(c):
    c.rect(10, 40, 430, 380, fill="#d23c4a", outline=INK, width=4, radius=24)
    c.rect(24, 54, 416, 366, outline="#ff8a94", width=3, radius=18)
    c.rect(30, 96, 410, 250, fill="#2b2233", radius=10)          # the reel band
    c.rect(60, 300, 380, 360, fill="#8a1c28", radius=8)          # the tray
    c.rect(120, 0, 320, 48, fill=YELLOW, outline=INK, width=3, radius=12)
    for x in (188, 220, 252):                                     # "7 7 7" between two stars, no words
        c.text(x, 24, "7", 26, fill=RED)
    c.star(150, 24, 13, 6, "#ff9f43", outline=INK, width=1.5)
    c.star(290, 24, 13, 6, "#ff9f43", outline=INK, width=1.5)


def jackpot(c):
    c.rect(2, 2, 128, 54, fill="#fff6dc", outline="#c9a86a", width=4, radius=8)
    # the jackpot line without the word: a crown over the winning numbers
    c.polygon([(47, 26), (49, 13), (57, 19), (65, 10), (73, 19), (81, 13), (83, 26)], fill="#ffd23f", outline=INK,
              width=1.5)
    for x in (49, 65, 81):
        c.circle(x, 13 if x != 65 else 10, 2.5, fill=RED)
    c.text(65, 40, "4  4  3", 20, fill=INK)


def symbol(label, colour, kind):
    def draw(c):
        c.rect(2, 2, 88, 108, fill=WHITE, outline=INK, width=2, radius=8)
        c.circle(45, 44, 30, fill=colour, outline=INK, width=2.5)
        if kind == "cherry":
            c.line([(38, 20), (50, 8), (56, 22)], "#2f8f4a", 3)
        elif kind == "bell":
            c.circle(45, 68, 5, fill=INK)
        c.text(45, 45, label, 34, fill=WHITE, stroke=INK, stroke_width=2)
        symbol_icon(c, 45, 92, kind)
    return draw


def symbol_icon(c, cx, cy, kind):
    """The reel symbol's picture under its number (a caption without words)."""
    if kind == "cherry":
        c.line([(cx - 6, cy + 2), (cx + 1, cy - 10), (cx + 7, cy + 2)], "#2f8f4a", 2)
        c.circle(cx - 6, cy + 4, 5, fill="#e8505b", outline=INK, width=1.5)
        c.circle(cx + 7, cy + 4, 5, fill="#e8505b", outline=INK, width=1.5)
    elif kind == "lemon":
        c.ellipse(cx, cy, 11, 7.5, fill="#ffd23f", outline=INK, width=1.5)
        c.circle(cx + 11, cy, 2, fill="#ffd23f", outline=INK, width=1)
    elif kind == "bell":
        c.polygon([(cx - 8, cy + 6), (cx - 6, cy - 5), (cx, cy - 9), (cx + 6, cy - 5), (cx + 8, cy + 6)],
                  fill="#ff9f43", outline=INK, width=1.5)
        c.circle(cx, cy + 8, 2.5, fill=INK)
    else:                                    # seven: a star
        c.star(cx, cy, 10, 4.5, "#4a8fe7", outline=INK, width=1.5)


def no_luck(c):
    """The losing line, without words: a red disc with a white cross between two tear drops."""
    c.circle(100, 25, 22, fill="#e8505b", outline=WHITE, width=3)
    c.line([(90, 15), (110, 35)], WHITE, 6)
    c.line([(110, 15), (90, 35)], WHITE, 6)
    for x in (60, 140):
        c.circle(x, 30, 7, fill="#7ec8ff", outline=INK, width=1.5)
        c.polygon([(x, 16), (x + 6, 27), (x - 6, 27)], fill="#7ec8ff")


def window_glass(c):
    c.rect(2, 2, REEL_W - 2, REEL_H - 2, outline="#ffd23f", width=5, radius=8)
    c.rect(8, 8, REEL_W - 8, 30, fill=(255, 255, 255, 60), radius=6)


def lever_shaft(c):
    c.rect(8, 0, 18, 130, fill=GREY, outline=INK, width=2)
    c.rect(0, 118, 26, 140, fill="#555555", outline=INK, width=2, radius=4)


def panel_plate(c):
    w, h = PANEL[2], PANEL[3]
    c.rect(2, 2, w - 2, h - 2, fill="#3a3a48", outline=INK, width=3, radius=12)


def reel_button(lit):
    def draw(c):
        c.circle(24, 24, 21, fill="#50f070" if lit else "#2a5a3a", outline=INK, width=3)
        if lit:
            c.circle(18, 18, 6, fill=(255, 255, 255, 160))
    return draw


def build(t):
    t.wide_frame("casino", casino)
    t.frame("machine", 440, 380, machine)
    t.frame("jackpot", 130, 56, jackpot)
    for i, (label, colour, kind) in enumerate(SYMBOLS):
        t.frame("sym%d" % (i + 1), 90, 110, symbol(label, colour, kind))
    t.frame("window", REEL_W, REEL_H, window_glass)
    t.frame("blur", 90, 110, lambda c: [c.line([(10, y), (80, y)], (200, 200, 220, 200), 4)
                                         for y in range(10, 110, 14)])
    t.frame("bulb", 16, 16, lambda c: c.circle(8, 8, 7, fill=YELLOW, outline=INK, width=1.5))
    t.frame("shaft", 26, 140, lever_shaft)
    t.frame("knob", 46, 46, lambda c: c.circle(23, 23, 21, fill=RED, outline=INK, width=3))
    t.frame("coins", 200, 90, lambda c: [c.circle(x, y, 12, fill="#ffd23f", outline="#c99a00", width=2)
                                          for x, y in ((20, 70), (50, 60), (80, 74), (110, 56), (140, 70),
                                                       (170, 62), (64, 36), (100, 30), (136, 38), (100, 10))])
    t.frame("smoke", 160, 80, lambda c: [c.circle(x, y, r, fill=(90, 90, 100, 220))
                                          for x, y, r in ((40, 50, 28), (80, 34, 32), (120, 50, 26))])
    t.frame("game_over", 200, 50, no_luck)
    t.frame("panel", PANEL[2], PANEL[3], panel_plate)
    t.frame("btn_off", 48, 48, reel_button(False))
    t.frame("btn_on", 48, 48, reel_button(True))
    t.frame("power_off", 18, 18, lambda c: c.circle(9, 9, 8, fill="#703030", outline=INK, width=1.5))
    t.frame("power_on", 18, 18, lambda c: c.circle(9, 9, 8, fill="#ff4040", outline=INK, width=1.5))

    # ------------------------------------------------------------ level13: the machine
    a = t.armature("level13", fullscreen=True)
    a.first = "wait"
    a.bone("bg", "casino")
    a.bone("jackpot", "jackpot", x=-252, y=196, z=2)
    a.bone("machine", "machine", x=-20, y=10, z=1)
    bulbs = []
    for i, x in enumerate(range(-200, 170, 45)):
        for row, y in enumerate((128, -170)):
            name = "bulb%d_%d" % (i, row)
            a.bone(name, "bulb", x=x, y=y, z=2)
            bulbs.append(name)
    a.bone("level13_body", "shaft", x=LEVER_X, y=40, z=2)
    a.bone("level13_hand", "knob", x=LEVER_X, y=112, z=3)
    a.bone("coins", "coins", x=-20, y=-150, z=4, opacity=0)
    a.bone("smoke", "smoke", x=-20, y=150, z=4, opacity=0)
    a.bone("game_over", "game_over", x=-20, y=-150, z=5, opacity=0)
    for i, (x, y) in enumerate(REELS):
        a.box_bone("level13_kuang%d" % (i + 1), x, y, REEL_W, REEL_H, z=3)
    a.box_bone("level13_kuang4", *PANEL, z=3)

    m = a.movement("wait", 60, loop=True)                            # chasing lights
    for i, b in enumerate(bulbs):
        on, off = ({"op": 255}, {"op": 70}) if (i // 2) % 2 else ({"op": 70}, {"op": 255})
        m.keys(b, (0, on), (29, on), (30, off), (59, off), (60, on))
    m = a.movement("roll", 40, loop=False, easing="inout")           # the lever is pulled and springs back
    m.keys("level13_hand", (0, {}), (14, {"dy": -110}), (20, {"dy": -110}), (40, {}))
    m.keys("level13_body", (0, {}), (14, {"sy": 0.15, "dy": -58}), (20, {"sy": 0.15, "dy": -58}), (40, {}))
    m = a.movement("flash", 40, loop=False)                          # every light blinks together
    for b in bulbs:
        m.keys(b, (0, {"op": 255}), (5, {"op": 40}), (10, {"op": 255}), (15, {"op": 40}), (20, {"op": 255}),
               (25, {"op": 40}), (30, {"op": 255}), (40, {"op": 255}))
    m.keys("machine", (0, {}), (10, {"s": 1.02}), (20, {}), (30, {"s": 1.02}), (40, {}))
    m = a.movement("win", 90, loop=False, easing="out")              # jackpot: the coins pour out
    m.keys("coins", (0, {"op": 0, "s": 0.3, "dy": 40}), (20, {"op": 255, "s": 1.1}), (50, {"op": 255, "s": 1.3,
                                                                                          "dy": -20}),
           (90, {"op": 255, "s": 1.3, "dy": -20}))
    for b in bulbs:
        m.keys(b, (0, {"op": 255}), (10, {"op": 60}), (20, {"op": 255}), (30, {"op": 60}), (40, {"op": 255}))
    m = a.movement("lose", 60, loop=False, easing="out")             # the machine sputters
    m.keys("smoke", (0, {"op": 0, "s": 0.4}), (20, {"op": 255, "s": 1.0}), (60, {"op": 200, "s": 1.4, "dy": 30}))
    m.keys("game_over", (0, {"op": 0, "s": 0.4}), (12, {"op": 255, "s": 1.2}), (20, {"op": 255}), (60, {"op": 255}))
    m.keys("machine", (0, {}), (6, {"dx": -4}), (12, {"dx": 4}), (18, {"dx": -4}), (24, {}))
    for b in bulbs:
        m.keys(b, (0, {"op": 40}))

    # ------------------------------------------------------------ the three reels
    for r in (1, 2, 3):
        k = t.armature("level13_roll%d" % r)
        frame_bone(t, k, REEL_W, REEL_H)
        k.bone("sym", frames=["sym%d" % (i + 1) for i in range(4)], z=1)
        k.bone("blur", "blur", z=2, opacity=0)
        k.bone("glass", "window", z=3)
        for p in (1, 2, 3, 4):                                         # one step: flips over to symbol p
            m = k.movement("roll%d_%d" % (r, p), 24, loop=False, easing="inout")
            m.keys("sym", (0, {}), (7, {"sy": 0.1}), (8, {"sy": 0.1, "display": p - 1}), (16, {"sy": 1.08}),
                   (24, {}))
            m.keys("blur", (0, {"op": 0}), (6, {"op": 220}), (12, {"op": 0}))
        n = 8 + 3 * r                                                  # the lever's spin: later reels stop later
        m = k.movement("roll%d_lose" % r, n * 6, loop=False)
        for j in range(n):
            f = j * 6
            last = j == n - 1
            m.key("sym", f, sy=0.2, display=LOSE_END[r - 1] if last else (j + r) % 4)
            m.key("sym", f + 3, sy=1.0)
        m.key("sym", n * 6, sy=1.0)
        m.keys("blur", (0, {"op": 230}), ((n - 1) * 6, {"op": 230}), (n * 6, {"op": 0}))

    # ------------------------------------------------------------ level13_btns: the button panel
    b = t.armature("level13_btns")
    frame_bone(t, b, PANEL[2], PANEL[3])
    b.bone("plate", "panel", z=1)
    for i, (x, _) in enumerate(REELS):
        b.bone("btn%d" % (i + 1), frames=["btn_off", "btn_on"], x=x - PANEL[0], y=2, z=2)
    b.bone("power", frames=["power_off", "power_on"], x=PANEL[2] / 2 - 22, y=0, z=2)
    for name, disp in (("btns_wait1", 0), ("btns_wait2", 1)):
        m = b.movement(name, 20, loop=False, easing="out")
        for i in (1, 2, 3):
            m.keys("btn%d" % i, (0, {"s": 0.85}), (4 * i, {"s": 0.85, "display": disp}), (12 + 2 * i, {"s": 1.1}),
                   (20, {}))
        m.keys("power", (0, {"display": disp}), (10, {"s": 1.3}), (20, {}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level13/manu.mp3": CLICK,
    "audio/level13/btn.mp3": lambda: blip(1000, 700, 0.08),
    "audio/level13/roll.mp3": lambda: concat(*[tone(300 + i * 40, 0.05, "square", 0.25) for i in range(16)]),
    "audio/level13/line.mp3": lambda: concat(*[tone(f, 0.08, "square", 0.3) for f in (880, 1100, 880, 1100, 880, 1320)]),
    "audio/level13/win.mp3": WIN,
}

TIPS_EN = {
    "level13": "Leave the lever! Tap the panel to\nswitch the buttons on, then tap each\nreel until it shows 4, 4 and 3.",
}
TIPS_ZH = {
    "level13": "别拉拉杆！点面板打开按钮，\n再点每个转轮，\n直到显示4、4、3。",
}
