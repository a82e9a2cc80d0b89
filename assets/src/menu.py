"""Triple "menu": the level-select screen, armature "menu".

Twenty level buttons in a 5 x 4 grid. Each level has a decorative button
"level<N>" with its number and, over it, the tap target "pc<N>": a lock cover
whose opacity the game sets (0 unlocked, 100 / 200 locked). "Main" and
"Clear" carry text in both languages; "gnash1" and "gnash2" are two little
creatures that hop in "wait1".
"""
import mwart as art
from mwart import INK, WHITE, YELLOW

COLS = (-240, -120, 0, 120, 240)
NUMBER_X = 31  # the level number sits left of the tile's middle, the lock's padlock right of it
ROWS = (130, 45, -40, -125)
BUTTON_COLOURS = ("#ff8a65", "#ffd54f", "#81c784", "#64b5f6", "#ba68c8")


def build(t):
    t.blend = True  # translucent shapes are laid over the frame, never cut holes into it
    def bg_draw(c):
        c.vgradient(0, 0, 640, 480, "#5b7fd6", "#9fd0ff")
        for i in range(12):
            x = 20 + i * 56
            c.circle(x, 470, 40, fill=(255, 255, 255, 40))
        c.rect(170, 12, 470, 62, fill="#ff7a59", outline=INK, width=3, radius=20)
        for i, x in enumerate((205, 250, 295, 345, 390, 435)):
            c.star(x, 37, 14 if i % 2 else 11, 6, YELLOW, outline="#b8860b", width=1.5)
    t.wide_frame("bg", bg_draw)

    for n in range(1, 21):
        colour = BUTTON_COLOURS[(n - 1) % 5]

        def tile(c, n=n, colour=colour):
            c.rect(3, 7, 93, 75, fill=(0, 0, 0, 70), radius=16)
            c.rect(3, 3, 93, 71, fill=colour, outline=INK, width=3, radius=16)
            c.rect(12, 8, 84, 28, fill=(255, 255, 255, 80), radius=8)
            c.text(NUMBER_X, 38, str(n), 32, fill=WHITE, stroke=INK, stroke_width=2.5)
        t.frame("n%d" % n, 96, 78, tile)

    # The lock cover: the game shows it at opacity 100 or 200 of 255 over a locked level's tile. It dims the
    # whole tile, and its padlock sits in the tile's right part, beside the number (shifted left on the tile),
    # in white, so that even at 100 it reads as a padlock and never overlaps the digits.
    def lock(c):
        c.rect(3, 3, 93, 75, fill="#15151c", radius=16)
        px, py = 75, 44
        c.arc(px, py - 8, 8, 10, 180, 360, WHITE, 5)
        c.rect(px - 12, py - 8, px + 12, py + 14, fill=WHITE, outline=WHITE, width=2, radius=4)
        c.circle(px, py + 1, 3.5, fill="#15151c")
        c.rect(px - 1.5, py + 2, px + 1.5, py + 9, fill="#15151c")
    t.frame("lock", 96, 78, lock)

    t.frame("Main2.png", 150, 50, art.button_face("返回", 150, 50, "purple"))
    t.frame("Main.png", 150, 50, art.button_face("Back", 150, 50, "purple"))
    t.frame("Clear2.png", 150, 50, art.button_face("清除进度", 150, 50, "red"))
    t.frame("Clear.png", 150, 50, art.button_face("Reset", 150, 50, "red"))

    def gnash(colour, eye):
        def draw(c):
            c.ellipse(30, 36, 26, 22, fill=colour, outline=INK, width=2.5)
            c.polygon([(10, 22), (16, 2), (24, 18)], fill=colour, outline=INK, width=2)
            c.polygon([(50, 22), (44, 2), (36, 18)], fill=colour, outline=INK, width=2)
            c.circle(22, 32, 6, fill=WHITE, outline=INK, width=1.5)
            c.circle(38, 32, 6, fill=WHITE, outline=INK, width=1.5)
            c.circle(22 + eye, 33, 2.5, fill=INK)
            c.circle(38 + eye, 33, 2.5, fill=INK)
            c.rect(20, 44, 40, 50, fill=WHITE, outline=INK, width=1.5, radius=2)
        return draw
    t.frame("gnash_a", 60, 60, gnash("#7ed957", 2))
    t.frame("gnash_b", 60, 60, gnash("#ff9fc0", -2))

    a = t.armature("menu", fullscreen=True)
    a.first = "wait1"
    a.bone("bg", "bg", z=0)
    for n in range(1, 21):
        x = COLS[(n - 1) % 5]
        y = ROWS[(n - 1) // 5]
        a.bone("level%d" % n, "n%d" % n, x=x, y=y, z=1)
    for n in range(1, 21):
        x = COLS[(n - 1) % 5]
        y = ROWS[(n - 1) // 5]
        a.bone("pc%d" % n, "lock", x=x, y=y, z=2)
    art.lang_bone(t, a, "Main", "返回", "Back", 150, 50, None, x=-225, y=-205, z=3, make_frames=False)
    art.lang_bone(t, a, "Clear", "清除进度", "Reset", 150, 50, None, x=225, y=-205, z=3, make_frames=False)
    a.bone("gnash1", "gnash_a", x=-50, y=-204, z=3)
    a.bone("gnash2", "gnash_b", x=50, y=-204, z=3)

    m = a.movement("wait1", 90, loop=True, easing="inout")
    m.keys("gnash1", (0, {}), (15, {"dy": 8, "sy": 1.05}), (30, {}), (90, {}))
    m.keys("gnash2", (0, {}), (45, {}), (60, {"dy": 8, "sy": 1.05}), (75, {}), (90, {}))
    m.keys("Main", (0, {}), (45, {"s": 1.04}), (90, {}))
    m.keys("Clear", (0, {}), (45, {"s": 1.04}), (90, {}))
