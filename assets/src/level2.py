"""Triple "level2": four stars over two star-gazers and a cat.

The stars "star1_dark" … "star4_dark" are the face of a constellation: two
eyes above, the ends of a smile below. Lighting all four draws the face
("wait2") and the men cheer ("win"). Every named part of the men is a
top-level bone, since a tap on any of them loses. The cat sits on
"level2_kuang" and switches between sitting ("level2_cat1") and stretching
("level2_cat2").
"""
import math

import mwart as art
from mwart import INK, WHITE, YELLOW, SKIN
from mwsound import mix
from sounds import WIN, LOSE, blip, jingle

HIDDEN_Y = 2000  # where the cat's hidden pose waits: above the screen at any aspect
# The upper stars keep clear of the level's tip and music buttons in the top-left corner (96 x 96 points each)
# on a 4:3 screen, also while they pulse in "wait1".
STARS = {"star1": (-92, 170), "star2": (92, 170), "star3": (-160, 70), "star4": (160, 70)}


def night(c):
    # The sky runs down to the bottom, so it is under the hill's curve at both edges too.
    c.vgradient(0, 0, 640, 480, "#141a46", "#474da0")
    for i, (x, y) in enumerate(((40, 40), (210, 30), (420, 60), (600, 30), (300, 120), (560, 150), (80, 200),
                                (480, 220), (250, 250), (30, 300), (610, 280))):
        c.circle(x, y, 1.8 if i % 2 else 1.2, fill="#dfe2f5")  # opaque: no holes in the sky
    c.circle(560, 70, 26, fill="#fff2b0")
    c.circle(548, 62, 24, fill="#2a3070")
    c.ellipse(320, 470, 420, 150, fill="#2f6b3a")
    c.rect(0, 400, 640, 480, fill="#2f6b3a")


def star_img(lit):
    def draw(c):
        if lit:
            # short rays between the arms instead of a halo (a translucent disc reads as a grey smudge at night)
            for i in range(5):
                a = math.radians(-90 + 36 + 72 * i)
                c.line([(32 + 22 * math.cos(a), 33 + 22 * math.sin(a)), (32 + 30 * math.cos(a), 33 + 30 * math.sin(a))],
                       "#fff2a0", 3)
            c.star(32, 33, 26, 11, YELLOW, outline="#c99a00", width=2)
            c.star(32, 33, 12, 6, WHITE)
        else:
            c.star(32, 33, 24, 10, "#59607f", outline="#8a90b0", width=2)
    return draw


def face(c):
    # constellation lines: eyes, and the smile between the lower stars
    c.arc(180, 140, 160, 52, 0, 180, (255, 240, 150, 230), 7)
    # the eyes ring the upper stars: the frame is centred at x 0, y 110 of the armature
    for s in ("star1", "star2"):
        c.circle(180 + STARS[s][0], 110 + 100 - STARS[s][1], 36, outline=(255, 240, 150, 150), width=3)


def man_part(kind, colour):
    def draw(c):
        w, h = c.w, c.h
        if kind == "torso":
            c.rect(2, 2, w - 2, h - 2, fill=colour, outline=INK, width=2.5, radius=12)
        elif kind == "leg":
            c.rect(2, 2, w - 2, h - 8, fill=colour, outline=INK, width=2, radius=6)
            c.ellipse(w / 2 + 3, h - 7, w / 2 + 2, 6, fill=INK)
        elif kind == "arm":
            c.rect(2, 2, w - 2, h - 10, fill=colour, outline=INK, width=2, radius=6)
            c.circle(w / 2, h - 8, w / 2 - 1, fill=SKIN, outline=INK, width=2)
    return draw


def build(t):
    t.blend = True  # translucent shapes are laid over the frame, never cut holes into it
    def night_sides(c):
        ox = art.side_offset(c)
        c.vgradient(0, 0, c.w, 480, "#141a46", "#474da0")
        for x, y in ((30, 60), (80, 160), (60, 260), (ox + 680, 50), (ox + 700, 170), (ox + 660, 250)):
            c.circle(x, y, 1.5, fill="#dfe2f5")
        c.ellipse(ox + 320, 470, 420, 150, fill="#2f6b3a")
        c.rect(0, 400, c.w, 480, fill="#2f6b3a")
    t.wide_frame("night", night, sides=night_sides)
    for s in STARS:
        t.frame("%s_dark.png" % s, 64, 64, star_img(False))
        t.frame("%s_light.png" % s, 64, 64, star_img(True))
    t.frame("face", 360, 200, face)
    t.frame("man1_torso", 46, 66, man_part("torso", "#e8505b"))
    t.frame("man3_torso", 46, 66, man_part("torso", "#4cb96a"))
    t.frame("man1_leg", 18, 56, man_part("leg", "#3b4a6b"))
    t.frame("man3_leg", 18, 56, man_part("leg", "#6b4a3b"))
    t.frame("man1_arm", 16, 52, man_part("arm", "#e8505b"))
    t.frame("man3_arm", 16, 52, man_part("arm", "#4cb96a"))
    t.frame("man1_head", 56, 60, art.draw_head(hair="#5a3a1a"))
    t.frame("man3_head", 56, 60, art.draw_head(hair="#d9a441", mood="grin"))
    t.frame("man3_head_cross", 56, 60, art.draw_head(hair="#d9a441", mood="shout"))
    t.frame("man1_head_cross", 56, 60, art.draw_head(hair="#5a3a1a", mood="shout"))
    t.frame("cat_sit", 100, 80, art.draw_cat(100, 80, colour="#f2a65a", pose="sit"))
    t.frame("cat_stretch", 100, 80, art.draw_cat(100, 80, colour="#f2a65a", pose="stretch"))
    t.frame("angry", 60, 50, lambda c: c.text(30, 25, "?!", 34, fill="#ff5050", stroke=WHITE, stroke_width=2))

    a = t.armature("level2", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "night")
    a.bone("face", "face", y=110, z=1, opacity=0)
    for s, (x, y) in STARS.items():
        a.bone(s + "_dark", frames=[s + "_dark.png", s + "_light.png"], x=x, y=y, z=2)
    # man 1, on the left, points at the sky
    a.bone("level2_man1_leg1", "man1_leg", x=-168, y=-180, z=3)
    a.bone("level2_man1_leg2", "man1_leg", x=-146, y=-180, z=3)
    a.bone("level2_man_body1", "man1_torso", x=-157, y=-120, z=4)
    a.bone("man1_head", frames=["man1_head", "man1_head_cross"], parent="level2_man_body1", y=60, z=5)
    a.bone("level2_man_arm1", "man1_arm", x=-128, y=-90, r=140, z=5)
    # man 3, on the right, with a cup of cocoa
    a.bone("level2_man1_leg3", "man3_leg", x=146, y=-180, z=3)
    a.bone("level2_man1_leg4", "man3_leg", x=168, y=-180, z=3)
    a.bone("level2_man3_body", "man3_torso", x=157, y=-120, z=4)
    a.bone("level2_man3_head1", frames=["man3_head", "man3_head_cross"], x=157, y=-60, z=5)
    a.bone("man3_arm", "man3_arm", parent="level2_man3_body", x=-26, y=10, r=-30, z=5)
    a.bone("angry", "angry", x=0, y=-10, z=6, opacity=0)
    a.box_bone("level2_kuang", 0, -175, 100, 80, z=1)

    stars = [s + "_dark" for s in STARS]
    m = a.movement("wait1", 120, loop=True, easing="inout")
    for i, b in enumerate(stars):
        off = 15 * i
        m.keys(b, (0, {}), (30 + off, {"s": 1.12, "r": 10}), (60 + off, {}), (120, {}))
    m.keys("level2_man_arm1", (0, {}), (60, {"dr": 12}), (120, {}))
    m.keys("level2_man3_head1", (0, {}), (60, {"dr": -6}), (120, {}))

    m = a.movement("wait2", 60, loop=False, easing="out")
    m.keys("face", (0, {"op": 0, "s": 0.8}), (40, {"op": 255, "s": 1.05}), (60, {"op": 255}))
    for b in stars:
        m.keys(b, (0, {}), (20, {"s": 1.35}), (40, {}), (50, {"s": 1.2}), (60, {}))

    m = a.movement("win", 60, loop=False, easing="inout")
    m.keys("face", (0, {"op": 255}), (30, {"op": 255, "s": 1.1}), (60, {"op": 255}))
    for b in ("level2_man_body1", "level2_man1_leg1", "level2_man1_leg2"):
        m.keys(b, (0, {}), (15, {"dy": 30}), (30, {}), (45, {"dy": 30}), (60, {}))
    for b in ("level2_man3_body", "level2_man3_head1", "level2_man1_leg3", "level2_man1_leg4"):
        m.keys(b, (0, {}), (8, {}), (23, {"dy": 30}), (38, {}), (53, {"dy": 30}), (60, {"dy": 10}))
    m.keys("level2_man_arm1", (0, {}), (15, {"dy": 30, "r": 180}), (30, {"r": 160}), (45, {"dy": 30, "r": 180}),
           (60, {}))

    m = a.movement("lose", 60, loop=False, easing="out")
    m.keys("angry", (0, {"op": 0, "s": 0.3}), (12, {"op": 255, "s": 1.2}), (20, {"op": 255}), (60, {"op": 255}))
    m.keys("man1_head", (0, {"display": 1}))
    m.keys("level2_man3_head1", (0, {"display": 1}), (10, {"r": -20}), (20, {"r": 10}), (30, {"r": -10}),
           (60, {"r": 0}))
    m.keys("level2_man_arm1", (0, {}), (12, {"r": 200, "dx": 6}), (24, {"r": 170}), (36, {"r": 200}), (60, {"r": 190}))
    m.keys("level2_man_body1", (0, {}), (20, {"r": -10}), (40, {"r": 6}), (60, {}))

    # The two poses share one place; each movement shows its pose's bone and takes the display off the other,
    # so a tap on the cat hits only the pose that is shown. A bone without a display still answers a tap on the
    # very point of its origin, so the hidden one also waits far above the screen. No blend-in: the poses switch
    # at once (a blend would fly the returning pose in from up there).
    c = t.armature("level2_cat")
    c.bone("level2_cat1", "cat_sit", z=1)
    c.bone("level2_cat2", "cat_stretch", z=1, display=-1, y=HIDDEN_Y)
    m = c.movement("cat1", 90, loop=True, easing="inout")
    m.keys("level2_cat1", (0, {"display": 0, "y": 0}), (45, {"sy": 1.04, "y": 1.5}), (90, {"y": 0}))
    m.keys("level2_cat2", (0, {"display": -1}))
    m = c.movement("cat2", 90, loop=True, easing="inout")
    m.keys("level2_cat1", (0, {"display": -1, "y": HIDDEN_Y}))
    m.keys("level2_cat2", (0, {"display": 0, "y": 0}), (45, {"sx": 1.05, "y": 0}), (90, {"y": 0}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level2/star.mp3": lambda: mix(blip(1200, 1800, 0.25, "sine", 0.4), blip(1800, 2400, 0.25, "sine", 0.2)),
    "audio/level2/face.mp3": lambda: jingle(["E5", "G5", "B5", "E6"], 0.16, "sine"),
    "audio/level2/lose.mp3": LOSE,
    "audio/level2/win.mp3": WIN,
}

TIPS_EN = {
    "level2": "Tap each of the four stars\nto light it (tap again: dark).\nDon't tap the two men!",
}
TIPS_ZH = {
    "level2": "点亮全部四颗星星\n（再点一次会熄灭）。\n别碰那两个人！",
}
