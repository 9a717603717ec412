"""Small building blocks for synthesising the game's sounds with the standard library.

A sound is a list of floats at RATE samples per second, full scale +-1. Everything
random comes from a seeded generator, so the same call makes the same samples.
"""
import math
import random

RATE = 22050
TWO_PI = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dst, src, at=0, gain=1.0, wrap=False):
    """Adds src into dst from sample `at`; with wrap the tail comes round to the start
    (music loops), otherwise it is cut at the end of dst."""
    n = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def envelope(n, attack, decay, sustain=0.0, release=0.0, hold=None):
    """Attack-decay-sustain-release gains for n samples (times in seconds)."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = int(release * RATE)
    held = n - r if hold is None else int(hold * RATE)
    out = []
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        if r and i >= held:
            g *= max(0.0, 1.0 - (i - held) / r)
        out.append(g)
    return out


def tone(freq, seconds, shape="sine", gain=1.0, vibrato=0.0, freq_end=None):
    """An oscillator, optionally gliding to freq_end. Shapes: sine, square, saw, triangle."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if freq_end is None else freq + (freq_end - freq) * i / max(1, n - 1)
        if vibrato:
            f *= 1.0 + 0.006 * math.sin(TWO_PI * vibrato * t)
        phase += f / RATE
        p = phase - math.floor(phase)
        if shape == "sine":
            v = math.sin(TWO_PI * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        else:
            v = 4.0 * abs(p - 0.5) - 1.0
        out.append(v * gain)
    return out


def noise(seconds, rng, gain=1.0):
    return [(rng.random() * 2.0 - 1.0) * gain for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff):
    """One-pole low-pass; cutoff in Hz, or a list of cutoffs per sample."""
    out = []
    y = 0.0
    for i, x in enumerate(samples):
        c = cutoff[i] if isinstance(cutoff, list) else cutoff
        k = 1.0 - math.exp(-TWO_PI * c / RATE)
        y += (x - y) * k
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass(samples, low_hz, high_hz):
    return highpass(lowpass(samples, high_hz), low_hz)


def shape(samples, gains):
    return [x * g for x, g in zip(samples, gains)]


def normalise(samples, peak=0.9):
    top = max((abs(v) for v in samples), default=0.0)
    if top <= 0.0:
        return samples
    k = peak / top
    return [v * k for v in samples]


def soft_clip(samples, drive=1.0):
    return [math.tanh(v * drive) for v in samples]


def fade_edges(samples, seconds=0.004):
    """Short fades at both ends so a clip starts and stops without a click."""
    n = min(len(samples) // 2, int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def seeded(name):
    """A generator seeded from a sound's name: each sound has its own fixed randomness."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % (2 ** 31)
    return random.Random(seed)
