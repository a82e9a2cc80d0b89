"""Tiny deterministic synthesiser for the game's music loops and effects.

Sounds are built as lists of float samples (mono, RATE Hz), written as 16-bit
WAV and encoded to MP3 with lame (mono, low bit rate). Music is built the same
way at MUSIC_RATE (inside `at_rate`), one list a voice, and mixed into two
channels by `pan`; `write_mp3_stereo` encodes the pair. Noise comes from a
seeded generator, so the same source gives the same bytes.
"""
import contextlib
import array
import math
import os
import random
import subprocess
import tempfile
import wave

RATE = 22050
MUSIC_RATE = 44100


@contextlib.contextmanager
def at_rate(rate):
    """Builds sounds at `rate` samples a second inside the block (tone, silence and place read RATE)."""
    global RATE
    saved, RATE = RATE, rate
    try:
        yield
    finally:
        RATE = saved

NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_freq(name):
    """'A4' -> 440.0; accepts sharps ('F#3') and flats ('Bb2')."""
    letter = name[0].upper()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    semis = NOTE_INDEX[letter] + shift + (octave - 4) * 12
    return 440.0 * (2.0 ** (semis / 12.0))


def _osc(wave_kind, phase, rng):
    if wave_kind == "sine":
        return math.sin(2 * math.pi * phase)
    frac = phase - math.floor(phase)
    if wave_kind == "square":
        return 1.0 if frac < 0.5 else -1.0
    if wave_kind == "tri":
        return 4.0 * abs(frac - 0.5) - 1.0
    if wave_kind == "saw":
        return 2.0 * frac - 1.0
    if wave_kind == "noise":
        return rng.uniform(-1.0, 1.0)
    raise ValueError(wave_kind)


def tone(freq, dur, kind="sine", vol=0.5, attack=0.01, release=0.08, slide_to=None, vibrato=0.0, seed=1,
         harmonics=None):
    """One tone: frequency (Hz or note name), duration (s), waveform; linear pitch slide and vibrato optional."""
    if isinstance(freq, str):
        freq = note_freq(freq)
    if isinstance(slide_to, str):
        slide_to = note_freq(slide_to)
    n = max(1, int(dur * RATE))
    rng = random.Random(seed)
    out = [0.0] * n
    phase = 0.0
    held = 0.0
    for i in range(n):
        u = i / float(n)
        f = freq if slide_to is None else freq + (slide_to - freq) * u
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 6.0 * i / RATE)
        phase += f / RATE
        if kind == "noise":
            # sample-and-hold noise: the frequency sets how often a new value is drawn
            if int(phase) != int(phase - f / RATE) or i == 0:
                held = rng.uniform(-1.0, 1.0)
            v = held
        elif harmonics:
            v = sum(a * math.sin(2 * math.pi * phase * (k + 1)) for k, a in enumerate(harmonics))
        else:
            v = _osc(kind, phase, rng)
        t = i / float(RATE)
        env = 1.0
        if t < attack:
            env = t / attack
        rem = dur - t
        if rem < release:
            env *= max(0.0, rem / release)
        out[i] = v * env * vol
    return out


def silence(dur):
    return [0.0] * int(dur * RATE)


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def place(base, part, at):
    """Adds `part` into `base` starting at `at` seconds (grows base as needed)."""
    start = int(at * RATE)
    need = start + len(part)
    if len(base) < need:
        base.extend([0.0] * (need - len(base)))
    for i, v in enumerate(part):
        base[start + i] += v
    return base


def seq(notes, beat, kind="square", vol=0.25, gap=0.15, release=0.05, **kw):
    """A melody: list of (note or None, beats)."""
    out = []
    for name, beats in notes:
        d = beats * beat
        if name is None:
            out.extend(silence(d))
        else:
            body = tone(name, d * (1.0 - gap), kind, vol, release=release, **kw)
            out.extend(body)
            out.extend(silence(d - len(body) / float(RATE)))
    return out


def normalise(samples, peak=0.85):
    m = max((abs(v) for v in samples), default=0.0)
    if m <= 0:
        return samples
    g = peak / m
    return [v * g for v in samples]


def write_mp3(samples, path, bitrate=32):
    """Writes samples as MP3 (mono, `bitrate` kbit/s) through a temporary WAV and lame."""
    samples = normalise(samples)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = array.array("h", (int(max(-1.0, min(1.0, v)) * 32767) for v in samples))
    fd, wav_path = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "--cbr", wav_path, path],
                       check=True)
    finally:
        os.unlink(wav_path)


def pan(left, right, part, position, at=0.0):
    """Adds a mono `part` into the stereo pair at `at` seconds; position -1 is left, 0 the middle, 1 right
    (constant power, so a voice keeps its loudness wherever it sits)."""
    angle = (position + 1) * math.pi / 4
    place(left, [v * math.cos(angle) * math.sqrt(2) for v in part], at)
    place(right, [v * math.sin(angle) * math.sqrt(2) for v in part], at)


def write_mp3_stereo(left, right, path, bitrate=40, rate=MUSIC_RATE):
    """Writes a stereo pair as a joint-stereo MP3 at `rate` Hz and `bitrate` kbit/s (lame keeps the rate)."""
    n = max(len(left), len(right))
    left = left + [0.0] * (n - len(left))
    right = right + [0.0] * (n - len(right))
    m = max(max((abs(v) for v in left), default=0.0), max((abs(v) for v in right), default=0.0))
    g = 0.85 / m if m > 0 else 1.0
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = array.array("h", bytes(4 * n))
    for i in range(n):
        pcm[2 * i] = int(max(-1.0, min(1.0, left[i] * g)) * 32767)
        pcm[2 * i + 1] = int(max(-1.0, min(1.0, right[i] * g)) * 32767)
    fd, wav_path = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "j", "-b", str(bitrate), "--cbr",
                        "--resample", str(rate / 1000), wav_path, path], check=True)
    finally:
        os.unlink(wav_path)
