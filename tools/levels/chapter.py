"""Reads a chapter file: the levels in play order, grouped into map cells.

    chapter 1
    cell                                      starts the next map cell
    level 1001 mode=level shots=24 ready=3    level mode: shots, ready bubbles shown (1 to 3)
    level 1004 mode=puzzle drop=8 ready=3     puzzle mode: the board drops a row every `drop` shots
    level 1007 mode=speed speed=0.05          speed mode: board units per frame
    about Sunset over a red sea               one line for the level list
      B B B B B B B B B B B                   the layout, row 0 first: 11 cells on even rows,
       B B B B Y Y B B B B                    10 on odd rows (indent them to see the hex shift)

Cells: R red, O orange, Y yellow, G green, B blue, P purple, M pink, X stone, . empty.
"#" starts a comment.
"""

from dataclasses import dataclass, field

from hexgrid import COLUMNS

LETTERS = {".": 0, "R": 1, "O": 2, "Y": 3, "G": 4, "B": 5, "P": 6, "M": 7, "X": 8}
MODES = {"level": 1, "puzzle": 2, "speed": 3}
# The speed mode's launcher shows two ready bubbles whatever the table says, and never runs out.
DEFAULT_READY = 2
UNLIMITED_SHOTS = -1


@dataclass
class Level:
    id: int
    mode: str
    cell: int
    line: int
    shots: int = UNLIMITED_SHOTS
    ready: int = DEFAULT_READY
    drop: int = 0
    speed: float = 0.0
    about: str = ""
    rows: list = field(default_factory=list)

    @property
    def mode_number(self):
        return MODES[self.mode]

    @property
    def layout_path(self):
        """The layout's path under the resource root, as the section table names it."""
        return f"levels/level{self.id}.tmx"

    @property
    def grid(self):
        """The layout with every row 11 cells long (odd rows get their empty column 10)."""
        return [row + [0] * (COLUMNS - len(row)) for row in self.rows]


class ChapterError(Exception):
    pass


@dataclass
class Chapter:
    number: int = 0
    levels: list = field(default_factory=list)

    @property
    def cell_count(self):
        return max((level.cell for level in self.levels), default=0)

    def levels_in_cell(self, cell):
        return [level for level in self.levels if level.cell == cell]


def read_chapter(path):
    chapter = Chapter()
    cell = 0
    with open(path, encoding="utf-8") as source:
        for number, raw in enumerate(source, 1):
            text = raw.split("#", 1)[0].rstrip()
            if not text.strip():
                continue
            try:
                cell = _read_line(chapter, cell, text, number)
            except (ValueError, KeyError) as error:
                raise ChapterError(f"{path}:{number}: {error}") from None
    return chapter


def parse_level(lines, cell):
    """One level of map cell `cell` from its header and the lines after it, as a chapter file
    holds them."""
    chapter = Chapter()
    for number, text in enumerate(lines, 1):
        _read_line(chapter, cell, text, number)
    return chapter.levels[0]


def _read_line(chapter, cell, text, number):
    words = text.split()
    keyword = words[0]
    if keyword == "chapter":
        chapter.number = int(words[1])
    elif keyword == "cell":
        cell += 1
    elif keyword == "level":
        if not cell:
            raise ValueError("a level before the first 'cell'")
        chapter.levels.append(_level_header(words[1:], cell, number))
    elif keyword == "about":
        _current(chapter).about = text.split(None, 1)[1]
    elif all(word in LETTERS for word in words):
        _current(chapter).rows.append([LETTERS[word] for word in words])
    else:
        raise ValueError(f"cannot read {text.strip()!r}")
    return cell


def _current(chapter):
    if not chapter.levels:
        raise ValueError("a level's line before its 'level' header")
    return chapter.levels[-1]


def _level_header(words, cell, number):
    settings = dict(word.split("=", 1) for word in words[1:])
    mode = settings.pop("mode", None)
    if mode not in MODES:
        raise ValueError(f"mode must be one of {', '.join(MODES)}, not {mode!r}")
    level = Level(id=int(words[0]), mode=mode, cell=cell, line=number)
    for key, value in settings.items():
        if key not in ("shots", "ready", "drop", "speed"):
            raise ValueError(f"unknown setting {key!r}")
        setattr(level, key, float(value) if key == "speed" else int(value))
    return level
