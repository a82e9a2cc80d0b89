"""The packaged background songs, read from their MP3 frame headers: each is
stereo at 44.1 kHz and plays at least 24 s before the game loops it, and all
of them together stay within 1.5 MB (what a browser downloads). Run with:
python3 tests/assets/music_test.py (or through ctest, "assets.music")."""
import glob
import os
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MUSIC = os.path.join(ROOT, "assets", "data", "audio", "bg")

BITRATES = (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320)  # MPEG-1 layer III, kbit/s
RATES = (44100, 48000, 32000)
MONO = 3


def frames(data):
    """(sample rate, channel mode, frame count) of an MPEG-1 layer III stream, skipping an ID3v2 tag."""
    i = 0
    if data[:3] == b"ID3":
        i = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | (data[9] & 0x7F))
    rate = mode = None
    count = 0
    while i + 4 <= len(data):
        h = int.from_bytes(data[i:i + 4], "big")
        if h >> 21 != 0x7FF or (h >> 19) & 3 != 3 or (h >> 17) & 3 != 1:
            raise ValueError("no MPEG-1 layer III frame at byte %d" % i)
        bitrate = BITRATES[(h >> 12) & 15] * 1000
        rate = RATES[(h >> 10) & 3]
        mode = (h >> 6) & 3
        i += 144 * bitrate // rate + ((h >> 9) & 1)
        count += 1
    return rate, mode, count


class PackagedMusic(unittest.TestCase):
    def test_every_song_is_stereo_44k_and_24_seconds_or_more(self):
        songs = sorted(glob.glob(os.path.join(MUSIC, "*.mp3")))
        self.assertEqual(len(songs), 10)
        for path in songs:
            with self.subTest(os.path.basename(path)):
                with open(path, "rb") as f:
                    rate, mode, count = frames(f.read())
                self.assertEqual(rate, 44100)
                self.assertNotEqual(mode, MONO)
                # The encoder's delay and padding take about a frame at each end.
                self.assertGreaterEqual((count - 2) * 1152 / rate, 24.0)

    def test_all_songs_together_stay_within_one_and_a_half_megabytes(self):
        total = sum(os.path.getsize(p) for p in glob.glob(os.path.join(MUSIC, "*.mp3")))
        self.assertLessEqual(total, 1.5 * 1000 * 1000)


if __name__ == "__main__":
    unittest.main()
