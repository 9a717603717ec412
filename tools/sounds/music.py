"""Three music loops, one per group of levels: each has its own tempo, key, scale and
band, and every one is a whole number of bars so it loops without a seam (note tails
that cross the end come round to the start)."""
import math

from synth import (RATE, bandpass, envelope, lowpass, mix_into, noise, normalise, note_hz,
                   seeded, shape, tone)

# name -> tempo (beats a minute), root note, chord degrees per bar (scale steps),
# scale, bass and lead shapes, drum pattern, swing.
TRACKS = {
    "Track 1": dict(bpm=124, root=60, scale=(0, 2, 4, 5, 7, 9, 11), chords=(0, 4, 5, 3, 0, 4, 3, 4),
                    bass="triangle", lead="square", drums="four", swing=0.0),
    "Track 2": dict(bpm=138, root=57, scale=(0, 2, 3, 5, 7, 8, 10), chords=(0, 5, 2, 6, 0, 5, 3, 4),
                    bass="saw", lead="saw", drums="drive", swing=0.0),
    "Track 3": dict(bpm=104, root=62, scale=(0, 2, 3, 5, 7, 9, 10), chords=(0, 3, 0, 4, 5, 3, 6, 4),
                    bass="sine", lead="triangle", drums="shuffle", swing=0.18),
}
BARS = 8


def degree(scale, root, step):
    octave, i = divmod(step, len(scale))
    return root + 12 * octave + scale[i]


def kick():
    n = int(0.3 * RATE)
    return shape(tone(110.0, 0.3, "sine", freq_end=42.0), envelope(n, 0.001, 0.28))


def snare(rng):
    n = int(0.2 * RATE)
    body = shape(tone(190.0, 0.2, "triangle"), envelope(n, 0.001, 0.08))
    rattle = shape(bandpass(noise(0.2, rng), 1200, 7000), envelope(n, 0.001, 0.16))
    return [0.5 * b + 0.8 * r for b, r in zip(body, rattle)]


def hat(rng, open_hat=False):
    seconds = 0.18 if open_hat else 0.05
    n = int(seconds * RATE)
    return shape(bandpass(noise(seconds, rng), 6000, 10000), envelope(n, 0.0005, seconds * 0.9))


def track(name):
    style = TRACKS[name]
    rng = seeded(name)
    beat = 60.0 / style["bpm"]
    bar = 4 * beat
    total = int(round(BARS * bar * RATE))
    out = [0.0] * total
    scale, root = style["scale"], style["root"]
    k, s, h, ho = kick(), snare(rng), hat(rng), hat(rng, True)

    def at(beats, swing_eighth=False):
        t = beats * beat
        if swing_eighth:
            t += style["swing"] * beat
        return int(t * RATE) % total

    # Drums.
    for b in range(BARS * 4):
        bar_beat = b % 4
        if style["drums"] == "four":
            mix_into(out, k, at(b), 0.9, wrap=True)
            if bar_beat in (1, 3):
                mix_into(out, s, at(b), 0.55, wrap=True)
            mix_into(out, h, at(b + 0.5), 0.25, wrap=True)
        elif style["drums"] == "drive":
            mix_into(out, k, at(b), 0.95, wrap=True)
            if bar_beat == 3:
                mix_into(out, k, at(b + 0.5), 0.7, wrap=True)
            if bar_beat in (1, 3):
                mix_into(out, s, at(b), 0.65, wrap=True)
            for q in (0.25, 0.5, 0.75):
                mix_into(out, h, at(b + q), 0.18, wrap=True)
            if b % 8 == 7:
                mix_into(out, ho, at(b + 0.5), 0.25, wrap=True)
        else:
            if bar_beat in (0, 2):
                mix_into(out, k, at(b), 0.85, wrap=True)
            if bar_beat in (1, 3):
                mix_into(out, s, at(b), 0.45, wrap=True)
            mix_into(out, h, at(b), 0.18, wrap=True)
            mix_into(out, h, at(b + 0.5, True), 0.14, wrap=True)

    # Bass: the chord root on the beats, the fifth on the off-beats of the second half.
    for bi, step in enumerate(style["chords"]):
        base = degree(scale, root - 24, step)
        for q in range(8):
            midi = base + (7 if q in (3, 7) else 0)
            seconds = beat * 0.45
            n = int(seconds * RATE)
            note = shape(tone(note_hz(midi), seconds, style["bass"]), envelope(n, 0.004, seconds, 0.6, 0.03))
            mix_into(out, lowpass(note, 700), at(bi * 4 + q * 0.5, q % 2 == 1), 0.42, wrap=True)

    # Pad: the chord held through the bar.
    for bi, step in enumerate(style["chords"]):
        seconds = bar * 0.98
        n = int(seconds * RATE)
        env = envelope(n, 0.08, 0.3, 0.7, 0.25)
        for off in (0, 2, 4):
            midi = degree(scale, root - 12, step + off)
            voice = shape(tone(note_hz(midi), seconds, "saw", vibrato=4.0 + off), env)
            mix_into(out, lowpass(voice, 1200), at(bi * 4), 0.07, wrap=True)

    # Lead: an arpeggio over the chord that climbs on odd bars and falls on even ones.
    for bi, step in enumerate(style["chords"]):
        pattern = (0, 2, 4, 7) if bi % 2 == 0 else (7, 4, 2, 0)
        for q in range(8):
            if style["drums"] == "shuffle" and q % 4 == 3:
                continue
            midi = degree(scale, root, step + pattern[q % 4])
            seconds = beat * 0.4
            n = int(seconds * RATE)
            note = shape(tone(note_hz(midi), seconds, style["lead"]), envelope(n, 0.003, seconds * 0.8, 0.2))
            mix_into(out, lowpass(note, 2600), at(bi * 4 + q * 0.5, q % 2 == 1), 0.12, wrap=True)

    # Soften the very start and end together so the seam has no step.
    return normalise([math.tanh(v * 1.2) for v in out], 0.8)
