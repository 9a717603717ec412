"""The level recipes: each level's biome and the sections its track is made of (see
track.py). Every piece type appears across the set; the first level, which the
benchmarks race, carries every one of them."""

LEVELS = {
    # The test track: every piece, a fork, a jump, two kinds of curve.
    "Level 1": {"biome": "Default", "sections": [
        ("flat", 60), ("slope", 40, 4), ("booster", 24), ("slope", 40, 4), ("hammer", 40),
        ("curve_booster", 110, 16),
        ("flat", 20), ("slope", 40, 4), ("kicker", 12, 10), ("gap", 8, 1), ("slope", 40, 4),
        ("trampoline", 40), ("gap", 10, 3), ("flat", 30), ("mill", 40, 1), ("spikes", 50),
        ("fork", 100, 60), ("blocks", 40, 1), ("curve", 100, -16), ("slope", 50, 5),
        ("finish", 40), ("runout", 80),
    ]},
    # High above the clouds: a big drop into a jump, trampolines and a curved booster.
    "Level 2": {"biome": "Clouds", "sections": [
        ("flat", 40), ("slope", 70, 12), ("kicker", 12, 11), ("gap", 10, 1.5), ("booster", 24),
        ("curve", 100, 20), ("trampoline", 40), ("gap", 10, 3), ("slope", 50, 5), ("fork", 110, 70),
        ("spikes", 50), ("curve_booster", 110, -18), ("slope", 40, 4), ("curve", 100, -12), ("slope", 80, 6), ("hammer", 40), ("finish", 40), ("runout", 80),
    ]},
    # Through the city at dusk: two jumps, hammers, blocks and a mill.
    "Level 3": {"biome": "City", "sections": [
        ("flat", 40), ("slope", 50, 7), ("kicker", 12, 9), ("gap", 8, 1), ("hammer", 40),
        ("blocks", 40, -1), ("slope", 50, 5), ("fork", 100, 60), ("mill", 40, -1), ("booster", 24),
        ("kicker", 12, 10), ("gap", 9, 1), ("curve", 100, 15), ("slope", 40, 3), ("slope", 60, 5), ("spikes", 50), ("curve", 90, -12), ("finish", 40),
        ("runout", 80),
    ]},
    # On a moon: crystals by the road, spikes, a mill and a long curved booster.
    "Level 4": {"biome": "Space", "sections": [
        ("flat", 30), ("slope", 60, 8), ("curve_booster", 120, -20), ("spikes", 50), ("kicker", 12, 10),
        ("gap", 9, 1.5), ("slope", 50, 5), ("mill", 40, 1), ("trampoline", 40), ("gap", 10, 3),
        ("slope", 40, 3), ("fork", 100, 60), ("hammer", 40), ("curve", 90, 14), ("slope", 40, 4), ("slope", 60, 5), ("blocks", 40, 1), ("finish", 40),
        ("runout", 80),
    ]},
    # Through the woods: a slalom of curves, two springboards, a hammer gallery.
    "Level 5": {"biome": "Default", "sections": [
        ("flat", 40), ("slope", 50, 6), ("curve", 90, 14), ("kicker", 12, 9), ("gap", 8, 1), ("slope", 40, 4),
        ("hammer", 50), ("curve", 90, -22), ("booster", 24), ("fork", 100, 60), ("flat", 25), ("kicker", 12, 11), ("gap", 10, 1.5),
        ("slope", 50, 5), ("blocks", 40, 1), ("curve", 100, 12), ("slope", 80, 6), ("mill", 40, 1), ("finish", 40), ("runout", 80),
    ]},
    # Cloud hopping: three trampolines in a row over short gaps.
    "Level 6": {"biome": "Clouds", "sections": [
        ("flat", 40), ("slope", 50, 6), ("trampoline", 40), ("gap", 10, 3), ("booster", 24), ("trampoline", 40),
        ("gap", 10, 3), ("curve_booster", 110, 18), ("mill", 40, -1), ("trampoline", 40), ("gap", 10, 3),
        ("slope", 50, 5), ("curve", 90, -14), ("slope", 60, 5), ("hammer", 40), ("curve", 100, 12), ("spikes", 50), ("slope", 60, 5), ("finish", 40), ("runout", 80),
    ]},
    # Downtown: a mill, spikes and blocks in the streets, a long curved booster.
    "Level 7": {"biome": "City", "sections": [
        ("flat", 40), ("slope", 60, 8), ("spikes", 50), ("curve_booster", 120, -20), ("blocks", 40, 1),
        ("kicker", 12, 10), ("gap", 9, 1), ("slope", 40, 4), ("mill", 40, 1), ("fork", 110, 70),
        ("hammer", 40), ("slope", 40, 4), ("curve", 100, 14), ("slope", 70, 6), ("trampoline", 40), ("gap", 10, 3), ("flat", 30), ("finish", 40), ("runout", 80),
    ]},
    # Low gravity feel: a long fall, boosters and a springboard over a wide gap.
    "Level 8": {"biome": "Space", "sections": [
        ("flat", 40), ("slope", 80, 14), ("booster", 24), ("kicker", 12, 12), ("gap", 12, 2), ("slope", 40, 4),
        ("blocks", 40, -1), ("curve", 100, 18), ("spikes", 50), ("trampoline", 40), ("gap", 10, 3),
        ("curve_booster", 100, -16), ("slope", 60, 5), ("hammer", 40), ("curve", 90, 12), ("mill", 40, -1), ("finish", 40), ("runout", 80),
    ]},
    # Hills and hammers: steep slopes between obstacles.
    "Level 9": {"biome": "Default", "sections": [
        ("flat", 40), ("hammer", 40), ("slope", 60, 9), ("mill", 40, -1), ("spikes", 50), ("slope", 50, 6),
        ("trampoline", 40), ("gap", 10, 3), ("curve", 90, 16), ("booster", 24), ("kicker", 12, 10),
        ("gap", 9, 1), ("slope", 40, 4), ("curve", 80, -16), ("slope", 60, 5), ("blocks", 40, 1), ("curve", 90, 12), ("finish", 40), ("runout", 80),
    ]},
    # Sky islands: forks, a curved booster and springboards between the clouds.
    "Level 10": {"biome": "Clouds", "sections": [
        ("flat", 40), ("slope", 50, 6), ("fork", 100, 60), ("flat", 25), ("kicker", 12, 10), ("gap", 10, 1.5),
        ("curve_booster", 110, 18), ("hammer", 40), ("slope", 40, 4), ("kicker", 12, 11), ("gap", 10, 1.5),
        ("blocks", 40, 1), ("curve", 90, -18), ("slope", 60, 5), ("spikes", 50), ("curve", 100, 14), ("mill", 40, 1), ("slope", 60, 5), ("finish", 40), ("runout", 80),
    ]},
    # Night run through the avenues: everything at once.
    "Level 11": {"biome": "City", "sections": [
        ("flat", 40), ("booster", 24), ("curve", 90, 16), ("hammer", 40), ("spikes", 50), ("trampoline", 40),
        ("gap", 10, 3), ("slope", 50, 5), ("blocks", 40, -1), ("curve_booster", 110, -18), ("mill", 40, 1),
        ("kicker", 12, 10), ("gap", 9, 1), ("slope", 40, 4), ("curve", 90, 12), ("slope", 60, 5), ("finish", 40), ("runout", 80),
    ]},
    # The crater: two forks, mills and a last springboard into the finish.
    "Level 12": {"biome": "Space", "sections": [
        ("flat", 40), ("slope", 60, 8), ("fork", 100, 60), ("mill", 40, 1), ("curve", 90, -16),
        ("hammer", 40), ("curve_booster", 110, 16), ("spikes", 50), ("fork", 100, 60), ("flat", 25), ("kicker", 12, 11),
        ("gap", 10, 1.5), ("slope", 40, 4), ("curve", 90, 12), ("blocks", 40, -1), ("slope", 60, 5), ("finish", 40), ("runout", 80),
    ]},
}
