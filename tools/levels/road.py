"""Where the level buttons sit on the map: on the road drawn across each map cell.

Positions are in a cell's own coordinates (960 x 1480, origin bottom left, y up), which is what
the section table's `scenepos` holds. The road's centre line is the one the art tool draws
(tools/art/README.md; `hexpop-art --path` prints it), so the buttons land on the road.
"""

import math

CELL_WIDTH, CELL_HEIGHT = 960, 1480
# The map draws its cells at scale 1.2 centred on the window, so a 720-wide window shows
# only cell x 180 to 780.
VISIBLE_LEFT, VISIBLE_RIGHT = 180, 780
BUTTON_SIZE = 112
# Farthest a button's centre may sit from the road's centre line and still look on it.
ROAD_TOLERANCE = 6
# Cell 1's road starts on a round clearing at this height; the first level sits on it.
CLEARING_Y = 150


def cell_texture(cell):
    """The number of the "section/Checkpointbg%d.png" that map cell `cell` (from 1) shows."""
    return 1 if cell == 1 else cell % 2 + 2


def road_x(texture, y):
    s = min(max((y - 70) / 1340, 0.0), 1.0)
    if texture == 1:
        return 480 + 175 * (math.sin(2 * math.pi * s) - 0.5 * math.sin(4 * math.pi * s))
    swing = (230 * math.sin(3 * math.pi * s) * math.sin(math.pi * s) ** 2
             * (1 + 2.5 * math.cos(math.pi * s) ** 2))
    return 480 + swing if texture == 2 else 480 - swing


def button_positions(cell, count):
    """`count` whole-unit points evenly spaced along the cell's road, bottom to top.

    The spacing runs on across cells: a cell's first and last buttons sit half a step from its
    edges. Cell 1 starts on its clearing instead of its bottom edge.
    """
    texture = cell_texture(cell)
    start = CLEARING_Y if cell == 1 else 0
    points = [(road_x(texture, y), y) for y in range(start, CELL_HEIGHT + 1)]
    lengths = [0.0]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        lengths.append(lengths[-1] + math.hypot(x1 - x0, y1 - y0))
    if cell == 1:
        step = lengths[-1] / (count - 0.5)
        targets = [j * step for j in range(count)]
    else:
        step = lengths[-1] / count
        targets = [(j + 0.5) * step for j in range(count)]
    return [_point_at(points, lengths, target) for target in targets]


def _point_at(points, lengths, target):
    index = next(i for i, length in enumerate(lengths) if length >= target)
    x, y = points[index]
    return round(x), y


def place_problems(cell, x, y):
    """What is wrong with a button at (x, y) of map cell `cell`; empty when it is well placed."""
    half = BUTTON_SIZE / 2
    problems = []
    if not VISIBLE_LEFT + half <= x <= VISIBLE_RIGHT - half:
        problems.append(f"x {x:g} puts the button outside the visible band {VISIBLE_LEFT} to {VISIBLE_RIGHT}")
    if not half <= y <= CELL_HEIGHT - half:
        problems.append(f"y {y:g} puts the button over the edge of its cell")
    off_road = abs(x - road_x(cell_texture(cell), y))
    if off_road > ROAD_TOLERANCE:
        problems.append(f"({x:g}, {y:g}) is {off_road:.0f} units off the road of cell {cell}")
    return problems
