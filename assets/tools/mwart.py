"""Shared art of the game: palette, buttons with text in both languages,
dialog panels, and simple figures (people, cats) built from a few bones.

Frame drawing uses top-left origin, y down; bone positions use y up.
"""
import languages
import mwasset
from mwasset import has_cjk

INK = "#2b2233"
WHITE = "#ffffff"
CREAM = "#fff6dc"
PAPER = "#fffdf4"
SKY = "#8fd3f4"
SKY2 = "#d8f1ff"
GRASS = "#7cc36a"
GRASS2 = "#5aa24e"
ROAD = "#6b6b73"
RED = "#e8505b"
GREEN = "#4cb96a"
BLUE = "#4a8fe7"
YELLOW = "#ffd23f"
ORANGE = "#ff9f43"
PURPLE = "#9b6ee0"
GREY = "#9aa0a8"
DARK = "#3d3d48"
SKIN = "#f6c9a0"
BROWN = "#a86b3c"
PINK = "#ff9fc0"

BUTTON_COLOURS = {"green": ("#5ccb77", "#2f8f4a"), "red": ("#f06a72", "#b33a43"), "blue": ("#5b9df0", "#2f63b3"),
                  "orange": ("#ffb454", "#c87718"), "purple": ("#a985eb", "#6b47b0"), "yellow": ("#ffe070", "#c9a21c")}


def button_face(text, w, h, colour="green", size=None, text_colour=WHITE):
    """Draw function of a rounded push button with a label."""
    light, dark = BUTTON_COLOURS[colour]

    def draw(c):
        r = min(h / 2.5, 18)
        c.rect(2, 5, w - 2, h - 1, fill=dark, radius=r)
        c.rect(2, 1, w - 2, h - 5, fill=light, outline=dark, width=2, radius=r)
        c.rect(10, 5, w - 10, h * 0.38, fill=(255, 255, 255, 60), radius=r / 2)
        s = size or int(h * (0.46 if has_cjk(text) else 0.42))
        c.text(w / 2, h / 2 - 2, text, s, fill=text_colour, stroke=dark, stroke_width=1.5, max_width=w - 20)
    return draw


def text_card(text, w, h, size, colour=INK, fill=None, outline=None):
    """Draw function of a text on an optional card."""
    def draw(c):
        if fill:
            c.rect(2, 2, w - 2, h - 2, fill=fill, outline=outline, width=3, radius=14)
        c.text(w / 2, h / 2, text, size, fill=colour, max_width=w - 24)
    return draw


def lang_bone(t, a, bone, w, h, draw_for_text=None, x=0, y=0, z=0, parent="", texts=None):
    """A language-dependent bone: one display a language of languages.txt, in its order ("<prefix><bone>2.png"
    Chinese, "<prefix><bone>.png" English). The code replaces the displays at run time with the same frames;
    the description carries them too so that the rest box is right before the code runs. Shows the fallback
    language's display initially. With `texts` (a row of language_texts.py) it draws the frames too."""
    if texts is not None:
        for lang, text in languages.columns(texts, bone):
            t.frame(lang.frame(bone), w, h, draw_for_text(text))
    return a.bone(bone, frames=[lang.frame(bone) for lang in languages.LANGUAGES],
                  display=languages.FALLBACK_DISPLAY, x=x, y=y, z=z, parent=parent)


def stage_bone(a, name="stage"):
    """For an armature kept at 640 x 480 that the game stretches by 854 / 640 in x on a 16:9 screen: a root
    bone that squeezes its children by the inverse, so that parts laid out on the 854-wide canvas under it
    look right there (round things round). Rotating parts hang under it too, so they turn in unsqueezed space
    and stay rigid. Tap targets stay top-level bones, outside it."""
    return a.bone(name, sx=mwasset.FIXED / float(mwasset.WIDE))


def side_offset(c):
    """Where the 640-wide middle drawing starts on a wide canvas (see Triple.wide_frame's `sides`)."""
    return (c.w - mwasset.FIXED) // 2


def repeat_x(c, start, period):
    """x positions of a pattern that the middle drawing repeats from `start` every `period` points, continued
    over the whole wide canvas in step with it (for the `sides` drawings)."""
    first = start + side_offset(c)
    first -= period * (first // period + 1)
    return range(int(first), int(c.w) + period, period)


VEIL = (160, 120)  # the veil frame's size; the bones that use it scale it to their canvas


def veil(t):
    """A dimming veil, one flat colour, scaled by the bones that use it to the box they need."""
    if t.frame_name("veil") not in t.frames:
        t.frame("veil", VEIL[0], VEIL[1], lambda c: c.rect(0, 0, VEIL[0], VEIL[1], fill=(20, 16, 40, 150)))
    return "veil"


def panel(w, h, fill=CREAM, border="#c9a86a", title_band=None):
    def draw(c):
        c.rect(4, 8, w - 4, h - 2, fill=(0, 0, 0, 70), radius=26)
        c.rect(4, 4, w - 4, h - 8, fill=fill, outline=border, width=5, radius=26)
        c.rect(16, 16, w - 16, h - 20, outline=(255, 255, 255, 170), width=2, radius=18)
        if title_band:
            c.rect(40, 0, w - 40, 12, fill=title_band, radius=6)
    return draw


# ---------------------------------------------------------------- figures

def draw_head(skin=SKIN, hair=BROWN, w=56, h=60, mood="smile", hat=None):
    def draw(c):
        cx, cy = w / 2, h / 2 + 3
        r = min(w, h) / 2 - 4
        c.circle(cx, cy, r, fill=skin, outline=INK, width=2.5)
        if hair:
            c.arc(cx, cy, r, r, 185, 355, fill=hair, width=r * 0.55)
        ey = cy + r * 0.05
        if mood == "dead":
            for ex in (cx - r * 0.38, cx + r * 0.38):
                c.line([(ex - 4, ey - 4), (ex + 4, ey + 4)], INK, 2)
                c.line([(ex - 4, ey + 4), (ex + 4, ey - 4)], INK, 2)
        elif mood == "closed":
            for ex in (cx - r * 0.38, cx + r * 0.38):
                c.arc(ex, ey, 5, 3, 0, 180, INK, 2)
        else:
            for ex in (cx - r * 0.38, cx + r * 0.38):
                c.circle(ex, ey, 3.2, fill=INK)
        if mood in ("smile", "closed"):
            c.arc(cx, cy + r * 0.3, r * 0.35, r * 0.25, 20, 160, INK, 2.5)
        elif mood == "sad" or mood == "dead":
            c.arc(cx, cy + r * 0.55, r * 0.3, r * 0.2, 200, 340, INK, 2.5)
        elif mood == "shout":
            c.ellipse(cx, cy + r * 0.45, r * 0.22, r * 0.2, fill="#7a2030", outline=INK, width=2)
        elif mood == "grin":
            c.rect(cx - r * 0.4, cy + r * 0.25, cx + r * 0.4, cy + r * 0.5, fill=WHITE, outline=INK, width=2,
                   radius=4)
        c.circle(cx - r * 0.62, cy + r * 0.32, 4, fill=(255, 120, 120, 110))
        c.circle(cx + r * 0.62, cy + r * 0.32, 4, fill=(255, 120, 120, 110))
        if hat:
            c.rect(cx - r * 0.9, cy - r * 1.05, cx + r * 0.9, cy - r * 0.75, fill=hat, outline=INK, width=2,
                   radius=3)
            c.rect(cx - r * 0.6, cy - r * 1.5, cx + r * 0.6, cy - r * 0.95, fill=hat, outline=INK, width=2,
                   radius=4)
    return draw


def draw_torso(colour, w=44, h=64, skirt=False):
    def draw(c):
        if skirt:
            c.polygon([(w * 0.25, 2), (w * 0.75, 2), (w - 2, h - 2), (2, h - 2)], fill=colour, outline=INK, width=2.5)
        else:
            c.rect(2, 2, w - 2, h - 2, fill=colour, outline=INK, width=2.5, radius=12)
        c.line([(w / 2, 8), (w / 2, h - 10)], (0, 0, 0, 40), 2)
    return draw


def draw_limb(colour, w=14, h=46, end=SKIN):
    """A limb hanging down from its top centre (the joint): arm or leg."""
    def draw(c):
        c.rect(w * 0.15, 1, w * 0.85, h - 6, fill=colour, outline=INK, width=2, radius=w * 0.35)
        c.circle(w / 2, h - 7, w * 0.42, fill=end, outline=INK, width=2)
    return draw


def person(t, a, prefix, x, y, shirt, pants="#3b4a6b", skin=SKIN, hair=BROWN, mood="smile", skirt=False, hat=None,
           z=0, scale=1.0, make_frames=True, frame_prefix=None, parent="", opacity=255, moods=()):
    """A standing person whose feet are at (x, y): a root bone `prefix` (no image; move it to move the person)
    with children <prefix>_leg_l/_leg_r (joints at the hips, images below), <prefix>_body, <prefix>_head
    (extra displays for `moods`), <prefix>_arm_l/_arm_r (joints at the shoulders). Not tap targets: put a
    box bone over the person for that. Returns the dict of bone names."""
    n = {k: prefix + "_" + k for k in ("body", "head", "arm_l", "arm_r", "leg_l", "leg_r")}
    n["root"] = prefix
    fp = frame_prefix or prefix
    s = scale
    if make_frames:
        t.frame(fp + "_torso", 44 * s, 64 * s, draw_torso(shirt, 44 * s, 64 * s, skirt))
        t.frame(fp + "_headimg", 56 * s, 60 * s, draw_head(skin, hair, 56 * s, 60 * s, mood, hat))
        for md in moods:
            t.frame(fp + "_head_" + md, 56 * s, 60 * s, draw_head(skin, hair, 56 * s, 60 * s, md, hat))
        t.frame(fp + "_arm", 14 * s, 46 * s, draw_limb(shirt, 14 * s, 46 * s))
        t.frame(fp + "_leg", 16 * s, 50 * s, draw_limb(pants, 16 * s, 50 * s, end=INK))
    a.bone(prefix, parent=parent, x=x, y=y, z=z, opacity=opacity)
    a.bone(n["leg_l"], parent=prefix, x=-10 * s, y=46 * s, z=z)
    a.bone(n["leg_l"] + "_img", fp + "_leg", parent=n["leg_l"], y=-22 * s, z=z)
    a.bone(n["leg_r"], parent=prefix, x=10 * s, y=46 * s, z=z)
    a.bone(n["leg_r"] + "_img", fp + "_leg", parent=n["leg_r"], y=-22 * s, z=z)
    a.bone(n["body"], fp + "_torso", parent=prefix, y=74 * s, z=z + 1)
    a.bone(n["head"], frames=[fp + "_headimg"] + [fp + "_head_" + md for md in moods], parent=n["body"],
           y=58 * s, z=z + 2)
    a.bone(n["arm_l"], parent=n["body"], x=-24 * s, y=24 * s, z=z + 2)
    a.bone(n["arm_l"] + "_img", fp + "_arm", parent=n["arm_l"], y=-20 * s, z=z + 2)
    a.bone(n["arm_r"], parent=n["body"], x=24 * s, y=24 * s, z=z + 2)
    a.bone(n["arm_r"] + "_img", fp + "_arm", parent=n["arm_r"], y=-20 * s, z=z + 2)
    return n


def walk(m, n, f0, f1, step=10, swing=25):
    """Swings legs and arms of a person() between frames f0 and f1."""
    sign = 1
    for f in range(f0, f1 + 1, step):
        m.key(n["leg_l"], f, r=swing * sign)
        m.key(n["leg_r"], f, r=-swing * sign)
        m.key(n["arm_l"], f, r=-swing * sign)
        m.key(n["arm_r"], f, r=swing * sign)
        sign = -sign


def draw_cat(w, h, colour=ORANGE, pose="sit", eyes="open"):
    def draw(c):
        if pose == "sit":
            c.ellipse(w * 0.5, h * 0.7, w * 0.3, h * 0.27, fill=colour, outline=INK, width=2.5)
            c.arc(w * 0.82, h * 0.62, w * 0.14, h * 0.25, 270, 90, INK, 6)
            c.arc(w * 0.82, h * 0.62, w * 0.14, h * 0.25, 270, 90, colour, 3)
            hx, hy, hr = w * 0.46, h * 0.36, min(w, h) * 0.24
        else:  # stretch: long low body, head raised on the right
            c.ellipse(w * 0.45, h * 0.72, w * 0.38, h * 0.16, fill=colour, outline=INK, width=2.5)
            c.line([(w * 0.1, h * 0.7), (w * 0.02, h * 0.35)], INK, 6)
            c.line([(w * 0.1, h * 0.7), (w * 0.02, h * 0.35)], colour, 3)
            for lx in (w * 0.2, w * 0.3, w * 0.6, w * 0.7):
                c.rect(lx - 4, h * 0.78, lx + 4, h * 0.96, fill=colour, outline=INK, width=2, radius=3)
            hx, hy, hr = w * 0.78, h * 0.45, min(w, h) * 0.22
        c.polygon([(hx - hr * 0.9, hy - hr * 0.4), (hx - hr * 0.6, hy - hr * 1.25), (hx - hr * 0.1, hy - hr * 0.8)],
                  fill=colour, outline=INK, width=2)
        c.polygon([(hx + hr * 0.9, hy - hr * 0.4), (hx + hr * 0.6, hy - hr * 1.25), (hx + hr * 0.1, hy - hr * 0.8)],
                  fill=colour, outline=INK, width=2)
        c.circle(hx, hy, hr, fill=colour, outline=INK, width=2.5)
        for ex in (hx - hr * 0.4, hx + hr * 0.4):
            if eyes == "open":
                c.ellipse(ex, hy - hr * 0.05, hr * 0.13, hr * 0.2, fill=INK)
            elif eyes == "half":
                c.rect(ex - hr * 0.16, hy - hr * 0.05, ex + hr * 0.16, hy + hr * 0.12, fill=INK, radius=2)
            else:
                c.arc(ex, hy, hr * 0.16, hr * 0.1, 0, 180, INK, 2)
        c.polygon([(hx - 4, hy + hr * 0.25), (hx + 4, hy + hr * 0.25), (hx, hy + hr * 0.38)], fill=PINK)
        for sgn in (-1, 1):
            c.line([(hx + sgn * hr * 0.3, hy + hr * 0.38), (hx + sgn * hr * 1.2, hy + hr * 0.25)], INK, 1.2)
            c.line([(hx + sgn * hr * 0.3, hy + hr * 0.45), (hx + sgn * hr * 1.2, hy + hr * 0.55)], INK, 1.2)
    return draw


def tap_hint(t):
    """A pointing finger that pulses where the player should tap."""
    if t.frame_name("hint") not in t.frames:
        def draw(c):
            c.circle(30, 30, 26, fill=(255, 255, 255, 90), outline=WHITE, width=3)
            c.circle(30, 30, 14, fill=(255, 255, 255, 160))
            c.rect(24, 30, 36, 58, fill=SKIN, outline=INK, width=2, radius=6)
            c.rect(20, 44, 40, 70, fill=SKIN, outline=INK, width=2, radius=8)
        t.frame("hint", 60, 72, draw)
    return "hint"
