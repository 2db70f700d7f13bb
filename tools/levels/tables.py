"""The configuration tables, read and written as the game reads them.

Three header lines (column names, types, notes; the game skips them), then one row per line.
Fields are split at every comma with no quoting, so no field may hold a comma; a point is x|y.
"""

import os
import re

# Each table's columns in file order, as the game's records take them.
COLUMNS = {
    "language": ("id", "des", "CH", "EN", "TW"),
    "levelopen": ("id", "startlevel", "maxlevel", "mgs", "openlevel"),
    "mapbg": ("id", "startid", "endid"),
    "section": ("id", "chapter", "nextid", "bubblenum", "launchernum", "levelxml", "scenepos", "bgid", "mode",
                "shootnum"),
    "shopitem": ("id", "coinnum", "price"),
    "speedmode": ("id", "startspeed"),
    "treasure": ("id", "starnum", "rewardnum"),
}


def table_path(assets, name):
    return os.path.join(assets, "csv", f"{name}.csv")


def format_field(value):
    if isinstance(value, tuple):
        return "|".join(format_field(part) for part in value)
    if isinstance(value, float):
        return f"{value:g}"
    return str(value)


def table_text(name, headers, rows):
    """`headers`: column name -> (type, note); `rows`: lists of values in column order."""
    columns = COLUMNS[name]
    lines = [",".join(columns), ",".join(headers[c][0] for c in columns), ",".join(headers[c][1] for c in columns)]
    for row in rows:
        fields = [format_field(value) for value in row]
        if any("," in field for field in fields):
            raise ValueError(f"{name}: a field holds a comma: {row}")
        lines.append(",".join(fields))
    return "\n".join(lines) + "\n"


class Row:
    """One row's fields by column name, read as the game reads them: a missing field is empty
    text, 0 or (0, 0)."""

    def __init__(self, columns, fields):
        self.fields = dict(zip(columns, fields))

    def text(self, column):
        return self.fields.get(column, "")

    def integer(self, column):
        return to_int(self.text(column))

    def real(self, column):
        return to_float(self.text(column))

    def point(self, column):
        parts = self.text(column).split("|") + ["", ""]
        return to_float(parts[0]), to_float(parts[1])


EMPTY_ROW = Row((), ())


def read_table(assets, name):
    """id -> Row of every row of the table. Like the game, the first row of an id wins, empty
    lines add nothing and a CR before the line feed is dropped; a missing file has no rows."""
    path = table_path(assets, name)
    if not os.path.exists(path):
        return {}
    with open(path, "rb") as source:
        lines = source.read().split(b"\n")[3:]
    rows = {}
    for raw in lines:
        line = raw[:-1] if raw.endswith(b"\r") else raw
        if line:
            row = Row(COLUMNS[name], line.decode("utf-8").split(","))
            rows.setdefault(row.integer("id"), row)
    return rows


def to_int(text):
    """The game's reading of an integer field (atoi): leading digits with an optional sign, else 0."""
    match = re.match(r"\s*[+-]?\d+", text)
    return int(match.group(0)) if match else 0


def to_float(text):
    """The game's reading of a real field (atof): its longest leading number, else 0."""
    match = re.match(r"\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", text)
    return float(match.group(0)) if match else 0.0
