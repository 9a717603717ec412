"""The game's sound effects: interface, merge board, tyres, landings, impacts, the win."""
import math

from synth import (RATE, bandpass, envelope, fade_edges, lowpass, mix_into, noise, normalise,
                   note_hz, seeded, shape, silence, soft_clip, tone)


def click():
    rng = seeded("click")
    n = int(0.045 * RATE)
    body = shape(tone(1750, 0.045, "sine", freq_end=1200), envelope(n, 0.001, 0.03))
    tick = shape(bandpass(noise(0.045, rng), 2000, 7000), envelope(n, 0.0005, 0.006))
    out = [b * 0.7 + t * 0.5 for b, t in zip(body, tick)]
    return fade_edges(normalise(out, 0.7))


def merge_touch():
    n = int(0.09 * RATE)
    out = shape(tone(620, 0.09, "triangle", freq_end=940), envelope(n, 0.004, 0.08))
    return fade_edges(normalise(out, 0.6))


def merge_detouch():
    n = int(0.1 * RATE)
    out = shape(tone(760, 0.1, "triangle", freq_end=440), envelope(n, 0.004, 0.09))
    return fade_edges(normalise(out, 0.55))


def merge_success():
    # Two quick rising notes and a shimmering major chord: the game raises its pitch for
    # merges in quick succession.
    out = silence(0.75)
    for k, midi in enumerate((76, 83)):
        n = int(0.09 * RATE)
        note = shape(tone(note_hz(midi), 0.09, "square"), envelope(n, 0.002, 0.08, 0.2))
        mix_into(out, lowpass(note, 3500), int(k * 0.07 * RATE), 0.35)
    for midi in (84, 88, 91, 96):
        n = int(0.6 * RATE)
        bell = shape(tone(note_hz(midi), 0.6, "sine", vibrato=7.0), envelope(n, 0.004, 0.55))
        mix_into(out, bell, int(0.14 * RATE), 0.3)
    return fade_edges(normalise(out, 0.75))


def skid():
    """A tyre sliding on tarmac: squeal around 1 kHz that wavers, over rough band noise.
    Seamless when looped: the tail is crossfaded into the head."""
    rng = seeded("skid")
    length, overlap = 1.6, 0.2
    total = length + overlap
    n = int(total * RATE)
    # Tyre roar: noise kept between 400 Hz and about 2.5 kHz by cascaded filters, so it
    # rasps rather than hisses.
    rough = lowpass(lowpass(bandpass(noise(total, rng), 400, 2500), 2600), 3000)
    squeal = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 980.0 + 60.0 * math.sin(2 * math.pi * 3.1 * t) + 25.0 * math.sin(2 * math.pi * 7.3 * t)
        phase += f / RATE
        wobble = 0.7 + 0.3 * math.sin(2 * math.pi * 1.9 * t + 1.0)
        squeal.append((math.sin(2 * math.pi * phase) + 0.3 * math.sin(4 * math.pi * phase)) * wobble)
    top = max(abs(v) for v in rough)
    raw = [0.5 * r / top + 0.45 * s for r, s in zip(rough, squeal)]
    m = int(length * RATE)
    o = n - m
    out = raw[:m]
    for i in range(o):
        g = i / o
        out[i] = raw[i] * g + raw[m + i] * (1.0 - g)
    return normalise(soft_clip(out, 1.2), 0.5)


def thump(variant):
    """A car landing: a short low boom, a body knock and some grit."""
    rng = seeded(f"thump{variant}")
    seconds = 0.45
    n = int(seconds * RATE)
    start, end = (70.0, 38.0) if variant == 1 else (82.0, 44.0) if variant == 2 else (62.0, 34.0)
    boom = shape(tone(start, seconds, "sine", freq_end=end), envelope(n, 0.002, 0.4))
    knock = shape(lowpass(noise(seconds, rng), 900), envelope(n, 0.001, 0.09))
    grit = shape(bandpass(noise(seconds, rng), 1500, 5000), envelope(n, 0.001, 0.05))
    out = [b * 0.9 + k * 0.9 + g * 0.25 for b, k, g in zip(boom, knock, grit)]
    return fade_edges(normalise(soft_clip(out, 1.6), 0.6))


def crash():
    """Metal against metal: a noise burst with a falling brightness, clanging partials
    that do not fit any scale, and a thud under it."""
    rng = seeded("crash")
    seconds = 1.0
    n = int(seconds * RATE)
    cut = [6000.0 * math.exp(-4.0 * i / n) + 300.0 for i in range(n)]
    burst = shape(lowpass(noise(seconds, rng), cut), envelope(n, 0.001, 0.7))
    clang = [0.0] * n
    for f, g, d in ((523.0, 0.5, 0.5), (1187.0, 0.35, 0.35), (1731.0, 0.3, 0.3), (2543.0, 0.2, 0.2),
                    (3320.0, 0.12, 0.15)):
        mix_into(clang, shape(tone(f, seconds, "sine"), envelope(n, 0.001, d)), 0, g)
    thud = shape(tone(90.0, seconds, "sine", freq_end=40.0), envelope(n, 0.002, 0.25))
    out = [b * 0.8 + c * 0.6 + t * 0.8 for b, c, t in zip(burst, clang, thud)]
    return fade_edges(normalise(soft_clip(out, 2.0), 0.6))


def win():
    """A short fanfare: a rising arpeggio, then the full chord rings out."""
    out = silence(2.2)
    beat = 0.12
    for k, midi in enumerate((72, 76, 79, 84, 79, 84)):
        n = int(0.22 * RATE)
        lead = shape(tone(note_hz(midi), 0.22, "square"), envelope(n, 0.003, 0.2, 0.3))
        mix_into(out, lowpass(lead, 4000), int(k * beat * RATE), 0.3)
    at = int(6 * beat * RATE)
    chord_len = 1.4
    n = int(chord_len * RATE)
    for midi in (60, 64, 67, 72, 76):
        voice = shape(tone(note_hz(midi), chord_len, "saw", vibrato=5.5), envelope(n, 0.01, 1.3, 0.0))
        mix_into(out, lowpass(voice, 2800), at, 0.18)
    bass = shape(tone(note_hz(48), chord_len, "triangle"), envelope(n, 0.005, 1.2))
    mix_into(out, bass, at, 0.5)
    return fade_edges(normalise(out, 0.85))
