"""Triple "level9": an explorer and his cat are shut in a stone vault. A
cracked brick in the top left corner ("kuang0") hides a button: tapping it
knocks the brick out ("wait2") and the button ("level9_btn") shows; pressing
the button lifts the stone door ("win") and the two cheer, standing or
sitting as the player left them.

The compass ("kuang1"), the man ("kuang3") and the cat ("kuang4") are
centred on their boxes with the picture's scale; the clock is fitted to its
box "kuang2" (same size as the clock armature). The button stays invisible
(opacity 0) until "wait2"; only the win rule reads it, after the brick tap.
"""
import mwart as art
from mwart import INK, WHITE, YELLOW, GREY
from level4 import frame_bone, sound_waves
from sounds import WIN, blip, noise_burst

FLOOR = -200
KUANG0 = (-272, 196, 64, 60)      # top left: the level buttons sit top right
KUANG1 = (-230, -85, 100, 100)      # compass on the stone table
KUANG2 = (-200, 110, 90, 110)       # clock on the wall
KUANG3 = (-40, FLOOR + 95, 100, 190)
DOOR_H = 260
KUANG4 = (180, FLOOR + 40, 100, 80)


def vault(c):
    c.rect(0, 0, 640, 480, fill="#8c7b64")
    for row, y in enumerate(range(0, 440, 40)):
        off = 0 if row % 2 else 40
        for x in range(-off, 640, 80):
            c.rect(x + 2, y + 2, x + 78, y + 38, fill="#a08d72", outline="#6e5f4a", width=2, radius=3)
    c.rect(0, 440, 640, 480, fill="#5e5140")           # floor from y = -200
    # the stone door frame in the middle of the back wall
    c.rect(390, 170, 590, 440, fill="#4a3f32", outline=INK, width=3)
    # the stone table for the compass
    c.rect(40, 370, 140, 386, fill="#6e5f4a", outline=INK, width=2)
    c.rect(76, 386, 104, 440, fill="#6e5f4a", outline=INK, width=2)
    # the hidden socket in the corner
    c.rect(16, 12, 84, 76, fill="#2b2520", radius=4)


def vault_sides(c):
    """The vault's brick wall and floor across the wide canvas (door frame, table and socket stay in the
    middle)."""
    c.rect(0, 0, c.w, 480, fill="#8c7b64")
    for row, y in enumerate(range(0, 440, 40)):
        off = 0 if row % 2 else 40
        for x in art.repeat_x(c, -off, 80):
            c.rect(x + 2, y + 2, x + 78, y + 38, fill="#a08d72", outline="#6e5f4a", width=2, radius=3)
    c.rect(0, 440, c.w, 480, fill="#5e5140")


def door(c):
    c.rect(2, 2, 178, 258, fill="#b8a47f", outline=INK, width=3)
    c.circle(90, 110, 36, outline="#7a6a50", width=6)
    c.polygon([(90, 84), (108, 126), (72, 126)], outline="#7a6a50", width=4)


def brick(c):
    c.rect(2, 2, 66, 58, fill="#a08d72", outline="#6e5f4a", width=2, radius=3)
    c.line([(14, 10), (30, 28), (22, 44)], "#5a4c38", 2)
    c.line([(30, 28), (50, 36)], "#5a4c38", 2)


def button(c):
    c.rect(4, 4, 56, 56, fill="#555555", outline=INK, width=2, radius=6)
    c.circle(30, 30, 19, fill="#e8505b", outline=INK, width=3)
    c.circle(24, 24, 6, fill=(255, 255, 255, 140))


def torch(c):
    c.rect(12, 30, 22, 70, fill="#6b4425", outline=INK, width=2)
    c.ellipse(17, 20, 10, 16, fill="#ff9f43")
    c.ellipse(17, 24, 5, 9, fill=YELLOW)


def compass(c):
    c.circle(50, 50, 44, fill="#d9b56a", outline=INK, width=3)
    c.circle(50, 50, 36, fill="#fffaf0", outline=INK, width=2)
    c.polygon([(50, 16), (56, 27), (44, 27)], fill="#e8505b", outline=INK, width=1.5)     # north, without a letter
    for x, y in ((50, 82), (22, 50), (78, 50)):
        c.circle(x, y, 2.5, fill=INK)


def needle(c):
    c.polygon([(8, 0), (14, 30), (2, 30)], fill="#e8505b", outline=INK, width=1.5)
    c.polygon([(2, 30), (14, 30), (8, 60)], fill="#4a8fe7", outline=INK, width=1.5)
    c.circle(8, 30, 3, fill=INK)


def clock_face(c):
    c.rect(4, 2, 86, 108, fill="#8a5530", outline=INK, width=3, radius=10)
    c.circle(45, 36, 28, fill=WHITE, outline=INK, width=2)
    c.rect(24, 70, 66, 104, fill="#5a3518", radius=4)


def hand_frame(length, width):
    def draw(c):
        c.line([(width, width), (width, length)], INK, width)
    return draw


def ring(c):
    """The clock strikes, without words: a small bell with ringing arcs either side."""
    c.polygon([(37, 22), (39, 10), (45, 5), (51, 10), (53, 22)], fill=YELLOW, outline=INK, width=1.5)
    c.rect(34, 21, 56, 25, fill=YELLOW, outline=INK, width=1.5, radius=2)
    c.circle(45, 27, 2.5, fill=INK)
    sound_waves(c, 45, 15, 22, colour="#e8505b", width=2.5)


def build(t):
    t.wide_frame("vault", vault, sides=vault_sides)
    t.frame("door", 180, DOOR_H, door)
    t.frame("brick", 68, 60, brick)
    t.frame("button", 60, 60, button)
    t.frame("torch", 34, 72, torch)
    t.frame("glow", 80, 80, lambda c: c.circle(40, 40, 38, fill=(255, 210, 100, 70)))
    t.frame("light", 180, 260, lambda c: c.rect(0, 0, 180, 260, fill=(255, 250, 200, 255)))
    t.frame("compass", 100, 100, compass)
    t.frame("needle", 16, 60, needle)
    t.frame("clock", 90, 110, clock_face)
    t.frame("hour", 8, 22, hand_frame(22, 4))
    t.frame("minute", 6, 30, hand_frame(30, 3))
    t.frame("pendulum", 20, 34, lambda c: (c.line([(10, 0), (10, 24)], "#d9b56a", 2),
                                           c.circle(10, 26, 7, fill="#d9b56a", outline=INK, width=1.5)))
    t.frame("ring", 90, 30, ring)
    t.frame("cat_sit", 100, 80, art.draw_cat(100, 80, colour="#f2a65a", pose="sit"))
    t.frame("cat_sleep", 100, 80, art.draw_cat(100, 80, colour="#f2a65a", pose="stretch", eyes="closed"))
    t.frame("zz", 40, 30, lambda c: c.text(20, 15, "z z", 16, fill=WHITE))

    # ------------------------------------------------------------ level9: the vault
    a = t.armature("level9", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "vault")
    a.bone("door", "door", x=170, y=FLOOR + 130, z=2)
    a.bone("light", "light", x=170, y=FLOOR + 130, z=1, opacity=0)
    a.bone("glow1", "glow", x=-90, y=80, z=3)
    a.bone("torch1", "torch", x=-90, y=70, z=4)
    a.bone("glow2", "glow", x=60, y=80, z=3)
    a.bone("torch2", "torch", x=60, y=70, z=4)
    a.bone("level9_btn", "button", x=KUANG0[0], y=KUANG0[1], z=5, opacity=0)
    a.bone("brick", "brick", x=KUANG0[0], y=KUANG0[1], z=6)
    a.box_bone("kuang0", *KUANG0, z=7)
    for name, box in (("kuang1", KUANG1), ("kuang2", KUANG2), ("kuang3", KUANG3), ("kuang4", KUANG4)):
        a.box_bone(name, *box, z=7)

    def flicker(m, frames):
        for g, f0 in (("glow1", 0), ("glow2", 10)):
            m.keys(g, (0, {}), (frames // 4 + f0 // 2, {"s": 1.15, "op": 200}), (frames // 2, {}),
                   (3 * frames // 4, {"s": 0.9}), (frames, {}))

    m = a.movement("wait1", 60, loop=True, easing="inout")
    flicker(m, 60)
    m.keys("brick", (0, {}), (50, {}), (53, {"dr": 3}), (56, {"dr": -3}), (60, {}))   # the loose brick wobbles

    m = a.movement("wait2", 60, loop=True, easing="inout")           # brick gone, the button glows
    flicker(m, 60)
    m.keys("brick", (0, {"display": -1}))
    m.keys("level9_btn", (0, {"op": 255}), (30, {"op": 255, "s": 1.12}), (60, {"op": 255}))

    m = a.movement("win", 90, loop=False, easing="inout")            # the door grinds up, daylight pours in
    m.keys("brick", (0, {"display": -1}))
    m.keys("level9_btn", (0, {"op": 255}), (8, {"op": 255, "s": 0.85}), (16, {"op": 255}))
    # rolled up like a shutter into the top of its frame: its top edge stays put, so it never leaves the frame
    rolled = {"sy": 0.06, "dy": DOOR_H / 2.0 * (1 - 0.06)}
    m.keys("door", (0, {}), (16, {}), (80, rolled), (90, rolled))
    m.keys("light", (0, {"op": 0}), (16, {"op": 0}), (80, {"op": 255}), (90, {"op": 255}))

    # ------------------------------------------------------------ level9_zhen: the compass
    z = t.armature("level9_zhen")
    frame_bone(t, z, 100, 100)
    z.bone("compass", "compass", z=1)
    z.bone("needle", "needle", z=2)
    m = z.movement("zhen_wait1", 60, loop=True, easing="inout")      # trembles around north
    m.keys("needle", (0, {"r": -10}), (30, {"r": 10}), (60, {"r": -10}))
    m = z.movement("zhen_wait2", 40, loop=True)                      # spins round and round
    m.keys("needle", (0, {}), (40, {"r": -360}))

    # ------------------------------------------------------------ level9_time: the clock
    k = t.armature("level9_time")
    frame_bone(t, k, KUANG2[2], KUANG2[3])
    k.bone("clock", "clock", z=1)
    k.bone("hour", z=2, x=0, y=19)
    k.bone("hour_img", "hour", parent="hour", y=9, z=2)
    k.bone("minute", z=3, x=0, y=19, r=-90)
    k.bone("minute_img", "minute", parent="minute", y=13, z=3)
    k.bone("pendulum", x=0, y=-16, z=2)
    k.bone("pendulum_img", "pendulum", parent="pendulum", y=-14, z=2)
    k.bone("ring", "ring", y=52, z=4, opacity=0)
    m = k.movement("time_wait1", 60, loop=True, easing="inout")      # ticks quietly
    m.keys("pendulum", (0, {"r": -20}), (30, {"r": 20}), (60, {"r": -20}))
    m.keys("minute", (0, {"easing": "linear"}), (60, {"r": -120}))
    m = k.movement("time_wait2", 30, loop=True)                      # rings, hands racing
    m.keys("clock", (0, {}), (4, {"r": 4}), (8, {"r": -4}), (12, {"r": 4}), (16, {"r": -4}), (20, {}), (30, {}))
    m.keys("minute", (0, {}), (30, {"r": -360}))
    m.keys("hour", (0, {}), (30, {"r": -30}))
    m.keys("ring", (0, {"op": 255}), (15, {"op": 255, "s": 1.15}), (30, {"op": 255}))

    # ------------------------------------------------------------ level9_man: the explorer
    p = t.armature("level9_man")
    frame_bone(t, p, KUANG3[2], KUANG3[3])
    n = art.person(t, p, "man", 0, -94, "#c9a86a", pants="#6b5a3b", hat="#8a6a3a", moods=("grin",), z=1)
    m = p.movement("man_wait1", 90, loop=True, easing="inout")       # stands and scratches his head
    m.keys(n["arm_r"], (0, {"r": 150}), (15, {"r": 160}), (30, {"r": 150}), (45, {"r": 160}), (60, {"r": 150}),
           (90, {"r": 150}))
    m.keys(n["head"], (0, {}), (45, {"r": 8}), (90, {}))
    sit = {"dy": -40}
    m = p.movement("man_wait2", 90, loop=True, easing="inout")       # sits on the floor and waits
    m.keys("man", (0, sit), (90, sit))
    m.keys(n["leg_l"], (0, {"r": 90}), (90, {"r": 90}))
    m.keys(n["leg_r"], (0, {"r": 80}), (90, {"r": 80}))
    m.keys(n["head"], (0, {}), (45, {"r": -10}), (90, {}))
    m.keys(n["arm_l"], (0, {"r": 30}), (90, {"r": 30}))
    for name, start in (("man1_win1", {}), ("man1_win2", sit)):
        m = p.movement(name, 40, loop=True, easing="inout")         # cheers (from standing / from sitting)
        m.keys("man", (0, start), (10, {"dy": 20}), (20, {}), (30, {"dy": 20}), (40, {}))
        m.keys(n["arm_l"], (0, {"r": -150}), (20, {"r": -170}), (40, {"r": -150}))
        m.keys(n["arm_r"], (0, {"r": 150}), (20, {"r": 170}), (40, {"r": 150}))
        m.keys(n["head"], (0, {"display": 1}))
        if start:
            m.keys(n["leg_l"], (0, {"r": 90}), (10, {}), (40, {}))
            m.keys(n["leg_r"], (0, {"r": 80}), (10, {}), (40, {}))

    # ------------------------------------------------------------ level9_cat
    c = t.armature("level9_cat")
    frame_bone(t, c, KUANG4[2], KUANG4[3])
    c.bone("cat", frames=["cat_sit", "cat_sleep"], z=1)
    c.bone("zz", "zz", x=30, y=40, z=2, opacity=0)
    m = c.movement("cat_wait1", 90, loop=True, easing="inout")       # sits and looks about
    m.keys("cat", (0, {"display": 0}), (45, {"r": 4}), (90, {}))
    m = c.movement("cat_wait2", 90, loop=True, easing="inout")       # sleeps
    m.keys("cat", (0, {"display": 1}), (45, {"sy": 1.05, "dy": 1}), (90, {}))
    m.keys("zz", (0, {"op": 0}), (30, {"op": 255}), (80, {"op": 0, "dy": 14}), (90, {"op": 0}))
    m = c.movement("cat1_win1", 40, loop=True, easing="inout")       # hops for joy
    m.keys("cat", (0, {"display": 0}), (12, {"dy": 24, "r": 10}), (24, {}), (32, {"dy": 12}), (40, {}))
    m = c.movement("cat1_win2", 40, loop=True, easing="inout")       # wide awake: somersaults for joy
    m.keys("cat", (0, {"display": 0}), (20, {"dy": 34, "r": 180}), (40, {"r": 360}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level9/stone.mp3": lambda: noise_burst(0.4, 0.6, 400, 15, 100),
    "audio/level9/button.mp3": lambda: blip(500, 1500, 0.2),
    "audio/level9/win.mp3": WIN,
    "audio/level9/change.mp3": lambda: blip(700, 900, 0.1, "tri"),
}

TIPS_EN = {
    "level9": "Tap the cracked brick in the\ntop left corner, then press\nthe button behind it.",
}
TIPS_ZH = {
    "level9": "点左上角裂开的砖，\n再按砖后面的按钮。",
}
