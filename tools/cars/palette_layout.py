"""Where every colour of the factory palette lives, shared by the palette and car generators.

The palette is 512 x 512 pixels of 16 x 16 cells. Each cell row holds two palette rows of
16 cells side by side (left half and right half). Cell 8 of a palette row is its base
colour; cells 0-7 are darker and 9-15 lighter shades, graded the same way the paint screen
grades a colour the player picks, so a factory row and a repainted row look alike.

Texture coordinates and palette positions use the lower-left corner as origin. Cell row 0
is therefore the bottom strip of the PNG image.

Every car model owns one cell row: its body paint in the left half and its accent paint
(stripes, second tone, roof) in the right half, so repainting one model never touches
another. The last five cell rows hold the materials all cars share (tyres, glass, lights...).
"""

import struct

TEXTURE_SIZE = 512
CELL = 16
CELLS_PER_ROW = 16
HALF_WIDTH = TEXTURE_SIZE // 2
BASE_CELL = 8
RESOURCE = "Textures/All_gradients"

# Player models first, in their skin id order, then the bot-only models in bot list order.
PLAYER_MODELS = [
    "Citroen", "Mustang", "BMW M3", "Toyota_AE86", "Porsche911", "Nissan_GTR50",
    "Toonsportcar", "Gelenwagen", "Tesla", "Policecar", "Batmobile", "Peugeot406",
    "Cadillac", "Chaika", "1969 AMX", "Delorean", "Ambulance", "Minibus_IceCream",
    "GMC-A", "Phantom",
]
BOT_MODELS = [
    "1969 AMX", "Mustang", "Phantom", "Tesla", "Lamborghini_Urus", "Oldsmobile",
    "Pontiac_Firebird", "RetrocarA", "Porsche911", "Universal", "Volkswagen_Fanwagen", "Ecto",
]
MODELS = PLAYER_MODELS + [name for name in BOT_MODELS if name not in PLAYER_MODELS]

# (body, accent) base colours per model, 8-bit RGB.
MODEL_COLOURS = {
    "Citroen": ((232, 206, 112), (74, 74, 78)),
    "Mustang": ((36, 128, 204), (240, 240, 240)),
    "BMW M3": ((178, 184, 192), (26, 92, 190)),
    "Toyota_AE86": ((238, 238, 232), (34, 34, 36)),
    "Porsche911": ((204, 30, 30), (56, 56, 62)),
    "Nissan_GTR50": ((96, 100, 108), (214, 170, 66)),
    "Toonsportcar": ((150, 72, 205), (255, 210, 40)),
    "Gelenwagen": ((85, 96, 62), (34, 36, 40)),
    "Tesla": ((26, 54, 122), (28, 28, 32)),
    "Policecar": ((26, 28, 34), (242, 242, 242)),
    "Batmobile": ((24, 26, 34), (64, 68, 78)),
    "Peugeot406": ((246, 246, 242), (44, 96, 206)),
    "Cadillac": ((236, 142, 172), (242, 236, 222)),
    "Chaika": ((110, 22, 36), (230, 224, 210)),
    "1969 AMX": ((240, 110, 20), (28, 28, 28)),
    "Delorean": ((168, 172, 176), (30, 30, 30)),
    "Ambulance": ((244, 244, 244), (214, 32, 36)),
    "Minibus_IceCream": ((160, 225, 200), (245, 150, 185)),
    "GMC-A": ((32, 32, 36), (130, 132, 136)),
    "Phantom": ((28, 34, 62), (190, 192, 196)),
    "Lamborghini_Urus": ((132, 204, 38), (30, 30, 30)),
    "Oldsmobile": ((70, 175, 170), (240, 230, 205)),
    "Pontiac_Firebird": ((22, 22, 22), (205, 160, 50)),
    "RetrocarA": ((28, 92, 58), (30, 28, 26)),
    "Universal": ((206, 186, 140), (120, 80, 50)),
    "Volkswagen_Fanwagen": ((196, 44, 44), (240, 240, 236)),
    "Ecto": ((238, 238, 232), (200, 30, 30)),
}

# Shared materials: name -> (cell row, half, base colour).
SHARED_ROWS = {
    "tyre": (27, 0, (42, 42, 46)),
    "rim": (27, 1, (176, 178, 184)),
    "glass": (28, 0, (150, 176, 198)),
    "chrome": (28, 1, (214, 216, 222)),
    "light_front": (29, 0, (255, 236, 160)),
    "light_rear": (29, 1, (214, 28, 28)),
    "dark": (30, 0, (34, 34, 38)),
    "indicator": (30, 1, (255, 146, 24)),
    "siren_blue": (31, 0, (36, 96, 236)),
    "interior": (31, 1, (96, 88, 80)),
}

# Named shades that reuse a shared row at another cell (name -> (row name, cell)).
SHARED_SHADES = {
    "tread": ("tyre", 6),
    "whitewall": ("chrome", 12),
    "plate": ("chrome", 11),
    "steel": ("rim", 6),
}


def _f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def shade_factors():
    """The 16 brightness factors of a palette row, computed in single precision."""
    dark, light = _f32(0.8333333), _f32(1.2)
    factors = []
    for k in range(CELLS_PER_ROW):
        if k < BASE_CELL:
            factors.append(_f32(dark ** (BASE_CELL - k)))
        elif k == BASE_CELL:
            factors.append(1.0)
        else:
            factors.append(_f32(light ** (k - BASE_CELL)))
    return factors


def shade(colour, k):
    """8-bit colour of cell k of the palette row whose base colour is colour."""
    factor = shade_factors()[k]
    out = []
    for channel in colour:
        value = _f32(_f32(channel / 255.0) * factor)
        value = min(1.0, max(0.0, value))
        out.append(int(round(_f32(value * 255.0))))
    return tuple(out)


def model_row(name):
    return MODELS.index(name)


def rows():
    """Every palette row: list of (cell row, half, base colour, label)."""
    out = []
    for index, name in enumerate(MODELS):
        body, accent = MODEL_COLOURS[name]
        out.append((index, 0, body, name + " body"))
        out.append((index, 1, accent, name + " accent"))
    for label, (row, half, colour) in SHARED_ROWS.items():
        out.append((row, half, colour, label))
    return sorted(out)


def base_position(row, half):
    """Palette position (pixel centre of cell 8, origin lower left) of a palette row."""
    return (half * HALF_WIDTH + BASE_CELL * CELL + CELL // 2, row * CELL + CELL // 2)


def cell_uv(row, half, cell):
    x = half * HALF_WIDTH + cell * CELL + CELL // 2
    y = row * CELL + CELL // 2
    return (x / TEXTURE_SIZE, y / TEXTURE_SIZE)


def material_cell(material, model):
    """(cell row, half, cell) of a named material as worn by the given model."""
    if material == "body":
        return (model_row(model), 0, BASE_CELL)
    if material == "accent":
        return (model_row(model), 1, BASE_CELL)
    if ":" in material:
        # "name:k" is cell k of the named material's palette row (a lighter or darker shade).
        name, cell = material.split(":")
        row, half, _ = material_cell(name, model)
        return (row, half, int(cell))
    if material in SHARED_SHADES:
        row_name, cell = SHARED_SHADES[material]
        row, half, _ = SHARED_ROWS[row_name]
        return (row, half, cell)
    row, half, _ = SHARED_ROWS[material]
    return (row, half, BASE_CELL)


def material_uv(material, model=None):
    return cell_uv(*material_cell(material, model))


def check_layout():
    used = set()
    for row, half, _, label in rows():
        if (row, half) in used:
            raise ValueError("palette row used twice: " + label)
        used.add((row, half))
    if len(used) > (TEXTURE_SIZE // CELL) * 2:
        raise ValueError("more palette rows than the texture holds")
    if set(MODEL_COLOURS) != set(MODELS):
        raise ValueError("every model needs exactly one colour pair")
