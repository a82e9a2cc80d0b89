"""Triple "menu": the level-select screen, armature "menu".

Twenty level buttons in a 5 x 4 grid. Each level has a decorative button
"level<N>" with its number and, over it, the tap target "pc<N>": a lock cover
whose opacity the game sets (0 unlocked, 100 / 200 locked). The cover carries
the level's number in white at the tile's number place and a padlock in the
tile's right part: the cover darkens the tile but not the number, so a locked
number stays legible (at least 3:1 against its darkened tile, checked below)
and never meets the padlock. "Main" ("Back") and "Clear" ("Reset") carry
text in both languages; "gnash1" and "gnash2" are two little creatures that
hop in "wait1".
"""
import languages
import mwart as art
import mwasset
from language_texts import TEXTS
from mwart import INK, WHITE, YELLOW

COLS = (-240, -120, 0, 120, 240)
NUMBER_X = 32  # the level number sits left of the tile's middle, the lock's padlock right of it
NUMBER_SIZE = 30
PADLOCK_X = 76  # the padlock's middle; it reaches PADLOCK_HALF to either side
PADLOCK_HALF = 11
COVER = "#15151c"
LOCKED_OPACITIES = (100, 200)  # what the game sets on a locked level's cover, of 255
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
            c.text(NUMBER_X, 38, str(n), NUMBER_SIZE, fill=WHITE, stroke=INK, stroke_width=2.5)
        t.frame("n%d" % n, 96, 78, tile)

        # The lock cover of level n: it dims the whole tile, but carries the tile's number in white at the same
        # place, so at any opacity the number stays white over a darkened tile; its padlock sits in the tile's
        # right part, in white, so that even at 100 it reads as a padlock.
        def lock(c, n=n):
            c.rect(3, 3, 93, 75, fill=COVER, radius=16)
            c.text(NUMBER_X, 38, str(n), NUMBER_SIZE, fill=WHITE, stroke=INK, stroke_width=2.5)
            px, py = PADLOCK_X, 44
            c.arc(px, py - 8, 7, 9, 180, 360, WHITE, 4.5)
            c.rect(px - PADLOCK_HALF, py - 8, px + PADLOCK_HALF, py + 12, fill=WHITE, outline=WHITE, width=2,
                   radius=4)
            c.circle(px, py + 1, 3, fill=COVER)
            c.rect(px - 1.5, py + 2, px + 1.5, py + 8, fill=COVER)
        t.frame("lock%d" % n, 96, 78, lock)
    check_tiles()

    for bone, colour in (("Main", "purple"), ("Clear", "red")):
        for lang, text in languages.columns(TEXTS[bone], bone):
            t.frame(lang.frame(bone), 150, 50, art.button_face(text, 150, 50, colour))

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
        a.bone("pc%d" % n, "lock%d" % n, x=x, y=y, z=2)
    art.lang_bone(t, a, "Main", 150, 50, x=-225, y=-205, z=3)
    art.lang_bone(t, a, "Clear", 150, 50, x=225, y=-205, z=3)
    a.bone("gnash1", "gnash_a", x=-50, y=-204, z=3)
    a.bone("gnash2", "gnash_b", x=50, y=-204, z=3)

    m = a.movement("wait1", 90, loop=True, easing="inout")
    m.keys("gnash1", (0, {}), (15, {"dy": 8, "sy": 1.05}), (30, {}), (90, {}))
    m.keys("gnash2", (0, {}), (45, {}), (60, {"dy": 8, "sy": 1.05}), (75, {}), (90, {}))
    m.keys("Main", (0, {}), (45, {"s": 1.04}), (90, {}))
    m.keys("Clear", (0, {}), (45, {"s": 1.04}), (90, {}))


def _rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) / 255 for i in (0, 2, 4))


def _luminance(rgb):
    lin = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in rgb]
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]


def contrast(a, b):
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def check_tiles():
    """Every number clears the padlock, and a locked number is at least 3:1 against its darkened tile."""
    problems = []
    f = mwasset.font(NUMBER_SIZE * mwasset.SUPERSAMPLE)
    for n in range(1, 21):
        # The stroke reaches 2.5 points beyond the glyphs.
        right = NUMBER_X + f.getlength(str(n)) / mwasset.SUPERSAMPLE / 2 + 2.5
        if right > PADLOCK_X - PADLOCK_HALF - 4:
            problems.append("menu: the number %d reaches x %.1f, into the padlock at %d" %
                            (n, right, PADLOCK_X - PADLOCK_HALF))
    white, cover = _rgb(WHITE), _rgb(COVER)
    for colour in BUTTON_COLOURS:
        for opacity in LOCKED_OPACITIES:
            a = opacity / 255
            tile = tuple(t * (1 - a) + k * a for t, k in zip(_rgb(colour), cover))
            if contrast(white, tile) < 3:
                problems.append("menu: a locked number on %s at cover opacity %d has contrast %.2f, under 3"
                                % (colour, opacity, contrast(white, tile)))
    if problems:
        raise mwasset.GenError("\n".join(problems))
