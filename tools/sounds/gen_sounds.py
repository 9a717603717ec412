"""Writes every sound clip the game plays, synthesised from code: no recorded samples.

    python3 tools/sounds/gen_sounds.py --out build/generated/Resources

Clips are mono at 22.05 kHz, under <out>/Sounds/...: Ogg Vorbis when oggenc (Debian's
vorbis-tools) is installed, 16-bit WAV otherwise. The same run makes the same samples; the
build calls this, so the clips are never committed.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from synth import RATE  # noqa: E402

CLIPS = {
    "Sounds/UI/Click": effects.click,
    "Sounds/UI/Win": effects.win,
    "Sounds/Merge/Touch": effects.merge_touch,
    "Sounds/Merge/Detouch": effects.merge_detouch,
    "Sounds/Merge/Success": effects.merge_success,
    "Sounds/Car/Skid": effects.skid,
    "Sounds/Car/Thump 1": lambda: effects.thump(1),
    "Sounds/Car/Thump 2": lambda: effects.thump(2),
    "Sounds/Car/Thump 3": lambda: effects.thump(3),
    "Sounds/Car/Crash": effects.crash,
}
for _name in music.TRACKS:
    CLIPS[f"Sounds/Music/{_name}"] = (lambda n: (lambda: music.track(n)))(_name)


def wav_bytes(samples):
    pcm = bytearray()
    for v in samples:
        pcm += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
    header = b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVEfmt "
    header += struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    return header + b"data" + struct.pack("<I", len(pcm)) + bytes(pcm)


def write_clip(out_dir, name, samples, oggenc):
    base = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(base), exist_ok=True)
    data = wav_bytes(samples)
    for stale in (base + ".ogg", base + ".wav"):
        if os.path.exists(stale):
            os.remove(stale)
    if not oggenc:
        with open(base + ".wav", "wb") as f:
            f.write(data)
        return base + ".wav"
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        tmp.write(data)
    try:
        # A fixed serial number keeps the file the same on every run.
        subprocess.run([oggenc, "--quiet", "-q", "3", "--serial", "1", "-o", base + ".ogg", tmp.name],
                       check=True)
    finally:
        os.remove(tmp.name)
    return base + ".ogg"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="resource folder to write Sounds/ into")
    parser.add_argument("--wav", action="store_true", help="write WAV even when oggenc exists")
    parser.add_argument("names", nargs="*", help="only these clips (resource paths)")
    args = parser.parse_args()
    oggenc = None if args.wav else shutil.which("oggenc")
    total = 0
    for name, make in CLIPS.items():
        if args.names and name not in args.names:
            continue
        path = write_clip(args.out, name, make(), oggenc)
        total += os.path.getsize(path)
    print(f"sounds: {len(args.names) or len(CLIPS)} clips, {total // 1024} KiB in {args.out}")


if __name__ == "__main__":
    main()
