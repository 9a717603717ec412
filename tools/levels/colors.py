"""The tints of the level content (linear RGB, alpha 1): the road and its furniture in
every biome, and each biome's ground and scenery."""

ROAD = [0.16, 0.16, 0.18, 1]
ROAD_SIDE = [0.1, 0.1, 0.11, 1]
MARKING = [0.95, 0.95, 0.92, 1]
BARRIER = [0.85, 0.18, 0.16, 1]
BARRIER_TOP = [0.95, 0.95, 0.95, 1]
ISLAND = [0.95, 0.72, 0.15, 1]
KICKER = [0.98, 0.78, 0.1, 1]
BOOSTER = [0.1, 0.85, 1.0, 1]
BOOSTER_ARROW = [0.7, 1.0, 1.0, 1]
TRAMPOLINE = [0.2, 0.45, 1.0, 1]
TRAMPOLINE_FRAME = [0.95, 0.95, 0.95, 1]
STEEL = [0.55, 0.57, 0.62, 1]
HAMMER_HEAD = [0.75, 0.12, 0.1, 1]
WOOD = [0.55, 0.35, 0.2, 1]
MILL_BLADE = [0.92, 0.9, 0.85, 1]
SPIKE = [0.8, 0.82, 0.86, 1]
HAZARD = [0.98, 0.8, 0.1, 1]
CONCRETE = [0.66, 0.65, 0.62, 1]
GATE = [0.12, 0.12, 0.14, 1]
BANNER = [0.95, 0.2, 0.2, 1]
CHECKER = [0.95, 0.95, 0.95, 1]
LIGHT_ON = [1.0, 0.9, 0.35, 1]
LIGHT_OFF = [0.25, 0.25, 0.22, 1]
SPRINGBOARD_FLAG = [0.15, 0.85, 0.3, 1]

# Per biome: ground, and two scenery tints (e.g. foliage and trunks).
BIOME = {
    "Default": {"ground": [0.33, 0.62, 0.25, 1], "a": [0.16, 0.45, 0.18, 1], "b": [0.45, 0.3, 0.18, 1],
                "rock": [0.55, 0.53, 0.5, 1]},
    "Clouds": {"ground": [0.93, 0.95, 1.0, 1], "a": [1.0, 1.0, 1.0, 1], "b": [0.75, 0.85, 1.0, 1],
               "rock": [0.85, 0.8, 0.95, 1]},
    "City": {"ground": [0.36, 0.37, 0.4, 1], "a": [0.55, 0.6, 0.68, 1], "b": [0.95, 0.85, 0.45, 1],
             "rock": [0.45, 0.45, 0.48, 1]},
    "Space": {"ground": [0.3, 0.2, 0.38, 1], "a": [0.45, 0.95, 0.9, 1], "b": [0.8, 0.4, 0.95, 1],
              "rock": [0.42, 0.36, 0.5, 1]},
}
