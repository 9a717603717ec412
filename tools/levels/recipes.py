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
        ("flat", 30), ("slope", 70, 12), ("kicker", 12, 11), ("gap", 10, 1.5), ("booster", 24),
        ("curve", 100, 20), ("trampoline", 40), ("gap", 10, 3), ("slope", 50, 5), ("fork", 110, 70),
        ("spikes", 50), ("curve_booster", 110, -18), ("slope", 40, 4), ("finish", 40), ("runout", 80),
    ]},
    # Through the city at dusk: two jumps, hammers, blocks and a mill.
    "Level 3": {"biome": "City", "sections": [
        ("flat", 30), ("slope", 50, 7), ("kicker", 12, 9), ("gap", 8, 1), ("hammer", 40),
        ("blocks", 40, -1), ("slope", 50, 5), ("fork", 100, 60), ("mill", 40, -1), ("booster", 24),
        ("kicker", 12, 10), ("gap", 9, 1), ("curve", 100, 15), ("slope", 40, 3), ("finish", 40),
        ("runout", 80),
    ]},
    # On a moon: crystals by the road, spikes, a mill and a long curved booster.
    "Level 4": {"biome": "Space", "sections": [
        ("flat", 30), ("slope", 60, 8), ("curve_booster", 120, -20), ("spikes", 50), ("kicker", 12, 10),
        ("gap", 9, 1.5), ("slope", 50, 5), ("mill", 40, 1), ("trampoline", 40), ("gap", 10, 3),
        ("fork", 100, 60), ("hammer", 40), ("curve", 90, 14), ("slope", 40, 4), ("finish", 40),
        ("runout", 80),
    ]},
}
