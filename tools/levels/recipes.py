"""The level recipes: which sections each level's track is made of (see track.py)."""

LEVELS = {
    # The test track: slopes, a fork around an island, a kicker over a gap, the finish.
    "Level 1": [
        ("flat", 40),
        ("slope", 60, 8),
        ("flat", 25),
        ("fork", 100, 60),
        ("slope", 50, 6),
        ("kicker", 12, 10),
        ("gap", 8, 1),
        ("slope", 50, 4),
        ("finish", 40),
        ("runout", 80),
    ],
    # Steeper, with the jump first and the fork after it.
    "Level 2": [
        ("flat", 40),
        ("slope", 70, 12),
        ("kicker", 12, 11),
        ("gap", 10, 1.5),
        ("slope", 50, 5),
        ("fork", 110, 70),
        ("slope", 40, 4),
        ("finish", 40),
        ("runout", 80),
    ],
    # Two jumps and a fork between them.
    "Level 3": [
        ("flat", 40),
        ("slope", 50, 7),
        ("kicker", 12, 9),
        ("gap", 8, 1),
        ("slope", 50, 5),
        ("fork", 100, 60),
        ("slope", 50, 6),
        ("kicker", 12, 10),
        ("gap", 9, 1),
        ("slope", 40, 3),
        ("finish", 40),
        ("runout", 80),
    ],
}
