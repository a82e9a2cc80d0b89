"""The sounds no single level owns: background songs (stereo, 44.1 kHz, at
least 24 s before the game loops them), the title's looped effect and the dialog music; and the recipe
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


# Chords a section walks, one a bar, as degrees of the scale: a phrase, a contrasting phrase, the first again.
# Each song ends on the chord that leads back to its first, so the loop's seam sounds like the next bar.
PROGRESSIONS = {
    "major": ([0, 5, 3, 4], [3, 4, 2, 5], [0, 5, 3, 4]),
    "minor": ([0, 5, 2, 6], [3, 0, 3, 4], [0, 5, 2, 6]),
}
# Melody rhythms of one bar, in beats.
RHYTHMS = ((1, 1, 1, 1), (1.5, 0.5, 1, 1), (0.5, 0.5, 1, 2), (1, 0.5, 0.5, 2), (2, 1, 1), (1, 1, 2),
           (0.5, 0.5, 0.5, 0.5, 1, 1), (1.5, 0.5, 2))
SONG_SECONDS = 24  # the shortest a song may be before it repeats


def _triad(scale, degree):
    """The three notes (semitones from the root) of the chord on `degree` of a seven-note scale."""
    return [scale[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]


def song(seed, root="C4", scale="major", bpm=112, lead="square", bass="tri", arp="tri", swing=0.0):
    """A looped song, stereo at the music rate: drums, a bass line and an arpeggio under a melody built from two
    seeded phrases (A B A), each four bars. Returns (left, right)."""
    rng = random.Random(seed)
    harmony = SCALES["minor" if scale == "minor" else "major"]
    tune = SCALES[scale]
    beat = 60.0 / bpm
    sections = PROGRESSIONS["minor" if scale == "minor" else "major"]
    bars_per_section = 4
    sections_needed = -(-SONG_SECONDS // (bars_per_section * 4 * beat))
    chords = [c for i in range(int(max(3, sections_needed))) for c in sections[i % 3 if i < 3 else 2]]
    length = len(chords) * 4 * beat
    with s.at_rate(s.MUSIC_RATE):
        left, right = silence(length), silence(length)

        def note(freq, start, dur, kind, vol, where, attack=0.01, release=0.06):
            if start >= length:
                return
            dur = min(dur, length - start)
            s.pan(left, right, tone(freq, dur, kind, vol, attack=attack, release=min(release, dur / 2)), where,
                  start)

        # The melody's two phrases: a rhythm for each bar and a walk over the tune's scale, landing on a chord
        # tone at each bar's start; the third section repeats the first.
        def phrase(register):
            bars = []
            pos = register
            for _ in range(bars_per_section):
                bars.append([(d, rng.choice((-2, -1, -1, 1, 1, 2, 0)), rng.random() < 0.9)
                             for d in rng.choice(RHYTHMS)])
            return bars, pos
        phrases = [phrase(rng.randint(2, 4)), phrase(rng.randint(4, 6))]

        for bar, degree in enumerate(chords):
            t0 = bar * 4 * beat
            chord = _triad(harmony, degree)
            section = (bar // bars_per_section) % 3
            # drums: a kick on one and three, a tick on every off-beat, a snare on two and four after the first phrase
            for b in range(4):
                t = t0 + b * beat
                if b % 2 == 0:
                    s.pan(left, right, tone(120, 0.14, "sine", 0.36, attack=0.002, release=0.12, slide_to=45), 0, t)
                elif section != 0 or bar >= 2:
                    s.pan(left, right, tone(1800, 0.09, "noise", 0.10, attack=0.002, release=0.08,
                                            seed=rng.randint(0, 999)), 0.1, t)
                s.pan(left, right, tone(5000, 0.025, "noise", 0.035, attack=0.001, release=0.02,
                                        seed=rng.randint(0, 999)), 0.45, t + beat * (0.5 + swing))
            # bass: the root on one and three, the fifth between
            for b in range(4):
                semi = chord[0] - 24 if b % 2 == 0 else chord[2] - 24
                note(_freq(root, semi), t0 + b * beat, beat * 0.85, bass, 0.30, -0.05, release=0.08)
            # arpeggio: the chord's notes in eighths, an octave over the bass, to the right
            order = (0, 1, 2, 1, 0, 1, 2, 1)
            for k, i in enumerate(order):
                note(_freq(root, chord[i] - 12 + (12 if k >= 4 and section == 1 else 0)),
                     t0 + k * beat / 2, beat * 0.45, arp, 0.07, 0.55, release=0.05)
            # melody, a little left of the middle, with a soft echo on the right
            bars, start_pos = phrases[1 if section == 1 else 0]
            rhythm = bars[bar % bars_per_section]
            # start each bar on the chord tone nearest the phrase's register
            targets = [k for k in range(0, 14) if tune[k % len(tune)] % 12 in {c % 12 for c in chord}]
            pos = min(targets, key=lambda k: abs(k - start_pos)) if targets else start_pos
            b = 0.0
            last_bar = bar == len(chords) - 1
            for i, (d, step, sounded) in enumerate(rhythm):
                if i > 0:
                    pos = max(0, min(13, pos + step))
                semi = tune[pos % len(tune)] + 12 * (pos // len(tune))
                if sounded or i == 0:
                    dur = d * beat * (0.9 if not (last_bar and i == len(rhythm) - 1) else 0.8)
                    f = _freq(root, semi)
                    note(f, t0 + b * beat, dur, lead, 0.17, -0.3, release=0.08)
                    note(f, t0 + (b + 0.75) * beat, dur, "sine", 0.05, 0.7, release=0.08)
                b += d
        return left[:int(length * s.RATE)], right[:int(length * s.RATE)]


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
    # background songs (stereo, 24 s or more before they repeat)
    "audio/bg/bg0.mp3": lambda: song(10, "C4", "major", 112),
    "audio/bg/bg1.mp3": lambda: song(11, "D4", "penta", 104, lead="tri", arp="sine"),
    "audio/bg/bg2.mp3": lambda: song(12, "F4", "major", 108, lead="sine", swing=0.08),
    "audio/bg/bg3.mp3": lambda: song(13, "G4", "major", 118),
    "audio/bg/bg4.mp3": lambda: song(14, "A3", "minor", 108, lead="tri"),
    "audio/bg/bg5.mp3": lambda: song(15, "Eb4", "major", 104, lead="sine", arp="sine", swing=0.1),
    "audio/bg/bg6.mp3": lambda: song(16, "C4", "penta", 117),
    "audio/bg/bg7.mp3": lambda: song(17, "E4", "minor", 112, lead="sine"),
    "audio/bg/bg8.mp3": lambda: song(18, "Bb3", "major", 116, lead="tri", arp="sine"),
    "audio/bg/bg9.mp3": lambda: song(19, "D4", "minor", 115),
    # title effect (looped next to the music) and dialog music
    "audio/preloader.mp3": lambda: concat(*[mix(tone(f, 0.5, "sine", 0.12, attack=0.2, release=0.3),
                                                tone(f * 1.5, 0.5, "sine", 0.06, attack=0.2, release=0.3))
                                            for f in (523, 659, 784, 659, 587, 698, 880, 698)]),
    "audio/win.mp3": lambda: concat(jingle(["C5", "E5", "G5", "E5", "G5", "C6"], 0.12), WIN()),
    "audio/lose.mp3": LOSE,
}


def write(make, path):
    if "/bg/" in path:
        left, right = make()
        s.write_mp3_stereo(left, right, path, bitrate=40)
    else:
        s.write_mp3(make(), path, bitrate=32)
