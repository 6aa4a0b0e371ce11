"""Every music and sound-effect file the tables name: short tones and noises.

The files keep the names the tables give; their content is 8-bit mono PCM in a RIFF/WAVE
container, which the mixer recognises by its header whatever the extension."""
import io
import math
import random
import re
import struct

from .base import paths_of, seed_of

RATE = 8000
SOUND_FILE = re.compile(r"\.(mp3|ogg|wav)$", re.IGNORECASE)


def sound_names(tables):
    """(path, is_music) for every sound file a table cell names."""
    music = set()
    for row in tables.rows("sound"):
        if "music" in row["key"] or "bgm" in row["key"]:
            music.add(row["sound"])
    for row in tables.rows("battle"):
        music.update(paths_of(row["bgm"]))
    names = {}
    for table in sorted(p.stem for p in tables.folder.glob("*.json")):
        if table.startswith("translation"):
            continue
        for row in tables.rows(table):
            for cell in row.values():
                for part in paths_of(cell):
                    if SOUND_FILE.search(part):
                        names[part] = part in music
    return sorted(names.items())


def wav(samples):
    data = bytes(max(0, min(255, int(128 + s * 127))) for s in samples)
    head = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, RATE, RATE, 1,
                       8, b"data", len(data))
    return head + data


def envelope(i, n, attack=0.01):
    t = i / RATE
    a = min(1.0, t / attack) if attack else 1.0
    return a * (1 - i / n) ** 1.5


def tone(freq, seconds, sweep=0.0, noise=0.0, rng=None, wave="sine", volume=0.6):
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (1 + sweep * i / n)
        phase += 2 * math.pi * f / RATE
        if wave == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        else:
            s = math.sin(phase)
        if noise:
            s = s * (1 - noise) + rng.uniform(-1, 1) * noise
        out.append(s * envelope(i, n) * volume)
    return out


def effect(path):
    rng = random.Random(seed_of("sound", path))
    name = path.lower()
    base = 220 * 2 ** (rng.randrange(0, 24) / 12)
    if "hit" in name or "dead" in name or "daotui" in name:
        return tone(base / 2, 0.18, sweep=-0.6, noise=0.7, rng=rng)
    if "shop" in name or "chouka" in name or "coin" in name:
        return tone(base * 2, 0.12) + tone(base * 3, 0.16)
    if "click" in name or "button" in name or "dianji" in name:
        return tone(base * 2, 0.06, wave="square", volume=0.4)
    # Skill casts: a rising or falling sweep with some grit, by the name's seed.
    return tone(base, 0.16, sweep=rng.choice([-0.5, 0.8]), noise=0.25, rng=rng)


def music(path):
    """A few seconds of a looping tune in a pentatonic scale."""
    rng = random.Random(seed_of("music", path))
    root = 196 * 2 ** (rng.randrange(0, 7) / 12)
    scale = [0, 2, 4, 7, 9, 12]
    out = []
    for beat in range(16):
        step = scale[rng.randrange(len(scale))]
        note = tone(root * 2 ** (step / 12), 0.22, volume=0.35)
        bass = tone(root / 2, 0.22, volume=0.25) if beat % 4 == 0 else [0.0] * len(note)
        out.extend(a + b for a, b in zip(note, bass))
    return out


def make(tables, out):
    for path, is_music in sound_names(tables):
        out.put(path, wav(music(path) if is_music else effect(path)))
