#!/usr/bin/python3
"""Synthesises the game's sounds as Ogg Vorbis files in assets/Sounds/.

Every sound is made here from sine waves and noise: nothing is recorded or taken from
elsewhere. Each is mono at 22050 Hz, which is plenty for short effects on a phone's
speaker and keeps all of them together well under 300 KB. The two loops (the sea and
the tree's rustle) are built from whole periods, so they repeat without a seam.

Needs numpy and oggenc (Debian's python3-numpy and vorbis-tools); the game only reads
the output, which is committed. Run it again after changing a sound. The generator is
seeded, so a run makes the same sounds.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")
rng = np.random.default_rng(20)


def seconds(length):
    return np.arange(int(round(length * RATE))) / RATE


def noise(n):
    return rng.uniform(-1.0, 1.0, n)


def band(signal, low, high):
    """Keeps the frequencies between low and high (Hz), with soft edges; the signal is
    taken as one period, so a loop stays a loop."""
    spectrum = np.fft.rfft(signal)
    f = np.fft.rfftfreq(len(signal), 1.0 / RATE)
    gain = 1.0 / (1.0 + (low / np.maximum(f, 1e-3)) ** 4) / (1.0 + (f / high) ** 4)
    return np.fft.irfft(spectrum * gain, len(signal))


def envelope(t, attack, decay):
    """A quick rise over attack seconds, then an exponential fall with time constant decay."""
    rise = np.clip(t / max(attack, 1e-6), 0.0, 1.0)
    return rise * np.exp(-np.maximum(t - attack, 0.0) / decay)


def fade_out(signal, length):
    n = min(len(signal), int(length * RATE))
    signal[-n:] *= np.linspace(1.0, 0.0, n) ** 2
    return signal


def sweep(t, f0, f1, time_constant):
    """A sine whose pitch glides from f0 towards f1."""
    f = f1 + (f0 - f1) * np.exp(-t / time_constant)
    return np.sin(2.0 * np.pi * np.cumsum(f) / RATE)


def tone(t, f, partials=((1.0, 1.0),)):
    return sum(a * np.sin(2.0 * np.pi * f * m * t) for m, a in partials)


def normalise(signal, peak):
    return signal * (peak / np.max(np.abs(signal)))


def place(total, piece, at):
    start = int(at * RATE)
    end = min(len(total), start + len(piece))
    total[start:end] += piece[: end - start]
    return total


# ---- the sounds ----


def splash():
    # A burst of water noise, and a few droplets after it.
    t = seconds(0.5)
    body = band(noise(len(t)), 300.0, 4000.0) * envelope(t, 0.006, 0.09)
    hiss = band(noise(len(t)), 2500.0, 9000.0) * envelope(t, 0.002, 0.04) * 0.5
    s = body + hiss
    for at, f in ((0.05, 900.0), (0.11, 1250.0), (0.17, 1050.0), (0.24, 1500.0)):
        d = seconds(0.06)
        place(s, sweep(d, f, f * 2.2, 0.02) * envelope(d, 0.002, 0.015) * 0.25, at)
    return normalise(fade_out(s, 0.08), 0.8)


def pick_up():
    # Two rising notes, round and bright.
    s = np.zeros(len(seconds(0.36)))
    for at, f in ((0.0, 660.0), (0.08, 990.0)):
        t = seconds(0.28)
        place(s, tone(t, f, ((1, 1.0), (2, 0.3), (3, 0.1))) * envelope(t, 0.004, 0.07), at)
    return normalise(fade_out(s, 0.04), 0.75)


def thud():
    # A log landing: a low knock falling in pitch, and wood's hollow ring.
    t = seconds(0.35)
    knock = sweep(t, 140.0, 60.0, 0.04) * envelope(t, 0.002, 0.07)
    wood = tone(t, 310.0, ((1, 1.0), (2.3, 0.4))) * envelope(t, 0.001, 0.025) * 0.5
    click = band(noise(len(t)), 800.0, 5000.0) * envelope(t, 0.0005, 0.006) * 0.6
    return normalise(fade_out(knock + wood + click, 0.05), 0.85)


def bell(t, f):
    # A bell's partials are not whole multiples; the high ones die first.
    partials = ((1.0, 1.0, 0.6), (2.76, 0.45, 0.25), (5.4, 0.25, 0.12), (8.9, 0.1, 0.06))
    return sum(a * np.sin(2.0 * np.pi * f * m * t) * envelope(t, 0.002, d) for m, a, d in partials)


def chime():
    s = np.zeros(len(seconds(1.2)))
    for at, f in ((0.0, 1046.5), (0.12, 1568.0)):
        place(s, bell(seconds(1.0), f), at)
    return normalise(fade_out(s, 0.2), 0.7)


def tune():
    # A short rising phrase on a mallet, ending on the high note held longer.
    notes = ((0.0, 523.25, 0.25), (0.16, 659.25, 0.25), (0.32, 783.99, 0.25), (0.48, 1046.5, 0.6),
             (0.80, 783.99, 0.2), (0.96, 1046.5, 0.9))
    s = np.zeros(len(seconds(2.2)))
    for at, f, decay in notes:
        t = seconds(1.2)
        mallet = tone(t, f, ((1, 1.0), (4, 0.25), (10, 0.05))) * envelope(t, 0.003, decay * 0.4)
        place(s, mallet, at)
    return normalise(fade_out(s, 0.3), 0.7)


def rustle():
    # Leaves: airy noise that swells and settles with the sway. A loop of whole periods.
    n = int(1.2 * RATE)
    t = np.arange(n) / RATE
    leaves = band(noise(n), 1500.0, 7000.0)
    swell = 0.55 + 0.45 * np.sin(2.0 * np.pi * t / (n / RATE) * 4) ** 2
    flutter = 0.7 + 0.3 * band(noise(n), 6.0, 30.0) / 0.05
    return normalise(leaves * swell * np.clip(flutter, 0.2, 1.5), 0.5)


def crunch():
    # A bite: a handful of short cracks, the first the loudest.
    s = np.zeros(len(seconds(0.38)))
    for i, at in enumerate((0.0, 0.035, 0.06, 0.1, 0.13, 0.18, 0.22)):
        t = seconds(0.05)
        crack = band(noise(len(t)), 1200.0, 8000.0) * envelope(t, 0.001, 0.008 + 0.004 * rng.random())
        place(s, crack * (1.0 - 0.11 * i), at)
    t = seconds(0.38)
    s += band(noise(len(t)), 200.0, 1500.0) * envelope(t, 0.002, 0.05) * 0.4
    return normalise(fade_out(s, 0.04), 0.8)


def pop():
    # A soft button pop: a quick falling blip.
    t = seconds(0.12)
    s = sweep(t, 900.0, 320.0, 0.015) * envelope(t, 0.002, 0.025)
    return normalise(fade_out(s, 0.03), 0.6)


def sea():
    # The sea far and near: low rolling noise that swells like waves, under everything.
    n = int(8.0 * RATE)
    t = np.arange(n) / RATE
    period = n / RATE
    low = band(noise(n), 60.0, 500.0)
    surf = band(noise(n), 400.0, 2500.0)
    waves = 0.6 + 0.4 * np.sin(2.0 * np.pi * t / period * 2 + 0.3) * np.sin(2.0 * np.pi * t / period * 3)
    crest = np.clip(np.sin(2.0 * np.pi * t / period * 2), 0.0, 1.0) ** 3
    s = low / np.max(np.abs(low)) * waves + surf / np.max(np.abs(surf)) * (0.15 + 0.35 * crest)
    return normalise(s, 0.4)


SOUNDS = {
    "Splash": splash,
    "PickUp": pick_up,
    "Thud": thud,
    "Chime": chime,
    "Tune": tune,
    "Rustle": rustle,
    "Crunch": crunch,
    "Pop": pop,
    "Sea": sea,
}


def write_ogg(name, signal, quality):
    pcm = (np.clip(signal, -1.0, 1.0) * 32767.0).astype("<i2")
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        out = os.path.join(ROOT, name + ".ogg")
        # No comment tags: the files are the same from one run to the next.
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "1", "-o", out, wav], check=True)
    return out


def main():
    os.makedirs(ROOT, exist_ok=True)
    total = 0
    for name, make in SOUNDS.items():
        signal = make()
        # The loops are long and soft: a lower quality keeps them small.
        out = write_ogg(name, signal, 2 if name in ("Sea", "Rustle") else 4)
        size = os.path.getsize(out)
        total += size
        print(f"{name}.ogg  {len(signal) / RATE:.2f} s  {size} bytes")
    print(f"total {total} bytes")
    if total > 300 * 1024:
        sys.exit("the sounds are over 300 KB together")


if __name__ == "__main__":
    main()
