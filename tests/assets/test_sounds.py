#!/usr/bin/env python3
"""Decodes the shipped sounds with libmpg123 (the MP3 decoder the desktop audio uses) and checks their shape:
effects are short and audible, music loops last whole bars and join without a click."""
import array
import ctypes
import ctypes.util
import glob
import os
import unittest

SOUND = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets", "Sound")
MPG123_OK, MPG123_NEW_FORMAT = 0, -11


def load_mpg123():
    name = ctypes.util.find_library("mpg123") or "libmpg123.so.0"
    try:
        lib = ctypes.CDLL(name)
    except OSError:
        return None
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.mpg123_getformat.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_long)] + [ctypes.POINTER(ctypes.c_int)] * 2
    lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_size_t)]
    lib.mpg123_close.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.argtypes = [ctypes.c_void_p]
    lib.mpg123_init()
    return lib


MPG = load_mpg123()


def decode(path):
    """(sample rate, mono 16-bit samples) with the encoder's gapless delay and padding removed."""
    err = ctypes.c_int()
    h = MPG.mpg123_new(None, ctypes.byref(err))
    try:
        if MPG.mpg123_open(h, path.encode()) != MPG123_OK:
            raise ValueError(f"cannot open {path}")
        rate, channels, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
        MPG.mpg123_getformat(h, ctypes.byref(rate), ctypes.byref(channels), ctypes.byref(enc))
        buf, done, out = ctypes.create_string_buffer(1 << 16), ctypes.c_size_t(), bytearray()
        while True:
            r = MPG.mpg123_read(h, buf, len(buf), ctypes.byref(done))
            out += buf.raw[: done.value]
            if r not in (MPG123_OK, MPG123_NEW_FORMAT):
                break
        a = array.array("h")
        a.frombytes(bytes(out[: len(out) // 2 * 2]))
        if channels.value == 2:
            a = array.array("h", a[::2])
        return rate.value, a
    finally:
        MPG.mpg123_close(h)
        MPG.mpg123_delete(h)


def rms_db(a):
    import math

    mean = sum(v * v for v in a[:: max(1, len(a) // 20000)]) / max(1, len(a[:: max(1, len(a) // 20000)]))
    return 20 * math.log10(max(1e-9, math.sqrt(mean) / 32768))


@unittest.skipIf(MPG is None, "libmpg123 is not installed")
class ShippedSounds(unittest.TestCase):
    def test_effects_are_short_and_audible(self):
        effects = sorted(glob.glob(os.path.join(SOUND, "sfx_*.mp3")))
        self.assertTrue(effects)
        for path in effects:
            with self.subTest(sound=os.path.basename(path)):
                rate, a = decode(path)
                self.assertEqual(rate, 44100)
                self.assertGreater(len(a), rate * 0.03)
                self.assertLess(len(a), rate * 3)
                self.assertGreater(max(abs(v) for v in a), 32768 * 0.1)

    def test_music_loops_join_without_a_click(self):
        for name, bpm in (("bgm_gameBg.mp3", 104), ("bgm_gameplay.mp3", 84)):
            with self.subTest(sound=name):
                rate, a = decode(os.path.join(SOUND, name))
                bar = rate * 4 * 60 / bpm
                self.assertAlmostEqual(len(a) / bar, round(len(a) / bar), delta=0.002)
                # The seam bends no more than the music does elsewhere ...
                bends = sorted(abs(a[i + 1] - 2 * a[i] + a[i - 1]) for i in range(1, len(a) - 1, 7))
                seam = abs(a[0] - 2 * a[-1] + a[-2])
                self.assertLessEqual(seam, bends[int(len(bends) * 0.99)])
                # ... and the loop neither starts in silence nor ends abruptly: both edges carry sound.
                edge = rate // 50
                self.assertGreater(rms_db(a[:edge]), -45)
                self.assertGreater(rms_db(a[-edge:]), -45)
                self.assertGreater(rms_db(a), -30)


if __name__ == "__main__":
    unittest.main()
