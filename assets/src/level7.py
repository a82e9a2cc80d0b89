"""Triple "level7": a steamer sails in from the left towards a cat sitting on
an ice floe. A tap on the woman on deck ("level7_womanbody") makes her shout
a warning and the floe drifts clear ("win"); if the ship gets to the cat
first it strikes the ice and sinks ("lose" on the picture, "down" on the
ship). The lifebuoy spins and the anchor drops when tapped.

The ship armature is an 866 x 480 box (a transparent "frame" bone), the hull
near the bottom and towards the box's right end, so the level's placement
(top of the box at the top of the screen) puts it on the sea. The level
sinks the ship when its doubly mapped right edge times visible height /
visible width reaches the cat's centre; on this 16:9 canvas that is when
the bow (frame x + 230) meets the floe, about 6.1 s after the start (the
rule reads the screen's aspect, so on a 4:3 screen it comes with the bow
just short of it). The wide box is what makes the two agree at 16:9: the
test's right edge runs ahead of the bow by the box's half width. The woman
(frame x 150) is on screen from about 2.8 s, so the player has over 3 s.
"""
import mwart as art
from mwart import INK, WHITE, RED, YELLOW, GREY, DARK
from level4 import frame_bone, figure, cloud, bang, sound_waves
from mwsound import concat, mix, silence, tone
from sounds import WIN, LOSE, blip, noise_burst

CAT = (250, -92)
WAVE = (0, -150, 854, 110)


def sea(c):
    c.vgradient(0, 0, 640, 330, "#7fd0f5", "#e6f7ff")
    c.circle(500, 150, 32, fill="#ffe27a")           # below the tip and music buttons of the top-right corner
    c.rect(0, 330, 640, 480, fill="#2f7fc0")
    c.rect(0, 330, 640, 338, fill="#5aa8e0")


def hull(c):
    c.polygon([(0, 20), (420, 20), (380, 86), (30, 86)], fill="#c63b45", outline=INK, width=3)
    c.rect(4, 14, 418, 26, fill=WHITE, outline=INK, width=2)
    for x in range(60, 360, 50):
        c.circle(x, 48, 8, fill="#9ad7ff", outline=INK, width=2)


def cabin(c):
    c.rect(4, 40, 196, 110, fill=WHITE, outline=INK, width=3, radius=6)
    for x in range(20, 180, 40):
        c.rect(x, 56, x + 24, 80, fill="#9ad7ff", outline=INK, width=2)
    c.rect(60, 2, 92, 42, fill="#333344", outline=INK, width=3)
    c.rect(60, 8, 92, 16, fill=RED)


def buoy(c):
    c.circle(22, 22, 20, fill=WHITE, outline=INK, width=2)
    for a0 in (0, 90, 180, 270):
        c.arc(22, 22, 15, 15, a0, a0 + 45, RED, 9)
    c.circle(22, 22, 9, fill=(0, 0, 0, 0), outline=INK, width=2)


def anchor(c):
    c.circle(20, 8, 6, outline=INK, width=3)
    c.line([(20, 14), (20, 50)], INK, 4)
    c.line([(10, 22), (30, 22)], INK, 4)
    c.arc(20, 38, 16, 14, 20, 160, INK, 4)


def stop_sign(c):
    """Her warning, drawn without words: a raised palm on a red disc, with shout marks either side."""
    cx, cy, r = 35, 28, 22
    c.circle(cx, cy, r, fill=RED, outline=WHITE, width=3)
    c.rect(cx - 9, cy - 2, cx + 9, cy + 14, fill=WHITE, radius=6)             # the palm
    for i, (fx, top) in enumerate(((-8, -14), (-3, -17), (2, -17), (7, -14))):
        c.rect(cx + fx - 2.2, cy + top, cx + fx + 2.2, cy + 2, fill=WHITE, radius=2.2)
    c.line([(cx - 9, cy + 4), (cx - 15, cy - 4)], WHITE, 4.5)                  # the thumb
    sound_waves(c, cx, cy, 34, colour=WHITE, width=2.5)


def build(t):
    t.wide_frame("sea", sea)
    t.frame("cloud", 120, 60, lambda c: cloud(c, 120, 60))
    t.frame("cat", 70, 70, art.draw_cat(70, 70, colour="#f2a65a", pose="sit"))
    t.frame("cat_scared", 70, 70, art.draw_cat(70, 70, colour="#f2a65a", pose="sit", eyes="half"))
    t.frame("alarm", 40, 50, lambda c: bang(c, 20, 25, 42, colour=RED, outline=WHITE))
    t.frame("gull", 40, 20, lambda c: (c.arc(10, 14, 10, 8, 200, 340, INK, 3), c.arc(30, 14, 10, 8, 200, 340, INK, 3)))
    t.frame("floe", 160, 50, lambda c: c.polygon([(4, 46), (26, 8), (100, 2), (150, 16), (156, 46)],
                                                   fill="#eaf8ff", outline="#8cc0e0", width=3))
    t.frame("hull", 424, 90, hull)
    t.frame("cabin", 200, 112, cabin)
    t.frame("smoke", 60, 40, lambda c: [c.circle(x, 22, 14, fill=(120, 120, 130, 180)) for x in (18, 40)])
    t.frame("buoy", 44, 44, buoy)
    t.frame("anchor", 40, 56, anchor)
    t.frame("woman", 50, 110, figure(50, 110, "#ff7eb0", pants="#ff7eb0", hair="#7a3a10", skirt=True))
    t.frame("woman_shout", 50, 110, figure(50, 110, "#ff7eb0", pants="#ff7eb0", hair="#7a3a10", skirt=True,
                                           arms="wave", mood="shout"))
    t.frame("stop", 70, 56, stop_sign)
    t.frame("wave", 920, 100, lambda c: (c.rect(0, 30, 920, 100, fill="#2f7fc0"),
                                         [c.ellipse(x, 32, 30, 14, fill="#2f7fc0") for x in range(0, 960, 50)],
                                         [c.arc(x, 34, 22, 10, 200, 340, "#a8dcff", 4) for x in range(0, 960, 50)]))
    t.frame("wave_back", 920, 100, lambda c: (c.rect(0, 40, 920, 100, fill="#4d98d4"),
                                              [c.ellipse(x + 25, 40, 30, 14, fill="#4d98d4")
                                               for x in range(0, 960, 50)]))

    # ------------------------------------------------------------ level7: sea, floe and cat
    a = t.armature("level7", fullscreen=True)
    a.first = "wait"
    a.bone("bg", "sea")
    a.bone("cloud1", "cloud", x=-180, y=170)
    a.bone("cloud2", "cloud", x=60, y=185, sx=0.7, sy=0.7)
    a.bone("gull", "gull", x=40, y=120, z=1)
    a.bone("floe", "floe", x=CAT[0], y=CAT[1] - 30, z=1)
    a.bone("level7_catbody", frames=["cat", "cat_scared"], x=CAT[0], y=CAT[1], z=2)
    a.bone("alarm", "alarm", x=CAT[0] + 30, y=CAT[1] + 60, z=3, opacity=0)
    a.box_bone("kuang_wave", *WAVE, z=1)
    m = a.movement("wait", 120, loop=True, easing="inout")
    m.keys("cloud1", (0, {}), (60, {"dx": 30}), (120, {}))
    m.keys("cloud2", (0, {}), (60, {"dx": -20}), (120, {}))
    m.keys("gull", (0, {}), (30, {"dx": 20, "dy": 8}), (60, {"dx": 40}), (90, {"dx": 20, "dy": -8}), (120, {}))
    m.keys("level7_catbody", (0, {}), (60, {"dr": 4}), (120, {}))
    # win: warned, the cat paddles its floe away to the right (ease-out: fast at first, ahead of the ship)
    m = a.movement("win", 60, loop=False, easing="out")
    m.keys("level7_catbody", (0, {}), (60, {"dx": 330, "dy": 6}))
    m.keys("floe", (0, {}), (60, {"dx": 330, "dy": 6}))
    m = a.movement("lose", 60, loop=False, easing="out")
    m.keys("level7_catbody", (0, {"display": 1}), (10, {"dy": 40}), (22, {}), (60, {"r": 10}))
    m.keys("alarm", (0, {"op": 0, "s": 0.3}), (10, {"op": 255, "s": 1.3}), (60, {"op": 255}))

    # ------------------------------------------------------------ level7_ship
    s = t.armature("level7_ship")
    frame_bone(t, s, 866, 480)
    s.bone("hull", "hull", x=20, y=-120, z=1)
    s.bone("cabin", "cabin", x=-40, y=-21, z=2)
    s.bone("smoke", "smoke", x=-30, y=70, z=1)
    s.bone("level7_lifevest", "buoy", x=-110, y=-24, z=3)
    s.bone("ankor", "anchor", x=200, y=-104, z=3)
    s.bone("level7_womanbody", frames=["woman", "woman_shout"], x=150, y=-22, z=3)
    s.bone("stop", "stop", x=160, y=60, z=4, opacity=0)
    m = s.movement("click1", 30, loop=False, easing="inout")       # the lifebuoy spins
    m.keys("level7_lifevest", (0, {}), (30, {"r": 720}))
    m = s.movement("click2", 40, loop=False, easing="inout")       # the anchor drops and is hauled up
    m.keys("ankor", (0, {}), (16, {"dy": -70, "easing": "in"}), (24, {"dy": -70}), (40, {}))
    m = s.movement("click3", 40, loop=False, easing="out")         # the woman shouts a warning
    m.keys("level7_womanbody", (0, {"display": 1}), (8, {"dy": 8}), (16, {}), (24, {"dy": 8}), (40, {}))
    m.keys("stop", (0, {"op": 0, "s": 0.4}), (10, {"op": 255, "s": 1.2}), (34, {"op": 255}), (40, {"op": 0}))
    m = s.movement("down", 60, loop=False, easing="in")            # strikes the ice and sinks
    for b, dy in (("hull", -110), ("cabin", -120), ("smoke", -130), ("level7_lifevest", -100), ("ankor", -100),
                  ("level7_womanbody", -110), ("stop", 0)):
        m.keys(b, (0, {}), (10, {"dr": 4}), (40, {"dr": 10, "dy": dy * 0.6, "op": 230 if b != "stop" else 0}),
               (60, {"dr": 14, "dy": dy, "op": 0}))

    # ------------------------------------------------------------ level7_wave: the sea in front of the ship
    w = t.armature("level7_wave")
    w.bone("wave_back", "wave_back", y=6, z=1)
    w.bone("wave", "wave", z=2)
    m = w.movement("wait1", 80, loop=True, easing="inout")
    m.keys("wave", (0, {}), (40, {"dx": -25, "dy": 4}), (80, {}))
    m.keys("wave_back", (0, {}), (40, {"dx": 25, "dy": -3}), (80, {}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level7/horn.mp3": lambda: mix(tone(110, 1.2, "saw", 0.4, attack=0.05, release=0.3),
                                         tone(165, 1.2, "saw", 0.2, attack=0.05, release=0.3)),
    "audio/level7/bird.mp3": lambda: concat(blip(2500, 3500, 0.08, "sine"), silence(0.05), blip(2500, 3800, 0.1, "sine")),
    "audio/level7/ankor.mp3": lambda: concat(*[tone(800 - i * 60, 0.06, "square", 0.2) for i in range(8)]),
    "audio/level7/win.mp3": WIN,
    "audio/level7/lose.mp3": lambda: concat(noise_burst(0.8, 0.5, 800, 9, 100), LOSE()),
}

TIPS_EN = {
    "level7": "A ship is coming! Tap the woman\non its deck before it hits\nthe cat's ice floe.",
}
TIPS_ZH = {
    "level7": "有船开过来了！\n在它撞上小猫的浮冰前，\n点甲板上的女人。",
}
