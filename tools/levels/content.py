"""What a chapter file makes: one layout per level and the four tables that place the levels.

section    one row per level: chain, mode settings, layout, map position
speedmode  the descent speed of each speed-mode level
mapbg      the first and last level of each map cell
levelopen  how far the map reaches: region r shows `mgs` cells, the top one under fog, and the
           fog lifts once level `openlevel` is passed; the last region's `openlevel` is never
           reached, so the map never runs out of regions
"""

import os

import road
import tables
import tmx

NO_NEXT_LEVEL = -1
# Higher than any level id: the last map region never asks to open another.
NEVER_OPENS = 99999

HEADERS = {
    "section": {
        "id": ("int", "level id (shown as id - 1000)"),
        "chapter": ("int", "chapter"),
        "nextid": ("int", "level a win unlocks (-1: none)"),
        "bubblenum": ("int", "shots (-1: unlimited)"),
        "launchernum": ("int", "ready bubbles shown"),
        "levelxml": ("string", "layout file"),
        "scenepos": ("vec2", "button x|y in its map cell"),
        "bgid": ("int", "map cell - 1"),
        "mode": ("int", "1 level 2 puzzle 3 speed"),
        "shootnum": ("int", "puzzle: shots per row drop"),
    },
    "speedmode": {"id": ("int", "speed-mode level id"), "startspeed": ("float", "descent in units per frame")},
    "mapbg": {"id": ("int", "map cell from the bottom"), "startid": ("int", "first level"),
              "endid": ("int", "last level (below startid: none)")},
    "levelopen": {"id": ("int", "map region"), "startlevel": ("int", "first level of its newest open cell"),
                  "maxlevel": ("int", "last level of its newest open cell"), "mgs": ("int", "map cells shown"),
                  "openlevel": ("int", "passing it opens the next region")},
}


def section_rows(chapter):
    positions = button_positions(chapter)
    rows = []
    for index, level in enumerate(chapter.levels):
        following = chapter.levels[index + 1:index + 2]
        rows.append([level.id, chapter.number, following[0].id if following else NO_NEXT_LEVEL,
                     level.shots, level.ready, level.layout_path, positions[level.id],
                     level.cell - 1, level.mode_number, level.drop])
    return rows


def button_positions(chapter):
    """Level id -> its button's point in its map cell."""
    positions = {}
    for cell in range(1, chapter.cell_count + 1):
        levels = chapter.levels_in_cell(cell)
        positions.update(zip((level.id for level in levels), road.button_positions(cell, len(levels))))
    return positions


def speedmode_rows(chapter):
    return [[level.id, level.speed] for level in chapter.levels if level.mode == "speed"]


def mapbg_rows(chapter):
    """One row per cell with levels, and one more: the empty cell under the last region's fog."""
    rows = []
    for cell in range(1, chapter.cell_count + 1):
        ids = [level.id for level in chapter.levels_in_cell(cell)]
        rows.append([cell, ids[0], ids[-1]])
    after_last = chapter.levels[-1].id + 1
    rows.append([chapter.cell_count + 1, after_last, after_last - 1])
    return rows


def levelopen_rows(chapter):
    """Region r shows cells 1 to r + 1; the fog over cell r + 1 lifts once cell r is passed."""
    rows = []
    for cell in range(1, chapter.cell_count + 1):
        ids = [level.id for level in chapter.levels_in_cell(cell)]
        opens = ids[-1] if cell < chapter.cell_count else NEVER_OPENS
        rows.append([cell, ids[0], ids[-1], cell + 1, opens])
    return rows


MAKE_ROWS = {"section": section_rows, "speedmode": speedmode_rows, "mapbg": mapbg_rows, "levelopen": levelopen_rows}


def expected_files(chapter, assets):
    """Path -> text of every file the chapter makes."""
    files = {os.path.join(assets, level.layout_path): tmx.level_text(level.grid) for level in chapter.levels}
    for name, make_rows in MAKE_ROWS.items():
        files[tables.table_path(assets, name)] = tables.table_text(name, HEADERS[name], make_rows(chapter))
    return files


def stale_layouts(chapter, assets):
    """Layout files in the levels folder that no level of the chapter names."""
    folder = os.path.join(assets, "levels")
    named = {os.path.basename(level.layout_path) for level in chapter.levels}
    return sorted(os.path.join(folder, name) for name in os.listdir(folder)
                  if name.endswith(".tmx") and name not in named) if os.path.isdir(folder) else []


def write_content(chapter, assets):
    os.makedirs(os.path.join(assets, "levels"), exist_ok=True)
    os.makedirs(os.path.join(assets, "csv"), exist_ok=True)
    for path in stale_layouts(chapter, assets):
        os.remove(path)
    for path, text in expected_files(chapter, assets).items():
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
