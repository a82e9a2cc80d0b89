"""Triple "level14": a stargazer on a hill at night, a cat on the fence and
a birdhouse. Poking the moon or the man ("moon", "body1") sends the moon
to sleep: it shows its dozing face ("moon_face1") and sinks slowly onto the
hill ("lose", 150 frames at speed 0.3: 8.3 s). A tap on the face while it
sinks wakes it and it bobs back up into the sky ("win", blended in from
wherever it was). The face has no display until "lose" shows it, so it
cannot be hit before. The birdhouse ("mark1") shows "level14_parts-mark1.png"
(the bird asleep inside) or "...mark2.png" (the bird out, singing); the
level sets these two displays itself and switches them on taps on the
birdhouse or on the cat ("level14_cat2").
"""
import mwart as art
from mwart import INK, WHITE, YELLOW
from level4 import face, figure, burst_bubble
from mwsound import concat, silence
from sounds import WIN, LOSE, blip

MOON = (130, 140)
MAN = (-150, -115)


def night(c):
    c.vgradient(0, 0, 640, 480, "#0f1640", "#34407a")
    for i, (x, y) in enumerate(((40, 50), (140, 30), (230, 90), (330, 40), (420, 120), (600, 60), (520, 180),
                                (80, 200), (300, 210), (610, 250))):
        c.circle(x, y, 1.6 if i % 2 else 1.1, fill=(255, 255, 255, 210))
    c.ellipse(200, 470, 420, 140, fill="#2f6b3a")
    c.ellipse(560, 480, 260, 110, fill="#285c33")
    # the fence on the right
    c.rect(420, 360, 640, 370, fill="#8a6a44")
    for x in range(430, 640, 30):
        c.rect(x, 340, x + 14, 420, fill="#a8845a", outline=INK, width=1.5)


def moon(c):
    c.circle(65, 65, 60, fill="#fff2b0", outline="#e0c860", width=3)
    for x, y, r in ((40, 40, 9), (88, 84, 12), (92, 36, 6)):
        c.circle(x, y, r, fill="#f0dc90")


def moon_face(mood):
    def draw(c):
        face(c, 45, 40, 40, mood)
        if mood == "sleep":
            c.text(80, 8, "z", 16, fill="#6a6aa0")
    return draw


def telescope(c):
    c.line([(6, 40), (70, 6)], INK, 14)
    c.line([(6, 40), (70, 6)], "#9aa0a8", 9)
    c.line([(36, 24), (26, 70)], INK, 3)
    c.line([(36, 24), (46, 70)], INK, 3)


def birdhouse(bird_out):
    def draw(c):
        c.rect(34, 56, 40, 110, fill="#6b4425")
        c.rect(10, 22, 64, 62, fill="#e8a050", outline=INK, width=2.5)
        c.polygon([(4, 24), (37, 2), (70, 24)], fill="#c0504d", outline=INK, width=2.5)
        c.circle(37, 42, 9, fill="#3a2a20")
        if bird_out:
            c.ellipse(58, 12, 12, 9, fill="#5b9df0", outline=INK, width=2)
            c.polygon([(68, 10), (76, 12), (68, 15)], fill=YELLOW)
            c.text(16, 8, "♪", 16, fill=WHITE)
        else:
            c.arc(37, 42, 4, 3, 0, 180, WHITE, 1.5)
    return draw


def thud(c):
    """The landing, without words: an impact burst with dust puffs and speed lines beside it."""
    burst_bubble(c, 60, 48, fill=YELLOW, points=9)
    c.star(30, 24, 10, 4.5, "#ff9f43", outline=INK, width=1.5)
    for x, y, r in ((72, 38, 8), (88, 34, 10), (102, 40, 7)):
        c.circle(x, y, r, fill=(220, 210, 190, 230), outline=INK, width=1.5)
    for y in (8, 16):
        c.line([(66, y), (98, y)], INK, 2)


def build(t):
    t.wide_frame("night", night)
    t.frame("moon", 130, 130, moon)
    t.frame("face_sleep", 90, 80, moon_face("sleep"))
    t.frame("face_awake", 90, 80, moon_face("grin"))
    t.frame("glow", 180, 180, lambda c: c.circle(90, 90, 88, fill=(255, 240, 170, 50)))
    t.frame("man", 70, 150, figure(70, 150, "#ff9f43", hair="#3a2a1a", arms="down"))
    t.frame("man_scared", 70, 150, figure(70, 150, "#ff9f43", hair="#3a2a1a", arms="up", mood="scared"))
    t.frame("man_happy", 70, 150, figure(70, 150, "#ff9f43", hair="#3a2a1a", arms="up", mood="grin"))
    t.frame("telescope", 80, 74, telescope)
    t.frame("cat", 80, 70, art.draw_cat(80, 70, colour="#3d3d48", pose="sit"))
    t.frame("level14_parts-mark1.png", 80, 112, birdhouse(False))
    t.frame("level14_parts-mark2.png", 80, 112, birdhouse(True))
    t.frame("thud", 110, 50, thud)

    a = t.armature("level14", fullscreen=True)
    a.first = "wait"
    a.bone("bg", "night")
    a.bone("glow", "glow", x=MOON[0], y=MOON[1], z=6)
    a.bone("moon", "moon", x=MOON[0], y=MOON[1], z=7)
    a.bone("moon_face1", frames=["face_sleep", "face_awake"], x=MOON[0], y=MOON[1] - 4, z=8, display=-1)
    a.bone("telescope", "telescope", x=MAN[0] + 50, y=MAN[1] + 40, z=4)
    a.bone("body1", frames=["man", "man_scared", "man_happy"], x=MAN[0], y=MAN[1], z=5)
    a.bone("level14_cat2", "cat", x=200, y=-75, z=4)
    a.bone("mark1", frames=["level14_parts-mark1.png", "level14_parts-mark2.png"], x=-20, y=-92, z=4)
    a.bone("thud", "thud", x=-60, y=-10, z=9, opacity=0)
    moon_bones = ("glow", "moon", "moon_face1")

    m = a.movement("wait", 90, loop=True, easing="inout")
    m.keys("moon", (0, {}), (45, {"dy": 6}), (90, {}))
    m.keys("glow", (0, {}), (45, {"dy": 6, "s": 1.06}), (90, {}))
    m.keys("level14_cat2", (0, {}), (45, {"dr": 5}), (90, {}))
    m.keys("body1", (0, {}), (45, {"dr": 2}), (90, {}))

    # lose: the moon dozes off and sinks slowly onto the hill, right on the stargazer
    m = a.movement("lose", 150, loop=False, easing="inout")
    land = (MAN[0] + 20, MAN[1] + 10)
    for b in moon_bones:
        dy = -4 if b == "moon_face1" else 0
        extra = {"display": 0} if b == "moon_face1" else {}
        m.keys(b, (0, dict(extra)), (20, {"dr": -8}),
               (130, {"x": land[0], "y": land[1] + dy, "dr": -20, "easing": "in"}),
               (138, {"x": land[0], "y": land[1] - 10 + dy, "sy": 0.85, "dr": -20}),
               (150, {"x": land[0], "y": land[1] + dy, "dr": -20}))
    m.keys("body1", (0, {}), (60, {"display": 1}), (150, {}))
    m.keys("thud", (0, {"op": 0}), (130, {"op": 0, "s": 0.4}), (138, {"op": 255, "s": 1.3}), (150, {"op": 255}))

    # win: woken up, the moon laughs and floats back into the sky
    m = a.movement("win", 80, loop=False, blend=12, easing="out")
    for b in moon_bones:
        extra = {"display": 1} if b == "moon_face1" else {}
        dy = -4 if b == "moon_face1" else 0
        m.keys(b, (0, dict(extra, x=MOON[0] - 60, y=MOON[1] - 90 + dy)), (40, {"x": MOON[0], "y": MOON[1] + 20 + dy}),
               (60, {"x": MOON[0], "y": MOON[1] - 6 + dy}), (80, {"x": MOON[0], "y": MOON[1] + dy}))
    m.keys("body1", (0, {"display": 2}), (20, {"dy": 20}), (30, {}), (45, {"dy": 20}), (60, {}), (80, {}))


# ---------------------------------------------------------------- sounds and tip

SOUNDS = {
    "audio/level14/bird.mp3": lambda: concat(blip(2500, 3500, 0.08, "sine"), silence(0.05), blip(2500, 3800, 0.1, "sine")),
    "audio/level14/lose.mp3": LOSE,
    "audio/level14/win.mp3": WIN,
}

TIPS_EN = {
    "level14": "Tap the moon. While it sinks,\ntap its face quickly\nto wake it up!",
}
TIPS_ZH = {
    "level14": "点月亮。\n它往下沉时，\n快点它的脸把它叫醒！",
}
