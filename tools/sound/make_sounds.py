#!/usr/bin/python3
"""Synthesises every effect and both music loops with sox, levels them and encodes MP3 with lame.

Usage: tools/sound/make_sounds.py [--only NAME]
Deterministic: no noise source without a fixed seed is used, and encoders get fixed settings. Run by hand; the
MP3s under assets/Sound/ are committed.
"""
import argparse
import array
import math
import os
import re
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets", "Sound")
RATE = 44100
SFX_RMS = -17.0  # effects sit a little above the music
MUSIC_RMS = -21.0
PEAK = -1.0

NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def hz(name):
    """Frequency of a note name such as A4 or F#5."""
    m = re.fullmatch(r"([A-G]#?)(\d)", name)
    semis = NOTE[m.group(1)] + 12 * (int(m.group(2)) + 1) - 69
    return 440.0 * 2 ** (semis / 12)


def sox_raw(args):
    """Runs a sox synthesis and returns mono float samples."""
    cmd = ["sox", "-R", "-n", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", "-"] + args
    raw = subprocess.run(cmd, check=True, capture_output=True).stdout
    a = array.array("h")
    a.frombytes(raw[: len(raw) // 2 * 2])
    return [s / 32768.0 for s in a]


_cache = {}


def tone(kind, note, dur, vol):
    """One note of an instrument, cached: pluck for arpeggios, soft sine for pads, triangle for bass, bell."""
    key = (kind, note, round(dur, 3))
    if key not in _cache:
        f = hz(note)
        if kind == "pluck":
            # The low-pass takes the noisy edge off the string model: a rounder, marimba-like pluck.
            args = ["synth", f"{dur}", "pluck", f"{f:.2f}", "synth", f"{dur}", "sine", "mix", f"{f * 2:.2f}",
                    "lowpass", "5000", "fade", "q", "0.008", f"{dur}", f"{dur * 0.7:.3f}"]
        elif kind == "bell":
            args = ["synth", f"{dur}", "sine", f"{f:.2f}", "synth", f"{dur}", "sine", "mix", f"{f * 2.76:.2f}",
                    "fade", "h", "0.002", f"{dur}", f"{dur * 0.95:.3f}", "gain", "-3"]
        elif kind == "pad":
            args = ["synth", f"{dur}", "sine", f"{f:.2f}", "synth", f"{dur}", "sine", "mix", f"{f * 1.004:.2f}",
                    "tremolo", "5", "15", "fade", "h", f"{dur * 0.3:.3f}", f"{dur}", f"{dur * 0.4:.3f}"]
        elif kind == "bass":
            args = ["synth", f"{dur}", "triangle", f"{f:.2f}", "lowpass", "600",
                    "fade", "q", "0.01", f"{dur}", f"{dur * 0.5:.3f}"]
        else:
            raise ValueError(kind)
        _cache[key] = sox_raw(args)
    return [s * vol for s in _cache[key]]


def mix_into(buf, samples, start):
    i0 = int(start * RATE)
    if i0 + len(samples) > len(buf):
        buf.extend([0.0] * (i0 + len(samples) - len(buf)))
    for i, s in enumerate(samples):
        buf[i0 + i] += s


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak
    a = array.array("h", (int(max(-1.0, min(1.0, s * scale)) * 32000) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(a.tobytes())


def level(src, dst, target_rms):
    """Brings a sound to a common RMS loudness without letting its peak pass PEAK dBFS."""
    stats = subprocess.run(["sox", "-R", src, "-n", "stats"], capture_output=True, text=True).stderr
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+)", stats).group(1))
    pk = float(re.search(r"Pk lev dB\s+(-?[\d.]+)", stats).group(1))
    gain = min(target_rms - rms, PEAK - pk)
    subprocess.run(["sox", "-R", src, dst, "gain", f"{gain:.2f}"], check=True)


def encode(wav, name, kbps):
    dest = os.path.join(OUT, name)
    subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", str(kbps), "--noreplaygain", "--tt", name[:-4],
                    wav, dest], check=True)
    return dest


# ---------------------------------------------------------------- effects (sox one-liners)

SFX = {
    "sfx_button_click.mp3": ["synth", "0.07", "sine", "1500-650", "synth", "0.07", "sine", "mix", "3000-1300",
                             "fade", "q", "0.002", "0.07", "0.06"],
    "sfx_wrong_word.mp3": ["synth", "0.16", "triangle", "311", "synth", "0.16", "sine", "mix", "156",
                           "fade", "q", "0.005", "0.16", "0.05", "pad", "0", "0.02", ":",
                           "synth", "0.26", "triangle", "247", "synth", "0.26", "sine", "mix", "123",
                           "tremolo", "18", "40", "fade", "q", "0.005", "0.26", "0.18"],
    "sfx_refresh_button.mp3": ["synth", "0.36", "pinknoise", "band", "-n", "1800", "900", "fade", "h", "0.05",
                               "0.36", "0.2", "tremolo", "14", "60"],
    "sfx_screen_move.mp3": ["synth", "0.45", "pinknoise", "sinc", "-a", "60", "300-2600", "fade", "h", "0.18",
                            "0.45", "0.26"],
}


def arpeggio(notes, step, dur, kind="bell", vol=0.5, chord_at=None, chord_dur=1.0, tail=0.4):
    buf = []
    for i, n in enumerate(notes):
        mix_into(buf, tone(kind, n, dur, vol), i * step)
    if chord_at is not None:
        for n in notes[-3:]:
            mix_into(buf, tone("pad", n, chord_dur, 0.22), chord_at)
    buf.extend([0.0] * int(tail * RATE))
    return buf


def whoosh_chime():
    buf = sox_raw(["synth", "0.5", "pinknoise", "sinc", "-a", "60", "400-3000", "fade", "h", "0.3", "0.5", "0.2",
                   "gain", "-8"])
    for i, n in enumerate(["C6", "G6", "C7"]):
        mix_into(buf, tone("bell", n, 0.6, 0.35), 0.28 + i * 0.07)
    return buf


SYNTH_SFX = {
    "sfx_coin_collect.mp3": lambda: arpeggio(["B5", "E6"], 0.06, 0.3, vol=0.6, tail=0.05),
    "sfx_correct_word.mp3": lambda: arpeggio(["C6", "E6", "G6"], 0.07, 0.35, kind="pluck", vol=0.6, tail=0.1),
    "sfx_hint_letter_bonus.mp3": lambda: arpeggio(["E6", "G#6", "B6", "E7", "B6", "E7"], 0.05, 0.3, vol=0.4, tail=0.15),
    "sfx_gift_unlock.mp3": lambda: arpeggio(["C6", "D6", "E6", "G6", "A6", "C7", "E7"], 0.06, 0.5, vol=0.4,
                                            chord_at=0.42, chord_dur=0.7, tail=0.2),
    "sfx_level_complete.mp3": lambda: arpeggio(["G5", "C6", "E6", "G6", "C7"], 0.11, 0.5, kind="pluck", vol=0.55,
                                               chord_at=0.55, chord_dur=1.1, tail=0.2),
    "sfx_country_unlock.mp3": lambda: arpeggio(["C5", "E5", "G5", "C6", "E6", "G6"], 0.1, 0.55, kind="pluck",
                                               vol=0.5, chord_at=0.6, chord_dur=1.3, tail=0.3),
    "sfx_gameplay_enter.mp3": whoosh_chime,
}


# ---------------------------------------------------------------- music loops

CHORDS = {
    "C": ["C4", "E4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"], "G": ["G3", "B3", "D4"],
    "Em": ["E3", "G3", "B3"], "Dm": ["D3", "F3", "A3"],
}
ROOT = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Em": "E2", "Dm": "D2"}


def up(note, octaves):
    return note[:-1] + str(int(note[-1]) + octaves)


def loop(progression, bpm, melody, pattern):
    """A bar per chord: pad, bass on beats 1 and 3, an eighth-note arpeggio and a bell melody.
    Everything that rings past the loop end is folded back onto its start, so the loop joins without a seam."""
    beat = 60.0 / bpm
    bar = 4 * beat
    length = int(round(len(progression) * bar * RATE))
    buf = [0.0] * length
    for b, ch in enumerate(progression):
        t0 = b * bar
        for n in CHORDS[ch]:
            mix_into(buf, tone("pad", n, bar * 1.05, 0.10), t0)
        for k in (0, 2):
            mix_into(buf, tone("bass", ROOT[ch], beat * 1.6, 0.42), t0 + k * beat)
        notes = CHORDS[ch] + [up(CHORDS[ch][0], 1)]
        for k, idx in enumerate(pattern):
            mix_into(buf, tone("pluck", up(notes[idx], 1), beat * 0.9, 0.16), t0 + k * beat / 2)
    for t, n, d in melody:
        mix_into(buf, tone("bell", n, d * beat + 0.4, 0.20), t * beat)
    tail = buf[length:]
    del buf[length:]
    for i, s in enumerate(tail):
        buf[i % length] += s
    return buf


def shifted(melody, beats):
    return [(t + beats, n, d) for t, n, d in melody]


def menu_theme():
    # Two eight-bar sections, so the loop does not wear thin on the map and the menus.
    prog_a = ["C", "Am", "F", "G", "C", "Am", "Dm", "G"]
    mel_a = [(0, "E5", 1), (1, "G5", 1), (2, "C6", 2), (4, "A5", 1), (5, "G5", 1), (6, "E5", 2), (8, "F5", 1),
             (9, "A5", 1), (10, "C6", 1), (11, "A5", 1), (12, "G5", 2), (14, "D5", 2), (16, "E5", 1), (17, "G5", 1),
             (18, "C6", 2), (20, "A5", 1), (21, "C6", 1), (22, "E6", 2), (24, "D6", 1), (25, "C6", 1), (26, "A5", 2),
             (28, "B5", 1), (29, "G5", 1), (30, "D5", 2)]
    prog_b = ["F", "G", "Em", "Am", "F", "G", "C", "C"]
    mel_b = [(0, "A5", 1), (1, "C6", 1), (2, "A5", 1), (3, "G5", 1), (4, "B5", 2), (6, "D6", 2), (8, "G5", 1),
             (9, "B5", 1), (10, "E6", 2), (12, "C6", 2), (14, "A5", 2), (16, "A5", 1), (17, "C6", 1), (18, "F6", 2),
             (20, "D6", 1), (21, "B5", 1), (22, "G5", 2), (24, "E5", 2), (26, "G5", 2), (28, "C6", 4)]
    return loop(prog_a + prog_b, 104, mel_a + shifted(mel_b, 32), [0, 1, 2, 3, 2, 1, 2, 1])


def play_theme():
    # Calmer: the player is thinking.
    prog_a = ["Am", "F", "C", "G", "Am", "F", "C", "Em"]
    mel_a = [(0, "E5", 3), (4, "C5", 2), (6, "D5", 2), (8, "E5", 2), (10, "G5", 2), (12, "D5", 4), (16, "E5", 3),
             (20, "A5", 2), (22, "G5", 2), (24, "E5", 2), (26, "D5", 2), (28, "B4", 4)]
    prog_b = ["Dm", "F", "C", "G", "Dm", "F", "G", "G"]
    mel_b = [(0, "F5", 2), (2, "A5", 2), (4, "G5", 4), (8, "E5", 2), (10, "G5", 2), (12, "D5", 4), (16, "F5", 2),
             (18, "A5", 2), (20, "C6", 2), (22, "A5", 2), (24, "B5", 3), (28, "G5", 4)]
    return loop(prog_a + prog_b, 84, mel_a + shifted(mel_b, 32), [0, 2, 1, 3, 0, 2, 1, 2])


MUSIC = {"bgm_gameBg.mp3": menu_theme, "bgm_gameplay.mp3": play_theme}


def build(name, tmp):
    raw = os.path.join(tmp, name + ".raw.wav")
    lev = os.path.join(tmp, name + ".wav")
    if name in MUSIC:
        write_wav(raw, MUSIC[name]())
        # A light room reverb would ring over the seam, so the music stays dry and the pad gives it air.
        level(raw, lev, MUSIC_RMS)
        return encode(lev, name, 96)
    if name in SYNTH_SFX:
        write_wav(raw, SYNTH_SFX[name]())
        rev = os.path.join(tmp, name + ".rev.wav")
        subprocess.run(["sox", "-R", raw, rev, "reverb", "30", "50", "60", "pad", "0", "0.2"], check=True)
        subprocess.run(["sox", "-R", rev, raw, "reverse", "silence", "1", "0.02", "0.1%", "reverse"], check=True)
    else:
        parts = " ".join(SFX[name]).split(" : ")
        pieces = []
        for k, p in enumerate(parts):
            piece = os.path.join(tmp, f"{name}.{k}.wav")
            subprocess.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", piece] + p.split(), check=True)
            pieces.append(piece)
        subprocess.run(["sox", "-R"] + pieces + [raw], check=True)
    level(raw, lev, SFX_RMS)
    return encode(lev, name, 96)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    a = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    names = sorted(list(SFX) + list(SYNTH_SFX) + list(MUSIC))
    with tempfile.TemporaryDirectory() as tmp:
        for n in names:
            if a.only in n:
                print(build(n, tmp))


if __name__ == "__main__":
    sys.exit(main())
