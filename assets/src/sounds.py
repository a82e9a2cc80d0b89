"""The sounds no single level owns: background music loops (8 s, looped by
the game), the title's looped effect and the dialog music; and the recipe
helpers the level sources build their own effects with (`WIN`, `LOSE`,
`CLICK`, `blip`, `jingle`, ...). Each entry maps a path under assets/data/ to
a recipe built with mwsound. A level's effects ("audio/levelN/...") are the
`SOUNDS` of its own source, assets/src/levelN.py.
"""
import random

import mwsound as s
from mwsound import concat, mix, place, seq, silence, tone

SCALES = {"major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10), "penta": (0, 2, 4, 7, 9, 12, 14)}


def _freq(root, semis):
    return s.note_freq(root) * (2.0 ** (semis / 12.0))


def music(seed, root="C4", scale="major", bpm=120, lead="square", bass="tri", bars=4, swing=False):
    """An 8-beat-per-bar loop: bass on the chord roots, a seeded melody over the scale, soft hi-hat ticks."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    sc = SCALES[scale]
    progression = [0, 5, 3, 4] if scale != "minor" else [0, 5, 3, 6]
    length = bars * 4 * beat
    out = silence(length)
    for bar in range(bars):
        degree = progression[bar % len(progression)]
        rsemi = sc[degree % len(sc)] - 12
        for b in range(4):
            t = (bar * 4 + b) * beat
            place(out, tone(_freq(root, rsemi - 12), beat * 0.9, bass, 0.32, release=0.08), t)
            place(out, tone(2000 + rng.randint(0, 1500), 0.03, "noise", 0.05, attack=0.002, release=0.02,
                            seed=rng.randint(0, 999)), t + beat / 2)
        pos = rng.randint(0, 4)
        b = 0.0
        while b < 4:
            d = rng.choice((0.5, 0.5, 1.0, 0.5, 1.5)) if b + 0.5 < 4 else 0.5
            d = min(d, 4 - b)
            if rng.random() < 0.85:
                pos = max(0, min(9, pos + rng.choice((-2, -1, -1, 1, 1, 2, 0))))
                semi = sc[pos % len(sc)] + 12 * (pos // len(sc))
                place(out, tone(_freq(root, semi), d * beat * 0.85, lead, 0.14, release=0.06), (bar * 4 + b) * beat)
            b += d
    return out[:int(length * s.RATE)]


def jingle(notes, beat=0.13, kind="square", tail=0.3):
    return concat(seq([(n, 1) for n in notes[:-1]] + [(notes[-1], 3)], beat, kind, 0.3), silence(tail))


def blip(f0, f1, dur=0.15, kind="square", vol=0.4):
    return tone(f0, dur, kind, vol, slide_to=f1, release=0.04)


def noise_burst(dur=0.6, vol=0.8, rate=3000, seed=3, to=200):
    return tone(rate, dur, "noise", vol, attack=0.005, release=dur * 0.8, slide_to=to, seed=seed)


def engine(dur=1.2, base=60):
    return mix(tone(base, dur, "saw", 0.35, vibrato=0.08), tone(base * 2, dur, "square", 0.1, vibrato=0.05))


def explosion(seed=5):
    return mix(noise_burst(1.2, 0.9, 2500, seed, 80), tone(70, 1.0, "sine", 0.6, slide_to=30, release=0.8))


WIN = lambda: jingle(["C5", "E5", "G5", "C6"])
LOSE = lambda: concat(seq([("G4", 1), ("F#4", 1), ("F4", 1), ("E4", 4)], 0.18, "saw", 0.3), silence(0.2))
CLICK = lambda: blip(900, 1300, 0.07)

SOUNDS = {
    # background loops
    "audio/bg/bg0.mp3": lambda: music(10, "C4", "major", 112),
    "audio/bg/bg1.mp3": lambda: music(11, "D4", "penta", 104, lead="tri"),
    "audio/bg/bg2.mp3": lambda: music(12, "F4", "major", 96, lead="sine"),
    "audio/bg/bg3.mp3": lambda: music(13, "G4", "major", 120),
    "audio/bg/bg4.mp3": lambda: music(14, "A3", "minor", 108, lead="tri"),
    "audio/bg/bg5.mp3": lambda: music(15, "Eb4", "major", 90, lead="sine"),
    "audio/bg/bg6.mp3": lambda: music(16, "C4", "penta", 126),
    "audio/bg/bg7.mp3": lambda: music(17, "E4", "minor", 100, lead="sine"),
    "audio/bg/bg8.mp3": lambda: music(18, "Bb3", "major", 116, lead="tri"),
    "audio/bg/bg9.mp3": lambda: music(19, "D4", "minor", 132),
    # title effect (looped next to the music) and dialog music
    "audio/preloader.mp3": lambda: concat(*[mix(tone(f, 0.5, "sine", 0.12, attack=0.2, release=0.3),
                                                tone(f * 1.5, 0.5, "sine", 0.06, attack=0.2, release=0.3))
                                            for f in (523, 659, 784, 659, 587, 698, 880, 698)]),
    "audio/win.mp3": lambda: concat(jingle(["C5", "E5", "G5", "E5", "G5", "C6"], 0.12), WIN()),
    "audio/lose.mp3": LOSE,
}


def write(make, path):
    s.write_mp3(make(), path, bitrate=48 if "/bg/" in path else 32)
