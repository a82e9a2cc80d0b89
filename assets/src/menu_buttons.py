"""The level buttons under menu/: main menu, tip (Chinese and English, each with
its price on a coin badge) and the two states of the music toggle, each with a
pressed image (darker, pushed down); and the coin counter's plate ("coins.png"),
a brown pill with a coin at its left end that the game writes the balance on;
and the plate of a notice ("notice.png"), dark with a yellow rim."""
import os

import languages
import mwasset
from language_texts import TEXTS
from mwart import INK, WHITE, YELLOW

SIZE = 96


def face(c, colour, dark, pressed):
    dy = 4 if pressed else 0
    if not pressed:
        c.circle(48, 52, 42, fill=dark)
    c.circle(48, 46 + dy, 42, fill=colour, outline=INK, width=3)
    c.arc(48, 46 + dy, 32, 32, 200, 320, (255, 255, 255, 120), 6)
    return dy


def home(c, dy):
    c.polygon([(26, 48 + dy), (48, 26 + dy), (70, 48 + dy)], fill=WHITE, outline=INK, width=2.5)
    c.rect(32, 46 + dy, 64, 68 + dy, fill=WHITE, outline=INK, width=2.5)
    c.rect(43, 54 + dy, 53, 68 + dy, fill="#ff7a59", outline=INK, width=2)


TIP_PRICE = 40  # what a tip costs in the game; the badge shows it


def coin(c, x, y, r, text=None, size=None):
    c.circle(x, y, r, fill="#f4c430", outline="#8a5a00", width=2.5)
    c.circle(x, y, r * 0.7, outline="#d9a400", width=2)
    if text:
        c.text(x, y + 1, text, size, fill="#6b3f00")


def bulb(c, dy, text):
    c.circle(40, 31 + dy, 14, fill=YELLOW, outline=INK, width=2.5)
    c.rect(34, 42 + dy, 46, 50 + dy, fill="#d0d0d0", outline=INK, width=2, radius=2)
    c.text(37, 64 + dy, text, 16, fill=WHITE, stroke=INK, stroke_width=2)
    # The price, on a coin over the lower right of the face.
    coin(c, 76, 72 + dy, 18, str(TIP_PRICE), 16)


# The coin counter's plate: the game centres the balance on the part right of the coin.
PLATE = (120, 48)


# The plate of the game's one-line notices (a save that failed): the game stretches it to its text.
NOTICE = (64, 40)


def notice(c):
    w, h = NOTICE
    c.rect(1, 1, w - 1, h - 1, fill=(30, 24, 36, 215), outline=(255, 214, 64, 255), width=2, radius=14)


def plate(c):
    w, h = PLATE
    c.rect(2, 5, w - 2, h - 1, fill=(0, 0, 0, 60), radius=20)
    c.rect(2, 2, w - 2, h - 4, fill="#6b4423", outline=INK, width=3, radius=20)
    coin(c, 23, 23, 17)


def note(c, dy, off):
    c.circle(38, 62 + dy, 9, fill=WHITE, outline=INK, width=2.5)
    c.circle(62, 56 + dy, 9, fill=WHITE, outline=INK, width=2.5)
    c.line([(46, 62 + dy), (46, 28 + dy)], INK, 3)
    c.line([(70, 56 + dy), (70, 22 + dy)], INK, 3)
    c.polygon([(45, 26 + dy), (71, 20 + dy), (71, 30 + dy), (45, 36 + dy)], fill=INK)
    if off:
        c.line([(24, 24 + dy), (72, 72 + dy)], "#ff3b3b", 7)


BUTTONS = {
    "mainMenu": ("#9b6ee0", "#5e3aa0", lambda c, dy: home(c, dy)),
    "music": ("#4cb96a", "#2f8f4a", lambda c, dy: note(c, dy, False)),
    "music_Off": ("#9aa0a8", "#5c6168", lambda c, dy: note(c, dy, True)),
}


def tip_buttons():
    """Each language's tip button (its languages.txt image name), labelled in its language."""
    out = {}
    for lang, text in languages.columns(TEXTS["tip"], "tip"):
        if not lang.tip_button.startswith("menu/"):
            raise ValueError("%s: the tip button %s is not under menu/" % (languages.FILE, lang.tip_button))
        out[lang.tip_button[len("menu/"):]] = ("#ffb454", "#c87718", lambda c, dy, text=text: bulb(c, dy, text))
    return out


def write(outdir):
    os.makedirs(outdir, exist_ok=True)
    for name, (colour, dark, icon) in {**BUTTONS, **tip_buttons()}.items():
        for pressed in (False, True):
            c = mwasset.Canvas(SIZE, SIZE, blend=True)  # the gloss is laid over the face, not cut into it
            dy = face(c, dark if pressed else colour, dark, pressed)
            icon(c, dy)
            img = c.finish()
            fname = name + ("_Click" if pressed else "") + ".png"
            img.save(os.path.join(outdir, fname), optimize=False, compress_level=9)
    c = mwasset.Canvas(*NOTICE, blend=True)
    notice(c)
    c.finish().save(os.path.join(outdir, "notice.png"), optimize=False, compress_level=9)
    c = mwasset.Canvas(*PLATE, blend=True)
    plate(c)
    c.finish().save(os.path.join(outdir, "coins.png"), optimize=False, compress_level=9)
